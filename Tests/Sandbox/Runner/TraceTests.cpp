// The trace a designer reads: the legend, what a brain did when nothing scored above 0 (kept its
// running action or chose nothing), and the trace narrowed to some actors (--actor) or to what
// changed (--changes-only).

#include "SandboxTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
	// A cast that lasts 0.25 s and owns State.Casting, gated by not casting: once it runs nothing
	// scores, and the brain lets it run until the ability ends in the tick of frame 3.
	constexpr const char* Scenario = R"({
		"frames": 5,
		"deltaSeconds": 0.1,
		"abilityClasses": {"Spell": {"parent": "ZRSandboxAbility", "Duration": 0.25, "ActivationOwnedTags": ["State.Casting"]}},
		"actors": [
			{"name": "Mage", "abilitySystem": {"abilities": [{"class": "Spell"}]},
			 "brain": {"options": [{"name": "Cast", "action": {"class": "ZRActivateAbilityAction", "settings": {"AbilityClass": "Spell"}}, "considerations": [
				{"class": "ZRGameplayTagConsideration", "name": "NotCasting", "settings": {"Tags": ["State.Casting"], "bInvert": true}}]}]}},
			{"name": "Guard", "abilitySystem": {"tags": ["State.Alert"]},
			 "brain": {"options": [{"name": "Watch", "action": {"class": "ZRPlaceholderAction"}, "considerations": [
				{"class": "ZRGameplayTagConsideration", "name": "Alert", "settings": {"Tags": ["State.Alert"]}}]}]}}
		],
		"events": [{"frame": 3, "actor": "Guard", "removeTags": ["State.Alert"]}]
	})";

	/** The mage brain's block of a frame: its heading, its options and its deeds. */
	std::vector<std::string> MageLines(const std::string& Trace, int Frame)
	{
		// Stays empty until the mage's heading is found, so emptiness doubles as the "not there
		// yet" state for both tests in the loop. A frame without a mage block gives back an empty
		// vector.
		std::vector<std::string> Block;
		for (const std::string& Line : FrameLines(Trace, Frame))
		{
			// A heading is indented by exactly two spaces, options and deeds by more. Line[2] is
			// in range even for a line of two spaces, since a std::string may be read at its size
			// and gives the null character there.
			const bool bHeading = Line.rfind("  ", 0) == 0 && Line[2] != ' ';
			// The next heading of any kind closes the block, be it another actor's or "after the
			// tick:". Without this stop, the later "  Mage tags:" and "  Mage ability" lines would
			// be collected too, as they also begin with "  Mage ".
			if (bHeading && !Block.empty())
			{
				break;
			}
			// A heading can only open the block, and a deeper line only counts once it is open.
			// The space after the name keeps out an actor whose name merely begins with Mage.
			if (bHeading ? Line.rfind("  Mage ", 0) == 0 : !Block.empty())
			{
				Block.push_back(Line);
			}
		}
		return Block;
	}

	/** The frame numbers the trace has a block for. */
	std::vector<int> FramesShown(const std::string& Trace, int NumFrames)
	{
		std::vector<int> Frames;
		for (int Frame = 0; Frame < NumFrames; ++Frame)
		{
			// The newline ties the match to the start of a line, and the space after the number
			// keeps frame 1 from matching "Frame 10".
			if (Trace.find("\nFrame " + std::to_string(Frame) + " ") != std::string::npos)
			{
				Frames.push_back(Frame);
			}
		}
		return Frames;
	}
}

TEST(ZRSandbox_Trace, StartsWithALegend)
{
	const FSandboxResult Result = PlayScenario("legend.json", Scenario, {"--frames=1"});
	ASSERT_EQ(Result.Exit, ESandboxExit::Success) << Result.Err;
	const size_t Legend = Result.Out.find("\nLegend: ");
	// This has to stop the test: npos + 1 wraps to 0, and the cut below would then take the first
	// line of the output for the legend.
	ASSERT_NE(Legend, std::string::npos) << Result.Out;
	EXPECT_LT(Legend, Result.Out.find("Frame 0")) << "before the first frame";
	// Cuts the line without its newlines: with the match at 10 and the next newline at 50, it
	// takes 39 characters from 11 on, up to 49.
	const std::string Line = Result.Out.substr(Legend + 1, Result.Out.find('\n', Legend + 1) - Legend - 1);
	for (const char* Mentioned : {"* ", "+ ", "> ", "after the tick:", "events"})
	{
		EXPECT_NE(Line.find(Mentioned), std::string::npos) << Mentioned << " in: " << Line;
	}
}

