#pragma once

#include "CoreMinimal.h"

#include <nlohmann/json.hpp>

#include <initializer_list>
#include <string>

/**
 * Reading scenario JSON. Every reader names the JSON pointer of the value it looks at, so that a
 * bad value is reported where it stands in the file.
 */
namespace SandboxJson
{
	/** Parses scenario text; FSandboxError at the root when it is not JSON. */
	nlohmann::json Parse(const std::string& Text);
	/** Reads and parses a scenario file. */
	nlohmann::json LoadFile(const std::string& FilePath);

	/** The JSON pointer of a member or an element below Path. */
	std::string Child(const std::string& Path, const std::string& Key);
	std::string Child(const std::string& Path, size_t Index);

	/** "a string", "an array", ... for messages. */
	std::string KindOf(const nlohmann::json& Value);

	/** The member Key of Object, or null when it has none. */
	const nlohmann::json* Find(const nlohmann::json& Object, const char* Key);
	/** The member Key of Object; FSandboxError at Path when it is missing. */
	const nlohmann::json& Require(const nlohmann::json& Object, const std::string& Path, const char* Key);

	const nlohmann::json& RequireObject(const nlohmann::json& Value, const std::string& Path);
	const nlohmann::json& RequireArray(const nlohmann::json& Value, const std::string& Path);
	std::string RequireString(const nlohmann::json& Value, const std::string& Path);
	double RequireNumber(const nlohmann::json& Value, const std::string& Path);
	int64 RequireInteger(const nlohmann::json& Value, const std::string& Path, int64 Min);

	/** Refuses members other than Known, so that a misspelt key is not silently ignored. */
	void RefuseUnknownKeys(const nlohmann::json& Object, const std::string& Path, std::initializer_list<const char*> Known);
}
