// The blackboard feature: "blackboard": {"Key": "Type"} on actors. It prints nothing of its own: a
// key shows in the lines of whatever writes it, here the influence-map consideration's finding.

#include "SandboxTestSupport.h"
#include "ZRNamedCase.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
	// A 5 by 5 map with nothing stamped on it, and a scout in the middle: 250 / 100 puts it in
	// cell (2, 2), whose centre is (250, 250). The consideration writes to Safest, while no
	// consideration uses Exit, so the bad-input rows can rename or retype Exit without touching
	// the search. The tests patch this text instead of writing documents of their own.
	constexpr const char* Scenario = R"({
		"frames": 1,
		"influenceMaps": [{"name": "Threat", "area": {"min": [0, 0], "max": [500, 500]}, "cellSize": 100}],
		"actors": [{
			"name": "Scout",
			"location": [250, 250, 0],
			"blackboard": {"Safest": "Vector", "Exit": "Vector"},
			"brain": {"options": [{"name": "Look", "action": {"class": "ZRPlaceholderAction"}, "considerations": [
				{"class": "ZRInfluenceMapConsideration", "name": "Safest", "settings": {
					"MapName": "Threat", "SearchMode": "LowestValue", "SearchCondition": "LessThanOrEqualTo", "SearchRadius": 1, "KeyNameForResult": "Safest"}}]}]}
		}]
	})";

	// Each row holds a case name, a JSON Patch on Scenario, the path the refusal must name and the
	// wording expected there. The moves keep the value "Vector", so the new name alone is at
	// issue. KeysThatDifferOnlyInCase adds beside Safest instead of moving it, because both
	// spellings must be present to collide.
	const FSandboxBadInputCase BadInputCases[] = {
	    {{"UnknownKeyType"}, R"([{"op": "replace", "path": "/actors/0/blackboard/Safest", "value": "Vec"}])", "/actors/0/blackboard/Safest", "unknown blackboard key type 'Vec'; the types are: Vector, SOClaimHandle"},
	    {{"KeyTypeThatIsNoString"}, R"([{"op": "replace", "path": "/actors/0/blackboard/Exit", "value": 3}])", "/actors/0/blackboard/Exit", "expected a string, found a number"},
	    {{"KeyNamedNone"}, R"([{"op": "move", "from": "/actors/0/blackboard/Exit", "path": "/actors/0/blackboard/None"}])", "/actors/0/blackboard/None", "a blackboard key needs a name other than None"},
	    {{"KeyWithoutAName"}, R"([{"op": "move", "from": "/actors/0/blackboard/Exit", "path": "/actors/0/blackboard/"}])", "/actors/0/blackboard/", "a blackboard key needs a name other than None"},
	    {{"KeyNamedNoneInLowerCase"}, R"([{"op": "move", "from": "/actors/0/blackboard/Exit", "path": "/actors/0/blackboard/none"}])", "/actors/0/blackboard/none", "a blackboard key needs a name other than None"},
	    {{"KeysThatDifferOnlyInCase"}, R"([{"op": "add", "path": "/actors/0/blackboard/safest", "value": "Vector"}])", "/actors/0/blackboard/safest", "'safest' differs only in case from the blackboard key 'Safest' (at /actors/0/blackboard/Safest): the engine's names ignore case, so the two would be one"},
	    {{"KeysAsAList"}, R"([{"op": "replace", "path": "/actors/0/blackboard", "value": ["Safest"]}])", "/actors/0/blackboard", "expected an object, found an array"},
	};

	// Empty, because the parameter carries all that a case needs; TEST_P takes its suite name from
	// this class.
	class ZRSandbox_BlackboardFeatureBadInput : public testing::TestWithParam<FSandboxBadInputCase>
	{
	};
}

TEST_P(ZRSandbox_BlackboardFeatureBadInput, StopsBeforeAnyFrameNamingThePath)
{
	ExpectRefused(Scenario, GetParam());
}

INSTANTIATE_TEST_SUITE_P(Cases, ZRSandbox_BlackboardFeatureBadInput, testing::ValuesIn(BadInputCases), FZRCaseName());

TEST(ZRSandbox_BlackboardFeatureTrace, DeclaredKeyHoldsWhatAConsiderationWrites)
{
	// An empty map: every cell ties, and the one under the scout is the closest.
	const FSandboxResult Result = PlayScenario("blackboard.json", Scenario);
	// ASSERT ends the test here, so a scenario that failed to play reports its error text and not
	// a confusing mismatch of lines.
	ASSERT_EQ(Result.Exit, ESandboxExit::Success) << Result.Err;
	EXPECT_EQ(FrameLinesStartingWith(Result.Out, 0, {"        Safest: "}), std::vector<std::string>{"        Safest: found cell (2, 2) at (250.000, 250.000), value 0.000, into Safest"}) << Result.Out;
}

TEST(ZRSandbox_BlackboardFeatureTrace, WithoutTheBlackboardTheFindingIsKeptNowhere)
{
	// Removes the blackboard but leaves KeyNameForResult at Safest, so the search runs as before
	// and its result has nowhere to go.
	const FSandboxResult Result = PlayScenario("no-blackboard.json", PatchScenario(Scenario, R"([{"op": "remove", "path": "/actors/0/blackboard"}])"));
	ASSERT_EQ(Result.Exit, ESandboxExit::Success) << Result.Err;
	// Same cell and value as with the blackboard: a missing key changes where the finding ends up,
	// not what the search finds.
	EXPECT_EQ(FrameLinesStartingWith(Result.Out, 0, {"        Safest: "}), std::vector<std::string>{"        Safest: found cell (2, 2) at (250.000, 250.000), value 0.000, kept nowhere (the actor has no \"blackboard\" to hold 'Safest')"}) << Result.Out;
}
