// The soak: many agents, every class of the module, random switching and random destruction,
// with every invariant checked after every frame. A short run by default; set
// ZR_SOAK_AGENT_FRAMES (and ZR_SOAK_AGENTS, ZR_SOAK_SEED) for a long one.

#include "ZRNamedCase.h"
#include "ZRSoak.h"

#include <gtest/gtest.h>

#include <charconv>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <stdexcept>
#include <string>
#include <system_error>

namespace
{
	/** More agents than this would take the machine's memory before they took its time. */
	constexpr uint64 MaxAgents = 100000;

	/**
	 * The environment variable's whole number from Min to Max, or Default when it is unset or empty;
	 * anything else (a sign, a word, a number out of range) fails the run with the reason, rather
	 * than wrapping round or running forever.
	 */
	uint64 ReadSetting(const char* Name, uint64 Default, uint64 Min, uint64 Max)
	{
		const char* Text = std::getenv(Name);
		if (!Text || !*Text)
		{
			return Default;
		}
		const char* End = Text + std::strlen(Text);
		uint64 Value = 0;
		const std::from_chars_result Read = std::from_chars(Text, End, Value);
		if (Read.ec != std::errc() || Read.ptr != End || Value < Min || Value > Max)
		{
			throw std::invalid_argument(std::string(Name) + "=" + Text + ": expected a whole number from " + std::to_string(Min) + " to " + std::to_string(Max));
		}
		return Value;
	}

	FZRSoakSettings SettingsFromEnvironment()
	{
		FZRSoakSettings Settings;
		// A fixed default keeps the suite repeatable; other seeds are explored by setting it.
		Settings.Seed = ReadSetting("ZR_SOAK_SEED", 424242, 0, UINT64_MAX);
		Settings.NumAgents = static_cast<int32>(ReadSetting("ZR_SOAK_AGENTS", static_cast<uint64>(Settings.NumAgents), 1, MaxAgents));
		Settings.AgentFrames = static_cast<int64>(ReadSetting("ZR_SOAK_AGENT_FRAMES", static_cast<uint64>(Settings.AgentFrames), 1, INT64_MAX));
		return Settings;
	}

	/** A setting's text and what the run makes of it: its value, or the reason it stops. */
	struct FSettingCase : TZRNamedCase<FSettingCase>
	{
		const char* Text;
		uint64 Expected;
		const char* ExpectedError;
	};

	constexpr const char* TestSetting = "ZR_SOAK_TEST_SETTING";

	const FSettingCase SettingCases[] = {
	    {{"Unset"}, nullptr, 7, nullptr},
	    {{"Empty"}, "", 7, nullptr},
	    {{"Smallest"}, "1", 1, nullptr},
	    {{"Largest"}, "1000", 1000, nullptr},
	    {{"Zero"}, "0", 0, "ZR_SOAK_TEST_SETTING=0: expected a whole number from 1 to 1000"},
	    {{"Negative"}, "-1", 0, "ZR_SOAK_TEST_SETTING=-1: expected a whole number from 1 to 1000"},
	    {{"PastTheLargest"}, "1001", 0, "ZR_SOAK_TEST_SETTING=1001: expected a whole number from 1 to 1000"},
	    {{"PastWhatANumberHolds"}, "99999999999999999999", 0, "ZR_SOAK_TEST_SETTING=99999999999999999999: expected"},
	    {{"Word"}, "abc", 0, "ZR_SOAK_TEST_SETTING=abc: expected a whole number from 1 to 1000"},
	    {{"TrailingText"}, "12x", 0, "ZR_SOAK_TEST_SETTING=12x: expected"},
	    {{"LeadingSpace"}, " 12", 0, "ZR_SOAK_TEST_SETTING= 12: expected"},
	    {{"Fraction"}, "1.5", 0, "ZR_SOAK_TEST_SETTING=1.5: expected"},
	};

	class ZRIntegrations_SoakSetting : public testing::TestWithParam<FSettingCase>
	{
	protected:
		void TearDown() override { unsetenv(TestSetting); }
	};
}

TEST_P(ZRIntegrations_SoakSetting, IsAWholeNumberInRangeOrStopsTheRunWithTheReason)
{
	const FSettingCase& Case = GetParam();
	if (Case.Text)
	{
		setenv(TestSetting, Case.Text, 1);
	}
	else
	{
		unsetenv(TestSetting);
	}
	if (!Case.ExpectedError)
	{
		EXPECT_EQ(ReadSetting(TestSetting, 7, 1, 1000), Case.Expected);
		return;
	}
	try
	{
		ReadSetting(TestSetting, 7, 1, 1000);
		ADD_FAILURE() << "'" << Case.Text << "' was taken";
	}
	catch (const std::invalid_argument& Error)
	{
		EXPECT_EQ(std::string(Error.what()).rfind(Case.ExpectedError, 0), 0u) << Error.what();
	}
}

INSTANTIATE_TEST_SUITE_P(Cases, ZRIntegrations_SoakSetting, testing::ValuesIn(SettingCases), FZRCaseName());

TEST(ZRIntegrations_Soak, NothingIsLeftBehindWhileThingsAreDestroyedAtRandom)
{
	const FZRSoakSettings Settings = SettingsFromEnvironment();
	std::cout << "soak: seed " << Settings.Seed << " (ZR_SOAK_SEED), " << Settings.NumAgents << " agents, " << Settings.AgentFrames << " agent-frames" << std::endl;
	const auto Start = std::chrono::steady_clock::now();
	FZRSoak Soak(Settings);
	const std::string Broken = Soak.Run();
	const double Seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - Start).count();
	std::cout << "soak: " << Soak.GetAgentFramesRun() << " agent-frames in " << Soak.GetFramesRun() << " frames, " << Seconds << " s; " << Soak.GetDestructions() << " destructions, " << Soak.GetCollections() << " collections; claims left by the claim action's rules " << Soak.GetClaimsLeftByRule() << ", left in destroyed blackboards " << Soak.GetClaimsLeftWithBlackboard() << std::endl;
	ASSERT_TRUE(Broken.empty()) << Broken;
	EXPECT_GE(Soak.GetAgentFramesRun(), Settings.AgentFrames);

	// The checks met what they check: every action class ran, and tasks, bindings and held slots came up.
	std::cout << "soak: " << Soak.GetTasksFollowed() << " tasks followed, " << Soak.GetBindingsChecked() << " bindings and " << Soak.GetHeldSlotsChecked() << " held slots checked; activations:";
	for (const auto& [ClassName, Activations] : Soak.GetActivationsByClass())
	{
		std::cout << " " << ClassName << " " << Activations;
	}
	std::cout << std::endl;
	for (const char* ActionClass : {"ZRActivateAbilityAction", "ZRClaimSmartObjectAction", "ZRReleaseSmartObjectAction", "ZRUseSmartObjectAction", "ZRUseGameplayBehaviorSmartObjectAction"})
	{
		EXPECT_GT(Soak.GetActivationsByClass().count(ActionClass), 0U) << ActionClass << " never ran";
	}
	EXPECT_GT(Soak.GetTasksFollowed(), 0);
	EXPECT_GT(Soak.GetBindingsChecked(), 0);
	EXPECT_GT(Soak.GetHeldSlotsChecked(), 0);
}
