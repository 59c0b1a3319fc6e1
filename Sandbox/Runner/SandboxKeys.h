#pragma once

#include "SandboxFeature.h"

#include <functional>
#include <memory>
#include <ostream>
#include <span>
#include <string>
#include <vector>

class FSandboxJson;

/** The runner's own keys: timing, the actors with their brains, and every event's frame and actor. */
std::span<const FSandboxKey> GetRunnerKeys();

/** The members a key names from the outside in: "abilitySystem/tags" is {"abilitySystem", "tags"}. */
std::vector<std::string> SplitSandboxKeyName(const char* Name);

/** True when Object holds a member that one of the feature's keys at Level names. */
bool OwnsMemberOf(const ISandboxFeature& Feature, ESandboxKeyLevel Level, const FSandboxJson& Object);

/**
 * Every key a scenario may hold, the runner's and the features', so that any other key is refused
 * where it stands. A key named "outer/inner" makes "outer" an object whose members are checked too.
 */
class FSandboxKeyChecker
{
public:
	/** std::logic_error when two owners declare the same key, or one nests under a key another owns whole. */
	explicit FSandboxKeyChecker(const std::vector<std::unique_ptr<ISandboxFeature>>& Features);

	/** Refuses the members of Object at Level that nobody declares, and those of the shared objects inside it. */
	void Check(ESandboxKeyLevel Level, const FSandboxJson& Object) const;

private:
	struct FNode
	{
		std::string Name;
		/** Declared whole by one owner; otherwise an object whose members are declared one by one. */
		bool bOwnedWhole = false;
		std::vector<FNode> Members;
	};

	void Add(const FSandboxKey& Key);
	static void Check(const FNode& Node, const FSandboxJson& Object);

	FNode Levels[4];
};

/** What one owner of keys declares: its name, its keys, and the statements it checks in "expect" entries. */
using FSandboxKeyOwnerVisit = std::function<void(const char* Owner, std::span<const FSandboxKey> Keys, std::span<const FSandboxStatementForm> Statements)>;

/**
 * Each owner of keys in the order --help shows them: the runner ("scenario", with the brains'
 * statements), then each feature that declares a key or a statement.
 */
void ForEachSandboxKeyOwner(const std::vector<std::unique_ptr<ISandboxFeature>>& Features, const FSandboxKeyOwnerVisit& Visit);

/** Every key with its example and help, grouped by owner (the runner first): what --help and the README show. */
void PrintSandboxKeyReference(const std::vector<std::unique_ptr<ISandboxFeature>>& Features, std::ostream& Out);
