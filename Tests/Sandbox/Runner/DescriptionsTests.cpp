// What a consideration found, and what a claim action did, is kept as data through the frame and
// worded only for a line the trace prints: the project's crowd played without a trace words no
// finding, also when the run is recorded or pictured, and a traced run words exactly the findings it
// prints, no more.

#include "SandboxDescriptions.h"
#include "SandboxTestSupport.h"
#include "ZRNamedCase.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace
{
	const std::string Crowd = std::string(ZR_SANDBOX_SCENARIO_DIR) + "/crowd.json";

	/** A run, and how many findings it worded. */
	struct FCountedRun
	{
		FSandboxResult Result;
		int64 Descriptions = 0;
	};

	FCountedRun PlayCrowd(std::vector<std::string> Args)
	{
		Args.insert(Args.begin(), {Crowd, "--frames=2"});
		const int64 Before = SandboxDescriptions::GetCount();
		FCountedRun Run{RunSandbox(Args)};
		Run.Descriptions = SandboxDescriptions::GetCount() - Before;
		return Run;
	}

	/** The lines under the options' lines, one per finding, and the activations that say what their action did. */
	int64 WordedLinesIn(const std::string& Trace)
	{
		int64 Count = 0;
		std::istringstream Lines(Trace);
		for (std::string Line; std::getline(Lines, Line);)
		{
			const bool bFinding = Line.size() > 8 && Line.rfind("        ", 0) == 0 && Line[8] != ' ';
			const bool bDeed = Line.rfind("    > activate ", 0) == 0 && Line.find(": ") != std::string::npos;
			Count += bFinding || bDeed ? 1 : 0;
		}
		return Count;
	}

	/** A run without a trace, and a file it writes instead (none for a bare --quiet). */
	struct FUntracedCase : TZRNamedCase<FUntracedCase>
	{
		const char* Option;
		const char* File;
	};

	const FUntracedCase UntracedCases[] = {
	    {{"Quiet"}, nullptr, nullptr},
	    {{"Recorded"}, "--trace-json", "crowd.json"},
	    {{"Reported"}, "--report", "crowd.html"},
	    {{"Pictured"}, "--svg", "crowd.svg"},
	};

	class ZRSandbox_UntracedDescriptions : public testing::TestWithParam<FUntracedCase>
	{
	};

	/** A traced run, over every actor or some of them. */
	struct FTracedCase : TZRNamedCase<FTracedCase>
	{
		std::vector<std::string> Args;
	};

	const FTracedCase TracedCases[] = {
	    {{"EveryActor"}, {}},
	    {{"TwoVillagers"}, {"--actor=Villager3,Villager5"}},
	};

	class ZRSandbox_TracedDescriptions : public testing::TestWithParam<FTracedCase>
	{
	};
}

TEST_P(ZRSandbox_UntracedDescriptions, WordNoFinding)
{
	std::vector<std::string> Args{"--quiet"};
	if (GetParam().Option)
	{
		Args.insert(Args.end(), {GetParam().Option, TempPath(GetParam().File)});
	}
	const FCountedRun Run = PlayCrowd(Args);
	ASSERT_EQ(Run.Result.Exit, ESandboxExit::Success) << Run.Result.Err;
	EXPECT_EQ(Run.Descriptions, 0);
}

INSTANTIATE_TEST_SUITE_P(Crowd, ZRSandbox_UntracedDescriptions, testing::ValuesIn(UntracedCases), FZRCaseName());

TEST_P(ZRSandbox_TracedDescriptions, WordTheFindingsPrintedAndNoOthers)
{
	const FCountedRun Run = PlayCrowd(GetParam().Args);
	ASSERT_EQ(Run.Result.Exit, ESandboxExit::Success) << Run.Result.Err;
	const int64 Printed = WordedLinesIn(Run.Result.Out);
	EXPECT_GT(Printed, 0);
	EXPECT_EQ(Run.Descriptions, Printed);
}

INSTANTIATE_TEST_SUITE_P(Crowd, ZRSandbox_TracedDescriptions, testing::ValuesIn(TracedCases), FZRCaseName());
