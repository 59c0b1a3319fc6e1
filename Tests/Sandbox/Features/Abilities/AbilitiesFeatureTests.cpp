// The abilities feature: the scenario's "abilityClasses", "abilitySystem": {"attributeSets",
// "abilities"} on actors, "setAttributes" events, and per actor a line of attribute values and a
// line per granted ability saying whether it could be activated, and if not, what stops it.

#include "SandboxTestSupport.h"
#include "UObject/UObjectGlobals.h"
#include "ZRNamedCase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
	// Plays JSON scenarios through the sandbox and compares its exit code, error text and
	// per-frame trace with what is expected. Two tables feed the parameterized tests: each row is
	// a small JSON Patch laid over a base scenario, plus the path and text the sandbox must then
	// report, as a refusal in one table and as a warning in the other. The other tests read the
	// trace of a whole play or look for objects a play left behind. Rows address the scenarios by
	// index and key, so reordering actors, events or options here changes what the patches hit.
	constexpr const char* Scenario = R"({
		"frames": 3,
		"abilityClasses": {"Firebolt": {"parent": "ZRTimedAbility",
			"Duration": 0.25, "CostAttribute": "ZRSandboxAttributeSet.Mana", "CostAmount": 10, "ActivationBlockedTags": ["Status.Stunned"]}},
		"actors": [
			{"name": "Mage", "abilitySystem": {
				"tags": ["Status.Stunned"],
				"attributeSets": {"ZRSandboxAttributeSet": {"Health": 30, "MaxHealth": 120, "Mana": 5}},
				"abilities": [{"class": "Firebolt"}]}},
			{"name": "Crate"}
		],
		"events": [
			{"frame": 1, "actor": "Mage", "setAttributes": {"ZRSandboxAttributeSet.Mana": 40, "ZRSandboxAttributeSet.Health": 80}},
			{"frame": 2, "actor": "Mage", "removeTags": ["Status.Stunned"]}
		]
	})";

	// A row holds a case name, a patch, the JSON path the refusal must name, and text from its
	// message. Appending with "-" to the one granted ability creates index 1, hence "abilities/1".
	// The number cases sit at the edges of a float: 1e39 is above its maximum of about 3.4e38, and
	// 1e-46 is below half its smallest positive value of about 1.4e-45, so it would become 0.
	// Where a move renames Firebolt, the grant still says Firebolt, yet the expected path is the
	// declaration's: a bad declaration has to be reported as such, not as an unknown class in the
	// grant.
	const FSandboxBadInputCase BadInputCases[] = {
	    {{"UnknownAttributeSet"}, R"([{"op": "move", "from": "/actors/0/abilitySystem/attributeSets/ZRSandboxAttributeSet", "path": "/actors/0/abilitySystem/attributeSets/NoSuchSet"}])", "/actors/0/abilitySystem/attributeSets/NoSuchSet", "unknown class 'NoSuchSet'"},
	    {{"AttributeSetThatIsNoSet"}, R"([{"op": "move", "from": "/actors/0/abilitySystem/attributeSets/ZRSandboxAttributeSet", "path": "/actors/0/abilitySystem/attributeSets/ZRPlaceholderAction"}])", "/actors/0/abilitySystem/attributeSets/ZRPlaceholderAction", "is not a AttributeSet"},
	    {{"AttributeInTheWrongCase"}, R"([{"op": "move", "from": "/actors/0/abilitySystem/attributeSets/ZRSandboxAttributeSet/Health", "path": "/actors/0/abilitySystem/attributeSets/ZRSandboxAttributeSet/health"}])", "/actors/0/abilitySystem/attributeSets/ZRSandboxAttributeSet/health", "ZRSandboxAttributeSet has no attribute 'health'; its attributes are: Health, MaxHealth, Mana"},
	    {{"AttributeGivenAWord"}, R"([{"op": "replace", "path": "/actors/0/abilitySystem/attributeSets/ZRSandboxAttributeSet/Mana", "value": "lots"}])", "/actors/0/abilitySystem/attributeSets/ZRSandboxAttributeSet/Mana", "expected a number, found a string"},
	    {{"AttributeSetsAsAList"}, R"([{"op": "replace", "path": "/actors/0/abilitySystem/attributeSets", "value": ["ZRSandboxAttributeSet"]}])", "/actors/0/abilitySystem/attributeSets", "expected an object, found an array"},
	    {{"AbilityWithAMisspeltKey"}, R"([{"op": "add", "path": "/actors/0/abilitySystem/abilities/0/setings", "value": {}}])", "/actors/0/abilitySystem/abilities/0/setings", "unknown key 'setings'; expected one of: class, settings; did you mean 'settings'?"},
	    {{"AbilityWithoutClass"}, R"([{"op": "remove", "path": "/actors/0/abilitySystem/abilities/0/class"}])", "/actors/0/abilitySystem/abilities/0/class", "missing; this key is required"},
	    {{"AbilityClassThatIsNoAbility"}, R"([{"op": "replace", "path": "/actors/0/abilitySystem/abilities/0/class", "value": "ZRPlaceholderAction"}])", "/actors/0/abilitySystem/abilities/0/class", "is not a GameplayAbility"},
	    {{"AbilityGrantedTwice"}, R"([{"op": "add", "path": "/actors/0/abilitySystem/abilities/-", "value": {"class": "Firebolt"}}])", "/actors/0/abilitySystem/abilities/1/class", "the actor is already granted Firebolt"},
	    {{"AbilitiesAsAnObject"}, R"([{"op": "replace", "path": "/actors/0/abilitySystem/abilities", "value": {}}])", "/actors/0/abilitySystem/abilities", "expected an array, found an object"},
	    // The form scenarios wrote before: in the engine its ability could be scored ready and never activated by class.
	    {{"GrantOfANativeClassWithSettings"}, R"([{"op": "add", "path": "/actors/0/abilitySystem/abilities/-", "value": {"class": "ZRTimedAbility", "settings": {"Duration": 0.3, "ActivationOwnedTags": ["State.Casting"]}}}])", "/actors/0/abilitySystem/abilities/1/settings", "a granted ability takes no settings: the engine activates by class only the ability granted as its class's default object, so a configured ability is a class of its own. Declare it at the root, \"abilityClasses\": {\"MageZRTimedAbility\": {\"parent\": \"ZRTimedAbility\", \"ActivationOwnedTags\": [\"State.Casting\"], \"Duration\": 0.3}}, and grant {\"class\": \"MageZRTimedAbility\"}"},
	    {{"GrantOfADeclaredClassWithSettings"}, R"([{"op": "add", "path": "/actors/0/abilitySystem/abilities/0/settings", "value": {"Duration": 1}}])", "/actors/0/abilitySystem/abilities/0/settings", "a granted ability takes no settings: the engine activates by class only the ability granted as its class's default object, so set them where Firebolt is declared, in \"abilityClasses\""},
	    {{"ClassesAsAList"}, R"([{"op": "replace", "path": "/abilityClasses", "value": ["Firebolt"]}])", "/abilityClasses", "expected an object, found an array"},
	    {{"ClassWithoutParent"}, R"([{"op": "remove", "path": "/abilityClasses/Firebolt/parent"}])", "/abilityClasses/Firebolt/parent", "missing; this key is required"},
	    {{"ParentThatIsNoAbility"}, R"([{"op": "replace", "path": "/abilityClasses/Firebolt/parent", "value": "ZRPlaceholderAction"}])", "/abilityClasses/Firebolt/parent", "class 'ZRPlaceholderAction' is not a GameplayAbility"},
	    {{"ParentMisspelt"}, R"([{"op": "replace", "path": "/abilityClasses/Firebolt/parent", "value": "ZRTimedAbilty"}])", "/abilityClasses/Firebolt/parent", "unknown class 'ZRTimedAbilty'; the GameplayAbility classes are: "},
	    {{"ParentThatIsADeclaredClass"}, R"([{"op": "add", "path": "/abilityClasses/Inferno", "value": {"parent": "Firebolt"}}])", "/abilityClasses/Inferno/parent", "cannot declare Inferno: Firebolt is not a native class; a class made at run time derives from one"},
	    {{"ClassNamedAsANativeClass"}, R"([{"op": "move", "from": "/abilityClasses/Firebolt", "path": "/abilityClasses/ZRTimedAbility"}])", "/abilityClasses/ZRTimedAbility", "the name 'ZRTimedAbility' is taken by Class /Script/ZRSandboxTypes.ZRTimedAbility; a setting could not tell them apart"},
	    {{"TwoClassesNamedButForCase"}, R"([{"op": "add", "path": "/abilityClasses/firebolt", "value": {"parent": "ZRHealAbility"}}])", "/abilityClasses/firebolt", "the name 'firebolt' is taken by Class /Game/Firebolt.Firebolt"},
	    {{"ClassNameThatIsNoName"}, R"([{"op": "move", "from": "/abilityClasses/Firebolt", "path": "/abilityClasses/Fire.bolt"}])", "/abilityClasses/Fire.bolt", "'Fire.bolt' is no class name"},
	    {{"ClassNamedNone"}, R"([{"op": "move", "from": "/abilityClasses/Firebolt", "path": "/abilityClasses/None"}])", "/abilityClasses/None", "'None' is no class name"},
	    {{"ClassSettingTheParentLacks"}, R"([{"op": "add", "path": "/abilityClasses/Firebolt/Speed", "value": 3}])", "/abilityClasses/Firebolt/Speed", "Firebolt has no setting 'Speed'; its settings are: "},
	    {{"ClassSettingThatIsNotEditable"}, R"([{"op": "add", "path": "/abilityClasses/Firebolt/NumActivations", "value": 3}])", "/abilityClasses/Firebolt/NumActivations", "'NumActivations' of Firebolt is not editable by designers"},
	    {{"ClassSettingGivenAWord"}, R"([{"op": "replace", "path": "/abilityClasses/Firebolt/Duration", "value": "long"}])", "/abilityClasses/Firebolt/Duration", "'long' is not a value of Duration (float)"},
	    {{"ClassDurationThatRoundsToZero"}, R"([{"op": "replace", "path": "/abilityClasses/Firebolt/Duration", "value": 1e-46}])", "/abilityClasses/Firebolt/Duration", "is so small that it rounds to 0"},
	    {{"ClassDurationBeyondAFloat"}, R"([{"op": "replace", "path": "/abilityClasses/Firebolt/Duration", "value": 1e39}])", "/abilityClasses/Firebolt/Duration", "expected a number a float holds"},
	    {{"ClassCostGivenInfinityAsText"}, R"([{"op": "replace", "path": "/abilityClasses/Firebolt/CostAmount", "value": "inf"}])", "/abilityClasses/Firebolt/CostAmount", "\"inf\" is not a finite number; CostAmount needs one"},
	    {{"GrantOfAClassNobodyDeclared"}, R"([{"op": "replace", "path": "/actors/0/abilitySystem/abilities/0/class", "value": "Frostbolt"}])", "/actors/0/abilitySystem/abilities/0/class", "unknown class 'Frostbolt'; the GameplayAbility classes are: Firebolt, "},
	    {{"EventAttributeWithoutItsSet"}, R"([{"op": "move", "from": "/events/0/setAttributes/ZRSandboxAttributeSet.Mana", "path": "/events/0/setAttributes/Mana"}])", "/events/0/setAttributes/Mana", "'Mana' is not an attribute; name one as \"SetClass.Attribute\""},
	    {{"EventAttributeNobodyDeclares"}, R"([{"op": "move", "from": "/events/0/setAttributes/ZRSandboxAttributeSet.Mana", "path": "/events/0/setAttributes/ZRSandboxAttributeSet.Stamina"}])", "/events/0/setAttributes/ZRSandboxAttributeSet.Stamina", "is not an attribute"},
	    {{"EventForAnActorWithoutTheSet"}, R"([{"op": "replace", "path": "/events/0/actor", "value": "Crate"}])", "/events/0/setAttributes/ZRSandboxAttributeSet.Health", "actor 'Crate' has no ZRSandboxAttributeSet in its \"abilitySystem\" \"attributeSets\""},
	    {{"EventValueGivenAWord"}, R"([{"op": "replace", "path": "/events/0/setAttributes/ZRSandboxAttributeSet.Mana", "value": "full"}])", "/events/0/setAttributes/ZRSandboxAttributeSet.Mana", "expected a number, found a string"},
	    {{"EventValuesAsAList"}, R"([{"op": "replace", "path": "/events/0/setAttributes", "value": [40]}])", "/events/0/setAttributes", "expected an object, found an array"},
	    {{"EventAttributeInTheWrongCase"}, R"([{"op": "move", "from": "/events/0/setAttributes/ZRSandboxAttributeSet.Mana", "path": "/events/0/setAttributes/zrsandboxattributeset.mana"}])", "/events/0/setAttributes/zrsandboxattributeset.mana", "'zrsandboxattributeset.mana' is not an attribute; did you mean 'ZRSandboxAttributeSet.Mana'?"},
	    {{"EventValueBeyondAFloat"}, R"([{"op": "replace", "path": "/events/0/setAttributes/ZRSandboxAttributeSet.Mana", "value": 1e39}])", "/events/0/setAttributes/ZRSandboxAttributeSet.Mana", "expected a number a float holds"},
	    {{"AttributeBeyondAFloat"}, R"([{"op": "replace", "path": "/actors/0/abilitySystem/attributeSets/ZRSandboxAttributeSet/Health", "value": -1e300}])", "/actors/0/abilitySystem/attributeSets/ZRSandboxAttributeSet/Health", "expected a number a float holds"},
	};

	// The fixture is empty because a row carries everything a case needs. It exists to give TEST_P
	// a suite and to fix the type GetParam() returns. GoogleTest builds a new fixture object for
	// each test, so a member added here would not carry state from one row to the next.
	class ZRSandbox_AbilitiesFeatureBadInput : public testing::TestWithParam<FSandboxBadInputCase>
	{
	};

	// Cuts one frame of the trace down to the Mage's ability-system lines, so that a test can
	// compare the whole vector. With such a comparison a missing, additional or reordered line
	// fails as well as a wrong one.
	std::vector<std::string> MageLines(const std::string& Trace, int Frame)
	{
		// The prefixes include the two-space indent and the actor's name, which keeps other
		// actors' lines out. The trailing space after "ability" lets the prefix match whichever
		// class is granted.
		return FrameLinesStartingWith(Trace, Frame, {"  Mage attributes: ", "  Mage ability "});
	}

	// Looks for one line anywhere in a frame and ignores the rest. It suits frames that also hold
	// the brain's output, where comparing the whole frame would tie a test to lines it does not
	// care about.
	bool HasLine(const std::vector<std::string>& Lines, const std::string& Line)
	{
		// This compares whole lines, not prefixes: indentation and the three decimals of a value
		// count, so "Mana 25" would not match "Mana 25.000".
		return std::find(Lines.begin(), Lines.end(), Line) != Lines.end();
	}
}

