// The default scenario plays, and its trace follows the brain as events change the agent's tags.
// What the brain should choose is worked out from the scenario's own events, so that the file can
// be retimed without touching this test.

#include "SandboxCommandLine.h"
#include "SandboxTestSupport.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace
{
	constexpr const char* Agent = "Agent";

	/** One "Frame N" block of the trace. */
	struct FTracedFrame
	{
		int Frame = -1;
		std::string Chosen;
		std::vector<std::string> BrainEvents;
	};

	std::vector<FTracedFrame> ReadTrace(const std::string& Out)
	{
		std::vector<FTracedFrame> Frames;
		std::istringstream Lines(Out);
		// Each brain's block starts with "  <Actor> chose <Option>"; the agent's events are those of its block.
		const std::string Chose = " chose ";
		bool bInAgentBlock = false;
		for (std::string Line; std::getline(Lines, Line);)
		{
			const size_t ChoseAt = Line.find(Chose);
			if (Line.rfind("Frame ", 0) == 0)
			{
				Frames.push_back(FTracedFrame{std::stoi(Line.substr(6)), "", {}});
				bInAgentBlock = false;
			}
			else if (Line.rfind("Summary", 0) == 0)
			{
				break;
			}
			else if (!Frames.empty() && Line.rfind("  ", 0) == 0 && Line[2] != ' ' && ChoseAt != std::string::npos)
			{
				bInAgentBlock = Line.substr(2, ChoseAt - 2) == Agent;
				if (bInAgentBlock)
				{
					Frames.back().Chosen = Line.substr(ChoseAt + Chose.size());
				}
			}
			else if (bInAgentBlock && Line.rfind("    > ", 0) == 0)
			{
				Frames.back().BrainEvents.push_back(Line.substr(6));
			}
		}
		return Frames;
	}

	nlohmann::json LoadDefaultScenario()
	{
		std::ifstream File(GetDefaultScenarioPath());
		return nlohmann::json::parse(File);
	}

	/** The agent's tags over the scenario's frames; the option its brain is built to choose in each. */
	std::vector<std::string> ExpectedChoices(const nlohmann::json& Scenario, int NumFrames)
	{
		std::multiset<std::string> Tags;
		for (const nlohmann::json& Actor : Scenario.at("actors"))
		{
			if (Actor.at("name") == Agent)
			{
				for (const nlohmann::json& Tag : Actor.at("abilitySystem").value("tags", nlohmann::json::array()))
				{
					Tags.insert(Tag.get<std::string>());
				}
			}
		}
		std::vector<std::string> Choices;
		for (int Frame = 0; Frame < NumFrames; ++Frame)
		{
			for (const nlohmann::json& Event : Scenario.at("events"))
			{
				if (Event.at("frame") != Frame || Event.value("actor", "") != Agent)
				{
					continue;
				}
				for (const nlohmann::json& Tag : Event.value("removeTags", nlohmann::json::array()))
				{
					if (const auto It = Tags.find(Tag.get<std::string>()); It != Tags.end())
					{
						Tags.erase(It);
					}
				}
				for (const nlohmann::json& Tag : Event.value("addTags", nlohmann::json::array()))
				{
					Tags.insert(Tag.get<std::string>());
				}
			}
			const bool bAct = Tags.count("State.Alert") > 0 && Tags.count("Status.Stunned") == 0;
			Choices.push_back(bAct ? "Act" : "Idle");
		}
		return Choices;
	}

	std::vector<std::string> ChosenIn(const std::vector<FTracedFrame>& Frames)
	{
		std::vector<std::string> Chosen;
		for (const FTracedFrame& Frame : Frames)
		{
			Chosen.push_back(Frame.Chosen);
		}
		return Chosen;
	}

	/** The brain's events on a frame where the choice moves from Previous (empty at the start) to Next. */
	std::vector<std::string> SwitchEvents(const std::string& Previous, const std::string& Next)
	{
		if (Previous == Next)
		{
			return {};
		}
		if (Previous.empty())
		{
			return {"activate " + Next};
		}
		return {"deactivate " + Previous + " (switched)", "activate " + Next};
	}

	/** "    Act   chosen in ..." -> {"Act", "chosen in ..."}: option names are padded to a column. */
	std::map<std::string, std::string> ReadSummary(const std::string& Out)
	{
		std::map<std::string, std::string> Lines;
		std::istringstream Summary(Out.substr(Out.find("Summary")));
		for (std::string Line; std::getline(Summary, Line);)
		{
			std::istringstream Words(Line);
			std::string Name;
			Words >> Name >> std::ws;
			std::string Rest;
			std::getline(Words, Rest);
			Lines[Name] = Rest;
		}
		return Lines;
	}

	int CountSwitches(const std::vector<std::string>& Choices)
	{
		int Switches = 0;
		for (size_t Index = 1; Index < Choices.size(); ++Index)
		{
			Switches += Choices[Index] != Choices[Index - 1] ? 1 : 0;
		}
		return Switches;
	}
}

