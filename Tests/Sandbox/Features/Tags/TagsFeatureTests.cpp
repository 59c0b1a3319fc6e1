// The tags feature: "abilitySystem": {"tags"} on actors, "addTags" and "removeTags" events, and a
// line per actor with an ability system listing the tags it owns after each frame.

#include "SandboxTestSupport.h"
#include "ZRNamedCase.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
	// The patches below address actors, tags and events by position, so reordering entries here
	// breaks the paths they use. Over frames 0 to 3 the Guard's counts are 1, 2, 1, 1 for
	// State.Alert and 1, 1, 0, 1 for Status.Stunned.
	constexpr const char* Scenario = R"({
		"frames": 4,
		"actors": [
			{"name": "Guard", "abilitySystem": {"tags": ["Status.Stunned", "State.Alert"]}},
			{"name": "Crate"}
		],
		"events": [
			{"frame": 1, "actor": "Guard", "addTags": ["State.Alert"]},
			{"frame": 2, "actor": "Guard", "removeTags": ["State.Alert", "Status.Stunned"]},
			{"frame": 3, "actor": "Guard", "addTags": ["Status.Stunned"], "removeTags": ["Status.Stunned"]}
		]
	})";

	// Each row holds a name, a JSON patch that breaks Scenario in one place, the path the refusal
	// must give and a piece of its message. LastEventHasABadTag breaks the event of frame 3, so it
	// can stop the run before frame 0 only if events are checked before play starts.
	// EventWithoutActor expects the path of a key that the patch has taken away.
	const FSandboxBadInputCase BadInputCases[] = {
	    {{"MalformedActorTag"}, R"([{"op": "replace", "path": "/actors/0/abilitySystem/tags/0", "value": "Status..Stunned"}])", "/actors/0/abilitySystem/tags/0", "'Status..Stunned' is not a gameplay tag"},
	    {{"TagThatIsNoString"}, R"([{"op": "replace", "path": "/actors/0/abilitySystem/tags/1", "value": 3}])", "/actors/0/abilitySystem/tags/1", "expected a string, found a number"},
	    {{"TagsThatAreNoList"}, R"([{"op": "replace", "path": "/actors/0/abilitySystem/tags", "value": "State.Alert"}])", "/actors/0/abilitySystem/tags", "expected an array, found a string"},
	    {{"AddedTagMalformed"}, R"([{"op": "replace", "path": "/events/0/addTags/0", "value": "a b"}])", "/events/0/addTags/0", "'a b' is not a gameplay tag"},
	    {{"LastEventHasABadTag"}, R"([{"op": "replace", "path": "/events/2/removeTags/0", "value": "not a tag"}])", "/events/2/removeTags/0", "is not a gameplay tag"},
	    {{"EventForAnActorWithoutAbilitySystem"}, R"([{"op": "replace", "path": "/events/1/actor", "value": "Crate"}])", "/events/1/actor", "actor 'Crate' has no \"abilitySystem\" to hold tags"},
	    {{"EventWithoutActor"}, R"([{"op": "remove", "path": "/events/0/actor"}])", "/events/0/actor", "missing; this key is required"},
	};

	class ZRSandbox_TagsFeatureBadInput : public testing::TestWithParam<FSandboxBadInputCase>
	{
	};

	// Gives whole lines with the prefix left on, so the expected strings repeat it, two leading
	// spaces included. Comparing against a vector also fixes the number of lines: a frame that
	// lacks the line, or has it twice, fails.
	std::vector<std::string> GuardTags(const std::string& Trace, int Frame)
	{
		return FrameLinesStartingWith(Trace, Frame, {"  Guard tags: "});
	}
}

TEST_P(ZRSandbox_TagsFeatureBadInput, StopsBeforeAnyFrameNamingThePath)
{
	ExpectRefused(Scenario, GetParam());
}

