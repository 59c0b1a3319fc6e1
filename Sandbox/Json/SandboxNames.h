#pragma once

#include <string>
#include <unordered_map>

class FSandboxJson;

/** An empty name, or None in any case: what an FName reads as no name at all. */
bool IsNoName(const std::string& Name);

/**
 * The names of one kind of thing (actors, influence maps, ...) that the engine turns into FNames,
 * which ignore case: two names that differ only in case would be one, so the second is refused,
 * naming the first and its place.
 */
class FSandboxNameSet
{
public:
	/** Kind and Plural for messages: "actor", "actors". */
	FSandboxNameSet(const char* InKind, const char* InPlural);

	/** Takes Name for the value at Place; FSandboxError at Place when it, or a spelling of it in other case, is taken. */
	void Claim(const std::string& Name, const FSandboxJson& Place);

private:
	struct FClaimed
	{
		std::string Name;
		std::string Path;
	};

	const char* Kind;
	const char* Plural;
	/** By the name in lower case. */
	std::unordered_map<std::string, FClaimed> Claimed;
};
