/*
 * Holds the table of the scenario keys the runner reads, and joins it with the keys each feature
 * declares to check scenarios and to print the key reference. A name with slashes stands for
 * nested objects, so FSandboxKeyChecker builds a tree of names per level from the split names and
 * walks a JSON object along it. ForEachSandboxKeyOwner visits the runner and then the features,
 * and the printed reference is made from that visit. Since checking and printing draw on the same
 * declarations, a new key appears in both.
 */
#include "SandboxKeys.h"

#include "SandboxBrainStatements.h"
#include "SandboxJson.h"

#include <algorithm>
#include <stdexcept>
#include <string_view>

namespace
{
	// Each row gives the level, the name, an example value and the help text, and the rows are
	// printed in this order. A row makes a key accepted and documented but does not read it: a new
	// time for "expect" also needs its branch in the reader's ReadTime.
	constexpr FSandboxKey RunnerKeys[] = {
	    {ESandboxKeyLevel::Root, "deltaSeconds", "0.1", "Seconds per frame, above 0; default 0.1."},
	    {ESandboxKeyLevel::Root, "frames", "12", "Frames to play, at least 1; default 10; --frames=N overrides it."},
	    {ESandboxKeyLevel::Root, "actors", R"([{"name": "Agent", ...}])", "Required: the actors, each an object of the actor keys."},
	    {ESandboxKeyLevel::Root, "events", R"([{"frame": 2, "actor": "Agent", ...}])", "Changes made at the start of a frame, each an object of the event keys."},
	    {ESandboxKeyLevel::Root, "expect", R"([{"at": 12, "actor": "Villager", "running": "Use"}, {"atEnd": true, "claimsHeld": 0}])", "What must happen: each entry a time and one statement (the expect and statement lines below), checked as the run plays; a failed one makes the exit status 1."},
	    {ESandboxKeyLevel::Actor, "name", R"("Agent")", "Required and unique: how the trace and the events name the actor."},
	    {ESandboxKeyLevel::Actor, "class", R"("Actor")", "A registered AActor subclass, by name or path; default Actor."},
	    {ESandboxKeyLevel::Actor, "location", "[0, 0, 0]", "Where the actor stands at the start; default the origin."},
	    {ESandboxKeyLevel::Actor, "copies", R"({"count": 1000, "columns": 40, "spacing": [150, 150]})", "Makes count copies of the actor (at most 100000), named Name1 to NameN, on a grid of columns (default: square) from its location, spacing [x, y] apart (default 100); events name each copy."},
	    {ESandboxKeyLevel::Actor, "brain", R"({"deactivation": "EndOfFrame", "options": [{"name", "action": {"class", "settings"}, "considerations": [{"class", "name", "settings"}]}]})",
	     "The actor's brain: each option an action, scored by the product of its considerations; deactivation EndOfFrame (default) or InsideFinished."},
	    {ESandboxKeyLevel::Event, "frame", "2", "Required: the frame, from 0, whose tick first sees the change."},
	    {ESandboxKeyLevel::Event, "actor", R"("Agent")", "The actor the event changes."},
	    {ESandboxKeyLevel::Expectation, "at", "12", "The statement holds once that frame's tick is done (frames numbered as the trace numbers them)."},
	    {ESandboxKeyLevel::Expectation, "by", "20", "It holds at some frame up to that one."},
	    {ESandboxKeyLevel::Expectation, "from", "5", "It holds at every frame from that one, to \"until\" or to the end."},
	    {ESandboxKeyLevel::Expectation, "until", "9", "It holds at every frame up to that one, from \"from\" or from the start."},
	    {ESandboxKeyLevel::Expectation, "always", "true", "It holds at every frame."},
	    {ESandboxKeyLevel::Expectation, "atEnd", "true", "It holds once the last frame is done."},
	    {ESandboxKeyLevel::Expectation, "actor", R"("Villager")", "The actor the statement speaks of; a base name over copies means every copy, a copy's own name that copy."},
	};

	// Indexed by the level's value, so the names must follow the order of ESandboxKeyLevel.
	constexpr const char* LevelNames[] = {"root", "actor", "event", "expect"};

	const char* LevelName(ESandboxKeyLevel Level)
	{
		return LevelNames[static_cast<size_t>(Level)];
	}

	/** "abilitySystem/tags" with ["A"] reads "abilitySystem": {"tags": ["A"]}. */
	std::string KeyWithExample(const FSandboxKey& Key)
	{
		const std::vector<std::string> Parts = SplitSandboxKeyName(Key.Name);
		std::string Text;
		for (size_t Index = 0; Index < Parts.size(); ++Index)
		{
			Text += (Index > 0 ? "{\"" : "\"") + Parts[Index] + "\": ";
		}
		// Each part after the first opened a brace, so one fewer than the parts are closed: two
		// parts, one brace. SplitSandboxKeyName returns at least one part, so the subtraction
		// cannot wrap.
		return Text + Key.Example + std::string(Parts.size() - 1, '}');
	}

	void PrintGroup(const char* Owner, std::span<const FSandboxKey> Keys, std::ostream& Out)
	{
		Out << Owner << "\n";
		for (const FSandboxKey& Key : Keys)
		{
			Out << "  " << LevelName(Key.Level) << " " << KeyWithExample(Key) << "\n";
			Out << "      " << Key.Help << "\n";
		}
	}

	void PrintStatements(std::span<const FSandboxStatementForm> Forms, std::ostream& Out)
	{
		for (const FSandboxStatementForm& Form : Forms)
		{
			Out << "  statement " << Form.Example << "\n";
			Out << "      " << Form.Help << "\n";
		}
	}
}

