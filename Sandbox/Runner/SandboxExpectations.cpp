/*
 * Turns the scenario's "expect" entries into checks and settles each as held, failed or not played
 * while the run plays. Load gives an entry an inclusive span of frames and one statement per
 * actor, refusing unknown keys, clashing times and mixed statements. CheckFrame has to follow each
 * frame in turn, because a subject is settled by the first frame that decides it; Finish comes
 * after the last frame and closes what is left. The results, the JSON and the summary read the
 * same stored entries, so they are final only after Finish.
 */
#include "SandboxExpectations.h"

#include "SandboxBrainStatements.h"
#include "SandboxJson.h"
#include "SandboxKeys.h"
#include "SandboxScenario.h"
#include "SandboxText.h"

#include <algorithm>
#include <sstream>
#include <stdexcept>

namespace
{
	/** A statement form and the feature that makes it; none for the runner's own. */
	struct FOwnedForm
	{
		const FSandboxStatementForm* Form = nullptr;
		const ISandboxFeature* Owner = nullptr;
	};

	// Members is one string of names parted by whitespace: "a b" gives two names, a blank one
	// none. It must not be null.
	std::vector<std::string> SplitMembers(const char* Members)
	{
		std::vector<std::string> Names;
		std::istringstream Words(Members);
		for (std::string Word; Words >> Word;)
		{
			Names.push_back(Word);
		}
		return Names;
	}

	std::vector<std::string> KeysAtLevel(ESandboxKeyLevel Level)
	{
		std::vector<std::string> Names;
		for (const FSandboxKey& Key : GetRunnerKeys())
		{
			if (Key.Level == Level)
			{
				Names.emplace_back(Key.Name);
			}
		}
		return Names;
	}

	// The runner's forms come first, then each feature's in the order of Features; the refusals
	// list the statements in this order. The addresses of the forms are kept, so the forms must
	// outlive the reader.
	std::vector<FOwnedForm> AllForms(const std::vector<std::unique_ptr<ISandboxFeature>>& Features)
	{
		std::vector<FOwnedForm> Forms;
		for (const FSandboxStatementForm& Form : SandboxBrainStatements::GetForms())
		{
			Forms.push_back(FOwnedForm{&Form, nullptr});
		}
		for (const std::unique_ptr<ISandboxFeature>& Feature : Features)
		{
			for (const FSandboxStatementForm& Form : Feature->GetStatements())
			{
				Forms.push_back(FOwnedForm{&Form, Feature.get()});
			}
		}
		return Forms;
	}

	std::string Plural(size_t Count, const char* Singular, const char* PluralForm)
	{
		return std::to_string(Count) + " " + (Count == 1 ? Singular : PluralForm);
	}
}

// One entry of "expect" as it is checked: the frames it covers, its statement for each actor, and
// the result that is filled in on the way.
struct FSandboxExpectations::FExpectation
{
	// Each actor is settled by itself: of three copies one may fail at frame 4 while the others
	// stay pending.
	struct FSubject
	{
		std::unique_ptr<ISandboxStatement> Statement;
		ESandboxExpectationStatus Status = ESandboxExpectationStatus::Pending;
	};

	FSandboxExpectationResult Result;
	// Both ends are included; First equals Last for "at" and "atEnd".
	int32 First = 0;
	int32 Last = 0;
	/** "by": one frame of the window that holds is enough; otherwise every frame of it must. */
	bool bAnyFrame = false;
	/** " by frame 20", " at every frame", ...: what follows the statement in a failure. */
	std::string When;
	std::vector<FSubject> Subjects;
};