// Runs once for each row of BadInputCases. The row's path is part of the expectation, so an error
// that has the right words but points at the wrong place in the scenario also fails.
TEST_P(ZRSandbox_AbilitiesFeatureBadInput, StopsBeforeAnyFrameNamingThePath)
{
	// The unpatched Scenario goes in together with the row that holds the patch. Scenario itself
	// must stay valid, or a row could be refused for a reason other than its own patch; the trace
	// test below plays it unpatched and would show that.
	ExpectRefused(Scenario, GetParam());
}

// ValuesIn copies the rows, and FZRCaseName supplies the suffix of each test's name. GoogleTest
// requires these suffixes to be unique within the suite and free of spaces and punctuation, so a
// new row needs a new name of plain letters and digits.
INSTANTIATE_TEST_SUITE_P(Cases, ZRSandbox_AbilitiesFeatureBadInput, testing::ValuesIn(BadInputCases), FZRCaseName());

// Follows one ability through three obstacles falling away: too little Mana in frame 0, a blocking
// tag in frame 1, nothing in frame 2. The Mage has no brain, so nothing activates Firebolt and its
// cost of 10 is never taken from the Mana shown.
TEST(ZRSandbox_AbilitiesFeatureTrace, ShowsAttributesAndWhatStopsEachAbility)
{
	// One play yields all three frames; the expectations below cut their frame out of the same
	// output.
	const FSandboxResult Result = PlayScenario("abilities.json", Scenario);
	// An assertion rather than an expectation: after a failed play the trace comparisons would
	// only add noise, and the sandbox's own error text is the useful message.
	ASSERT_EQ(Result.Exit, ESandboxExit::Success) << Result.Err;
	// Both obstacles hold here: Mana 5 is less than the cost of 10, and the Mage is stunned. The
	// line names the cost alone, so this also pins which reason is given when several apply.
	EXPECT_EQ(MageLines(Result.Out, 0), (std::vector<std::string>{"  Mage attributes: Health 30.000, MaxHealth 120.000, Mana 5.000", "  Mage ability Firebolt: cannot pay its cost"}));
	// The event of frame 1 is already visible in frame 1's lines. Mana 40 now covers the cost of
	// 10, which uncovers the tag as the remaining reason. MaxHealth was not in the event and keeps
	// its 120.
	EXPECT_EQ(MageLines(Result.Out, 1), (std::vector<std::string>{"  Mage attributes: Health 80.000, MaxHealth 120.000, Mana 40.000", "  Mage ability Firebolt: blocked by tags"}))
	    << "the event set two attributes; the stun still blocks";
	// Removing Status.Stunned in frame 2 clears the last obstacle within that same frame. The
	// attribute values stay as the event of frame 1 left them, since no later event sets them.
	EXPECT_EQ(MageLines(Result.Out, 2), (std::vector<std::string>{"  Mage attributes: Health 80.000, MaxHealth 120.000, Mana 40.000", "  Mage ability Firebolt: ready"}));
	// Searches the whole output, not one frame, so a line for Crate in a later frame would fail as
	// well.
	EXPECT_EQ(Result.Out.find("Crate attributes"), std::string::npos) << "an actor without an ability system has no lines";
}