INSTANTIATE_TEST_SUITE_P(Cases, ZRSandbox_TagsFeatureBadInput, testing::ValuesIn(BadInputCases), FZRCaseName());

TEST(ZRSandbox_TagsFeatureTrace, ListsOwnedTagsAfterEachFrameCountingEachAddition)
{
	const FSandboxResult Result = PlayScenario("tags.json", Scenario);
	// Ends the test on a failed run, since the trace comparisons below would mean nothing and
	// would bury the error text.
	ASSERT_EQ(Result.Exit, ESandboxExit::Success) << Result.Err;
	// The scenario writes Status.Stunned before State.Alert, so this order cannot come from the
	// order of writing.
	EXPECT_EQ(GuardTags(Result.Out, 0), std::vector<std::string>{"  Guard tags: State.Alert, Status.Stunned"}) << "sorted";
	EXPECT_EQ(FrameLinesStartingWith(Result.Out, 0, {"  Crate "}), std::vector<std::string>{}) << "an actor without an ability system has no line";
	// A tag is listed once whatever its count, so the line equals that of frame 0; the second
	// count shows only through the removal in frame 2.
	EXPECT_EQ(GuardTags(Result.Out, 1), std::vector<std::string>{"  Guard tags: State.Alert, Status.Stunned"}) << "State.Alert is now held twice";
	// State.Alert goes from 2 to 1 and stays listed, while Status.Stunned goes from 1 to 0 and
	// drops out.
	EXPECT_EQ(GuardTags(Result.Out, 2), std::vector<std::string>{"  Guard tags: State.Alert"}) << "a removal takes one count away";
	// Status.Stunned is at 0 when this event comes. Removing first takes nothing and adding then
	// gives 1; adding first would go to 1 and back to 0, leaving the tag out of this line.
	EXPECT_EQ(GuardTags(Result.Out, 3), std::vector<std::string>{"  Guard tags: State.Alert, Status.Stunned"}) << "within an event, removals come before additions";
}

TEST(ZRSandbox_TagsFeatureTrace, EmptyAbilitySystemStillShowsItsTags)
{
	const FSandboxResult Result = PlayScenario("no-tags.json", R"({"frames": 1, "actors": [{"name": "Guard", "abilitySystem": {}}]})");
	ASSERT_EQ(Result.Exit, ESandboxExit::Success) << Result.Err;
	// An ability system that owns nothing still gets a line, which sets it apart from an actor
	// without one, such as Crate above.
	EXPECT_EQ(GuardTags(Result.Out, 0), std::vector<std::string>{"  Guard tags: (none)"});
}