namespace
{
	class FEntryReader
	{
	public:
		// Forms and TimeKeys are set before the body joins them into AllKeys. TimeKeys also holds
		// "actor", which the key table lists at the same level as the times.
		explicit FEntryReader(const FSandboxExpectations::FContext& InContext)
		    : Context(InContext)
		    , Forms(AllForms(InContext.Features))
		    , TimeKeys(KeysAtLevel(ESandboxKeyLevel::Expectation))
		{
			AllKeys = TimeKeys;
			for (const FOwnedForm& Owned : Forms)
			{
				AllKeys.emplace_back(Owned.Form->Key);
				for (const std::string& Member : SplitMembers(Owned.Form->Members))
				{
					// Two statements may read a member of the same name; it is listed once.
					if (std::find(AllKeys.begin(), AllKeys.end(), Member) == AllKeys.end())
					{
						AllKeys.push_back(Member);
					}
				}
			}
		}

		void Read(const FSandboxJson& Entry, FSandboxExpectations::FExpectation& Expectation) const
		{
			// Checking against the keys of every statement first reports a misspelt key as
			// unknown, before the search for a time or a statement can fail because of it.
			Entry.RequireObject().AllowOnly(AllKeys);
			ReadTime(Entry, Expectation);
			const FOwnedForm Owned = FindForm(Entry);
			std::vector<std::string> Allowed = TimeKeys;
			Allowed.emplace_back(Owned.Form->Key);
			for (std::string& Member : SplitMembers(Owned.Form->Members))
			{
				Allowed.push_back(std::move(Member));
			}
			// A member another statement reads says the entry mixes two statements.
			Entry.AllowOnly(Allowed);
			for (const FSandboxActor* Actor : SubjectsOf(Entry, *Owned.Form))
			{
				// The runner's own forms get the actor by reference, so each of them has to take
				// an actor; a feature's form may be given null.
				std::unique_ptr<ISandboxStatement> Statement = Owned.Owner ? Owned.Owner->ParseStatement(Entry, Actor, Context.Scenario) : SandboxBrainStatements::Parse(Entry, *Actor, Context.Brains);
				// A logic_error, not a refusal of the entry: the feature's declaration and its
				// parser disagree, which no change to the scenario can cure.
				if (!Statement)
				{
					throw std::logic_error(std::string("a feature declares the statement \"") + Owned.Form->Key + "\" and makes none");
				}
				Expectation.Subjects.push_back({std::move(Statement), ESandboxExpectationStatus::Pending});
			}
			Expectation.Result.Subjects = static_cast<int32>(Expectation.Subjects.size());
		}

	private:
		// The comparison is made in 64 bits, so a huge number is refused before the cast could cut
		// it down. With LastFrame 9, frame 9 passes and frame 10 is refused.
		int32 RequireFrame(const FSandboxJson& Value) const
		{
			const int64 Frame = Value.RequireInteger(0);
			if (Frame > Context.LastFrame)
			{
				Value.Fail("frame " + std::to_string(Frame) + " never comes: the scenario plays frames 0 to " + std::to_string(Context.LastFrame));
			}
			return static_cast<int32>(Frame);
		}

		// Only the JSON boolean true passes: false, 1 and "true" are refused, as "always" and
		// "atEnd" have no meaning for another value.
		static void RequireTrue(const FSandboxJson& Value)
		{
			if (Value.GetValue() != true)
			{
				Value.Fail("expected true, found " + Value.GetValue().dump());
			}
		}

