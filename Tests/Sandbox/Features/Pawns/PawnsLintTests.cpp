// The pawns feature's lint: a move-to-key action without a key to follow or a pawn to move, and
// moves that look for paths in a scenario without navigation.

#include "SandboxTestSupport.h"
#include "ZRNamedCase.h"

#include <gtest/gtest.h>

namespace
{
	/** A pawn on a floor that walks to a key, and a use action that walks to its slot. */
	constexpr const char* Scenario = R"({
		"frames": 2,
		"navigation": {"bounds": [{"min": [-500, -500, 0], "max": [500, 500, 200]}]},
		"actors": [
			{"name": "Bench", "location": [300, 0, 0], "smartObject": {"slots": [{"offset": [0, -60, 88]}]}},
			{"name": "Scout", "class": "Pawn", "location": [0, 0, 88], "blackboard": {"Goal": "Vector"},
			 "brain": {"options": [
				{"name": "Walk", "action": {"class": "ZRMoveToKeyAction", "settings": {"LocationKey": "Goal"}}, "considerations": [{"class": "ZRFixedConsideration", "name": "Always"}]},
				{"name": "Sit", "action": {"class": "ZRUseSmartObjectAction"}, "considerations": [
					{"class": "ZRFixedConsideration", "name": "Baseline", "settings": {"Value": 0.1}}]}]}}
		]
	})";

	// Each case patches the scenario so that one setting makes no sense, and gives the path and
	// text of the warning expected. Removing the navigation appears twice because it affects both
	// options: Walk follows paths and Sit walks to its slot. A path may name a setting that the
	// scenario never writes, such as bUsePathfinding, since the warning is about the value in
	// effect.
	const FSandboxLintCase LintCases[] = {
	    {{"MoveWithoutAKey"}, R"([{"op": "remove", "path": "/actors/1/brain/options/0/action/settings"}])", "/actors/1/brain/options/0/action/settings/LocationKey", "LocationKey of Walk is None: the action has nowhere to go and finishes at once"},
	    {{"MoveToAKeyTheBlackboardLacks"}, R"([{"op": "replace", "path": "/actors/1/brain/options/0/action/settings/LocationKey", "value": "Gaol"}])", "/actors/1/brain/options/0/action/settings/LocationKey", "LocationKey of Walk names a Vector key, but the actor's blackboard has no key 'Gaol'"},
	    {{"MoveOfAnActorThatIsNoPawn"}, R"([{"op": "remove", "path": "/actors/1/class"}])", "/actors/1/brain/options/0/action/class", "Walk moves a pawn through its AI controller, but Scout is no pawn: the action finishes at once"},
	    {{"PathsWithoutNavigation"}, R"([{"op": "remove", "path": "/navigation"}])", "/actors/1/brain/options/0/action/settings/bUsePathfinding", "Walk follows paths, but the scenario has no \"navigation\" bounds, so no path is ever found (without bUsePathfinding the pawn walks straight)"},
	    {{"WalkToASlotWithoutNavigation"}, R"([{"op": "remove", "path": "/navigation"}])", "/actors/1/brain/options/1/action/settings/bMoveToSlot", "Sit walks to its slot, but the scenario has no \"navigation\" bounds"},
	};

	// Carries no state; the parameter is the whole test. The plain TEST below shares the suite
	// name under another class, ZRSandbox_PawnsFeatureLint being given there as a suite and here
	// as the fixture.
	class ZRSandbox_PawnsFeatureLint : public testing::TestWithParam<FSandboxLintCase>
	{
	};
}

// The ground the cases stand on: as the unpatched scenario draws no warning, one that shows up
// after a patch comes from that patch.
TEST(ZRSandbox_PawnsFeatureLint, TheUnpatchedScenarioHasNoWarnings)
{
	ExpectPlaysWithoutWarnings("pawns-lint.json", Scenario);
}

TEST_P(ZRSandbox_PawnsFeatureLint, WarnsAtTheSetting)
{
	ExpectWarned(Scenario, GetParam());
}

// Names each test after its case, so a failure tells which patch went without its warning.
INSTANTIATE_TEST_SUITE_P(Cases, ZRSandbox_PawnsFeatureLint, testing::ValuesIn(LintCases), FZRCaseName());
