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
