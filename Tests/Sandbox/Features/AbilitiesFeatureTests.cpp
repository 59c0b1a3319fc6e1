// The abilities feature: "abilitySystem": {"attributeSets", "abilities"} on actors, "setAttributes"
// events, and per actor a line of attribute values and a line per granted ability saying whether it
// could be activated, and if not, what stops it.

#include "SandboxTestSupport.h"
#include "ZRNamedCase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
	// Runs scenarios whose granted abilities carry their own "settings" and compares the sandbox's
	// exit code, errors and trace with expected ones. The base scenarios are patched in two ways:
	// table rows each break one thing and name the path and text to be reported, and one test
	// swaps in a second actor to compare two grants of a class. The rows rely on the positions
	// used here, with the Mage as actor 0, Crate as actor 1 and the attribute event as event 0.
	constexpr const char* Scenario = R"({
		"frames": 3,
		"actors": [
			{"name": "Mage", "abilitySystem": {
				"tags": ["Status.Stunned"],
				"attributeSets": {"ZRTestAttributeSet": {"Health": 30, "MaxHealth": 120, "Mana": 5}},
				"abilities": [{"class": "ZRTestTimedAbility", "settings": {
					"Duration": 0.25, "CostAttribute": "ZRTestAttributeSet.Mana", "CostAmount": 10, "ActivationBlockedTags": ["Status.Stunned"]}}]}},
			{"name": "Crate"}
		],
		"events": [
			{"frame": 1, "actor": "Mage", "setAttributes": {"ZRTestAttributeSet.Mana": 40, "ZRTestAttributeSet.Health": 80}},
			{"frame": 2, "actor": "Mage", "removeTags": ["Status.Stunned"]}
		]
	})";

	// Each row pairs a patch with the path and message text of the refusal it must cause. A
	// misspelt key is made by moving the valid one, so the values stay intact and only the name is
	// wrong. In EventForAnActorWithoutTheSet both attributes of the event are wrong for Crate, and
	// the expected path is that of Health although Mana is written first, so the row depends on
	// the order in which keys are checked. -1e300 is a valid double but far outside a float's
	// range of about 3.4e38 either way.
	const FSandboxBadInputCase BadInputCases[] = {
	    {{"UnknownAttributeSet"}, R"([{"op": "move", "from": "/actors/0/abilitySystem/attributeSets/ZRTestAttributeSet", "path": "/actors/0/abilitySystem/attributeSets/NoSuchSet"}])", "/actors/0/abilitySystem/attributeSets/NoSuchSet", "unknown class 'NoSuchSet'"},
	    {{"AttributeSetThatIsNoSet"}, R"([{"op": "move", "from": "/actors/0/abilitySystem/attributeSets/ZRTestAttributeSet", "path": "/actors/0/abilitySystem/attributeSets/ZRTestAction"}])", "/actors/0/abilitySystem/attributeSets/ZRTestAction", "is not a AttributeSet"},
	    {{"AttributeInTheWrongCase"}, R"([{"op": "move", "from": "/actors/0/abilitySystem/attributeSets/ZRTestAttributeSet/Health", "path": "/actors/0/abilitySystem/attributeSets/ZRTestAttributeSet/health"}])", "/actors/0/abilitySystem/attributeSets/ZRTestAttributeSet/health", "ZRTestAttributeSet has no attribute 'health'; its attributes are: Health, MaxHealth, Mana"},
	    {{"AttributeGivenAWord"}, R"([{"op": "replace", "path": "/actors/0/abilitySystem/attributeSets/ZRTestAttributeSet/Mana", "value": "lots"}])", "/actors/0/abilitySystem/attributeSets/ZRTestAttributeSet/Mana", "expected a number, found a string"},
	    {{"AttributeSetsAsAList"}, R"([{"op": "replace", "path": "/actors/0/abilitySystem/attributeSets", "value": ["ZRTestAttributeSet"]}])", "/actors/0/abilitySystem/attributeSets", "expected an object, found an array"},
	    {{"AbilityWithAMisspeltKey"}, R"([{"op": "move", "from": "/actors/0/abilitySystem/abilities/0/settings", "path": "/actors/0/abilitySystem/abilities/0/setings"}])", "/actors/0/abilitySystem/abilities/0/setings", "unknown key 'setings'; expected one of: class, settings; did you mean 'settings'?"},
	    {{"AbilityWithoutClass"}, R"([{"op": "remove", "path": "/actors/0/abilitySystem/abilities/0/class"}])", "/actors/0/abilitySystem/abilities/0/class", "missing; this key is required"},
	    {{"AbilityClassThatIsNoAbility"}, R"([{"op": "replace", "path": "/actors/0/abilitySystem/abilities/0/class", "value": "ZRTestAction"}])", "/actors/0/abilitySystem/abilities/0/class", "is not a GameplayAbility"},
	    {{"AbilityGrantedTwice"}, R"([{"op": "add", "path": "/actors/0/abilitySystem/abilities/-", "value": {"class": "ZRTestTimedAbility"}}])", "/actors/0/abilitySystem/abilities/1/class", "the actor is already granted ZRTestTimedAbility"},
	    {{"AbilitySettingGivenAWord"}, R"([{"op": "replace", "path": "/actors/0/abilitySystem/abilities/0/settings/Duration", "value": "long"}])", "/actors/0/abilitySystem/abilities/0/settings/Duration", "'long' is not a value of Duration (float)"},
	    {{"AbilitiesAsAnObject"}, R"([{"op": "replace", "path": "/actors/0/abilitySystem/abilities", "value": {}}])", "/actors/0/abilitySystem/abilities", "expected an array, found an object"},
	    {{"EventAttributeWithoutItsSet"}, R"([{"op": "move", "from": "/events/0/setAttributes/ZRTestAttributeSet.Mana", "path": "/events/0/setAttributes/Mana"}])", "/events/0/setAttributes/Mana", "'Mana' is not an attribute; name one as \"SetClass.Attribute\""},
	    {{"EventAttributeNobodyDeclares"}, R"([{"op": "move", "from": "/events/0/setAttributes/ZRTestAttributeSet.Mana", "path": "/events/0/setAttributes/ZRTestAttributeSet.Stamina"}])", "/events/0/setAttributes/ZRTestAttributeSet.Stamina", "is not an attribute"},
	    {{"EventForAnActorWithoutTheSet"}, R"([{"op": "replace", "path": "/events/0/actor", "value": "Crate"}])", "/events/0/setAttributes/ZRTestAttributeSet.Health", "actor 'Crate' has no ZRTestAttributeSet in its \"abilitySystem\" \"attributeSets\""},
	    {{"EventValueGivenAWord"}, R"([{"op": "replace", "path": "/events/0/setAttributes/ZRTestAttributeSet.Mana", "value": "full"}])", "/events/0/setAttributes/ZRTestAttributeSet.Mana", "expected a number, found a string"},
	    {{"EventValuesAsAList"}, R"([{"op": "replace", "path": "/events/0/setAttributes", "value": [40]}])", "/events/0/setAttributes", "expected an object, found an array"},
	    {{"EventAttributeInTheWrongCase"}, R"([{"op": "move", "from": "/events/0/setAttributes/ZRTestAttributeSet.Mana", "path": "/events/0/setAttributes/zrtestattributeset.mana"}])", "/events/0/setAttributes/zrtestattributeset.mana", "'zrtestattributeset.mana' is not an attribute; did you mean 'ZRTestAttributeSet.Mana'?"},
	    {{"EventValueBeyondAFloat"}, R"([{"op": "replace", "path": "/events/0/setAttributes/ZRTestAttributeSet.Mana", "value": 1e39}])", "/events/0/setAttributes/ZRTestAttributeSet.Mana", "expected a number a float holds"},
	    {{"AttributeBeyondAFloat"}, R"([{"op": "replace", "path": "/actors/0/abilitySystem/attributeSets/ZRTestAttributeSet/Health", "value": -1e300}])", "/actors/0/abilitySystem/attributeSets/ZRTestAttributeSet/Health", "expected a number a float holds"},
	    {{"AbilityDurationThatRoundsToZero"}, R"([{"op": "replace", "path": "/actors/0/abilitySystem/abilities/0/settings/Duration", "value": 1e-46}])", "/actors/0/abilitySystem/abilities/0/settings/Duration", "is so small that it rounds to 0"},
	    {{"AbilityDurationBeyondAFloat"}, R"([{"op": "replace", "path": "/actors/0/abilitySystem/abilities/0/settings/Duration", "value": 1e39}])", "/actors/0/abilitySystem/abilities/0/settings/Duration", "expected a number a float holds"},
	    {{"AbilityCostGivenInfinityAsText"}, R"([{"op": "replace", "path": "/actors/0/abilitySystem/abilities/0/settings/CostAmount", "value": "inf"}])", "/actors/0/abilitySystem/abilities/0/settings/CostAmount", "\"inf\" is not a finite number; CostAmount needs one"},
	};

	// Holds no members; it binds the table's row type to the suite so that GetParam() returns a
	// case.
	class ZRSandbox_AbilitiesFeatureBadInput : public testing::TestWithParam<FSandboxBadInputCase>
	{
	};

	// Returns just the Mage's attribute and ability lines of one frame, which lets the trace test
	// compare complete vectors and so notice surplus lines too.
	std::vector<std::string> MageLines(const std::string& Trace, int Frame)
	{
		// The actor's name is part of both prefixes, so this helper does not serve other actors;
		// the two-mages test reads whole frames instead.
		return FrameLinesStartingWith(Trace, Frame, {"  Mage attributes: ", "  Mage ability "});
	}
}

