#pragma once

#include "CoreMinimal.h"

#include <nlohmann/json.hpp>

#include <map>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

class AActor;
class UClass;
class UObject;
class UWorld;

/** Bad scenario input: Path is the JSON pointer of the offending value ("/actors/0/brain"). */
class FSandboxError : public std::runtime_error
{
public:
	FSandboxError(std::string InPath, const std::string& Message)
	    : std::runtime_error(Message)
	    , Path(std::move(InPath))
	{
	}
	const std::string& GetPath() const { return Path; }

private:
	std::string Path;
};

/** What the features see of the running scenario. */
class FSandboxScenario
{
public:
	virtual ~FSandboxScenario() = default;

	virtual UWorld* GetWorld() const = 0;
	/** Actors in the order the scenario names them. */
	virtual const std::vector<std::pair<std::string, AActor*>>& GetActors() const = 0;
	virtual AActor* FindActor(const std::string& Name) const = 0;
	/** The actor named by a JSON string; throws FSandboxError at JsonPath when there is none. */
	virtual AActor* RequireActor(const nlohmann::json& Name, const std::string& JsonPath) const = 0;
	virtual int32 GetFrame() const = 0;
	virtual double GetTimeSeconds() const = 0;
	/** A command-line option of the form --name=value, or an empty string. */
	virtual std::string GetOption(const std::string& Name) const = 0;

	/** A registered class by name ("ZRGameplayTagConsideration" or its path) that derives from RequiredBase. */
	virtual UClass* FindClass(const nlohmann::json& Name, UClass* RequiredBase, const std::string& JsonPath) const = 0;
	/**
	 * Sets designer settings by property name through the registry's text import. JSON strings are
	 * import text; booleans, numbers and arrays are turned into it. Refuses unknown settings,
	 * settings that are not editable and values that do not import, naming the path.
	 */
	virtual void ApplySettings(UObject* Object, const nlohmann::json& Settings, const std::string& JsonPath) const = 0;
};
