/*
 * Gathers warnings about the brains of a built scenario and hands them over merged and in document
 * order. Checks walk the actions and considerations through ForEachObject and report with Warn or
 * CheckKey, or file a reason under a brain and option with NeverScoresAboveZero. Finish turns
 * those reasons into one warning per option, folds the copies of one actor entry together, sorts
 * the result and empties both lists. The brains are held by reference and keyed by address, so
 * their vector must neither move nor grow while the lint lives.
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
#include <map>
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

	// An empty token is ruled out first, because all_of is true over nothing. The cast keeps
	// isdigit away from negative char values, for which it is undefined.
	bool IsIndex(const std::string& Token)
	{
		return !Token.empty() && std::all_of(Token.begin(), Token.end(), [](char C)
		                                     { return std::isdigit(static_cast<unsigned char>(C)) != 0; });
	}

	/** Indices by number ("2" before "10"), keys as text. */
	bool TokenBefore(const std::string& A, const std::string& B)
	{
		// Without leading zeros the longer number is the larger, so the length decides without
		// parsing and no index can overflow: "2" (one digit) comes before "10" (two). Equal
		// lengths compare as text.
		if (IsIndex(A) && IsIndex(B) && A.size() != B.size())
		{
			return A.size() < B.size();
		}
		return A < B;
	}

	// The leading slash gives an empty first token: "/actors/3/brain" becomes "", "actors", "3",
	// "brain". That is why ActorEntryOf looks for "actors" at position 1 and the index at 2.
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

	/** "/actors/3" of a path inside an actor's entry; empty for a path elsewhere. */
	std::string ActorEntryOf(const std::string& Path)
	{
		const std::vector<std::string> PathTokens = Tokens(Path);
		return PathTokens.size() >= 3 && PathTokens[1] == "actors" ? "/actors/" + PathTokens[2] : std::string();
	}

	bool IsNamePart(char C)
	{
		return std::isalnum(static_cast<unsigned char>(C)) != 0 || C == '_';
	}

	/** Message with each whole-word Name replaced by a mark, so that the copies of one entry compare equal. */
	std::string WithoutName(const std::string& Message, const std::string& Name)
	{
		std::string Result;
		size_t From = 0;
		for (size_t At = Message.find(Name); At != std::string::npos; At = Message.find(Name, At + 1))
		{
			const size_t End = At + Name.size();
			// Only a whole word counts: with the name Guard1, the start of "Guard12" is passed
			// over because '2' could continue the name.
			if ((At == 0 || !IsNamePart(Message[At - 1])) && (End == Message.size() || !IsNamePart(Message[End])))
			{
				Result += Message.substr(From, At - From) + '\x01';
				From = End;
				// The loop's At + 1 then resumes the search right behind the name. Name must not
				// be empty, or the search would stand still; SpawnActors refuses empty actor
				// names.
				At = End - 1;
			}
		}
		return Result + Message.substr(From);
	}

	/** The actors each entry of the scenario's "actors" became: several for an entry with copies. */
	std::map<std::string, std::vector<std::string>> ActorsByEntry(const std::vector<FSandboxBrain>& Brains)
	{
		std::map<std::string, std::vector<std::string>> Actors;
		for (const FSandboxBrain& Brain : Brains)
		{
			// The entry is read off the first option's path, so a brain without options cannot be
			// placed and is left out.
			if (!Brain.GetOptions().empty())
			{
				Actors[ActorEntryOf(Brain.GetOptions().front().Path)].push_back(Brain.GetActorName());
			}
		}
		return Actors;
	}

	// Five copies give " (in 5 copies: A1, A2, A3, ...)", two give " (in 2 copies: A1, A2)".
	std::string CopiesText(const std::vector<std::string>& Names)
	{
		constexpr size_t Shown = 3;
		std::string Text = " (in " + SandboxText::WithThousands(static_cast<long long>(Names.size())) + " copies: ";
		for (size_t Index = 0; Index < std::min(Shown, Names.size()); ++Index)
		{
			Text += (Index == 0 ? "" : ", ") + Names[Index];
		}
		return Text + (Names.size() > Shown ? ", ...)" : ")");
	}

	/**
	 * One warning per message over the copies of an actor entry, which differ only in the actor's
	 * name: the first copy's, with how many copies say it and the first of their names.
	 */
	std::vector<FSandboxWarning> MergeCopies(const std::vector<FSandboxWarning>& Warnings, const std::vector<FSandboxBrain>& Brains)
	{
		const std::map<std::string, std::vector<std::string>> Actors = ActorsByEntry(Brains);
		std::vector<FSandboxWarning> Merged;
		std::vector<std::vector<std::string>> SaidBy;
		std::map<std::pair<std::string, std::string>, size_t> Seen;
		for (const FSandboxWarning& Warning : Warnings)
		{
			const auto It = Actors.find(ActorEntryOf(Warning.Path));
			const std::string* Name = nullptr;
			// Finds the first copy whose name the message holds as a whole word; masking the name
			// changes the text only then.
			for (size_t Index = 0; It != Actors.end() && It->second.size() > 1 && !Name && Index < It->second.size(); ++Index)
			{
				Name = WithoutName(Warning.Message, It->second[Index]) != Warning.Message ? &It->second[Index] : nullptr;
			}
			if (It == Actors.end() || It->second.size() < 2)
			{
				Merged.push_back(Warning);
				// SaidBy runs parallel to Merged, so even a warning that is never merged needs its
				// empty list.
				SaidBy.emplace_back();
				continue;
			}
			// A message that names no copy is said once per copy, in the copies' order.
			const auto [Entry, bNew] = Seen.emplace(std::make_pair(Warning.Path, Name ? WithoutName(Warning.Message, *Name) : Warning.Message), Merged.size());
			// The key maps to the index the warning gets if it is new; a later copy's message,
			// equal once the name is masked, finds the first one's index.
			if (bNew)
			{
				Merged.push_back(Warning);
				SaidBy.emplace_back();
			}
			std::vector<std::string>& Names = SaidBy[Entry->second];
			// When the message names no copy, its first occurrence is credited to the first copy,
			// the second to the second; the min keeps any further ones on the last.
			Names.push_back(Name ? *Name : It->second[std::min(Names.size(), It->second.size() - 1)]);
		}
		for (size_t Index = 0; Index < Merged.size(); ++Index)
		{
			if (SaidBy[Index].size() > 1)
			{
				Merged[Index].Message += CopiesText(SaidBy[Index]);
			}
		}
		return Merged;
	}

	/** Document order: "/actors/2" before "/actors/10", a value before what lies inside it. */
	bool ComesBefore(const FSandboxWarning& A, const FSandboxWarning& B)
	{
		const std::vector<std::string> TokensA = Tokens(A.Path);
		const std::vector<std::string> TokensB = Tokens(B.Path);
		return std::lexicographical_compare(TokensA.begin(), TokensA.end(), TokensB.begin(), TokensB.end(), TokenBefore);
	}
}