namespace
{
	/**
	 * A guard that watches while alert and an ability's tag rests it; every tag it looks for is
	 * owned at some point: Status.Stunned from the start, State.Alert from frame 1, State.Resting
	 * while the ability runs, and State as the parent of State.Alert.
	 */
	const std::string LintScenario = PatchScenario(Scenario, R"([
		{"op": "add", "path": "/abilityClasses", "value": {"Rest": {"parent": "ZRSandboxAbility", "ActivationOwnedTags": ["State.Resting"]}}},
		{"op": "add", "path": "/actors/0/abilitySystem/abilities", "value": [{"class": "Rest"}]},
		{"op": "add", "path": "/actors/0/brain", "value": {"options": [{"name": "Watch", "action": {"class": "ZRPlaceholderAction"}, "considerations": [
			{"class": "ZRGameplayTagConsideration", "name": "Alert", "settings": {"Tags": ["State.Alert", "Status.Stunned"], "bRequireAll": false}},
			{"class": "ZRGameplayTagConsideration", "name": "Awake", "settings": {"Tags": ["State.Resting"], "bInvert": true}},
			{"class": "ZRGameplayTagConsideration", "name": "Any", "settings": {"Tags": ["State"]}}]}]}}])");

	// The misspelt tags are deliberate. The first two rows share a patch because one unowned tag
	// must warn twice: at the Tags setting, and at the option it holds at 0.
	// AllOfTwoTagsOneNobodyOwns replaces the whole settings object, which drops "bRequireAll":
	// false, so State.Alert alone no longer satisfies it. The last row moves the brain to Crate,
	// so its path starts at /actors/1.
	const FSandboxLintCase LintCases[] = {
	    {{"TagNobodyOwns"}, R"([{"op": "replace", "path": "/actors/0/brain/options/0/considerations/2/settings/Tags", "value": ["State.Alret"]}])", "/actors/0/brain/options/0/considerations/2/settings/Tags", "Any looks for State.Alret, which no actor ever owns: none starts with it, no event adds it, no granted ability owns it while it runs"},
	    {{"OptionNeedingATagNobodyOwns"}, R"([{"op": "replace", "path": "/actors/0/brain/options/0/considerations/2/settings/Tags", "value": ["State.Alret"]}])", "/actors/0/brain/options/0", "always 0: Any: nobody owns State.Alret"},
	    {{"AllOfTwoTagsOneNobodyOwns"}, R"([{"op": "replace", "path": "/actors/0/brain/options/0/considerations/0/settings", "value": {"Tags": ["State.Alert", "Status.Stuned"]}}])", "/actors/0/brain/options/0", "always 0: Alert: nobody owns Status.Stuned"},
	    {{"NoTags"}, R"([{"op": "replace", "path": "/actors/0/brain/options/0/considerations/2/settings/Tags", "value": []}])", "/actors/0/brain/options/0", "always 0: Any: Tags is empty"},
	    {{"ConsiderationOnAnActorWithoutAbilitySystem"}, R"([{"op": "move", "from": "/actors/0/brain", "path": "/actors/1/brain"}])", "/actors/1/brain/options/0/considerations/0/class", "Alert looks for tags on the ability system of Crate, which has no \"abilitySystem\""},
	};

	// The plain TESTs below share this name without using this fixture. The parameterised ones
	// register under "Cases/ZRSandbox_TagsFeatureLint", and that prefix keeps the two kinds in
	// separate suites.
	class ZRSandbox_TagsFeatureLint : public testing::TestWithParam<FSandboxLintCase>
	{
	};
}

TEST(ZRSandbox_TagsFeatureLint, TagsSomeoneOwnsAtSomePointGiveNoWarning)
{
	// The baseline for the lint cases: as the unpatched scenario gives no warning, one seen in a
	// case comes from its patch.
	ExpectPlaysWithoutWarnings("tags-lint.json", LintScenario);
}

TEST(ZRSandbox_TagsFeatureLint, AnyOfTagsWithOneOwnedCanStillScore)
{
	// Replaces only Tags, unlike the AllOfTwoTagsOneNobodyOwns row, so "bRequireAll": false stays
	// and one owned tag is enough.
	const std::string Patched = PatchScenario(LintScenario, R"([{"op": "replace", "path": "/actors/0/brain/options/0/considerations/0/settings/Tags", "value": ["State.Alert", "Status.Stuned"]}])");
	const FSandboxResult Result = PlayScenario("any-of.json", Patched);
	EXPECT_EQ(WarningsAt(Result, "any-of.json", "/actors/0/brain/options/0/considerations/0/settings/Tags").size(), 1u) << Result.Err;
	// The warning counted just before lies deeper under this same path, so WarningsAt has to match
	// the full path and not a prefix of it.
	EXPECT_TRUE(WarningsAt(Result, "any-of.json", "/actors/0/brain/options/0").empty()) << "State.Alert alone lets it score:\n"
	                                                                                    << Result.Err;
}

TEST_P(ZRSandbox_TagsFeatureLint, WarnsAtTheSetting)
{
	ExpectWarned(LintScenario, GetParam());
}

INSTANTIATE_TEST_SUITE_P(Cases, ZRSandbox_TagsFeatureLint, testing::ValuesIn(LintCases), FZRCaseName());
