// The example scenarios play what they are there to show: the heals restore health as their casts
// complete, the sheep walks away from the wolf to the safe cells its brain finds, and so do the
// crowd's villagers in the wolf's path.

#include "SandboxTestSupport.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace
{
	const std::filesystem::path ScenarioDir = ZR_SANDBOX_SCENARIO_DIR;

	/** The first number captured by Pattern in each line of the trace that has it, in order. */
	std::vector<double> Numbers(const std::string& Trace, const std::string& Pattern)
	{
		std::vector<double> Values;
		const std::regex Expression(Pattern);
		for (std::sregex_iterator It(Trace.begin(), Trace.end(), Expression), End; It != End; ++It)
		{
			Values.push_back(std::stod((*It)[1].str()));
		}
		return Values;
	}

	size_t Count(const std::string& Text, const std::string& Part)
	{
		size_t Found = 0;
		for (size_t At = Text.find(Part); At != std::string::npos; At = Text.find(Part, At + 1))
		{
			++Found;
		}
		return Found;
	}
}

TEST(ZRSandbox_HealScenario, EachCompletedCastHealsAndCosts)
{
	const FSandboxResult Result = RunSandbox({(ScenarioDir / "heal.json").string()});
	ASSERT_EQ(Result.Exit, ESandboxExit::Success) << Result.Err;
	const std::vector<double> Health = Numbers(Result.Out, R"(Healer attributes: Health ([0-9.]+))");
	ASSERT_FALSE(Health.empty());
	EXPECT_EQ(Health.front(), 30.0);
	EXPECT_NE(std::find(Health.begin(), Health.end(), 70.0), Health.end()) << "one heal of 40";
	EXPECT_NE(std::find(Health.begin(), Health.end(), 110.0), Health.end()) << "a second";
	const size_t Casts = Count(Result.Out, "    > activate Heal\n");
	const std::vector<double> Mana = Numbers(Result.Out, R"(Mana ([0-9.]+))");
	EXPECT_EQ(Mana.back(), 40.0 - 10.0 * static_cast<double>(Casts)) << "each cast costs 10";
	EXPECT_NE(Result.Out.find("    > activate Rest\n"), std::string::npos) << "healed enough, the healer rests";
}

// The mage's health climbs by the casts alone: no event sets it, and each cast that completes adds
// Mend's 20 until the maximum.
TEST(ZRSandbox_AbilityCycleScenario, EachCompletedCastHealsUntilFull)
{
	const FSandboxResult Result = RunSandbox({(ScenarioDir / "ability-cycle.json").string()});
	ASSERT_EQ(Result.Exit, ESandboxExit::Success) << Result.Err;
	EXPECT_EQ(Result.Out.find("Health\":"), std::string::npos) << "an event sets Health";
	std::vector<double> Health = Numbers(Result.Out, R"(Mage attributes: Health ([0-9.]+))");
	Health.erase(std::unique(Health.begin(), Health.end()), Health.end());
	EXPECT_EQ(Health, (std::vector<double>{40.0, 60.0, 80.0, 100.0, 120.0}));
	EXPECT_EQ(Count(Result.Out, "    > finished Cast\n"), 4u);
}

TEST(ZRSandbox_FleeScenario, TheSheepWalksAwayFromTheWolf)
{
	const FSandboxResult Result = RunSandbox({(ScenarioDir / "flee.json").string()});
	ASSERT_EQ(Result.Exit, ESandboxExit::Success) << Result.Err;
	EXPECT_EQ(Result.Err, "");
	const std::vector<double> SheepX = Numbers(Result.Out, R"(Sheep pawn: at \((-?[0-9.]+),)");
	const std::vector<double> WolfCell = Numbers(Result.Out, R"(Wolf stamped at cell \(([0-9]+),)");
	ASSERT_GE(SheepX.size(), 2u) << Result.Out;
	EXPECT_GT(SheepX.back() - SheepX.front(), 300.0) << "the sheep walks on ahead of the wolf";
	EXPECT_GE(Count(Result.Out, "    > activate Flee\n"), 2u) << "each arrival finishes the move, and the next frame flees again";
	// The wolf's cell stays behind the sheep's: cells are 100 wide from -1000.
	ASSERT_EQ(WolfCell.size(), SheepX.size()) << Result.Out;
	for (size_t Frame = 0; Frame < SheepX.size(); ++Frame)
	{
		EXPECT_LT(-1000.0 + 100.0 * WolfCell[Frame], SheepX[Frame]) << "frame " << Frame;
	}
}