// Checks that classes declared under "abilityClasses" live no longer than the play that declared
// them. They are registered by name in the process, so a leftover could be found by a later play
// or collide with its declarations.
TEST(ZRSandbox_AbilitiesFeatureClasses, LastOneRunEach)
{
	// The second pass declares the same name again in the same process. If the first pass had left
	// its class behind, this one could run into the refusal for a name already taken, which
	// BadInputCases shows for "firebolt".
	for (int Run = 0; Run < 2; ++Run)
	{
		// The result is local to the loop body, so each pass judges its own play.
		const FSandboxResult Result = PlayScenario("abilities.json", Scenario);
		// A failure here returns from the test, so a broken first pass does not start a second.
		// The run number tells a scenario that never worked from one that fails only when
		// repeated.
		ASSERT_EQ(Result.Exit, ESandboxExit::Success) << "run " << Run << ": " << Result.Err;
		// The check comes after the play has returned, because the class has to exist while the
		// scenario runs.
		EXPECT_EQ(StaticFindObject(nullptr, nullptr, "Firebolt"), nullptr) << "gone with the run that declared it";
		// The class sits in a package of its own, as in the path /Game/Firebolt.Firebolt. Finding
		// no class does not show that the package went too, so it is looked up separately.
		EXPECT_EQ(FindPackage(nullptr, "/Game/Firebolt"), nullptr);
	}
}