		// Sets First, Last, bAnyFrame and When from the entry's time. The times present are
		// collected first, so that a clash is refused with all of them named.
		void ReadTime(const FSandboxJson& Entry, FSandboxExpectations::FExpectation& Expectation) const
		{
			std::vector<std::string> Times;
			for (const char* Key : {"at", "by", "from", "until", "always", "atEnd"})
			{
				if (Entry.Find(Key))
				{
					Times.emplace_back(Key);
				}
			}
			// "from" and "until" are the one pair that may stand together; "at" with "by" is
			// refused. all_of is true of an empty list, hence the test for empty.
			const bool bWindow = !Times.empty() && std::all_of(Times.begin(), Times.end(), [](const std::string& Key)
			                                                   { return Key == "from" || Key == "until"; });
			if (Times.empty() || (Times.size() > 1 && !bWindow))
			{
				Entry.Fail("an expectation needs one time: \"at\", \"by\", \"from\" and/or \"until\", \"always\" or \"atEnd\"" + (Times.empty() ? std::string() : "; found " + SandboxText::Join(Times)));
			}
			// The end is the scenario's, or a longer --frames's: a shorter run leaves it out.
			const int32 End = Context.LastFrame;
			// Starts from the whole run, so each branch moves only the end it limits: "by" sets
			// Last, "atEnd" First, and "always" neither. "at" leaves When empty, as the failure
			// message already opens with its frame.
			Expectation.First = 0;
			Expectation.Last = End;
			if (const std::optional<FSandboxJson> At = Entry.Find("at"))
			{
				Expectation.First = Expectation.Last = RequireFrame(*At);
			}
			else if (const std::optional<FSandboxJson> By = Entry.Find("by"))
			{
				Expectation.Last = RequireFrame(*By);
				Expectation.bAnyFrame = true;
				Expectation.When = " by frame " + std::to_string(Expectation.Last);
			}
			else if (const std::optional<FSandboxJson> Always = Entry.Find("always"))
			{
				RequireTrue(*Always);
				Expectation.When = " at every frame";
			}
			else if (const std::optional<FSandboxJson> AtEnd = Entry.Find("atEnd"))
			{
				RequireTrue(*AtEnd);
				Expectation.First = End;
				Expectation.When = " at the end";
			}
			else
			{
				ReadWindow(Entry, Expectation);
			}
		}

		// Either end may be left out: First is then 0, and Last stays the end that ReadTime has
		// set.
		void ReadWindow(const FSandboxJson& Entry, FSandboxExpectations::FExpectation& Expectation) const
		{
			const std::optional<FSandboxJson> From = Entry.Find("from");
			const std::optional<FSandboxJson> Until = Entry.Find("until");
			Expectation.First = From ? RequireFrame(*From) : 0;
			Expectation.Last = Until ? RequireFrame(*Until) : Expectation.Last;
			// From 5 until 5 is a window of one frame; from 5 until 3 is refused, since no frame
			// would ever decide it.
			if (Until && Expectation.Last < Expectation.First)
			{
				Until->Fail("\"until\" " + std::to_string(Expectation.Last) + " comes before \"from\" " + std::to_string(Expectation.First));
			}
			Expectation.When = " from frame " + std::to_string(Expectation.First) + (Until ? " to frame " + std::to_string(Expectation.Last) : " to the end");
		}

		// Looks for every form's key, not just the first that matches, so an entry making two
		// statements is refused instead of losing one. Fail has to throw, as nothing is returned
		// after it.
		FOwnedForm FindForm(const FSandboxJson& Entry) const
		{
			std::vector<FOwnedForm> Found;
			std::vector<std::string> Keys;
			for (const FOwnedForm& Owned : Forms)
			{
				Keys.emplace_back(Owned.Form->Key);
				if (Entry.Find(Owned.Form->Key))
				{
					Found.push_back(Owned);
				}
			}
			if (Found.size() == 1)
			{
				return Found.front();
			}
			if (Found.empty())
			{
				Entry.Fail("an expectation needs a statement; the statements are: " + SandboxText::Join(Keys));
			}
			Entry.Fail(std::string("an expectation makes one statement, this one makes \"") + Found[0].Form->Key + "\" and \"" + Found[1].Form->Key + "\": write one entry each");
		}

		std::vector<const FSandboxActor*> SubjectsOf(const FSandboxJson& Entry, const FSandboxStatementForm& Form) const
		{
			const std::optional<FSandboxJson> Actor = Entry.Find("actor");
			if (!Form.bTakesActor)
			{
				if (Actor)
				{
					Actor->Fail(std::string("\"") + Form.Key + "\" speaks of no actor");
				}
				// One null subject, not an empty list: Read makes a statement per subject, and
				// this gives a statement without an actor its single one.
				return {nullptr};
			}
			if (!Actor)
			{
				Entry.Fail(std::string("\"") + Form.Key + "\" needs the \"actor\" it speaks of");
			}
			return Context.Scenario.RequireActors(*Actor);
		}

