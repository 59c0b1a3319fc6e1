/*
 * Turns scenario entries about a brain into statements that can be checked against a frame. Parse
 * finds the actor's brain, resolves option names to indices once and returns a running, chose or
 * score statement. Each statement then reads the brain's current state through a reference when
 * asked, so the brain must have captured the frame before Holds or Seen is called. Expected and
 * Seen supply the two halves of a report: what was wanted and what happened.
 */
#include "SandboxBrainStatements.h"

#include "SandboxBrain.h"
#include "SandboxComparison.h"
#include "SandboxJson.h"
#include "SandboxScenario.h"
#include "SandboxText.h"
#include "SandboxTrace.h"
#include "ZRBrainComponent.h"

#include <algorithm>

namespace
{
	// The first field of each entry is the key that Parse looks up, so this table and Parse have
	// to change together.
	constexpr FSandboxStatementForm Forms[] = {
	    {"running", "", true, R"({"at": 12, "actor": "Villager", "running": "Use"})", "The option whose action runs once the frame's tick is done, as the trace shows it (\"none\" for none)."},
	    {"chose", "", true, R"({"by": 20, "actor": "Villager", "chose": "Release"})", "The option the brain chose in the frame, the one the trace marks * (\"none\" when nothing scored above 0)."},
	    {"score", FSandboxComparison::Members, true, R"({"at": 3, "actor": "Agent", "score": "Act", "above": "Idle"})", "The option's score in the frame against a number or another option's score."},
	};

	/** "none" names no option: nothing runs. */
	constexpr const char* NoOption = "none";

	// Returns the option's position in the brain's list, or INDEX_NONE for an allowed "none". Any
	// other name is refused with the list of options, and Fail must not return.
	int32 RequireOption(const FSandboxBrain& Brain, const FSandboxJson& Name, bool bNoneAllowed)
	{
		const std::string Text = Name.RequireString();
		std::vector<std::string> Names;
		for (const FSandboxBrainOption& Option : Brain.GetOptions())
		{
			Names.push_back(Option.Name);
		}
		const auto It = std::find(Names.begin(), Names.end(), Text);
		if (It != Names.end())
		{
			return static_cast<int32>(It - Names.begin());
		}
		// Checked after the real names, so an option actually called "none" wins over the special
		// meaning.
		if (bNoneAllowed && Text == NoOption)
		{
			return INDEX_NONE;
		}
		Name.Fail(Brain.GetActorName() + "'s brain has no option '" + Text + "'; its options are: " + SandboxText::Join(Names) + SandboxText::DidYouMean(Text, Names));
	}

	const std::string& OptionName(const FSandboxBrain& Brain, int32 Option)
	{
		// Needs a valid index: INDEX_NONE would turn into a huge size_t, so callers test for it
		// first.
		return Brain.GetOptions()[static_cast<size_t>(Option)].Name;
	}

	/** "Claim 1.000 = NoSeat 1.000; Sit 0.000 = Seated 0.000" for each option named once, in order. */
	std::string ScoresOf(const FSandboxBrain& Brain, std::initializer_list<int32> Options)
	{
		std::vector<int32> Shown;
		std::vector<std::string> Parts;
		for (const int32 Option : Options)
		{
			// Callers pass the chosen, running and named options, which often coincide. Indices 2,
			// INDEX_NONE, 2 give a single part, for option 2.
			if (Option != INDEX_NONE && std::find(Shown.begin(), Shown.end(), Option) == Shown.end())
			{
				Shown.push_back(Option);
				Parts.push_back(OptionName(Brain, Option) + " " + SandboxTrace::OptionScore(Brain, Option));
			}
		}
		std::string Text;
		for (const std::string& Part : Parts)
		{
			Text += (Text.empty() ? "" : "; ") + Part;
		}
		return Text;
	}

	class FBrainStatement : public ISandboxStatement
	{
	public:
		FBrainStatement(const FSandboxBrain& InBrain, int32 InOption)
		    : Brain(InBrain)
		    , Option(InOption)
		{
		}

		// Shared by the running and chose statements. It adds the named option's score to those of
		// the chosen and running ones, so a report shows how the wanted option fared.
		std::string Seen(const FSandboxScenario& /*Scenario*/) const override
		{
			const int32 Chosen = Brain.GetFrame().ChosenOption;
			const int32 Running = Brain.GetRunningOption();
			std::string Text = "it " + SandboxTrace::Decision(Brain);
			// When the brain keeps its action running, its decision already says so.
			if (Chosen != INDEX_NONE && Running != Chosen)
			{
				Text += Running == INDEX_NONE ? ", and nothing runs after the tick" : ", and " + OptionName(Brain, Running) + " runs after the tick";
			}
			return Text + " (" + ScoresOf(Brain, {Chosen, Running, Option}) + ")";
		}

	protected:
		std::string Named(int32 Which) const { return Which == INDEX_NONE ? std::string(NoOption) : OptionName(Brain, Which); }