// One test per row. It demands a refusal, not a warning, so a bad value must not be dropped or
// replaced by a default while the scenario plays on.
TEST_P(ZRSandbox_AbilitiesFeatureBadInput, StopsBeforeAnyFrameNamingThePath)
{
	// Rows patch this one Scenario separately. Changing a key or an index in it means checking the
	// paths in the table as well, since a patch whose target is gone no longer tests its case.
	ExpectRefused(Scenario, GetParam());
}

// The first field of a row becomes part of the test's name through FZRCaseName. GoogleTest rejects
// duplicates, so a copied row must be renamed.
INSTANTIATE_TEST_SUITE_P(Cases, ZRSandbox_AbilitiesFeatureBadInput, testing::ValuesIn(BadInputCases), FZRCaseName());

// Removes what blocks the ability step by step, with one event per frame, so that each frame shows
// a different verdict for the same grant.
TEST(ZRSandbox_AbilitiesFeatureTrace, ShowsAttributesAndWhatStopsEachAbility)
{
	// Uses the base scenario without a patch, which also proves that the rows above start from
	// valid input.
	const FSandboxResult Result = PlayScenario("abilities.json", Scenario);
	// Stops the test on a failed play and prints the sandbox's error, since there would be no
	// frames worth comparing.
	ASSERT_EQ(Result.Exit, ESandboxExit::Success) << Result.Err;
	// Mana 5 does not cover CostAmount 10. The stun is active as well, but the trace is expected
	// to report the cost.
	EXPECT_EQ(MageLines(Result.Out, 0), (std::vector<std::string>{"  Mage attributes: Health 30.000, MaxHealth 120.000, Mana 5.000", "  Mage ability ZRTestTimedAbility: cannot pay its cost"}));
	// The event raises Mana to 40, more than the 10 needed, so the tag check is what now decides.
	EXPECT_EQ(MageLines(Result.Out, 1), (std::vector<std::string>{"  Mage attributes: Health 80.000, MaxHealth 120.000, Mana 40.000", "  Mage ability ZRTestTimedAbility: blocked by tags"}))
	    << "the event set two attributes; the stun still blocks";
	// With the tag gone no reason remains. Mana is still 40, because being ready costs nothing;
	// the cost falls due on activation.
	EXPECT_EQ(MageLines(Result.Out, 2), (std::vector<std::string>{"  Mage attributes: Health 80.000, MaxHealth 120.000, Mana 40.000", "  Mage ability ZRTestTimedAbility: ready"}));
	// Crate is in the scenario for this check, and as the actor without attributes that some table
	// rows turn to.
	EXPECT_EQ(Result.Out.find("Crate attributes"), std::string::npos) << "an actor without an ability system has no lines";
}