namespace
{
	/**
	 * Two classes of one parent on one mage, each cast by its own option: Fire is preferred, and
	 * once Firebolt cools down the brain casts Frostbolt, which Fire's readiness does not see.
	 */
	constexpr const char* TwoBoltsScenario = R"({
		"frames": 3,
		"abilityClasses": {
			"Firebolt": {"parent": "ZRTimedAbility", "Duration": 0.2, "CostAttribute": "ZRSandboxAttributeSet.Mana", "CostAmount": 15},
			"Frostbolt": {"parent": "ZRTimedAbility", "Duration": 0.2, "CostAttribute": "ZRSandboxAttributeSet.Mana", "CostAmount": 5}},
		"actors": [
			{"name": "Mage", "abilitySystem": {
				"attributeSets": {"ZRSandboxAttributeSet": {"Health": 100, "MaxHealth": 100, "Mana": 40}},
				"abilities": [{"class": "Firebolt"}, {"class": "Frostbolt"}]},
			 "brain": {"options": [
				{"name": "Fire", "action": {"class": "ZRActivateAbilityAction", "settings": {"AbilityClass": "Firebolt"}}, "considerations": [
					{"class": "ZRCanActivateAbilityConsideration", "name": "FireReady", "settings": {"AbilityClass": "Firebolt"}},
					{"class": "ZRFixedConsideration", "name": "Liked", "settings": {"Value": 0.9}}]},
				{"name": "Frost", "action": {"class": "ZRActivateAbilityAction", "settings": {"AbilityClass": "Frostbolt"}}, "considerations": [
					{"class": "ZRCanActivateAbilityConsideration", "name": "FrostReady", "settings": {"AbilityClass": "Frostbolt"}},
					{"class": "ZRFixedConsideration", "name": "Liked", "settings": {"Value": 0.5}}]}]}}
		]
	})";
}