TEST(ZRSandbox_DefaultScenario, TraceFollowsTheTagsFrameByFrame)
{
	const nlohmann::json Scenario = LoadDefaultScenario();
	const int NumFrames = Scenario.at("frames").get<int>();
	const std::vector<std::string> Expected = ExpectedChoices(Scenario, NumFrames);
	ASSERT_GE(CountSwitches(Expected), 2) << "the default scenario should make the agent change its mind more than once";

	const FSandboxResult Result = RunSandbox({});
	ASSERT_EQ(Result.Exit, ESandboxExit::Success) << Result.Err;
	const std::vector<FTracedFrame> Frames = ReadTrace(Result.Out);
	ASSERT_EQ(Frames.size(), static_cast<size_t>(NumFrames)) << Result.Out;
	EXPECT_EQ(ChosenIn(Frames), Expected) << Result.Out;

	for (size_t Index = 0; Index < Frames.size(); ++Index)
	{
		const std::string Previous = Index > 0 ? Expected[Index - 1] : std::string();
		EXPECT_EQ(Frames[Index].Frame, static_cast<int>(Index));
		EXPECT_EQ(Frames[Index].BrainEvents, SwitchEvents(Previous, Expected[Index])) << "frame " << Index << ": events are named by option, in the order the brain made them";
	}
}

TEST(ZRSandbox_DefaultScenario, SummaryCountsFramesAndActivationsPerOption)
{
	const nlohmann::json Scenario = LoadDefaultScenario();
	const int NumFrames = Scenario.at("frames").get<int>();
	const std::vector<std::string> Expected = ExpectedChoices(Scenario, NumFrames);

	const FSandboxResult Result = RunSandbox({});
	ASSERT_EQ(Result.Exit, ESandboxExit::Success) << Result.Err;
	const std::map<std::string, std::string> Summary = ReadSummary(Result.Out);
	for (const std::string Option : {"Act", "Idle"})
	{
		int FramesChosen = 0;
		int Activations = 0;
		for (size_t Index = 0; Index < Expected.size(); ++Index)
		{
			FramesChosen += Expected[Index] == Option ? 1 : 0;
			Activations += Expected[Index] == Option && (Index == 0 || Expected[Index - 1] != Option) ? 1 : 0;
		}
		const std::string Line = "chosen in " + std::to_string(FramesChosen) + " of " + std::to_string(NumFrames) + " frames, activated " + std::to_string(Activations) + (Activations == 1 ? " time" : " times");
		const auto It = Summary.find(Option);
		ASSERT_NE(It, Summary.end()) << Option << " has no summary line:\n"
		                             << Result.Out;
		EXPECT_EQ(It->second, Line) << Option;
	}
}

TEST(ZRSandbox_DefaultScenario, FramesOptionOverridesTheScenario)
{
	const FSandboxResult Result = RunSandbox({"--frames=3"});
	ASSERT_EQ(Result.Exit, ESandboxExit::Success) << Result.Err;
	EXPECT_EQ(ReadTrace(Result.Out).size(), 3u) << Result.Out;
	EXPECT_NE(Result.Out.find("Summary after 3 frames"), std::string::npos) << Result.Out;
}

TEST(ZRSandbox_DefaultScenario, SvgOptionDrawsEachActorsPath)
{
	const std::string SvgPath = TempPath("default-scenario.svg");
	const FSandboxResult Result = RunSandbox({"--svg=" + SvgPath});
	ASSERT_EQ(Result.Exit, ESandboxExit::Success) << Result.Err;
	std::ifstream File(SvgPath);
	const std::string Svg((std::istreambuf_iterator<char>(File)), std::istreambuf_iterator<char>());
	EXPECT_EQ(Svg.rfind("<svg ", 0), 0u) << Svg;
	EXPECT_NE(Svg.find("<polyline"), std::string::npos) << Svg;
	EXPECT_NE(Svg.find(std::string(">") + Agent + "</text>"), std::string::npos) << "the actor is labelled:\n"
	                                                                             << Svg;
}

TEST(ZRSandbox_Help, ListsTheOptions)
{
	const FSandboxResult Result = RunSandbox({"--help"});
	EXPECT_EQ(Result.Exit, ESandboxExit::Success);
	for (const char* Option : {"--frames=N", "--svg=file", "--describe"})
	{
		EXPECT_NE(Result.Out.find(Option), std::string::npos) << Option;
	}
}