		// Refers to an element of the vector given to Parse, so that vector must neither grow nor
		// go away while statements exist.
		const FSandboxBrain& Brain;
		int32 Option;
	};

	class FRunningStatement final : public FBrainStatement
	{
	public:
		using FBrainStatement::FBrainStatement;
		// "none" is stored as INDEX_NONE, the same value GetRunningOption gives when nothing runs,
		// so one comparison covers both cases.
		bool Holds(const FSandboxScenario& /*Scenario*/) const override { return Brain.GetRunningOption() == Option; }
		std::string Expected() const override { return Brain.GetActorName() + (Option == INDEX_NONE ? " to be running nothing" : " to be running " + Named(Option)); }
	};

	class FChoseStatement final : public FBrainStatement
	{
	public:
		using FBrainStatement::FBrainStatement;
		// Reads the frame's record directly; a "none" statement holds when the record's choice is
		// INDEX_NONE.
		bool Holds(const FSandboxScenario& /*Scenario*/) const override { return Brain.GetFrame().ChosenOption == Option; }
		std::string Expected() const override { return Brain.GetActorName() + (Option == INDEX_NONE ? " to choose nothing" : " to choose " + Named(Option)); }
	};

	// Compares an option's score with a fixed number or with another option's score; Other is
	// INDEX_NONE in the first case.
	class FScoreStatement final : public FBrainStatement
	{
	public:
		FScoreStatement(const FSandboxBrain& InBrain, int32 InOption, FSandboxComparison InComparison, int32 InOther)
		    : FBrainStatement(InBrain, InOption)
		    , Comparison(std::move(InComparison))
		    , Other(InOther)
		{
		}

		bool Holds(const FSandboxScenario& /*Scenario*/) const override
		{
			// With "score": "Act", "above": "Idle" and scores of 0.6 and 0.4, this compares 0.6
			// with 0.4. Both are read from the same frame.
			return Comparison.Holds(ScoreOf(Option), Other == INDEX_NONE ? Comparison.GetNumber() : ScoreOf(Other));
		}
		std::string Expected() const override
		{
			return Brain.GetActorName() + "'s " + Named(Option) + " to score " + Comparison.Text(Other == INDEX_NONE ? std::string() : Named(Other) + "'s score");
		}
		// ScoresOf skips INDEX_NONE, so a comparison with a number shows one score and a
		// comparison with an option shows two.
		std::string Seen(const FSandboxScenario& /*Scenario*/) const override { return "it scored " + ScoresOf(Brain, {Option, Other}); }

	private:
		double ScoreOf(int32 Which) const
		{
			const TArray<float>& Scores = Brain.GetFrame().OptionScores;
			// An option without an entry in the frame's scores counts as 0, which also covers a
			// frame that recorded none.
			return Scores.IsValidIndex(Which) ? Scores[Which] : 0.0;
		}

		FSandboxComparison Comparison;
		int32 Other;
	};
}

std::span<const FSandboxStatementForm> SandboxBrainStatements::GetForms()
{
	// The span points at an array with static lifetime, so it stays valid after the call.
	return Forms;
}

std::unique_ptr<ISandboxStatement> SandboxBrainStatements::Parse(const FSandboxJson& Entry, const FSandboxActor& Actor, const std::vector<FSandboxBrain>& Brains)
{
	const auto It = std::find_if(Brains.begin(), Brains.end(), [&Actor](const FSandboxBrain& Brain)
	                             { return Brain.GetActorName() == Actor.Name; });
	if (It == Brains.end())
	{
		// The error is placed at the "actor" member. Fail must not return, as the iterator is
		// dereferenced just below.
		Entry.Require("actor").Fail("actor '" + Actor.Name + "' has no \"brain\"");
	}
	const FSandboxBrain& Brain = *It;
	// The keys are tried in the order running, chose, score. An entry with neither of the first
	// two must have "score", or Require refuses it.
	if (const std::optional<FSandboxJson> Running = Entry.Find("running"))
	{
		return std::make_unique<FRunningStatement>(Brain, RequireOption(Brain, *Running, true));
	}
	if (const std::optional<FSandboxJson> Chose = Entry.Find("chose"))
	{
		return std::make_unique<FChoseStatement>(Brain, RequireOption(Brain, *Chose, true));
	}
	// "none" is not allowed here, since a score needs an option to belong to.
	const int32 Option = RequireOption(Brain, Entry.Require("score"), false);
	FSandboxComparison Comparison = FSandboxComparison::Read(Entry, true);
	// Must be resolved before Comparison is moved into the statement, because the move may take
	// the name with it.
	const int32 Other = Comparison.GetNamed() ? RequireOption(Brain, *Comparison.GetNamed(), false) : INDEX_NONE;
	return std::make_unique<FScoreStatement>(Brain, Option, std::move(Comparison), Other);
}
