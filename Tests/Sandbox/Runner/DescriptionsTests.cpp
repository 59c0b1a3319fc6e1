// What a consideration found, and what a claim action did, is kept as data through the frame and
// worded only for a line the trace prints or a finding the recording keeps: the project's crowd
// played without a trace words no finding, also when it is pictured; a recorded run words exactly
// the findings its recording holds, and a traced run exactly those it prints, no more.

#include "SandboxDescriptions.h"
#include "SandboxTestSupport.h"
#include "ZRNamedCase.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <map>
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
	    {{"Pictured"}, "--svg", "crowd.svg"},
	};

	class ZRSandbox_UntracedDescriptions : public testing::TestWithParam<FUntracedCase>
	{
	};

	/** A recorded run, traced or not: its trace JSON holds each finding where it changed. */
	struct FRecordedCase : TZRNamedCase<FRecordedCase>
	{
		std::vector<std::string> Args;
	};

	const FRecordedCase RecordedCases[] = {
	    {{"Quiet"}, {"--quiet"}},
	    {{"QuietWithTheReport"}, {"--quiet", "--report"}},
	};

	class ZRSandbox_RecordedDescriptions : public testing::TestWithParam<FRecordedCase>
	{
	};

	/** The findings the recording holds, one per frame in which each consideration had one. */
	int64 FindingsRecorded(const nlohmann::json& Recording)
	{
		const int64 Frames = static_cast<int64>(Recording.at("frames").size());
		int64 Count = 0;
		for (const nlohmann::json& Brain : Recording.at("brains"))
		{
			// Where each (option, consideration) changed, in frame order: each text holds until the next.
			std::map<std::pair<int64, int64>, std::pair<int64, bool>> Open;
			for (const nlohmann::json& Change : Brain.at("findings"))
			{
				const std::pair<int64, int64> Key{Change.at(1).get<int64>(), Change.at(2).get<int64>()};
				const int64 Frame = Change.at(0).get<int64>();
				if (const auto It = Open.find(Key); It != Open.end() && It->second.second)
				{
					Count += Frame - It->second.first;
				}
				Open[Key] = {Frame, !Change.at(3).get<std::string>().empty()};
			}
			for (const auto& [Key, Since] : Open)
			{
				Count += Since.second ? Frames - Since.first : 0;
			}
		}
		return Count;
	}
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

TEST_P(ZRSandbox_RecordedDescriptions, WordTheFindingsRecordedAndNoOthers)
{
	std::vector<std::string> Args = GetParam().Args;
	if (Args.back() == "--report")
	{
		Args.push_back(TempPath("crowd.html"));
	}
	const std::string Json = TempPath("crowd.json");
	Args.insert(Args.end(), {"--trace-json", Json});
	const FCountedRun Run = PlayCrowd(Args);
	ASSERT_EQ(Run.Result.Exit, ESandboxExit::Success) << Run.Result.Err;
	const int64 Recorded = FindingsRecorded(nlohmann::json::parse(ReadTextFile(Json)));
	EXPECT_GT(Recorded, 0);
	EXPECT_EQ(Run.Descriptions, Recorded);
}

INSTANTIATE_TEST_SUITE_P(Crowd, ZRSandbox_RecordedDescriptions, testing::ValuesIn(RecordedCases), FZRCaseName());

TEST_P(ZRSandbox_TracedDescriptions, WordTheFindingsPrintedAndNoOthers)
{
	const FCountedRun Run = PlayCrowd(GetParam().Args);
	ASSERT_EQ(Run.Result.Exit, ESandboxExit::Success) << Run.Result.Err;
	const int64 Printed = WordedLinesIn(Run.Result.Out);
	EXPECT_GT(Printed, 0);
	EXPECT_EQ(Run.Descriptions, Printed);
}

INSTANTIATE_TEST_SUITE_P(Crowd, ZRSandbox_TracedDescriptions, testing::ValuesIn(TracedCases), FZRCaseName());