// Both bolts derive from ZRTimedAbility, so code that looked up a grant by its parent could
// charge, run or cool down the wrong one. The different costs, 15 and 5, make the Mana value show
// which bolt was paid for: 40 - 15 = 25, then 25 - 5 = 20.
TEST(ZRSandbox_AbilitiesFeatureTrace, TwoClassesOfOneParentAreToldApart)
{
	// No events are scripted in this scenario, so each change in the trace comes from the brain's
	// choices and the abilities themselves.
	const FSandboxResult Result = PlayScenario("two-bolts.json", TwoBoltsScenario);
	// This has to hold before the frames are read, or the checks below would search the output of
	// a play that was refused.
	ASSERT_EQ(Result.Exit, ESandboxExit::Success) << Result.Err;
	// A scenario with warnings can still play to the end, so the exit code alone does not prove
	// the settings resolved. Empty error output does.
	EXPECT_EQ(Result.Err, "") << "no warnings: each setting names a class the mage is granted";
	// Takes the complete frame instead of MageLines, because the brain's "chose" line is needed
	// too.
	const std::vector<std::string> First = FrameLines(Result.Out, 0);
	// Both abilities are ready at the start, so the fixed considerations decide: 0.9 for Fire
	// against 0.5 for Frost.
	EXPECT_TRUE(HasLine(First, "  Mage chose Fire")) << Result.Out;
	// 40 - 15 = 25. Frostbolt's cost would have given 35, and charging both would have given 20.
	EXPECT_TRUE(HasLine(First, "  Mage attributes: Health 100.000, MaxHealth 100.000, Mana 25.000")) << "Firebolt's cost";
	// The state printed for frame 0 already reflects the choice made in frame 0.
	EXPECT_TRUE(HasLine(First, "  Mage ability Firebolt: running")) << Result.Out;
	// Frostbolt stays ready while its sibling runs: the state belongs to the granted class and is
	// not shared through the parent. The remaining Mana of 25 still covers its cost of 5.
	EXPECT_TRUE(HasLine(First, "  Mage ability Frostbolt: ready")) << Result.Out;
	// From here on the checks concern the frame after the first cast.
	const std::vector<std::string> Second = FrameLines(Result.Out, 1);
	// FireReady now holds Fire back in spite of its higher 0.9, so Frost wins with 0.5. If
	// readiness were looked up by parent class, both options would be held back together.
	EXPECT_TRUE(HasLine(Second, "  Mage chose Frost")) << "Firebolt cools down; Frostbolt does not\n"
	                                                   << Result.Out;
	// 25 - 5 = 20, so Firebolt was not charged a second time.
	EXPECT_TRUE(HasLine(Second, "  Mage attributes: Health 100.000, MaxHealth 100.000, Mana 20.000")) << "Frostbolt's cost";
	// Together with the Mana value this shows that the chosen option activated its own ability,
	// not merely that it was chosen.
	EXPECT_TRUE(HasLine(Second, "  Mage ability Frostbolt: running")) << Result.Out;
	// Covers the output of all three frames, including the last, which has no check of its own.
	EXPECT_EQ(Result.Out.find("ZRTimedAbility"), std::string::npos) << "the trace names the declared classes, never their parent";
}

