// A setting that does not import is refused at the list item or struct member that holds the fault,
// with what that member may hold and the nearest of it, instead of with the whole setting's import
// text: a misspelt member or value inside a struct, a string or an object where a list is expected,
// a tag that cannot be one, and an object reference naming nothing the scenario declared.

#include "SandboxTestSupport.h"
#include "ZRNamedCase.h"

#include <gtest/gtest.h>

namespace
{
	// Must stay valid as it stands, since each case below breaks it in one place. The patches rely
	// on its order: Sheep is /actors/1, and the single entry of ChangesOnEnd is index 0. The names
	// Crowd and Spot also appear in an expected message, so renaming or adding a template changes
	// that text.
	constexpr const char* Scenario = R"({
		"frames": 2,
		"influenceMaps": [{"name": "Threat", "area": {"min": [-500, -500], "max": [500, 500]}, "cellSize": 100}],
		"influenceTemplates": [{"name": "Crowd", "radius": 2}, {"name": "Spot", "radius": 1}],
		"abilityClasses": {"Rally": {"parent": "ZRHealAbility",
			"ChangesOnEnd": [{"Attribute": "ZRSandboxAttributeSet.Health", "Amount": 40}], "ActivationBlockedTags": ["Status.Stunned"]}},
		"actors": [
			{"name": "Mage", "abilitySystem": {
				"attributeSets": {"ZRSandboxAttributeSet": {"Health": 30, "MaxHealth": 120, "Mana": 5}},
				"abilities": [{"class": "Rally"}]}},
			{"name": "Sheep", "brain": {"options": [{"name": "Graze", "action": {"class": "ZRPlaceholderAction"}, "considerations": [
				{"class": "ZRInfluenceMapConsideration", "name": "Crowded", "settings": {
					"MapName": "Threat", "SearchMode": "LowestValue", "SearchRadius": 1, "bUseInterestSearch": true, "InterestTemplate": "Crowd"}}]}]}}
		]
	})";

	// A "move" within one object renames a key and keeps its value, so only the member's name is
	// at fault; the "amount" row shows that names are case-sensitive. FaultInALaterItem appends
	// with "-", which puts the new item at index 1 behind a valid item 0, and the error must say
	// 1. StructWhereAListIsExpected supplies a correct item that lacks only the surrounding list,
	// so the fault lies at ChangesOnEnd and not inside it. Some rows give only a piece of the
	// message, such as the one ending in "[{".
	const FSandboxBadInputCase BadInputCases[] = {
	    {{"MisspeltMemberOfAStructInAList"}, R"([{"op": "move", "from": "/abilityClasses/Rally/ChangesOnEnd/0/Attribute", "path": "/abilityClasses/Rally/ChangesOnEnd/0/Atribute"}])", "/abilityClasses/Rally/ChangesOnEnd/0/Atribute", "FZRAttributeChange has no member 'Atribute'; its members are: Attribute, Amount; did you mean 'Attribute'?"},
	    {{"MemberInTheWrongCase"}, R"([{"op": "move", "from": "/abilityClasses/Rally/ChangesOnEnd/0/Amount", "path": "/abilityClasses/Rally/ChangesOnEnd/0/amount"}])", "/abilityClasses/Rally/ChangesOnEnd/0/amount", "FZRAttributeChange has no member 'amount'; its members are: Attribute, Amount; did you mean 'Amount'?"},
	    {{"MisspeltValueOfAMember"}, R"([{"op": "replace", "path": "/abilityClasses/Rally/ChangesOnEnd/0/Attribute", "value": "ZRSandboxAttributeSet.Helth"}])", "/abilityClasses/Rally/ChangesOnEnd/0/Attribute", "'ZRSandboxAttributeSet.Helth' is not a value of Attribute (FGameplayAttribute); the values are: ZRSandboxAttributeSet.Health, ZRSandboxAttributeSet.MaxHealth, ZRSandboxAttributeSet.Mana, ZRTestOtherAttributeSet.Stamina; did you mean 'ZRSandboxAttributeSet.Health'?"},
	    {{"FaultInALaterItem"}, R"([{"op": "add", "path": "/abilityClasses/Rally/ChangesOnEnd/-", "value": {"Attribute": "ZRSandboxAttributeSet.Man", "Amount": 1}}])", "/abilityClasses/Rally/ChangesOnEnd/1/Attribute", "did you mean 'ZRSandboxAttributeSet.Mana'?"},
	    {{"StructWhereAListIsExpected"}, R"([{"op": "replace", "path": "/abilityClasses/Rally/ChangesOnEnd", "value": {"Attribute": "ZRSandboxAttributeSet.Health", "Amount": 40}}])", "/abilityClasses/Rally/ChangesOnEnd", "ChangesOnEnd is a list (TArray<FZRAttributeChange>): write a JSON list, as [{"},
	    {{"StringWhereATagListIsExpected"}, R"([{"op": "replace", "path": "/abilityClasses/Rally/ActivationBlockedTags", "value": "Status.Stunned"}])", "/abilityClasses/Rally/ActivationBlockedTags", "ActivationBlockedTags is a list (FGameplayTagContainer): write a JSON list, as [\"Status.Stunned\"]"},
	    {{"TagWithASpace"}, R"([{"op": "replace", "path": "/abilityClasses/Rally/ActivationBlockedTags/0", "value": "Status Stunned"}])", "/abilityClasses/Rally/ActivationBlockedTags/0", "'Status Stunned' is not a gameplay tag: a tag is names joined by dots (Status.Stunned), without spaces, commas, brackets, '=' or quotes"},
	    {{"MisspeltTemplate"}, R"([{"op": "replace", "path": "/actors/1/brain/options/0/considerations/0/settings/InterestTemplate", "value": "Crwd"}])", "/actors/1/brain/options/0/considerations/0/settings/InterestTemplate", "'Crwd' is not a value of InterestTemplate (UZRInfluenceMapTemplate*); the values are: None, Crowd, Spot; did you mean 'Crowd'?"},
	};

	class ZRSandbox_NestedSettingErrors : public testing::TestWithParam<FSandboxBadInputCase>
	{
	};
}

TEST(ZRSandbox_NestedSettingErrors, TheValidScenarioPlays)
{
	// Shows that the unpatched scenario loads and draws no warning. Without this, a refusal in the
	// cases below could come from the shared text and not from the patch.
	ExpectPlaysWithoutWarnings("nested.json", Scenario);
}

TEST_P(ZRSandbox_NestedSettingErrors, PointAtTheMemberWithWhatItMayHold)
{
	// The path is as much a part of the expectation as the message: MisspeltTemplate has to be
	// reported at InterestTemplate, seven levels below the actor, and not at the settings object
	// or the consideration that holds it.
	ExpectRefused(Scenario, GetParam());
}

// FZRCaseName names the tests from the first field of each row, and gtest requires such names to
// be unique within the suite and made of letters, digits and underscores, so a new row needs a
// name of that form.
INSTANTIATE_TEST_SUITE_P(Cases, ZRSandbox_NestedSettingErrors, testing::ValuesIn(BadInputCases), FZRCaseName());
