// The small example scenarios play what they are there to show: the heal restores health as its
// cast completes, and the sheep walks away from the wolf to the safe cells its brain finds.

#include "SandboxTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>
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