// The settings belong to the grant and not to the class. Were they written to something both
// actors share, the Mage and the Apprentice would end up with one cost and their lines would
// agree.
TEST(ZRSandbox_AbilitiesFeatureTrace, EachActorTunesItsOwnGrant)
{
	// Two actors granted one class with different costs: each keeps its own.
	const std::string TwoMages = PatchScenario(Scenario, R"([
		{"op": "replace", "path": "/actors/1", "value": {"name": "Apprentice", "abilitySystem": {
			"attributeSets": {"ZRTestAttributeSet": {"Mana": 5}},
			"abilities": [{"class": "ZRTestTimedAbility", "settings": {"CostAttribute": "ZRTestAttributeSet.Mana", "CostAmount": 1}}]}}},
		{"op": "remove", "path": "/events/0"}])");
	// The patch puts the Apprentice in Crate's place and removes the event that would raise the
	// Mage's Mana, so both actors keep Mana 5 and only their costs differ.
	const FSandboxResult Result = PlayScenario("two-mages.json", TwoMages);
	// Also shows that an actor may set just one attribute of a set: the Apprentice gives Mana and
	// leaves out Health and MaxHealth.
	ASSERT_EQ(Result.Exit, ESandboxExit::Success) << Result.Err;
	// The whole frame is needed, as the lines of two actors are looked up in it.
	const std::vector<std::string> Lines = FrameLines(Result.Out, 0);
	// Mana 5 against the Mage's own cost of 10. A cost of 1 leaking over from the Apprentice would
	// change this reason.
	EXPECT_NE(std::find(Lines.begin(), Lines.end(), "  Mage ability ZRTestTimedAbility: cannot pay its cost"), Lines.end()) << Result.Out;
	// Mana 5 against a cost of 1. The Apprentice has neither the blocking tag setting nor the
	// stun, so nothing else can stop its ability.
	EXPECT_NE(std::find(Lines.begin(), Lines.end(), "  Apprentice ability ZRTestTimedAbility: ready"), Lines.end()) << Result.Out;
}

