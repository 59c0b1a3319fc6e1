// Every scenario under Sandbox/Scenarios/ plays to the trace kept beside these tests in Golden/, and
// its summary counts what its frames show.
// A change to a trace on purpose: rerun with ZR_SANDBOX_UPDATE_GOLDEN=1 to rewrite the golden files,
// then read the difference before committing it.

#include "SandboxTestSupport.h"
#include "ZRNamedCase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace
{
	const std::filesystem::path ScenarioDir = ZR_SANDBOX_SCENARIO_DIR;
	const std::filesystem::path GoldenDir = ZR_SANDBOX_GOLDEN_DIR;

	std::vector<std::string> FileStems(const std::filesystem::path& Dir, const char* Extension)
	{
		std::vector<std::string> Stems;
		for (const std::filesystem::directory_entry& Entry : std::filesystem::directory_iterator(Dir))
		{
			if (Entry.path().extension() == Extension)
			{
				Stems.push_back(Entry.path().stem().string());
			}
		}
		std::sort(Stems.begin(), Stems.end());
		return Stems;
	}

	/** A shipped scenario, named as a test name may be ("ability_cycle"). */
	struct FGoldenScenario : TZRNamedCase<FGoldenScenario>
	{
		std::string Stem;
	};

	std::vector<FGoldenScenario> ShippedScenarios()
	{
		std::vector<FGoldenScenario> Scenarios;
		for (const std::string& Stem : FileStems(ScenarioDir, ".json"))
		{
			std::string Name = Stem;
			std::replace_if(
			    Name.begin(), Name.end(), [](char C)
			    { return !std::isalnum(static_cast<unsigned char>(C)); },
			    '_');
			Scenarios.push_back(FGoldenScenario{{Name}, Stem});
		}
		return Scenarios;
	}

	class ZRSandbox_GoldenTrace : public testing::TestWithParam<FGoldenScenario>
	{
	};

	/**
	 * The scenario, and the options in Golden/<name>.args when there is one (a crowd's golden file
	 * keeps its summary, --quiet, where a trace of every agent's every frame would be megabytes).
	 */
	std::vector<std::string> ArgumentsFor(const std::string& Name)
	{
		std::vector<std::string> Args{(ScenarioDir / (Name + ".json")).string()};
		std::istringstream Options(ReadTextFile((GoldenDir / (Name + ".args")).string()));
		for (std::string Option; Options >> Option;)
		{
			Args.push_back(Option);
		}
		return Args;
	}

	/** Per actor and option: frames chosen, frames kept running, and activations. */
	using FCounts = std::map<std::string, std::map<std::string, std::array<int, 3>>>;

	/**
	 * What the frames of a trace show: each "* Option" line a frame chosen, each "+ Option" a frame
	 * kept running, each "> activate Option" an activation.
	 */
	FCounts CountFrames(const std::string& Trace, int& OutFrames)
	{
		FCounts Counts;
		OutFrames = 0;
		std::istringstream Lines(Trace);
		std::string Actor;
		for (std::string Line; std::getline(Lines, Line) && Line.rfind("Summary", 0) != 0;)
		{
			const size_t Decided = std::min(Line.find(" chose "), Line.find(" keeps "));
			const bool bChosen = Line.rfind("    * ", 0) == 0;
			if (Line.rfind("Frame ", 0) == 0)
			{
				++OutFrames;
				Actor.clear();
			}
			else if (Line.size() > 2 && Line[2] != ' ' && Decided != std::string::npos)
			{
				Actor = Line.substr(2, Decided - 2);
			}
			else if (!Actor.empty() && (bChosen || Line.rfind("    + ", 0) == 0))
			{
				std::istringstream Words(Line.substr(6));
				std::string Option;
				Words >> Option;
				++Counts[Actor][Option][bChosen ? 0 : 1];
			}
			else if (!Actor.empty() && Line.rfind("    > activate ", 0) == 0)
			{
				// What the action did follows its option's name after ": ".
				const size_t NameEnd = Line.find(": ", 15);
				++Counts[Actor][Line.substr(15, NameEnd == std::string::npos ? std::string::npos : NameEnd - 15)][2];
			}
			else if (Line.rfind("    ", 0) != 0)
			{
				Actor.clear();
			}
		}
		return Counts;
	}

	/** What the summary says, read from its "    Option  chosen in N of M frames, kept running in R, activated K times" lines. */
	FCounts ReadSummary(const std::string& Trace, int& OutFrames)
	{
		FCounts Counts;
		std::istringstream Lines(Trace.substr(Trace.find("\nSummary after ") + 1));
		std::string Heading;
		std::getline(Lines, Heading);
		OutFrames = std::stoi(Heading.substr(std::string("Summary after ").size()));
		std::string Actor;
		for (std::string Line; std::getline(Lines, Line);)
		{
			if (Line.rfind("    ", 0) == 0 && Line.find(" chosen in ") != std::string::npos)
			{
				std::istringstream Words(Line);
				std::string Option;
				std::string Word;
				std::array<int, 3> Counted{};
				Words >> Option >> Word >> Word >> Counted[0] >> Word >> Word >> Word >> Word >> Word >> Word >> Counted[1] >> Word >> Word >> Counted[2];
				Counts[Actor][Option] = Counted;
			}
			else if (Line.rfind("  ", 0) == 0 && Line[2] != ' ')
			{
				Actor = Line.substr(2);
			}
		}
		return Counts;
	}

	/** Options that the trace never shows chosen or activated still have their summary line, at zero. */
	void AddZeroes(FCounts& Shown, const FCounts& Summary)
	{
		for (const auto& [Actor, Options] : Summary)
		{
			for (const auto& [Option, Counted] : Options)
			{
				Shown[Actor].emplace(Option, std::array<int, 3>{});
			}
		}
	}
}