std::span<const FSandboxKey> GetRunnerKeys()
{
	return RunnerKeys;
}

// "abilitySystem/tags" gives "abilitySystem" and "tags"; a name without a slash comes back as its
// single part. The list is never empty, which callers rely on when they take front().
std::vector<std::string> SplitSandboxKeyName(const char* Name)
{
	std::vector<std::string> Parts;
	std::string_view Rest(Name);
	for (size_t Slash = Rest.find('/'); Slash != std::string_view::npos; Slash = Rest.find('/'))
	{
		Parts.emplace_back(Rest.substr(0, Slash));
		Rest.remove_prefix(Slash + 1);
	}
	Parts.emplace_back(Rest);
	return Parts;
}

// Compares only the first part of a key: "abilitySystem/tags" makes its feature an owner as soon
// as the object has "abilitySystem", whatever is inside. Several features can thus own the same
// member.
bool OwnsMemberOf(const ISandboxFeature& Feature, ESandboxKeyLevel Level, const FSandboxJson& Object)
{
	const std::span<const FSandboxKey> Keys = Feature.GetKeys();
	return std::any_of(Keys.begin(), Keys.end(), [Level, &Object](const FSandboxKey& Key)
	                   { return Key.Level == Level && Object.GetValue().contains(SplitSandboxKeyName(Key.Name).front()); });
}

// Builds the trees once, the runner's keys first, so a feature that declares one of them again is
// the one that fails. Statement forms are not added; the members of an "expect" entry are checked
// as it is read.
FSandboxKeyChecker::FSandboxKeyChecker(const std::vector<std::unique_ptr<ISandboxFeature>>& Features)
{
	for (const FSandboxKey& Key : GetRunnerKeys())
	{
		Add(Key);
	}
	for (const std::unique_ptr<ISandboxFeature>& Feature : Features)
	{
		for (const FSandboxKey& Key : Feature->GetKeys())
		{
			Add(Key);
		}
	}
}

// Walks down the level's tree part by part, making the nodes that are missing. Only the last part
// is marked as owned whole; the parts before it are shared objects to which other keys may add
// members.
void FSandboxKeyChecker::Add(const FSandboxKey& Key)
{
	const std::vector<std::string> Parts = SplitSandboxKeyName(Key.Name);
	FNode* Node = &Levels[static_cast<size_t>(Key.Level)];
	for (size_t Index = 0; Index < Parts.size(); ++Index)
	{
		const bool bLast = Index + 1 == Parts.size();
		const auto It = std::find_if(Node->Members.begin(), Node->Members.end(), [&Parts, Index](const FNode& Member)
		                             { return Member.Name == Parts[Index]; });
		// "a/b" and "a/c" can share "a", but "a" next to "a/b" is refused in either order, and so
		// is the same name twice. Otherwise two owners would claim the same value.
		if (It != Node->Members.end() && (bLast || It->bOwnedWhole))
		{
			throw std::logic_error(std::string("two owners declare the ") + LevelName(Key.Level) + " key \"" + Key.Name + "\"");
		}
		// Adding a member may move its siblings, but Node goes on to the new member, and the list
		// that grew is not touched again in this call.
		Node = It != Node->Members.end() ? &*It : &Node->Members.emplace_back(FNode{Parts[Index], bLast, {}});
	}
}

void FSandboxKeyChecker::Check(ESandboxKeyLevel Level, const FSandboxJson& Object) const
{
	Check(Levels[static_cast<size_t>(Level)], Object);
}

// Refuses members the tree does not know, then goes down into the shared objects that are present.
void FSandboxKeyChecker::Check(const FNode& Node, const FSandboxJson& Object)
{
	std::vector<std::string> Known;
	for (const FNode& Member : Node.Members)
	{
		Known.push_back(Member.Name);
	}
	Object.AllowOnly(Known);
	for (const FNode& Member : Node.Members)
	{
		// A member owned whole is left to its owner, so an unknown key inside it is not noticed
		// here. A shared one has to be an object, since its keys are members of it.
		if (const std::optional<FSandboxJson> Shared = Member.bOwnedWhole ? std::nullopt : Object.Find(Member.Name.c_str()))
		{
			Check(Member, Shared->RequireObject());
		}
	}
}

// The runner's keys go under the name "scenario" and come first, with the brain statements as its
// statements.
void ForEachSandboxKeyOwner(const std::vector<std::unique_ptr<ISandboxFeature>>& Features, const FSandboxKeyOwnerVisit& Visit)
{
	Visit("scenario", GetRunnerKeys(), SandboxBrainStatements::GetForms());
	for (const std::unique_ptr<ISandboxFeature>& Feature : Features)
	{
		// A feature that only lints (the sandbox's types) declares nothing to show.
		if (!Feature->GetKeys().empty() || !Feature->GetStatements().empty())
		{
			Visit(Feature->GetName(), Feature->GetKeys(), Feature->GetStatements());
		}
	}
}

// Prints each owner's keys and then its statements, so an owner's statements stand under the same
// heading.
void PrintSandboxKeyReference(const std::vector<std::unique_ptr<ISandboxFeature>>& Features, std::ostream& Out)
{
	ForEachSandboxKeyOwner(Features, [&Out](const char* Owner, std::span<const FSandboxKey> Keys, std::span<const FSandboxStatementForm> Statements)
	                       {
		PrintGroup(Owner, Keys, Out);
		PrintStatements(Statements, Out); });
}