		// Held by reference, so the context must outlive the reader; Load keeps the reader within
		// its own call.
		const FSandboxExpectations::FContext& Context;
		std::vector<FOwnedForm> Forms;
		std::vector<std::string> TimeKeys;
		std::vector<std::string> AllKeys;
	};
}

// Defaulted here and not in the header, because destroying or moving the vector needs the complete
// FExpectation.
FSandboxExpectations::FSandboxExpectations() = default;
FSandboxExpectations::~FSandboxExpectations() = default;
FSandboxExpectations::FSandboxExpectations(FSandboxExpectations&&) noexcept = default;
FSandboxExpectations& FSandboxExpectations::operator=(FSandboxExpectations&&) noexcept = default;

// Without "expect" the list stays empty and the other methods have nothing to do.
void FSandboxExpectations::Load(const FSandboxJson& Root, const FContext& Context)
{
	const std::optional<FSandboxJson> List = Root.Find("expect");
	if (!List)
	{
		return;
	}
	const FEntryReader Reader(Context);
	for (const FSandboxJson& Entry : List->Items())
	{
		FExpectation& Expectation = Expectations.emplace_back();
		// The path and the text are stored with the entry, so reporting needs no access to the
		// scenario's JSON later.
		Expectation.Result.Path = Entry.GetPath();
		Expectation.Result.Entry = Entry.GetValue().dump();
		Reader.Read(Entry, Expectation);
	}
}

// The pointers lead into Expectations, so they last only until the list grows or is destroyed. An
// entry is returned once, in the frame of its first failure.
std::vector<const FSandboxExpectationResult*> FSandboxExpectations::CheckFrame(const FSandboxScenario& Scenario, int32 Frame)
{
	std::vector<const FSandboxExpectationResult*> Failed;
	for (FExpectation& Expectation : Expectations)
	{
		FSandboxExpectationResult& Result = Expectation.Result;
		if (Result.Status != ESandboxExpectationStatus::Pending || Frame < Expectation.First || Frame > Expectation.Last)
		{
			continue;
		}
		bool bUndecided = false;
		for (FExpectation::FSubject& Subject : Expectation.Subjects)
		{
			if (Subject.Status != ESandboxExpectationStatus::Pending)
			{
				continue;
			}
			const bool bHolds = Subject.Statement->Holds(Scenario);
			// With "by" 20, a statement that holds at frame 7 is settled there, and one that never
			// holds fails at 20. For the other times the first frame that does not hold fails it,
			// and holding at Last settles it as held.
			const bool bDecided = Expectation.bAnyFrame ? bHolds || Frame == Expectation.Last : !bHolds || Frame == Expectation.Last;
			if (!bDecided)
			{
				bUndecided = true;
				continue;
			}
			Subject.Status = bHolds ? ESandboxExpectationStatus::Held : ESandboxExpectationStatus::Failed;
			if (bHolds)
			{
				continue;
			}
			++Result.FailedSubjects;
			// The first failure words the message for the whole entry. If one copy fails at frame
			// 4 and another at 6, the message and frame stay at 4 while FailedSubjects reaches 2.
			if (Result.Message.empty())
			{
				Result.Frame = Frame;
				Result.Message = "frame " + std::to_string(Frame) + ": expected " + Subject.Statement->Expected() + Expectation.When + "; " + Subject.Statement->Seen(Scenario);
				Failed.push_back(&Result);
			}
		}
		// An entry with a failed subject stays Pending until its other subjects are settled, so
		// that the count of failures is complete.
		if (!bUndecided)
		{
			Result.Status = Result.FailedSubjects > 0 ? ESandboxExpectationStatus::Failed : ESandboxExpectationStatus::Held;
			Result.Frame = Result.FailedSubjects > 0 ? Result.Frame : Frame;
		}
	}
	return Failed;
}

