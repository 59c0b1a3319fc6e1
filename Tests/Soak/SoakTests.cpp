// The soak: many agents, every class of the module, random switching and random destruction,
// with every invariant checked after every frame, while the host refuses at random what the
// engine can refuse. A short run by default; set ZR_SOAK_AGENT_FRAMES (and ZR_SOAK_AGENTS,
// ZR_SOAK_SEED, ZR_SOAK_FAULT_RATE) for a long one.

#include "ZRSoak.h"
#include "ZRSoakFaultRate.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>

namespace
{
	/** The environment variable's number, or Default when it is unset or empty. */
	uint64 ReadSetting(const char* Name, uint64 Default)
	{
		const char* Text = std::getenv(Name);
		return Text && *Text ? std::stoull(Text) : Default;
	}

	FZRSoakSettings SettingsFromEnvironment()
	{
		FZRSoakSettings Settings;
		// A fixed default keeps the suite repeatable; other seeds are explored by setting it.
		Settings.Seed = ReadSetting("ZR_SOAK_SEED", 424242);
		Settings.NumAgents = static_cast<int32>(ReadSetting("ZR_SOAK_AGENTS", static_cast<uint64>(Settings.NumAgents)));
		Settings.AgentFrames = static_cast<int64>(ReadSetting("ZR_SOAK_AGENT_FRAMES", static_cast<uint64>(Settings.AgentFrames)));
		return Settings;
	}
}

TEST(ZRIntegrations_Soak, NothingIsLeftBehindWhileThingsAreDestroyedAtRandom)
{
	FZRSoakSettings Settings = SettingsFromEnvironment();
	std::string BadRate;
	const std::optional<double> FaultRate = ParseSoakFaultRate(std::getenv("ZR_SOAK_FAULT_RATE"), Settings.FaultRate, BadRate);
	ASSERT_TRUE(FaultRate.has_value()) << BadRate;
	Settings.FaultRate = *FaultRate;
	std::cout << "soak: seed " << Settings.Seed << " (ZR_SOAK_SEED), " << Settings.NumAgents << " agents, " << Settings.AgentFrames << " agent-frames, fault rate " << Settings.FaultRate << " (ZR_SOAK_FAULT_RATE)" << std::endl;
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
	std::cout << "soak: engine calls refused:";
	for (size_t Kind = 0; Kind < Soak.GetFaultCounts().size(); ++Kind)
	{
		std::cout << " " << LexToString(static_cast<EHostFault>(Kind)) << " " << Soak.GetFaultCounts()[Kind];
	}
	std::cout << std::endl;
	for (size_t Kind = 0; Kind < Soak.GetFaultCounts().size() && Settings.FaultRate > 0.0; ++Kind)
	{
		EXPECT_GT(Soak.GetFaultCounts()[Kind], 0) << "the host never refused a " << LexToString(static_cast<EHostFault>(Kind)) << " call";
	}
	EXPECT_GT(Soak.GetTasksFollowed(), 0);
	EXPECT_GT(Soak.GetBindingsChecked(), 0);
	EXPECT_GT(Soak.GetHeldSlotsChecked(), 0);
}