namespace
{
	/** A mage whose brain heals with the ability it is granted, as configured without a fault. */
	constexpr const char* LintScenario = R"({
		"frames": 1,
		"actors": [
			{"name": "Mage", "abilitySystem": {
				"attributeSets": {"ZRSandboxAttributeSet": {"Health": 30, "MaxHealth": 120, "Mana": 40}},
				"abilities": [{"class": "ZRHealAbility"}]},
			 "brain": {"options": [{"name": "Heal", "action": {"class": "ZRActivateAbilityAction", "settings": {"AbilityClass": "ZRHealAbility"}}, "considerations": [
				{"class": "ZRCanActivateAbilityConsideration", "name": "Ready", "settings": {"AbilityClass": "ZRHealAbility"}},
				{"class": "ZRGameplayAttributeConsideration", "name": "Hurt", "settings": {
					"Attribute": "ZRSandboxAttributeSet.Health", "bNormalizeByAttribute": true, "MaxAttribute": "ZRSandboxAttributeSet.MaxHealth", "bInvert": true}}]}]}},
			{"name": "Crate"}
		]
	})";

	// Rows have the same shape as BadInputCases, but the scenario plays and a warning is expected.
	// One patch can cause several warnings: ReadinessOfAnUngrantedAbility and
	// OptionGatedByAnUngrantedAbility share theirs, and each checks a different path. A JSON Patch
	// "add" on an existing key replaces its value, so FixedMaximumOfZero drops
	// bNormalizeByAttribute and leaves MaxValue 0 as the divisor. In the other rows, "add" of
	// "/abilityClasses" creates a key that LintScenario lacks. List positions in messages count
	// from 0, so "ChangesOnEnd 1" is the second change, Stamina.
	const FSandboxLintCase LintCases[] = {
	    {{"ActionActivatesAnUngrantedAbility"}, R"([{"op": "replace", "path": "/actors/0/brain/options/0/action/settings/AbilityClass", "value": "ZRTimedAbility"}])", "/actors/0/brain/options/0/action/settings/AbilityClass", "Heal names an ability to activate, but ZRTimedAbility was never granted to Mage (it is granted ZRHealAbility)"},
	    {{"ActionWithoutAnAbility"}, R"([{"op": "remove", "path": "/actors/0/brain/options/0/action/settings"}])", "/actors/0/brain/options/0/action/settings/AbilityClass", "Heal names an ability to activate, but AbilityClass is None"},
	    {{"ReadinessOfAnUngrantedAbility"}, R"([{"op": "replace", "path": "/actors/0/brain/options/0/considerations/0/settings/AbilityClass", "value": "ZRTimedAbility"}])", "/actors/0/brain/options/0/considerations/0/settings/AbilityClass", "Ready names an ability to test, but ZRTimedAbility was never granted to Mage"},
	    {{"OptionGatedByAnUngrantedAbility"}, R"([{"op": "replace", "path": "/actors/0/brain/options/0/considerations/0/settings/AbilityClass", "value": "ZRTimedAbility"}])", "/actors/0/brain/options/0", "option 'Heal' of Mage can never score above 0 as configured; always 0: Ready: ZRTimedAbility is not granted"},
	    {{"AttributeOfASetNotHeld"}, R"([{"op": "replace", "path": "/actors/0/brain/options/0/considerations/1/settings/Attribute", "value": "ZRTestOtherAttributeSet.Stamina"}])", "/actors/0/brain/options/0/considerations/1/settings/Attribute", "Hurt reads ZRTestOtherAttributeSet.Stamina, but Mage's ability system holds no ZRTestOtherAttributeSet (it holds ZRSandboxAttributeSet)"},
	    {{"MaximumOfASetNotHeld"}, R"([{"op": "replace", "path": "/actors/0/brain/options/0/considerations/1/settings/MaxAttribute", "value": "ZRTestOtherAttributeSet.Stamina"}])", "/actors/0/brain/options/0", "always 0: Hurt: no ZRTestOtherAttributeSet"},
	    {{"MaximumAttributeNotNormalizedBy"}, R"([{"op": "replace", "path": "/actors/0/brain/options/0/considerations/1/settings/bNormalizeByAttribute", "value": false}])", "/actors/0/brain/options/0/considerations/1/settings/MaxAttribute", "MaxAttribute of Hurt is set, but bNormalizeByAttribute is false: the value is divided by MaxValue (1.000) instead"},
	    {{"FixedMaximumOfZero"}, R"([{"op": "add", "path": "/actors/0/brain/options/0/considerations/1/settings", "value": {"Attribute": "ZRSandboxAttributeSet.Health", "MaxValue": 0}}])", "/actors/0/brain/options/0", "always 0: Hurt: MaxValue is 0.000"},
	    {{"BrainOnAnActorWithoutAbilitySystem"}, R"([{"op": "copy", "from": "/actors/0/brain", "path": "/actors/1/brain"}])", "/actors/1/brain/options/0/action/settings/AbilityClass", "Heal names an ability to activate, but Crate has no \"abilitySystem\""},
	    {{"CostFromASetNotHeld"}, R"([{"op": "add", "path": "/abilityClasses", "value": {"Rally": {"parent": "ZRHealAbility", "CostAttribute": "ZRTestOtherAttributeSet.Stamina"}}},
	                                  {"op": "add", "path": "/actors/0/abilitySystem/abilities/-", "value": {"class": "Rally"}}])",
	     "/actors/0/abilitySystem/abilities/1/class",
	     "Rally pays its cost from ZRTestOtherAttributeSet.Stamina, but Mage's ability system holds no ZRTestOtherAttributeSet: it can never be activated"},
	    {{"ChangeOfASetNotHeld"}, R"([{"op": "add", "path": "/abilityClasses", "value": {"Rally": {"parent": "ZRHealAbility",
	                                      "ChangesOnEnd": [{"Attribute": "ZRSandboxAttributeSet.Health", "Amount": 40}, {"Attribute": "ZRTestOtherAttributeSet.Stamina", "Amount": 5}]}}},
	                                  {"op": "add", "path": "/actors/0/abilitySystem/abilities/-", "value": {"class": "Rally"}}])",
	     "/actors/0/abilitySystem/abilities/1/class",
	     "Rally changes ZRTestOtherAttributeSet.Stamina when it ends (ChangesOnEnd 1), which Mage's ability system does not hold: the change is left out"},
	    // After moving a grant's settings to a class of its own, a setting that still names the parent finds no spec.
	    {{"SettingThatNamesTheParentOfTheGrantedClass"}, R"([{"op": "add", "path": "/abilityClasses", "value": {"GreaterHeal": {"parent": "ZRHealAbility", "CostAmount": 20}}},
	                                                     {"op": "replace", "path": "/actors/0/abilitySystem/abilities/0/class", "value": "GreaterHeal"}])",
	     "/actors/0/brain/options/0/action/settings/AbilityClass",
	     "Heal names an ability to activate, but ZRHealAbility was never granted to Mage (it is granted GreaterHeal); specs are found by their exact class: name the one it is granted that derives from ZRHealAbility (GreaterHeal)"},
	};

	// The same name serves the plain TEST cases below and the parameterized one. That works
	// because GoogleTest registers the instantiated cases under the prefix "Cases/", so tests with
	// different fixture classes do not end up in one suite.
	class ZRSandbox_AbilitiesFeatureLint : public testing::TestWithParam<FSandboxLintCase>
	{
	};
}