// FramesPlayed is a count, so the last frame was FramesPlayed - 1: after 10 frames, an undecided
// "by" 20 reads "ended after frame 9, before frame 20".
void FSandboxExpectations::Finish(int32 FramesPlayed)
{
	for (FExpectation& Expectation : Expectations)
	{
		FSandboxExpectationResult& Result = Expectation.Result;
		if (Result.Status != ESandboxExpectationStatus::Pending)
		{
			continue;
		}
		// A copy that has failed settles the entry as failed, even if the run stopped before its
		// other copies were decided.
		if (Result.FailedSubjects > 0)
		{
			Result.Status = ESandboxExpectationStatus::Failed;
			continue;
		}
		Result.Status = ESandboxExpectationStatus::NotPlayed;
		Result.Message = "not played: the run ended after frame " + std::to_string(FramesPlayed - 1) + ", before frame " + std::to_string(Expectation.Last);
	}
}

std::vector<FSandboxExpectationResult> FSandboxExpectations::GetResults() const
{
	std::vector<FSandboxExpectationResult> Results;
	for (const FExpectation& Expectation : Expectations)
	{
		Results.push_back(Expectation.Result);
	}
	return Results;
}

nlohmann::ordered_json FSandboxExpectations::GetResultsJson() const
{
	// Indexed by the status value, so the names must keep the order of ESandboxExpectationStatus.
	static constexpr const char* StatusNames[] = {"pending", "held", "failed", "not played"};
	nlohmann::ordered_json Entries = nlohmann::ordered_json::array();
	for (const FSandboxExpectationResult& Result : GetResults())
	{
		Entries.push_back({{"path", Result.Path}, {"entry", Result.Entry}, {"status", StatusNames[static_cast<size_t>(Result.Status)]}, {"frame", Result.Frame == INDEX_NONE ? nlohmann::ordered_json() : nlohmann::ordered_json(Result.Frame)}, {"message", Result.Message}});
	}
	return Entries;
}

bool FSandboxExpectations::IsEmpty() const
{
	return Expectations.empty();
}

// Reads the entry's status, not its subjects: a failure in an entry still Pending counts only once
// CheckFrame or Finish settles it.
bool FSandboxExpectations::AnyFailed() const
{
	return std::any_of(Expectations.begin(), Expectations.end(), [](const FExpectation& Expectation)
	                   { return Expectation.Result.Status == ESandboxExpectationStatus::Failed; });
}

void FSandboxExpectations::PrintSummary(std::ostream& Out) const
{
	if (Expectations.empty())
	{
		return;
	}
	// One counter per status, indexed by its value; a fifth status would need a larger array.
	size_t Counts[4] = {};
	for (const FExpectation& Expectation : Expectations)
	{
		++Counts[static_cast<size_t>(Expectation.Result.Status)];
	}
	Out << "  Expectations: " << Counts[static_cast<size_t>(ESandboxExpectationStatus::Held)] << " held, " << Counts[static_cast<size_t>(ESandboxExpectationStatus::Failed)] << " failed";
	if (const size_t NotPlayed = Counts[static_cast<size_t>(ESandboxExpectationStatus::NotPlayed)]; NotPlayed > 0)
	{
		Out << ", " << NotPlayed << " not played";
	}
	Out << "\n";
	for (const FExpectation& Expectation : Expectations)
	{
		const FSandboxExpectationResult& Result = Expectation.Result;
		switch (Result.Status)
		{
			case ESandboxExpectationStatus::Held:
				Out << "    held    " << Result.Path << ": " << Result.Entry << "\n";
				break;
			case ESandboxExpectationStatus::Failed:
				Out << "    FAILED  " << Result.Path << ": " << Result.Message;
				// The message tells of the first failed copy only, so an entry over several adds
				// how many failed, such as "(2 of 3 copies failed)".
				if (Result.Subjects > 1)
				{
					Out << " (" << Result.FailedSubjects << " of " << Plural(static_cast<size_t>(Result.Subjects), "copy", "copies") << " failed)";
				}
				Out << "\n";
				break;
			case ESandboxExpectationStatus::NotPlayed:
			case ESandboxExpectationStatus::Pending:
				Out << "    not played " << Result.Path << ": " << Result.Entry << "\n";
				break;
		}
	}
}