// The crowd cut to four rows of villagers about the wolf's line (y = 2000) and a row of benches, so
// that it plays fast. The wolf walks at 1600 cm/s and a villager at 600, so one just ahead of it is
// overtaken whatever it does; all the same, nearly every step a fleeing villager takes leaves the
// wolf farther away, and each that flees for long walks. The crowd's expectations name villagers
// the cut leaves out.
TEST(ZRSandbox_CrowdScenario, VillagersInTheWolfsPathWalkAwayFromIt)
{
	const nlohmann::json Crowd = nlohmann::json::parse(ReadTextFile((ScenarioDir / "crowd.json").string()));
	const std::string Rows = PatchScenario(Crowd.dump(), R"([{"op": "replace", "path": "/actors/0/copies/count", "value": 10},
	                                                      {"op": "replace", "path": "/actors/1/copies", "value": {"count": 80, "columns": 20, "spacing": [150, 160]}},
	                                                      {"op": "replace", "path": "/actors/1/location", "value": [75, 1700, 88]},
	                                                      {"op": "replace", "path": "/frames", "value": 10},
	                                                      {"op": "remove", "path": "/expect"}])");
	const nlohmann::json& Wolf = Crowd.at("actors").at(2);
	ASSERT_EQ(Wolf.at("name"), "Wolf");
	const double DeltaSeconds = Crowd.at("deltaSeconds").get<double>();
	const auto WolfAt = [&Wolf, DeltaSeconds](int Frame)
	{
		// Stamping actors move at the start of each frame, before the tick.
		const double Seconds = DeltaSeconds * (Frame + 1);
		return std::pair<double, double>(Wolf.at("location")[0].get<double>() + Wolf.at("influence").at("velocity")[0].get<double>() * Seconds,
		                                 Wolf.at("location")[1].get<double>() + Wolf.at("influence").at("velocity")[1].get<double>() * Seconds);
	};

	const FSandboxResult Result = PlayScenario("crowd.json", Rows);
	ASSERT_EQ(Result.Exit, ESandboxExit::Success) << Result.Err;
	std::map<std::string, std::pair<double, double>> Before;
	std::map<std::string, int> FleeingFrames;
	std::map<std::string, double> Walked;
	int AwaySteps = 0;
	int TowardSteps = 0;
	for (int Frame = 0; Frame < 10; ++Frame)
	{
		std::set<std::string> Fleeing;
		std::map<std::string, std::pair<double, double>> After;
		for (const std::string& Line : FrameLines(Result.Out, Frame))
		{
			// "  Villager12 chose Flee", "  Villager12 keeps Flee running (...)", "  Villager12 pawn: at (x, y, z), ..."
			if (Line.rfind("  Villager", 0) != 0)
			{
				continue;
			}
			const size_t NameEnd = Line.find(' ', 2);
			const std::string Villager = Line.substr(2, NameEnd - 2);
			const std::string Rest = Line.substr(NameEnd + 1);
			if (Rest == "chose Flee" || Rest.rfind("keeps Flee running", 0) == 0)
			{
				Fleeing.insert(Villager);
			}
			else if (Rest.rfind("pawn: at (", 0) == 0)
			{
				std::istringstream Numbers(Rest.substr(std::strlen("pawn: at (")));
				double X = 0.0;
				double Y = 0.0;
				char Comma = ',';
				Numbers >> X >> Comma >> Y;
				After[Villager] = {X, Y};
			}
		}
		const auto [WolfX, WolfY] = WolfAt(Frame);
		for (const std::string& Villager : Fleeing)
		{
			++FleeingFrames[Villager];
			if (!Before.contains(Villager))
			{
				continue; // the first frame: the trace has shown no place yet
			}
			const auto [FromX, FromY] = Before.at(Villager);
			const auto [ToX, ToY] = After.at(Villager);
			const double Step = std::hypot(ToX - FromX, ToY - FromY);
			Walked[Villager] += Step;
			if (Step > 1.0)
			{
				const bool bAway = std::hypot(ToX - WolfX, ToY - WolfY) > std::hypot(FromX - WolfX, FromY - WolfY);
				++(bAway ? AwaySteps : TowardSteps);
			}
		}
		Before = After;
	}
	EXPECT_GE(FleeingFrames.size(), 40u) << "most of the rows flee";
	EXPECT_GE(AwaySteps, 9 * TowardSteps) << AwaySteps << " steps away from the wolf, " << TowardSteps << " toward it";
	for (const auto& [Villager, Frames] : FleeingFrames)
	{
		if (Frames >= 3)
		{
			// A walk starts in the tick of its first frame, at 60 cm a frame: at least half of that after it.
			EXPECT_GE(Walked[Villager], 30.0 * (Frames - 1)) << Villager << " fled for " << Frames << " frames";
		}
	}
}