// The baseline for the table: if LintScenario already caused a warning, a row could pass without
// its patch having any effect.
TEST(ZRSandbox_AbilitiesFeatureLint, TheUnpatchedScenarioHasNoWarnings)
{
	// Health 30 of 120 normalizes to 0.25 before it is inverted, and Mana 40 is available for the
	// heal, so none of the tabled warnings should apply.
	ExpectPlaysWithoutWarnings("abilities-lint.json", LintScenario);
}

// The counterpart of SettingThatNamesTheParentOfTheGrantedClass: once the grant and both
// AbilityClass settings name the declared class, the warning has to disappear.
TEST(ZRSandbox_AbilitiesFeatureLint, ADeclaredClassGrantedAndNamedByItsSettingsHasNoWarnings)
{
	// The four operations belong together. Specs are matched by exact class, so leaving out either
	// of the last two would keep a setting on ZRHealAbility, which the Mage is no longer granted.
	ExpectPlaysWithoutWarnings("abilities-lint-declared.json", PatchScenario(LintScenario, R"([
		{"op": "add", "path": "/abilityClasses", "value": {"GreaterHeal": {"parent": "ZRHealAbility", "CostAmount": 20}}},
		{"op": "replace", "path": "/actors/0/abilitySystem/abilities/0/class", "value": "GreaterHeal"},
		{"op": "replace", "path": "/actors/0/brain/options/0/action/settings/AbilityClass", "value": "GreaterHeal"},
		{"op": "replace", "path": "/actors/0/brain/options/0/considerations/0/settings/AbilityClass", "value": "GreaterHeal"}])"));
}

// Runs once for each row of LintCases and expects the warning at the setting that causes it, or at
// the option as a whole where the fault is that it can never score above 0.
TEST_P(ZRSandbox_AbilitiesFeatureLint, WarnsAtTheSetting)
{
	// As with the refusals, the helper gets the base scenario and the row, so each case starts
	// from the unpatched text and rows cannot influence each other.
	ExpectWarned(LintScenario, GetParam());
}

// The prefix "Cases" is reused from the instantiation above; the differing suite names keep the
// full test names apart.
INSTANTIATE_TEST_SUITE_P(Cases, ZRSandbox_AbilitiesFeatureLint, testing::ValuesIn(LintCases), FZRCaseName());
