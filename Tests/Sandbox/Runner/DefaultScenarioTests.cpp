// The default scenario plays its 12 frames with every brain in each, and its summary counts what
// the flows' checkpoints (DefaultScenario<Flow>Tests.cpp) show; --frames and --svg act on it. The
// counts are worked out by hand from default.json; a change to the scenario means working them out
// again.

#include "DefaultScenarioTrace.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace
{
	/** An option, by name, and its summary line. */
	struct FSummaryCase : TZRNamedCase<FSummaryCase>
	{
		const char* Line;
	};

	const FSummaryCase SummaryCases[] = {
	    // Alert from frame 2 to 9 but stunned at 5 and 6: frames 2 to 4 and 7 to 9, two runs.
	    {{"Act"}, "chosen in 6 of 12 frames, kept running in 0, activated 2 times"},
	    // The other frames: 0 to 1, 5 to 6 and 10 to 11, three runs.
	    {{"Idle"}, "chosen in 6 of 12 frames, kept running in 0, activated 3 times"},
	    // Chosen only where a cast starts (frames 2 and 7); the frames it runs on (3, 4, 8 and 9) it is kept, not chosen.
	    {{"Heal"}, "chosen in 2 of 12 frames, kept running in 4, activated 2 times"},
	    // Frames 0 to 1, 6 and 11: before the first cast, between the casts, after the second.
	    {{"Wait"}, "chosen in 4 of 12 frames, kept running in 0, activated 3 times"},
	    // Frame 0; frames 1 to 9; frame 10. Frame 11 chooses nothing.
	    {{"Claim"}, "chosen in 1 of 12 frames, kept running in 0, activated 1 time"},
	    {{"Use"}, "chosen in 9 of 12 frames, kept running in 0, activated 1 time"},
	    {{"Release"}, "chosen in 1 of 12 frames, kept running in 0, activated 1 time"},
	    // Frames 0 to 10, until the elder is rested at 11.
	    {{"Rest"}, "chosen in 11 of 12 frames, kept running in 0, activated 1 time"},
	};

	class ZRSandbox_DefaultScenarioSummary : public testing::TestWithParam<FSummaryCase>
	{
	};
}

TEST(ZRSandbox_DefaultScenario, EveryBrainIsTracedInEveryFrame)
{
	const FSandboxResult& Result = PlayDefaultScenario();
	ASSERT_EQ(Result.Exit, ESandboxExit::Success) << Result.Err;
	for (const char* Actor : {"Agent", "Mage", "Villager", "Elder"})
	{
		const std::vector<FTracedBrainFrame> Frames = ReadBrainFrames(Result.Out, Actor);
		ASSERT_EQ(Frames.size(), 12u) << Actor << "\n"
		                              << Result.Out;
		for (size_t Index = 0; Index < Frames.size(); ++Index)
		{
			EXPECT_EQ(Frames[Index].Frame, static_cast<int>(Index)) << Actor;
			EXPECT_FALSE(Frames[Index].Chosen.empty()) << Actor << " has no heading in frame " << Index;
		}
	}
}

TEST_P(ZRSandbox_DefaultScenarioSummary, CountsFramesAndActivations)
{
	const FSandboxResult& Result = PlayDefaultScenario();
	ASSERT_EQ(Result.Exit, ESandboxExit::Success) << Result.Err;
	const std::map<std::string, std::string> Summary = ReadSummary(Result.Out);
	const auto It = Summary.find(GetParam().Name);
	ASSERT_NE(It, Summary.end()) << "no summary line:\n"
	                             << Result.Out;
	EXPECT_EQ(It->second, GetParam().Line);
}

INSTANTIATE_TEST_SUITE_P(Options, ZRSandbox_DefaultScenarioSummary, testing::ValuesIn(SummaryCases), FZRCaseName());

TEST(ZRSandbox_DefaultScenario, EverySlotEndsFree)
{
	const FSandboxResult& Result = PlayDefaultScenario();
	EXPECT_NE(Result.Out.find("\n  Smart objects: no claim held at the end\n"), std::string::npos) << Result.Out;
}

TEST(ZRSandbox_DefaultScenario, FramesOptionOverridesTheScenario)
{
	const FSandboxResult Result = RunSandbox({"--frames=3"});
	ASSERT_EQ(Result.Exit, ESandboxExit::Success) << Result.Err;
	EXPECT_EQ(ReadBrainFrames(Result.Out, "Agent").size(), 3u) << Result.Out;
	EXPECT_NE(Result.Out.find("Summary after 3 frames"), std::string::npos) << Result.Out;
}

TEST(ZRSandbox_DefaultScenario, SvgOptionDrawsEachActorsPath)
{
	const std::string SvgPath = TempPath("default-scenario.svg");
	const FSandboxResult Result = RunSandbox({"--svg=" + SvgPath});
	ASSERT_EQ(Result.Exit, ESandboxExit::Success) << Result.Err;
	const std::string Svg = ReadTextFile(SvgPath);
	EXPECT_EQ(Svg.rfind("<svg ", 0), 0u) << Svg;
	EXPECT_NE(Svg.find("<polyline"), std::string::npos) << Svg;
	EXPECT_NE(Svg.find(">Agent</text>"), std::string::npos) << "the actor is labelled:\n"
	                                                        << Svg;
}