AActor* FSandboxLintObject::GetControlledActor() const
{
	return Brain->GetComponent()->GetControlledActor();
}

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

void FSandboxLint::NeverScoresAboveZero(const FSandboxLintObject& Consideration, const std::string& Reason)
{
	NeverScoring[{Consideration.Brain, Consideration.Option}].push_back(Consideration.GetName() + ": " + Reason);
}

bool FSandboxLint::CheckKey(const FSandboxLintObject& Object, const char* Setting, FName Key, const UClass* KeyType)
{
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

void FSandboxLint::ForEachObject(const std::function<void(const FSandboxLintObject&)>& Visit) const
{
	for (const FSandboxBrain& Brain : Brains)
	{
		const TArray<FZRBrainOption>& Options = Brain.GetComponent()->GetOptions();
		for (int32 Option = 0; Option < Options.Num(); ++Option)
		{
			// The component's options and the scenario's entries share their indices, as do the
			// considerations and their paths; a mismatch would pair an object with another's path.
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
	for (const FSandboxBrain& Brain : Brains)
	{
		for (size_t Option = 0; Option < Brain.GetOptions().size(); ++Option)
		{
			const FSandboxBrainOption& Entry = Brain.GetOptions()[Option];
			const auto It = NeverScoring.find({&Brain, static_cast<int32>(Option)});
			if (It != NeverScoring.end())
			{
				// Added before MergeCopies runs, so that the copies of an entry share one warning
				// here too.
				Warn(Entry.Path, "option '" + Entry.Name + "' of " + Brain.GetActorName() + " can never score above 0 as configured; always 0: " + JoinReasons(It->second));
			}
			if (Entry.ConsiderationNames.empty())
			{
				Warn(Entry.Path + "/considerations", "option '" + Entry.Name + "' of " + Brain.GetActorName() + " has no considerations, so it always scores 1 and wins over every option that scores less; as a fallback, give it one consideration of a low score, else it is a mistake");
			}
		}
	}
	NeverScoring.clear();
	std::vector<FSandboxWarning> Merged = MergeCopies(Warnings, Brains);
	Warnings.clear();
	// A stable sort keeps warnings at the same path in the order they were reported.
	std::stable_sort(Merged.begin(), Merged.end(), ComesBefore);
	return Merged;
}
