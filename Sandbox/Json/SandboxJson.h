#pragma once

#include "CoreMinimal.h"

#include <nlohmann/json.hpp>

#include <initializer_list>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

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
	/** The JSON pointer of a member of this object, whether it has the member or not. */
	std::string GetMemberPath(const std::string& Key) const;

private:
	std::string Path;
};

struct FSandboxJsonMember;

/**
 * A value of the scenario and its place in the file (a JSON pointer such as "/actors/0/brain").
 * Every read checks what it needs and throws FSandboxError naming that place, so that a loader
 * says only what it expects. The document the value belongs to must outlive it.
 */
class FSandboxJson
{
public:
	FSandboxJson(const nlohmann::json& InValue, std::string InPath);

	/** The deepest nesting of arrays and objects a scenario may hold. */
	static constexpr int32 MaxDepth = 64;
	/** The farthest a location or a velocity may reach from the origin along an axis: the engine's largest world. */
	static constexpr double MaxCoordinate = 8796093022208.0;

	/**
	 * Parses scenario text; FSandboxError naming the line and column when it is not JSON, holds a
	 * NUL byte, nests deeper than MaxDepth or writes a key twice in one object, and naming the
	 * value's path when a string or key holds a control character.
	 */
	static nlohmann::json Parse(const std::string& Text);
	/** Reads and parses a scenario file. */
	static nlohmann::json LoadFile(const std::string& FilePath);

	const nlohmann::json& GetValue() const { return *Value; }
	const std::string& GetPath() const { return Path; }
	/** The JSON pointer of a member of this object, whether it has the member or not. */
	std::string GetMemberPath(const std::string& Key) const;
	/** "a string", "an array", ... for messages. */
	std::string KindOf() const;
	/** Throws FSandboxError at this value. */
	[[noreturn]] void Fail(const std::string& Message) const;

	const FSandboxJson& RequireObject() const;
	const FSandboxJson& RequireArray() const;
	std::string RequireString() const;
	double RequireNumber() const;
	/** A number a float holds: within its range, and not one that rounds to 0 when it is not 0. */
	float RequireFloat() const;
	/** A whole number from Min to Max. */
	int64 RequireInteger(int64 Min, int64 Max = INT64_MAX) const;
	/** [x, y] (Z zero) or [x, y, z], as NumComponents says, each within MaxCoordinate. */
	FVector RequireVector(int32 NumComponents) const;

	/** The member Key of this object, if it has one. */
	std::optional<FSandboxJson> Find(const char* Key) const;
	/** The member Key of this object; FSandboxError at its place when it is missing. */
	FSandboxJson Require(const char* Key) const;
	/** The elements of this array. */
	std::vector<FSandboxJson> Items() const;
	/** The members of this object, in the document's order. */
	std::vector<FSandboxJsonMember> Members() const;
	/** Refuses members other than Known, naming the nearest known key, so that a misspelt key is not silently ignored. */
	void AllowOnly(const std::vector<std::string>& Known) const;
	void AllowOnly(std::initializer_list<const char*> Known) const;

private:
	const nlohmann::json* Value;
	std::string Path;
};

/** One member of a JSON object: its key and its value. */
struct FSandboxJsonMember
{
	std::string Key;
	FSandboxJson Value;
};
