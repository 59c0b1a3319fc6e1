#pragma once

#include "CoreMinimal.h"
#include "Templates/Casts.h"

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

class AActor;
class FSandboxBrain;
class UClass;
class UObject;

/** Something a scenario sets up that plays, but not as its designer meant: where it stands, and what is wrong. */
struct FSandboxWarning
{
	/** The JSON pointer of the value ("/actors/0/brain/options/1/considerations/0/settings/MapName"). */
	std::string Path;
	std::string Message;
};

/** An action or a consideration of a brain, with its place in the scenario. */
struct FSandboxLintObject
{
	const FSandboxBrain* Brain = nullptr;
	UObject* Object = nullptr;
	int32 Option = INDEX_NONE;
	/** INDEX_NONE for the option's action. */
	int32 Consideration = INDEX_NONE;
	/** The JSON pointer of the object's entry in the scenario. */
	std::string Path;

	/** Where its setting Name stands, whether the scenario sets it or not. */
	std::string SettingPath(const char* Name) const { return Path + "/settings/" + Name; }
	/** The actor its brain controls. */
	AActor* GetControlledActor() const;
	/** How the trace names it: the consideration's name, or the option's for the action. */
	const std::string& GetName() const;
	const std::string& GetActorName() const;
};

/**
 * The designer's lint, run once a scenario is built and before the first frame: settings that name
 * what the world does not have, keys of the wrong type, actions that activate abilities never
 * granted, options that can never score above 0. It only reads; each feature adds the checks of
 * its own classes (ISandboxFeature::Lint), and the option check gathers what they report.
 */
class FSandboxLint
{
public:
	explicit FSandboxLint(const std::vector<FSandboxBrain>& InBrains);

	void Warn(const std::string& Path, const std::string& Message);
	/** The consideration can never score above 0 as configured, for Reason; its option is reported at the end. */
	void NeverScoresAboveZero(const FSandboxLintObject& Consideration, const std::string& Reason);
	/**
	 * Warns at the object's setting when Key names no key of KeyType on the controlled actor's
	 * blackboard; nothing for None. True when the key is there (or None).
	 */
	bool CheckKey(const FSandboxLintObject& Object, const char* Setting, FName Key, const UClass* KeyType);

	/** Calls Visit for every action and consideration of class T (or a subclass) of every brain. */
	template <class T>
	void ForEach(const std::function<void(const T&, const FSandboxLintObject&)>& Visit) const
	{
		ForEachObject([&Visit](const FSandboxLintObject& Entry)
		              {
			if (const T* Typed = Cast<T>(Entry.Object))
			{
				Visit(*Typed, Entry);
			} });
	}
	void ForEachObject(const std::function<void(const FSandboxLintObject&)>& Visit) const;

	/**
	 * Adds a warning per option whose considerations cannot all score above 0 and per option without
	 * considerations, then hands every warning over, in order.
	 */
	std::vector<FSandboxWarning> Finish();

private:
	const std::vector<FSandboxBrain>& Brains;
	std::vector<FSandboxWarning> Warnings;
	/** Per brain and option: each consideration that never scores above 0, and why. */
	std::map<std::pair<const FSandboxBrain*, int32>, std::vector<std::string>> NeverScoring;
};