// The cast needs three ticks of 0.1 s to pass 0.25 s, and they are those of frames 1 to 3. So the
// brain finds State.Casting in all three frames and can cast again only in frame 4.
TEST(ZRSandbox_Trace, SaysWhenTheRunningActionIsKeptAndWhenNothingRuns)
{
	const FSandboxResult Result = PlayScenario("keeps.json", Scenario);
	ASSERT_EQ(Result.Exit, ESandboxExit::Success) << Result.Err;
	EXPECT_EQ(MageLines(Result.Out, 0), (std::vector<std::string>{"  Mage chose Cast", "    * Cast  1.000 = NotCasting 1.000", "    > activate Cast"}));
	EXPECT_EQ(MageLines(Result.Out, 1), (std::vector<std::string>{"  Mage keeps Cast running (no option scored above 0)", "    + Cast  0.000 = NotCasting 0.000"}));
	EXPECT_EQ(MageLines(Result.Out, 2), MageLines(Result.Out, 1));
	// The scores are those of frames 1 and 2, yet the heading differs and Cast has lost its "+",
	// because the action finished within this same frame.
	EXPECT_EQ(MageLines(Result.Out, 3), (std::vector<std::string>{"  Mage chose nothing (no option scored above 0)", "      Cast  0.000 = NotCasting 0.000", "    > finished Cast", "    > deactivate Cast (finished)"}))
	    << "the ability ended after the brain scored";
	// The tag went with the ability, so NotCasting is back at 1.
	EXPECT_EQ(MageLines(Result.Out, 4).front(), "  Mage chose Cast");
}

TEST(ZRSandbox_Trace, ActorOptionShowsOnlyThoseActors)
{
	const FSandboxResult All = PlayScenario("actors.json", Scenario);
	const FSandboxResult Guard = PlayScenario("actors.json", Scenario, {"--actor=Guard"});
	const FSandboxResult Both = PlayScenario("actors.json", Scenario, {"--actor=Guard,Mage"});
	ASSERT_EQ(Guard.Exit, ESandboxExit::Success) << Guard.Err;
	// Naming every actor equals naming none, and the order in the option does not matter: the
	// scenario lists Mage first.
	EXPECT_EQ(Both.Out, All.Out);
	EXPECT_EQ(Guard.Out.find("Mage"), std::string::npos) << "no line of the mage's, not even its tags:\n"
	                                                     << Guard.Out;
	EXPECT_NE(Guard.Out.find("  event: {\"actor\":\"Guard\",\"removeTags\":[\"State.Alert\"]}"), std::string::npos) << Guard.Out;
	EXPECT_NE(Guard.Out.find("  Guard tags: State.Alert"), std::string::npos) << Guard.Out;
	// Watch is chosen in frames 0 to 2. The event of frame 3 takes the tag before the guard
	// scores, so from there on Watch is at most kept running, which does not count as chosen.
	EXPECT_NE(Guard.Out.find("    Watch  chosen in 3 of 5 frames"), std::string::npos) << "the summary too:\n"
	                                                                                   << Guard.Out;
}

TEST(ZRSandbox_Trace, ActorOptionNamingNoActorIsBadInput)
{
	// A misspelt name, an empty name after a comma and an empty list: one bad entry spoils the
	// option even when another, like Guard, is right.
	for (const char* Arg : {"--actor=Gaurd", "--actor=Guard,", "--actor="})
	{
		const FSandboxResult Result = PlayScenario("no-such-actor.json", Scenario, {Arg});
		EXPECT_EQ(Result.Exit, ESandboxExit::BadInput) << Arg;
		// Standard output stays empty, so the option is checked before any of the trace is
		// written.
		EXPECT_EQ(Result.Out, "") << Arg;
		EXPECT_NE(Result.Err.find("--actor"), std::string::npos) << Result.Err;
	}
	const FSandboxResult Result = PlayScenario("no-such-actor.json", Scenario, {"--actor=Gaurd"});
	EXPECT_NE(Result.Err.find("no actor is named 'Gaurd'; the actors are: Mage, Guard"), std::string::npos) << Result.Err;
}

