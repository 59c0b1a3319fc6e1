// What a recording keeps, counted in bytes: the scores of every frame, and of everything else only
// what changed, so that a crowd recorded over a long run stays within the bound Sandbox/README.md
// documents. Counted, not timed.

#include "SandboxApp.h"
#include "SandboxJson.h"
#include "SandboxRecording.h"
#include "SandboxRun.h"
#include "SandboxTestSupport.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

namespace
{
	/** Plays the scenario for Frames frames, recorded, and returns the bytes its recording holds. */
	int64 RecordedBytes(const nlohmann::json& Scenario, int32 Frames)
	{
		EXPECT_TRUE(LoadSandboxModules());
		FSandboxRun Run;
		Run.Load(Scenario, Frames);
		Run.SetRecorded(true);
		FSandboxRecording Recording(Run, "budget.json");
		Run.Play([&Recording]()
		         { Recording.RecordFrame(); });
		return Recording.GetRecordedBytes();
	}

	/** What each frame after the first few adds: the recording's bytes at 2 * Frames less those at Frames, per frame. */
	int64 BytesPerFrame(const nlohmann::json& Scenario, int32 Frames)
	{
		return (RecordedBytes(Scenario, 2 * Frames) - RecordedBytes(Scenario, Frames)) / Frames;
	}

	/** An actor that stands still with 50 attributes, tags and an ability, and a brain of one option. */
	nlohmann::json StillWorld()
	{
		nlohmann::json Scenario = nlohmann::json::parse(R"({
			"frames": 40,
			"actors": [{"name": "Statue", "abilitySystem": {"tags": ["State.Alert"], "attributeSets": {"ZRSandboxAttributeSet": {"Health": 50, "MaxHealth": 100}}, "abilities": [{"class": "ZRHealAbility"}]},
			            "brain": {"options": [{"name": "Idle", "action": {"class": "ZRPlaceholderAction"}, "considerations": [{"class": "ZRFixedConsideration", "name": "Baseline"}]}]}}]
		})");
		nlohmann::json& Actors = Scenario.at("actors");
		for (int Index = 0; Index < 49; ++Index)
		{
			nlohmann::json Copy = Actors.at(0);
			Copy.erase("brain");
			Copy["name"] = "Statue" + std::to_string(Index);
			Actors.push_back(std::move(Copy));
		}
		return Scenario;
	}
}

TEST(ZRSandbox_RecordingBudget, AWorldThatStandsStillCostsOnlyItsScoresPerFrame)
{
	// 50 actors, each with attributes, tags and an ability, and one brain: a frame's scores, choices
	// and heading are under 64 bytes; the actors' places and states, kept whole, would be kilobytes.
	EXPECT_LE(BytesPerFrame(StillWorld(), 10), 64);
}

TEST(ZRSandbox_RecordingBudget, ACrowdCostsItsScoresAndWhatChanged)
{
	// The crowd of crowd.json cut to 100 villagers (without its expectations, which name others): within the bound the README gives per brain and frame.
	nlohmann::json Crowd = FSandboxJson::LoadFile(std::string(ZR_SANDBOX_SCENARIO_DIR) + "/crowd.json");
	nlohmann::json& Villagers = Crowd.at("actors").at(1).at("copies");
	ASSERT_EQ(Crowd.at("actors").at(1).at("name"), "Villager");
	Villagers["count"] = 100;
	Villagers["columns"] = 10;
	Crowd.erase("expect");
	constexpr int64 BoundPerBrainAndFrame = 240;
	EXPECT_LE(BytesPerFrame(Crowd, 4), 100 * BoundPerBrainAndFrame);
}
