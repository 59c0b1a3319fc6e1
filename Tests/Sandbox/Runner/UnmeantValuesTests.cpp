// Values a scenario can write that no designer means, each warned or refused before the first frame:
// on the module's settings, which the engine takes whatever they hold, the lint warns; on the
// sandbox's own keys and test types the load refuses, at the value's place.

#include "CoreMinimal.h"
#include "SandboxTestSupport.h"
#include "ZRNamedCase.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
	/**
	 * A patron that claims a seat at the bar, sits on it, drinks at it through a gameplay behavior
	 * and casts a spark: every class whose values the table below turns into ones nobody means.
	 */
	constexpr const char* Scenario = R"({
		"frames": 1,
		"navigation": {"bounds": [{"min": [-1000, -1000, 0], "max": [1000, 1000, 200]}]},
		"abilityClasses": {"Spark": {"parent": "ZRTimedAbility", "CostAttribute": "ZRSandboxAttributeSet.Mana", "CostAmount": 5, "CooldownDuration": 1, "Duration": 0.2}},
		"actors": [
			{"name": "Bar", "location": [300, 0, 0], "smartObject": {"slots": [
				{"offset": [0, 0, 88], "behaviors": [
					{"class": "ZRSandboxBehaviorDefinition"},
					{"class": "GameplayBehaviorSmartObjectBehaviorDefinition", "settings": {"GameplayBehaviorConfig": {"class": "ZRTimedBehaviorConfig", "settings": {"Duration": 1}}}}]}]}},
			{"name": "Patron", "class": "Pawn", "location": [0, 0, 88], "pawn": {"speed": 600}, "blackboard": {"Seat": "SOClaimHandle"},
			 "abilitySystem": {"attributeSets": {"ZRSandboxAttributeSet": {"Health": 50, "MaxHealth": 100, "Mana": 50}}, "abilities": [{"class": "Spark"}]},
			 "brain": {"options": [
				{"name": "Claim", "action": {"class": "ZRClaimSmartObjectAction", "settings": {"ClaimHandleKey": "Seat"}}, "considerations": [
					{"class": "ZRHasClaimedSmartObjectConsideration", "name": "NoSeat", "settings": {"ClaimHandleKey": "Seat", "bInvert": true}},
					{"class": "ZRGameplayAttributeConsideration", "name": "Hurt", "settings": {"Attribute": "ZRSandboxAttributeSet.Health", "bNormalizeByAttribute": true, "MaxAttribute": "ZRSandboxAttributeSet.MaxHealth", "bInvert": true}}]},
				{"name": "Sit", "action": {"class": "ZRUseSmartObjectAction", "settings": {"ClaimHandleKey": "Seat", "BehaviorDefinitionClass": "ZRSandboxBehaviorDefinition", "AcceptanceRadius": 100}}, "considerations": [
					{"class": "ZRHasClaimedSmartObjectConsideration", "name": "HasSeat", "settings": {"ClaimHandleKey": "Seat"}}]},
				{"name": "Drink", "action": {"class": "ZRUseGameplayBehaviorSmartObjectAction"}, "considerations": [
					{"class": "ZRFixedConsideration", "name": "Thirst", "settings": {"Value": 0.5}}]},
				{"name": "Cast", "action": {"class": "ZRActivateAbilityAction", "settings": {"AbilityClass": "Spark"}}, "considerations": [
					{"class": "ZRCanActivateAbilityConsideration", "name": "Ready", "settings": {"AbilityClass": "Spark"}}]}]}}
		]
	})";

	// The verdict depends on who owns the key, not on the number: -1 as the SearchRadius of an
	// action is Warned, while -1 as the CooldownDuration of Spark is Refused.
	enum class EVerdict : uint8
	{
		Warned,
		Refused,
	};

	// An aggregate whose base holds the case's name, which is why each row starts with a name in
	// braces of its own. The other values follow in the order of the fields below, so a field
	// added or moved here means changing every row, and a constructor would end this way of
	// filling it.
	struct FUnmeantCase : TZRNamedCase<FUnmeantCase>
	{
		EVerdict Verdict;
		// A JSON Patch, its operations applied in order. Rows use "add" for a key the scenario
		// leaves out and "replace" for one it has, since "replace" and "remove" need their target
		// to exist. A path ending in "/-" appends to the array.
		const char* Patch;
		// Where the fault must be reported, which need not be where the patch wrote. Switching
		// bNormalizeByAttribute off is reported at MaxAttribute, the value that has lost its use.
		// The path may also name a key that is absent from the patched scenario, such as the
		// considerations that a row has just removed.
		const char* ExpectedPath;
		// Some rows give only a piece of the message, such as the one that starts with "whose
		// GameplayBehaviorConfig". The lint writes numbers with three decimals (-1.000), the load
		// without padding (-1, 1.5), so the text has to follow the row's verdict.
		const char* ExpectedMessage;
	};

	// The paths count from 0 in the scenario above: actor 0 is Bar and 1 is Patron, whose options
	// 0 to 3 are Claim, Sit, Drink and Cast. Reordering any of these there sends patches to the
	// wrong place, so new entries belong at the end. Two operations can build one fault: the row
	// of unnamed considerations appends a second ZRFixedConsideration to Drink and then takes the
	// name off the first, so both fall back to the class name and the second, at index 1, is
	// reported.
	const FUnmeantCase Cases[] = {
	    // The module's settings: the engine takes any value, the lint warns.
	    {{"NegativeClaimSearchRadius"}, EVerdict::Warned, R"([{"op": "add", "path": "/actors/1/brain/options/0/action/settings/SearchRadius", "value": -1}])", "/actors/1/brain/options/0/action/settings/SearchRadius", "SearchRadius of Claim is negative (-1.000): its search finds no slot"},
	    {{"NegativeUseSearchRadius"}, EVerdict::Warned, R"([{"op": "add", "path": "/actors/1/brain/options/1/action/settings/SearchRadius", "value": -1}])", "/actors/1/brain/options/1/action/settings/SearchRadius", "SearchRadius of Sit is negative (-1.000)"},
	    {{"NegativeGameplayBehaviorSearchRadius"}, EVerdict::Warned, R"([{"op": "add", "path": "/actors/1/brain/options/2/action/settings", "value": {"SearchRadius": -1}}])", "/actors/1/brain/options/2/action/settings/SearchRadius", "SearchRadius of Drink is negative (-1.000)"},
	    {{"NegativeAcceptanceRadius"}, EVerdict::Warned, R"([{"op": "replace", "path": "/actors/1/brain/options/1/action/settings/AcceptanceRadius", "value": -1}])", "/actors/1/brain/options/1/action/settings/AcceptanceRadius", "AcceptanceRadius of Sit is negative (-1.000): no pawn is ever within it"},
	    {{"MaxAttributeNotNormalizedBy"}, EVerdict::Warned, R"([{"op": "replace", "path": "/actors/1/brain/options/0/considerations/1/settings/bNormalizeByAttribute", "value": false}])", "/actors/1/brain/options/0/considerations/1/settings/MaxAttribute", "MaxAttribute of Hurt is set, but bNormalizeByAttribute is false"},
	    {{"BehaviorDefinitionWithoutAConfig"}, EVerdict::Warned, R"([{"op": "remove", "path": "/actors/0/smartObject/slots/0/behaviors/1/settings"}])", "/actors/0/smartObject/slots/0/behaviors/1/settings/GameplayBehaviorConfig", "slot 0 of Bar offers a gameplay behavior without a GameplayBehaviorConfig: a ZRUseGameplayBehaviorSmartObjectAction claims the slot and its task ends at once"},
	    {{"ConfigWithoutABehaviorClass"}, EVerdict::Warned, R"([{"op": "replace", "path": "/actors/0/smartObject/slots/0/behaviors/1/settings/GameplayBehaviorConfig", "value": {"class": "GameplayBehaviorConfig"}}])", "/actors/0/smartObject/slots/0/behaviors/1/settings/GameplayBehaviorConfig", "whose GameplayBehaviorConfig names no BehaviorClass"},
	    {{"OptionWithoutConsiderations"}, EVerdict::Warned, R"([{"op": "remove", "path": "/actors/1/brain/options/2/considerations"}])", "/actors/1/brain/options/2/considerations", "option 'Drink' of Patron has no considerations, so it always scores 1"},
	    // The sandbox's own keys and test types: refused at load.
	    {{"BrainWithoutOptions"}, EVerdict::Refused, R"([{"op": "replace", "path": "/actors/1/brain/options", "value": []}])", "/actors/1/brain/options", "a brain without options never acts"},
	    {{"TwoConsiderationsOfOneName"}, EVerdict::Refused, R"([{"op": "replace", "path": "/actors/1/brain/options/0/considerations/1/name", "value": "NoSeat"}])", "/actors/1/brain/options/0/considerations/1/name", "two considerations of option 'Claim' are named 'NoSeat'"},
	    {{"TwoUnnamedConsiderationsOfOneClass"}, EVerdict::Refused, R"([{"op": "add", "path": "/actors/1/brain/options/2/considerations/-", "value": {"class": "ZRFixedConsideration"}}, {"op": "remove", "path": "/actors/1/brain/options/2/considerations/0/name"}])", "/actors/1/brain/options/2/considerations/1/name", "two considerations of option 'Drink' are named 'ZRFixedConsideration' (one without a \"name\" takes its class's)"},
	    {{"PawnOfSpeedZero"}, EVerdict::Refused, R"([{"op": "replace", "path": "/actors/1/pawn/speed", "value": 0}])", "/actors/1/pawn/speed", "a pawn of speed 0 never moves"},
	    {{"TestConsiderationAboveOne"}, EVerdict::Refused, R"([{"op": "replace", "path": "/actors/1/brain/options/2/considerations/0/settings/Value", "value": 1.5}])", "/actors/1/brain/options/2/considerations/0/settings/Value", "Value 1.5 of ZRFixedConsideration cannot be meant: expected a score from 0 to 1"},
	    {{"TestConsiderationBelowZero"}, EVerdict::Refused, R"([{"op": "replace", "path": "/actors/1/brain/options/2/considerations/0/settings/Value", "value": "-0.5"}])", "/actors/1/brain/options/2/considerations/0/settings/Value", "Value -0.5 of ZRFixedConsideration cannot be meant"},
	    {{"NegativeAbilityCost"}, EVerdict::Refused, R"([{"op": "replace", "path": "/abilityClasses/Spark/CostAmount", "value": -5}])", "/abilityClasses/Spark/CostAmount", "CostAmount -5 of Spark cannot be meant: expected an amount to pay, 0 or more"},
	    {{"NegativeAbilityCooldown"}, EVerdict::Refused, R"([{"op": "replace", "path": "/abilityClasses/Spark/CooldownDuration", "value": -1}])", "/abilityClasses/Spark/CooldownDuration", "CooldownDuration -1 of Spark cannot be meant"},
	    {{"NegativeAbilityDuration"}, EVerdict::Refused, R"([{"op": "replace", "path": "/abilityClasses/Spark/Duration", "value": -0.2}])", "/abilityClasses/Spark/Duration", "an ability that runs until cancelled derives from ZRSandboxAbility and leaves Duration out"},
	    {{"NegativeBehaviorDuration"}, EVerdict::Refused, R"([{"op": "replace", "path": "/actors/0/smartObject/slots/0/behaviors/1/settings/GameplayBehaviorConfig/settings/Duration", "value": -1}])", "/actors/0/smartObject/slots/0/behaviors/1/settings/GameplayBehaviorConfig/settings/Duration", "Duration -1 of ZRTimedBehaviorConfig cannot be meant"},
	};

	// Adds nothing of its own, but TEST_P derives its test from a class of this name, and
	// TestWithParam is what gives that test GetParam.
	class ZRSandbox_UnmeantValues : public testing::TestWithParam<FUnmeantCase>
	{
	};
}