TEST(ZRSandbox_Trace, ChangesOnlyLeavesOutWhatStayedTheSame)
{
	const FSandboxResult Result = PlayScenario("changes.json", Scenario, {"--changes-only"});
	ASSERT_EQ(Result.Exit, ESandboxExit::Success) << Result.Err;
	// Frame 2 repeats frame 1 line for line.
	EXPECT_EQ(FramesShown(Result.Out, 5), (std::vector<int>{0, 1, 3, 4})) << Result.Out;
	// The guard's block and the "after the tick:" heading are both gone: a heading with nothing
	// new under it is left out as well.
	EXPECT_EQ(FrameLines(Result.Out, 1), (std::vector<std::string>{"  Mage keeps Cast running (no option scored above 0)", "    + Cast  0.000 = NotCasting 0.000"}))
	    << "the guard watches on, and the world is as frame 0 left it";
	// Everything here differs from frame 2: the event takes the guard's tag and with it the score
	// of Watch, and the end of the cast frees the ability and the mage's tag. That is why all
	// three state lines return.
	EXPECT_EQ(FrameLines(Result.Out, 3), (std::vector<std::string>{
	                                         "  event: {\"actor\":\"Guard\",\"removeTags\":[\"State.Alert\"]}",
	                                         "  Mage chose nothing (no option scored above 0)",
	                                         "      Cast  0.000 = NotCasting 0.000",
	                                         "    > finished Cast",
	                                         "    > deactivate Cast (finished)",
	                                         "  Guard keeps Watch running (no option scored above 0)",
	                                         "    + Watch  0.000 = Alert 0.000",
	                                         "  after the tick:",
	                                         "  Mage ability Spell: ready",
	                                         "  Mage tags: (none)",
	                                         "  Guard tags: (none)",
	                                     }))
	    << Result.Out;
}

TEST(ZRSandbox_Trace, ActorOptionTakesTheNameOfCopiesForEveryCopy)
{
	// The copies are named Patron1 to Patron3. Patrons is there because its name begins with
	// Patron without being a copy, so a filter that compared only the beginning of names would be
	// caught.
	const std::string Copied = R"({
		"frames": 2,
		"actors": [
			{"name": "Patron", "copies": {"count": 3}, "abilitySystem": {"tags": ["State.Alert"]},
			 "brain": {"options": [{"name": "Drink", "action": {"class": "ZRPlaceholderAction"}, "considerations": [{"class": "ZRFixedConsideration", "name": "Thirst"}]}]}},
			{"name": "Patrons", "abilitySystem": {"tags": ["State.Alert"]}},
			{"name": "Barkeep", "abilitySystem": {"tags": ["State.Alert"]}}
		]
	})";
	const FSandboxResult ByBaseName = PlayScenario("copies.json", Copied, {"--actor=Patron"});
	const FSandboxResult ByCopy = PlayScenario("copies.json", Copied, {"--actor=Patron1,Patron2,Patron3"});
	ASSERT_EQ(ByBaseName.Exit, ESandboxExit::Success) << ByBaseName.Err;
	EXPECT_EQ(ByBaseName.Out, ByCopy.Out);
	EXPECT_NE(ByBaseName.Out.find("  Patron3 tags: State.Alert"), std::string::npos) << ByBaseName.Out;
	EXPECT_EQ(ByBaseName.Out.find("Patrons"), std::string::npos) << "an actor of its own";
	EXPECT_EQ(ByBaseName.Out.find("Barkeep"), std::string::npos);
	const FSandboxResult Own = PlayScenario("copies.json", Copied, {"--actor=Patrons"});
	// The reverse of the check above: the longer name must not reach back to the copies of Patron.
	EXPECT_EQ(Own.Out.find("Patron1"), std::string::npos) << "a name of an actor is that actor alone";
}