namespace
{
	/** A mage whose brain heals with the ability it is granted, as configured without a fault. */
	constexpr const char* LintScenario = R"({
		"frames": 1,
		"actors": [
			{"name": "Mage", "abilitySystem": {
				"attributeSets": {"ZRTestAttributeSet": {"Health": 30, "MaxHealth": 120, "Mana": 40}},
				"abilities": [{"class": "ZRTestHealAbility"}]},
			 "brain": {"options": [{"name": "Heal", "action": {"class": "ZRActivateAbilityAction", "settings": {"AbilityClass": "ZRTestHealAbility"}}, "considerations": [
				{"class": "ZRCanActivateAbilityConsideration", "name": "Ready", "settings": {"AbilityClass": "ZRTestHealAbility"}},
				{"class": "ZRGameplayAttributeConsideration", "name": "Hurt", "settings": {
					"Attribute": "ZRTestAttributeSet.Health", "bNormalizeByAttribute": true, "MaxAttribute": "ZRTestAttributeSet.MaxHealth", "bInvert": true}}]}]}},
			{"name": "Crate"}
		]
	})";

	// Rows that must play but warn. Here faults in a grant's configuration are reported at the
	// setting itself, down to the list element: "ChangesOnEnd/1" is the second change, counted
	// from 0. FixedMaximumOfZero replaces the whole settings object, since "add" on an existing
	// key overwrites it; normalizing by MaxHealth goes with it, and MaxValue 0 becomes the
	// divisor. BrainOnAnActorWithoutAbilitySystem copies the Mage's brain to Crate, so the same
	// valid settings become wrong through their owner.
	const FSandboxLintCase LintCases[] = {
	    {{"ActionActivatesAnUngrantedAbility"}, R"([{"op": "replace", "path": "/actors/0/brain/options/0/action/settings/AbilityClass", "value": "ZRTestTimedAbility"}])", "/actors/0/brain/options/0/action/settings/AbilityClass", "Heal names an ability to activate, but ZRTestTimedAbility was never granted to Mage (it is granted ZRTestHealAbility)"},
	    {{"ActionWithoutAnAbility"}, R"([{"op": "remove", "path": "/actors/0/brain/options/0/action/settings"}])", "/actors/0/brain/options/0/action/settings/AbilityClass", "Heal names an ability to activate, but AbilityClass is None"},
	    {{"ReadinessOfAnUngrantedAbility"}, R"([{"op": "replace", "path": "/actors/0/brain/options/0/considerations/0/settings/AbilityClass", "value": "ZRTestTimedAbility"}])", "/actors/0/brain/options/0/considerations/0/settings/AbilityClass", "Ready names an ability to test, but ZRTestTimedAbility was never granted to Mage"},
	    {{"OptionGatedByAnUngrantedAbility"}, R"([{"op": "replace", "path": "/actors/0/brain/options/0/considerations/0/settings/AbilityClass", "value": "ZRTestTimedAbility"}])", "/actors/0/brain/options/0", "option 'Heal' of Mage can never score above 0 as configured; always 0: Ready: ZRTestTimedAbility is not granted"},
	    {{"AttributeOfASetNotHeld"}, R"([{"op": "replace", "path": "/actors/0/brain/options/0/considerations/1/settings/Attribute", "value": "ZRTestOtherAttributeSet.Stamina"}])", "/actors/0/brain/options/0/considerations/1/settings/Attribute", "Hurt reads ZRTestOtherAttributeSet.Stamina, but Mage's ability system holds no ZRTestOtherAttributeSet (it holds ZRTestAttributeSet)"},
	    {{"MaximumOfASetNotHeld"}, R"([{"op": "replace", "path": "/actors/0/brain/options/0/considerations/1/settings/MaxAttribute", "value": "ZRTestOtherAttributeSet.Stamina"}])", "/actors/0/brain/options/0", "always 0: Hurt: no ZRTestOtherAttributeSet"},
	    {{"FixedMaximumOfZero"}, R"([{"op": "add", "path": "/actors/0/brain/options/0/considerations/1/settings", "value": {"Attribute": "ZRTestAttributeSet.Health", "MaxValue": 0}}])", "/actors/0/brain/options/0", "always 0: Hurt: MaxValue is 0.000"},
	    {{"BrainOnAnActorWithoutAbilitySystem"}, R"([{"op": "copy", "from": "/actors/0/brain", "path": "/actors/1/brain"}])", "/actors/1/brain/options/0/action/settings/AbilityClass", "Heal names an ability to activate, but Crate has no \"abilitySystem\""},
	    {{"CostFromASetNotHeld"}, R"([{"op": "add", "path": "/actors/0/abilitySystem/abilities/0/settings", "value": {"CostAttribute": "ZRTestOtherAttributeSet.Stamina"}}])", "/actors/0/abilitySystem/abilities/0/settings/CostAttribute", "ZRTestHealAbility pays its cost from ZRTestOtherAttributeSet.Stamina, but Mage's ability system holds no ZRTestOtherAttributeSet: it can never be activated"},
	    {{"ChangeOfASetNotHeld"}, R"([{"op": "add", "path": "/actors/0/abilitySystem/abilities/0/settings", "value": {"ChangesOnEnd": [{"Attribute": "ZRTestAttributeSet.Health", "Amount": 40}, {"Attribute": "ZRTestOtherAttributeSet.Stamina", "Amount": 5}]}}])", "/actors/0/abilitySystem/abilities/0/settings/ChangesOnEnd/1", "ZRTestHealAbility changes ZRTestOtherAttributeSet.Stamina when it ends, which Mage's ability system does not hold: the change is left out"},
	};

	// Shares its name with the plain TEST below; the instantiated cases carry the prefix "Cases/"
	// and thus form a suite of their own.
	class ZRSandbox_AbilitiesFeatureLint : public testing::TestWithParam<FSandboxLintCase>
	{
	};
}

// Guards the table against false passes: a warning found in a row has to come from the row's
// patch.
TEST(ZRSandbox_AbilitiesFeatureLint, TheUnpatchedScenarioHasNoWarnings)
{
	// The ability granted, the one tested and the one activated are the same class, and both
	// attributes read belong to the set the Mage holds. The rows break one of these links at a
	// time.
	ExpectPlaysWithoutWarnings("abilities-lint.json", LintScenario);
}

// Checks the place of a warning as well as its words, because a designer has to find the faulty
// setting from it.
TEST_P(ZRSandbox_AbilitiesFeatureLint, WarnsAtTheSetting)
{
	// A row looks for its own warning only. The patch of ReadinessOfAnUngrantedAbility also makes
	// the option unable to score, which the next but one row of the table checks separately.
	ExpectWarned(LintScenario, GetParam());
}

// Adding a row to LintCases is enough to add a test, as ValuesIn takes the whole array.
INSTANTIATE_TEST_SUITE_P(Cases, ZRSandbox_AbilitiesFeatureLint, testing::ValuesIn(LintCases), FZRCaseName());
