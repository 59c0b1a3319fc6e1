// The scenario fuzz target's budget: what it lets through to the loader, at each figure's edge, and
// that values of the wrong kind, and costs the sandbox must bound itself, pass untouched.

#include "ScenarioFuzzBudget.h"
#include "ZRNamedCase.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace
{
	// One row of the table. The inner braces in a row such as {{"Empty"}, "{}", true} fill the
	// named base, and the rest fill the members below by position, so reordering these members
	// changes what the rows mean.
	struct FBudgetCase : TZRNamedCase<FBudgetCase>
	{
		// JSON text, parsed only when the case runs.
		const char* Document = "{}";
		// The verdict expected from Admits: true also covers documents that the loader will refuse
		// later at no cost.
		bool bAdmitted = true;
	};

	// Carries no state of its own; it only ties the parameter type to the suite name shared by
	// TEST_P and the instantiation.
	class ZRFuzz_ScenarioBudget : public testing::TestWithParam<FBudgetCase>
	{
	};
}

TEST_P(ZRFuzz_ScenarioBudget, AdmitsUpToEachFigure)
{
	// Parsing throws on malformed text, so a typo in a row fails the test instead of passing as a
	// refused document.
	EXPECT_EQ(ScenarioFuzzBudget::Admits(nlohmann::json::parse(GetParam().Document)), GetParam().bAdmitted);
}

// Rows mostly come in pairs around a figure. Actors: 31 + 1 = 32 passes, 32 + 1 = 33 does not.
// Slots: 10 x 3 = 30 passes, 11 x 3 = 33 does not. Maps: 20000 / 100 = 200 a side gives 40000
// cells, and a second map of one cell tips the sum over. Stamps: a square of 141 a side is 19881
// cells, one of 143 is 20449. Floors: 10000 / 25 = 400 a side gives exactly 160000. The 1e300 row
// overflows a double to infinity, which still compares as over the limit.
INSTANTIATE_TEST_SUITE_P(Table, ZRFuzz_ScenarioBudget,
                         testing::Values(
                             FBudgetCase{{"Empty"}, "{}", true},
                             FBudgetCase{{"ActorsAtTheLimit"}, R"({"actors": [{"name": "A", "copies": {"count": 31}}, {"name": "B"}]})", true},
                             FBudgetCase{{"ActorsPastTheLimit"}, R"({"actors": [{"name": "A", "copies": {"count": 32}}, {"name": "B"}]})", false},
                             FBudgetCase{{"SlotsTimesCopies"}, R"({"actors": [{"name": "A", "copies": {"count": 11}, "smartObject": {"slots": [{}, {}, {}]}}]})", false},
                             FBudgetCase{{"SlotsWithinTimesCopies"}, R"({"actors": [{"name": "A", "copies": {"count": 10}, "smartObject": {"slots": [{}, {}, {}]}}]})", true},
                             FBudgetCase{{"MapCellsAtTheLimit"}, R"({"influenceMaps": [{"area": {"min": [0, 0], "max": [20000, 20000]}, "cellSize": 100}]})", true},
                             FBudgetCase{{"MapCellsPastTheLimit"}, R"({"influenceMaps": [{"area": {"min": [0, 0], "max": [20000, 20000]}, "cellSize": 100}, {"area": {"min": [0, 0], "max": [100, 100]}, "cellSize": 100}]})", false},
                             FBudgetCase{{"StampWithin"}, R"({"actors": [{"name": "A", "influence": {"radius": 70}}]})", true},
                             FBudgetCase{{"StampPastTheLimit"}, R"({"actors": [{"name": "A", "influence": {"radius": 71}}]})", false},
                             FBudgetCase{{"TemplatePastTheLimit"}, R"({"influenceTemplates": [{"name": "T", "radius": 71}]})", false},
                             FBudgetCase{{"FloorAtTheLimit"}, R"({"navigation": {"bounds": [{"min": [0, 0, 0], "max": [10000, 10000, 100]}]}})", true},
                             FBudgetCase{{"FloorPastTheLimit"}, R"({"navigation": {"bounds": [{"min": [0, 0, 0], "max": [10000, 10001, 100]}]}})", false},
                             FBudgetCase{{"FloorPastTheLimitUpsideDown"}, R"({"navigation": {"bounds": [{"min": [10000, 10001, 0], "max": [0, 0, 100]}]}})", false},
                             FBudgetCase{{"BlockedAreasPastTheLimit"}, R"({"navigation": {"blocked": [)"
                                                                       R"({}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, )"
                                                                       R"({}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}]}})",
                                         false},
                             FBudgetCase{{"HugeNumbersPastTheLimit"}, R"({"influenceMaps": [{"area": {"min": [-1e300, -1e300], "max": [1e300, 1e300]}, "cellSize": 1e-300}]})", false},
                             // The loader refuses these before they cost anything.
                             FBudgetCase{{"CountOfTheWrongKind"}, R"({"actors": [{"name": "A", "copies": {"count": "many"}}]})", true},
                             FBudgetCase{{"CellSizeZero"}, R"({"influenceMaps": [{"area": {"min": [0, 0], "max": [1e9, 1e9]}, "cellSize": 0}]})", true},
                             FBudgetCase{{"ActorsNotAList"}, R"({"actors": {"name": "A"}})", true},
                             // The sandbox bounds these itself; the fuzzer looks for where it does not.
                             FBudgetCase{{"FarSlot"}, R"({"actors": [{"name": "A", "smartObject": {"slots": [{"offset": [5e9, 0, 0]}]}}]})", true}),
                         FZRCaseName());

// Covers both sides of the cap, then the fallback for a missing or unusable count. Here a bad
// value does not count as nothing: it is replaced by the default.
TEST(ZRFuzz_ScenarioBudgetFrames, TheScenariosOwnUpToTheMost)
{
	using ScenarioFuzzBudget::FramesToPlay;
	using ScenarioFuzzBudget::MaxFrames;
	// Below the cap the scenario's own number comes back unchanged.
	EXPECT_EQ(FramesToPlay(nlohmann::json::parse(R"({"frames": 2})")), 2);
	EXPECT_EQ(FramesToPlay(nlohmann::json::parse(R"({"frames": 100000})")), MaxFrames);
	// This and the next two expectations hold because the default of 10 lies above MaxFrames, so
	// min(10, 8) = 8. Were MaxFrames raised to 12, the result would be 10 and all three would need
	// changing.
	EXPECT_EQ(FramesToPlay(nlohmann::json::parse("{}")), MaxFrames) << "the default of 10, capped";
	EXPECT_EQ(FramesToPlay(nlohmann::json::parse(R"({"frames": "x"})")), MaxFrames) << "the loader refuses it";
	EXPECT_EQ(FramesToPlay(nlohmann::json::parse(R"({"frames": 0})")), MaxFrames) << "the loader refuses it";
}