// The baseline for the table: as the plain scenario has no warnings, one seen in a Warned row
// comes from that row's patch. Whatever is added to the scenario must keep it so. TEST does not
// use the fixture class of the same name, and the table's tests run under the suite name with the
// prefix "Cases/", so gtest does not see two fixtures in one suite.
TEST(ZRSandbox_UnmeantValues, TheUnpatchedScenarioHasNoWarnings)
{
	ExpectPlaysWithoutWarnings("unmeant.json", Scenario);
}

TEST_P(ZRSandbox_UnmeantValues, AreWarnedOrRefusedBeforeTheFirstFrame)
{
	const FUnmeantCase& Case = GetParam();
	// The verdict is left out of the shared case type, as the choice of helper below expresses it.
	// The name again goes in braces of its own.
	const FSandboxBadInputCase Fault{{Case.Name}, Case.Patch, Case.ExpectedPath, Case.ExpectedMessage};
	if (Case.Verdict == EVerdict::Warned)
	{
		ExpectWarned(Scenario, Fault);
	}
	else
	{
		ExpectRefused(Scenario, Fault);
	}
}

// The last argument names each test after its case. Gtest wants these names unique within the
// suite and made of letters, digits and underscores, so a new row needs a name that keeps to this.
INSTANTIATE_TEST_SUITE_P(Cases, ZRSandbox_UnmeantValues, testing::ValuesIn(Cases), FZRCaseName());