TEST_P(ZRSandbox_GoldenTrace, ScenarioPlaysToItsGoldenTrace)
{
	const std::string Name = GetParam().Stem;
	const FSandboxResult Result = RunSandbox(ArgumentsFor(Name));
	ASSERT_EQ(Result.Exit, ESandboxExit::Success) << Result.Err;
	EXPECT_EQ(Result.Err, "");

	const std::filesystem::path GoldenPath = GoldenDir / (Name + ".trace");
	if (IsUpdatingGoldenFiles())
	{
		std::ofstream(GoldenPath, std::ios::binary | std::ios::trunc) << Result.Out;
		std::cout << "rewrote " << GoldenPath.string() << "\n";
		return;
	}
	ASSERT_TRUE(std::filesystem::exists(GoldenPath)) << "no golden trace for " << Name << ".json; create it with ZR_SANDBOX_UPDATE_GOLDEN=1";
	const std::string Golden = ReadTextFile(GoldenPath.string());
	EXPECT_EQ(FirstDifference(Golden, Result.Out), "") << "the trace of " << Name << ".json changed; if on purpose, rewrite " << GoldenPath.string() << " with ZR_SANDBOX_UPDATE_GOLDEN=1";
}

TEST_P(ZRSandbox_GoldenTrace, SummaryCountsWhatTheTraceShows)
{
	// A scenario whose golden file keeps only its summary is traced over its first frames.
	const std::string& Name = GetParam().Stem;
	std::vector<std::string> Args{(ScenarioDir / (Name + ".json")).string()};
	if (std::filesystem::exists(GoldenDir / (Name + ".args")))
	{
		Args.push_back("--frames=5");
	}
	const FSandboxResult Result = RunSandbox(Args);
	ASSERT_EQ(Result.Exit, ESandboxExit::Success) << Result.Err;
	int TracedFrames = 0;
	int SummaryFrames = 0;
	FCounts Shown = CountFrames(Result.Out, TracedFrames);
	const FCounts Summary = ReadSummary(Result.Out, SummaryFrames);
	AddZeroes(Shown, Summary);
	EXPECT_EQ(SummaryFrames, TracedFrames);
	EXPECT_FALSE(Summary.empty());
	EXPECT_EQ(Summary, Shown) << "frames chosen, frames kept running and activations, per actor and option";
}

INSTANTIATE_TEST_SUITE_P(Scenarios, ZRSandbox_GoldenTrace, testing::ValuesIn(ShippedScenarios()), FZRCaseName());

TEST(ZRSandbox_GoldenTraceFiles, EachGoldenTraceHasItsScenario)
{
	for (const char* Extension : {".trace", ".args"})
	{
		for (const std::string& Name : FileStems(GoldenDir, Extension))
		{
			EXPECT_TRUE(std::filesystem::exists(ScenarioDir / (Name + ".json"))) << "Golden/" << Name << Extension << " belongs to no scenario; delete it";
		}
	}
}
