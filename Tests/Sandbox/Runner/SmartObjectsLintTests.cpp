// The lint of the smart-object classes in a scenario that places no smart object: searches that
// nothing can answer, and claim keys that are None, of another type or written by nothing.

#include "SandboxTestSupport.h"

#include <gtest/gtest.h>

namespace
{
	/** A villager that claims into Claim, checks it and releases it; no smart object is placed. */
	constexpr const char* Scenario = R"({
		"frames": 1,
		"actors": [
			{"name": "Villager", "blackboard": {"Claim": "SOClaimHandle", "Seat": "Vector"},
			 "brain": {"options": [
				{"name": "Claim", "action": {"class": "ZRClaimSmartObjectAction", "settings": {"SlotLocationKey": "Seat"}}, "considerations": [
					{"class": "ZRSmartObjectConsideration", "name": "Near", "settings": {"ResultLocationKey": "Seat"}}]},
				{"name": "Release", "action": {"class": "ZRReleaseSmartObjectAction", "settings": {"ClaimHandleKey": "Claim"}}, "considerations": [
					{"class": "ZRHasClaimedSmartObjectConsideration", "name": "Holds", "settings": {"ClaimHandleKey": "Claim"}}]}]}}
		]
	})";

	// Each row is a JSON Patch to the scenario, the path the warning must stand at and a part of
	// its text. The first four rows patch nothing, because the scenario already earns all four
	// warnings: Claim sets no ClaimHandleKey, so its claim is kept nowhere, and Release therefore
	// reads a 'Claim' key that nobody writes. The other rows change one setting each. "add" is
	// used where the setting is absent and "replace" where it exists, as "replace" needs a target.
	const FSandboxLintCase LintCases[] = {
	    {"SearchWithNothingToFind", "[]", "/actors/0/brain/options/0/considerations/0/class", "Near searches for a smart object slot, but the scenario places none"},
	    {"OptionSearchingForNothing", "[]", "/actors/0/brain/options/0", "always 0: Near: no smart object slot"},
	    {"ClaimKeptNowhere", "[]", "/actors/0/brain/options/0/action/settings/ClaimHandleKey", "ClaimHandleKey of Claim is None: the claim is kept nowhere, and nothing can release it"},
	    {"ClaimReadThatNothingWrites", "[]", "/actors/0/brain/options/1/considerations/0/settings/ClaimHandleKey", "Holds reads a claim from 'Claim', but nothing in Villager's brain claims into it"},
	    {"ClaimKeyOfAnotherType", R"([{"op": "add", "path": "/actors/0/brain/options/0/action/settings/ClaimHandleKey", "value": "Seat"}])", "/actors/0/brain/options/0/action/settings/ClaimHandleKey", "ClaimHandleKey of Claim names a SOClaimHandle key, but 'Seat' is a Vector key, not a SOClaimHandle key"},
	    {"LocationKeyOfAnotherType", R"([{"op": "replace", "path": "/actors/0/brain/options/0/considerations/0/settings/ResultLocationKey", "value": "Claim"}])", "/actors/0/brain/options/0/considerations/0/settings/ResultLocationKey", "ResultLocationKey of Near names a Vector key, but 'Claim' is a SOClaimHandle key, not a Vector key"},
	    {"ReleaseOfNoKey", R"([{"op": "remove", "path": "/actors/0/brain/options/1/action/settings"}])", "/actors/0/brain/options/1/action/settings/ClaimHandleKey", "ClaimHandleKey of Release is None: there is no claim to read"},
	    {"SearchOfRadiusZero", R"([{"op": "add", "path": "/actors/0/brain/options/0/considerations/0/settings/SearchRadius", "value": 0}])", "/actors/0/brain/options/0", "always 0: Near: SearchRadius 0 or less makes no search"},
	};

	// Empty on purpose: it only ties the parameter type to the suite name that TEST_P and the
	// instantiation below share.
	class ZRSandbox_SmartObjectsLint : public testing::TestWithParam<FSandboxLintCase>
	{
	};
}

TEST_P(ZRSandbox_SmartObjectsLint, WarnsAtTheSetting)
{
	const FSandboxLintCase& Case = GetParam();
	// Named after the case, so each row plays its own file. The same name is needed again below to
	// pick out the warnings of that file.
	const std::string FileName = std::string(Case.Name) + ".json";
	const FSandboxResult Result = PlayScenario(FileName, PatchScenario(Scenario, Case.Patch));
	// A lint warning does not fail the run: the scenario still plays to the end and exits with
	// success.
	EXPECT_EQ(Result.Exit, ESandboxExit::Success) << Result.Err;
	const std::vector<std::string> Warnings = WarningsAt(Result, FileName, Case.ExpectedPath);
	// One match is enough, because a path may carry several warnings. Matching a part of the line
	// leaves its prefix and any further text free.
	EXPECT_TRUE(std::any_of(Warnings.begin(), Warnings.end(), [&Case](const std::string& Line)
	                        { return Line.find(Case.ExpectedMessage) != std::string::npos; }))
	    << "expected '" << Case.ExpectedMessage << "' at " << Case.ExpectedPath << ", got:\n"
	    << Result.Err;
}

// Turns each row into a test of its own, so one failing case does not hide the others. GoogleTest
// requires the generated names to be unique, so a new row needs a Name not yet used.
INSTANTIATE_TEST_SUITE_P(Cases, ZRSandbox_SmartObjectsLint, testing::ValuesIn(LintCases), FSandboxBadInputCaseName());
