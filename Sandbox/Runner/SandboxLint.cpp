/*
 * Collects warnings about a built scenario and returns them in the order of the scenario document.
 * Checks visit the brains' actions and considerations through ForEachObject and report through
 * Warn, CheckKey or NeverScoresAboveZero. The last of these only stores reasons per option; Finish
 * turns them into one warning per option and sorts everything, so it has to be called last. The
 * lint keeps a reference to the brains and uses their addresses as keys, so the vector must
 * outlive it and must not change meanwhile.
 */
#include "SandboxLint.h"

#include "SandboxBlackboardKeys.h"
#include "SandboxBrain.h"
#include "SandboxText.h"
#include "ZRAction.h"
#include "ZRBrainComponent.h"
#include "ZRConsideration.h"

#include <algorithm>
#include <cctype>
#include <sstream>
#include <string>

namespace
{
	std::string JoinReasons(const std::vector<std::string>& Reasons)
	{
		std::string Text;
		for (const std::string& Reason : Reasons)
		{
			Text += (Text.empty() ? "" : "; ") + Reason;
		}
		return Text;
	}

	bool IsIndex(const std::string& Token)
	{
		return !Token.empty() && std::all_of(Token.begin(), Token.end(), [](char C)
		                                     { return std::isdigit(static_cast<unsigned char>(C)) != 0; });
	}

	/** Indices by number ("2" before "10"), keys as text. */
	bool TokenBefore(const std::string& A, const std::string& B)
	{
		// Without leading zeros, the shorter number is the smaller one, so "2" comes before "10"
		// with no conversion that could overflow. Numbers of equal length fall through to the text
		// comparison, which orders them correctly.
		if (IsIndex(A) && IsIndex(B) && A.size() != B.size())
		{
			return A.size() < B.size();
		}
		return A < B;
	}

	// "/actors/2" gives an empty first token, then "actors" and "2"; the empty one is common to
	// all such paths and does not affect the order.
	std::vector<std::string> Tokens(const std::string& Path)
	{
		std::vector<std::string> Result;
		std::istringstream Parts(Path);
		for (std::string Part; std::getline(Parts, Part, '/');)
		{
			Result.push_back(Part);
		}
		return Result;
	}

	/** Document order: "/actors/2" before "/actors/10", a value before what lies inside it. */
	bool ComesBefore(const FSandboxWarning& A, const FSandboxWarning& B)
	{
		const std::vector<std::string> TokensA = Tokens(A.Path);
		const std::vector<std::string> TokensB = Tokens(B.Path);
		// When one path is the beginning of the other, the shorter sorts first, which puts a value
		// before its contents.
		return std::lexicographical_compare(TokensA.begin(), TokensA.end(), TokensB.begin(), TokensB.end(), TokenBefore);
	}
}

AActor* FSandboxLintObject::GetControlledActor() const
{
	return Brain->GetComponent()->GetControlledActor();
}

// Option and Consideration must be valid indices into the brain's recorded names, as ForEachObject
// sets them.
const std::string& FSandboxLintObject::GetName() const
{
	const FSandboxBrainOption& Entry = Brain->GetOptions()[static_cast<size_t>(Option)];
	return Consideration == INDEX_NONE ? Entry.Name : Entry.ConsiderationNames[static_cast<size_t>(Consideration)];
}

const std::string& FSandboxLintObject::GetActorName() const
{
	return Brain->GetActorName();
}

FSandboxLint::FSandboxLint(const std::vector<FSandboxBrain>& InBrains)
    : Brains(InBrains)
{
}

void FSandboxLint::Warn(const std::string& Path, const std::string& Message)
{
	Warnings.push_back(FSandboxWarning{Path, Message});
}

// Reasons are kept per option because scores are multiplied: a single consideration stuck at 0
// holds the whole option at 0.
void FSandboxLint::NeverScoresAboveZero(const FSandboxLintObject& Consideration, const std::string& Reason)
{
	NeverScoring[{Consideration.Brain, Consideration.Option}].push_back(Consideration.GetName() + ": " + Reason);
}

bool FSandboxLint::CheckKey(const FSandboxLintObject& Object, const char* Setting, FName Key, const UClass* KeyType)
{
	// An unset key counts as fine, so a caller that needs one has to report None itself.
	if (Key.IsNone())
	{
		return true;
	}
	const std::string Problem = FindBlackboardKeyProblem(Object.GetControlledActor(), Key, KeyType);
	if (!Problem.empty())
	{
		Warn(Object.SettingPath(Setting), Setting + std::string(" of ") + Object.GetName() + " names a " + BlackboardKeyTypeName(KeyType) + " key, but " + Problem);
	}
	return Problem.empty();
}

// Walks the component's options and the brain's recorded names side by side by index, so both must
// have the same options and considerations in the same order. The action of an option is visited
// before its considerations.
void FSandboxLint::ForEachObject(const std::function<void(const FSandboxLintObject&)>& Visit) const
{
	for (const FSandboxBrain& Brain : Brains)
	{
		const TArray<FZRBrainOption>& Options = Brain.GetComponent()->GetOptions();
		for (int32 Option = 0; Option < Options.Num(); ++Option)
		{
			const FSandboxBrainOption& Names = Brain.GetOptions()[static_cast<size_t>(Option)];
			Visit(FSandboxLintObject{&Brain, Options[Option].Action.Get(), Option, INDEX_NONE, Names.ActionPath});
			for (int32 Index = 0; Index < Options[Option].Considerations.Num(); ++Index)
			{
				Visit(FSandboxLintObject{&Brain, Options[Option].Considerations[Index].Get(), Option, Index, Names.ConsiderationPaths[static_cast<size_t>(Index)]});
			}
		}
	}
}

std::vector<FSandboxWarning> FSandboxLint::Finish()
{
	// Goes through the brains instead of the map, whose order depends on addresses, so warnings
	// are added in the same order on each run.
	for (const FSandboxBrain& Brain : Brains)
	{
		for (size_t Option = 0; Option < Brain.GetOptions().size(); ++Option)
		{
			const auto It = NeverScoring.find({&Brain, static_cast<int32>(Option)});
			if (It != NeverScoring.end())
			{
				const FSandboxBrainOption& Entry = Brain.GetOptions()[Option];
				Warn(Entry.Path, "option '" + Entry.Name + "' of " + Brain.GetActorName() + " can never score above 0 as configured; always 0: " + JoinReasons(It->second));
			}
		}
	}
	// The reasons have become warnings, so a second call would not report them again.
	NeverScoring.clear();
	// A stable sort keeps warnings with the same path in the order they were reported.
	std::stable_sort(Warnings.begin(), Warnings.end(), ComesBefore);
	return std::move(Warnings);
}
