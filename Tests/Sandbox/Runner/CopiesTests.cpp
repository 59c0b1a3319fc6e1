// An actor written once for a crowd ("copies"): each copy is an actor of its own, named with its
// number, standing on the grid, with the features' parts and its own brain, and events name it.

#include "SandboxTestSupport.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

TEST(ZRSandbox_Copies, EachCopyIsAnActorOfItsOwnOnTheGrid)
{
	const std::string Json = TempPath("guards-trace.json");
	const FSandboxResult Result = PlayScenario("guards.json", R"({
		"frames": 2,
		"actors": [
			{"name": "Captain"},
			{"name": "Guard", "location": [100, 0, 0], "copies": {"count": 5, "columns": 2, "spacing": [10, 20]},
			 "abilitySystem": {"tags": ["Role.Guard"]},
			 "brain": {"options": [{"name": "Watch", "action": {"class": "ZRPlaceholderAction"}, "considerations": [
				{"class": "ZRGameplayTagConsideration", "name": "Alert", "settings": {"Tags": ["State.Alert"]}}]}]}}
		],
		"events": [{"frame": 1, "actor": "Guard4", "addTags": ["State.Alert"]}]
	})",
	                                           {"--trace-json", Json});
	ASSERT_EQ(Result.Exit, ESandboxExit::Success) << Result.Err;
	EXPECT_EQ(Result.Out.rfind("Scenario guards.json: 6 actors, 2 frames\n", 0), 0u) << Result.Out;

	const nlohmann::json Recording = nlohmann::json::parse(ReadTextFile(Json));
	EXPECT_EQ(Recording.at("actors"), (nlohmann::json{"Captain", "Guard1", "Guard2", "Guard3", "Guard4", "Guard5"}));
	EXPECT_EQ(Recording.at("frames").at(0).at("actors").at(4), (nlohmann::json{110.0, 20.0, 0.0})) << "Guard4: second column, second row";
	EXPECT_EQ(Recording.at("frames").at(0).at("actors").at(5), (nlohmann::json{100.0, 40.0, 0.0}));
	ASSERT_EQ(Recording.at("brains").size(), 5u);
	for (size_t Guard = 0; Guard < 5; ++Guard)
	{
		EXPECT_EQ(Recording.at("brains").at(Guard).at("actor"), "Guard" + std::to_string(Guard + 1));
		const nlohmann::json Expected = Guard == 3 ? nlohmann::json(0) : nlohmann::json();
		EXPECT_EQ(Recording.at("frames").at(1).at("brains").at(Guard).at("chosen"), Expected) << "only the copy the event names is alert";
	}
	EXPECT_EQ(FrameLinesStartingWith(Result.Out, 0, {"  Guard4 tags: "}), std::vector<std::string>{"  Guard4 tags: Role.Guard"});
}

namespace
{
	/** crowd.json grown to the village of 100,000: its benches, villagers and wolf each copied a hundred times as often. */
	nlohmann::json VillageOf100000()
	{
		nlohmann::json Village = nlohmann::json::parse(ReadTextFile(ZR_SANDBOX_SCENARIO_DIR "/crowd.json"));
		for (nlohmann::json& Actor : Village.at("actors"))
		{
			Actor["copies"]["count"] = Actor.contains("copies") ? Actor["copies"]["count"].get<int>() * 100 : 100;
		}
		return Village;
	}
}

TEST(ZRSandbox_WorldBudget, CopiesTimesSlotsAreRefusedWithWhatTheWholeScenarioWouldMake)
{
	const nlohmann::json Slot = {{"offset", {0, 0, 0}}};
	nlohmann::json HallSlots = nlohmann::json::array();
	for (int Index = 0; Index < 40; ++Index)
	{
		HallSlots.push_back(Slot);
	}
	const nlohmann::json Scenario = {{"actors",
	                                  {{{"name", "Hut"}, {"copies", {{"count", 10}}}, {"smartObject", {{"slots", {Slot}}}}},
	                                   {{"name", "Hall"}, {"copies", {{"count", 100000}}}, {"smartObject", {{"slots", HallSlots}}}},
	                                   {{"name", "Bell"}}}}};
	const FSandboxResult Result = PlayScenario("halls.json", Scenario.dump());
	EXPECT_EQ(Result.Exit, ESandboxExit::BadInput);
	// A hut is itself, its component, its definition and one slot; a hall the same with forty slots.
	EXPECT_EQ(Result.Err, "halls.json: /actors/1: the actors would make 4,300,041 objects (100,011 actors with their components, brains, keys and smart-object slots); a scenario may make 4,000,000, and this entry makes 100,000 copies of 43: use fewer copies, or fewer slots, options or keys\n");
	EXPECT_EQ(Result.Out, "");
}

TEST(ZRSandbox_WorldBudget, TheVillageOf100000FitsTheBudget)
{
	// Refused after the world's budget is checked and before anything is spawned, so that nothing of the village is made.
	nlohmann::json Village = VillageOf100000();
	Village.at("influenceMaps").at(0)["cellSize"] = 0;
	const FSandboxResult Result = PlayScenario("village.json", Village.dump());
	EXPECT_EQ(Result.Exit, ESandboxExit::BadInput);
	EXPECT_EQ(Result.Err.rfind("village.json: /influenceMaps/0/cellSize: ", 0), 0u) << Result.Err;
}

TEST(ZRSandbox_WorldBudget, AVillageWithThreeTimesTheOptionsPassesIt)
{
	// The village makes 2,235,100 objects, 1,500,000 of them its villagers' options, actions and considerations.
	nlohmann::json Village = VillageOf100000();
	nlohmann::json& Options = Village.at("actors").at(1).at("brain").at("options");
	const nlohmann::json Once = Options;
	for (int Time = 0; Time < 2; ++Time)
	{
		Options.insert(Options.end(), Once.begin(), Once.end());
	}
	const FSandboxResult Result = PlayScenario("village.json", Village.dump());
	EXPECT_EQ(Result.Exit, ESandboxExit::BadInput);
	EXPECT_EQ(Result.Err.rfind("village.json: /actors/1: the actors would make 5,235,100 objects (105,100 actors ", 0), 0u) << Result.Err;
}
