// The designer's lint as the runner runs it: warnings on standard error before the first frame, in
// the order of the file, as errors with --warnings=error; the options that can never score above 0;
// the test consideration's check. Each feature's checks are tested beside the feature.

#include "SandboxTestSupport.h"
#include "ZRNamedCase.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sstream>
#include <string>
#include <vector>

namespace
{
	/** Two options gated by test considerations; configured without a fault. */
	constexpr const char* Scenario = R"({
		"frames": 2,
		"actors": [
			{"name": "Scout", "blackboard": {"Goal": "Vector"},
			 "brain": {"options": [
				{"name": "Walk", "action": {"class": "ZRPlaceholderAction"}, "considerations": [
					{"class": "ZRFixedConsideration", "name": "Keen", "settings": {"Value": 0.5}}]},
				{"name": "Wait", "action": {"class": "ZRPlaceholderAction"}, "considerations": [
					{"class": "ZRFixedConsideration", "name": "Baseline", "settings": {"Value": 0.1}}]}]}}
		]
	})";

	// Each row holds the case's name, a JSON Patch for Scenario, the path the warning must stand
	// at and its text. The patch lowers Baseline from 0.1 to 0, and Baseline is the only
	// consideration of Wait, so the whole option is held at 0. The warning is therefore placed at
	// the option, options/1, although the number that was changed lies deeper, at settings/Value.
	const FSandboxLintCase LintCases[] = {
	    {{"ConsiderationValueOfZero"}, R"([{"op": "replace", "path": "/actors/0/brain/options/1/considerations/0/settings/Value", "value": 0}])", "/actors/0/brain/options/1", "option 'Wait' of Scout can never score above 0 as configured; always 0: Baseline: Value is 0.000"},
	};

	// Plain TESTs below share this name without clashing: gtest runs the table's cases as
	// Cases/ZRSandbox_Lint, so a filter on ZRSandbox_Lint.* picks only the plain ones.
	class ZRSandbox_Lint : public testing::TestWithParam<FSandboxLintCase>
	{
	};

	// The line break that ends the text adds no empty line: "a\nb\n" gives two lines, and an empty
	// text gives none. Counting lines therefore counts warnings, as long as each one is a single
	// line.
	std::vector<std::string> Lines(const std::string& Text)
	{
		std::vector<std::string> Result;
		std::istringstream Stream(Text);
		for (std::string Line; std::getline(Stream, Line);)
		{
			Result.push_back(Line);
		}
		return Result;
	}
}

// The control for the cases below: a warning they find must come from their patch and not from the
// base scenario.
TEST(ZRSandbox_Lint, TheUnpatchedScenarioHasNoWarnings)
{
	ExpectPlaysWithoutWarnings("lint.json", Scenario);
}

TEST_P(ZRSandbox_Lint, WarnsAtTheSetting)
{
	ExpectWarned(Scenario, GetParam());
}

INSTANTIATE_TEST_SUITE_P(Cases, ZRSandbox_Lint, testing::ValuesIn(LintCases), FZRCaseName());

TEST(ZRSandbox_Lint, AnOptionNamesEveryConsiderationThatHoldsItAtZero)
{
	// Keen drops from 0.5 to 0, and "-" appends Off and On after it, so option Walk holds the
	// values 0, 0 and 1. The warning must name Keen and Off in that order and leave out On, which
	// does not hold the score down.
	const std::string Patched = PatchScenario(Scenario, R"([
		{"op": "replace", "path": "/actors/0/brain/options/0/considerations/0/settings/Value", "value": 0},
		{"op": "add", "path": "/actors/0/brain/options/0/considerations/-", "value": {"class": "ZRFixedConsideration", "name": "Off", "settings": {"Value": 0}}},
		{"op": "add", "path": "/actors/0/brain/options/0/considerations/-", "value": {"class": "ZRFixedConsideration", "name": "On", "settings": {"Value": 1}}}])");
	const FSandboxResult Result = PlayScenario("two-zeros.json", Patched);
	// Comparing the whole list also proves that two zeros in one option give one warning and not
	// two.
	EXPECT_EQ(WarningsAt(Result, "two-zeros.json", "/actors/0/brain/options/0"), std::vector<std::string>{"two-zeros.json: /actors/0/brain/options/0: warning: option 'Walk' of Scout can never score above 0 as configured; always 0: Keen: Value is 0.000; Off: Value is 0.000"})
	    << Result.Err;
}

TEST(ZRSandbox_Lint, WarningsComeInTheOrderOfTheFileBeforeTheFirstFrame)
{
	// Eleven actors, each with a fault: the eleventh comes after the second.
	nlohmann::json Document = nlohmann::json::parse(Scenario);
	// This has to be a copy: the actors array it comes from is emptied two lines further on.
	nlohmann::json Broken = Document["actors"][0];
	Broken["brain"]["options"][1]["considerations"][0]["settings"]["Value"] = 0;
	Document["actors"] = nlohmann::json::array();
	for (int Index = 0; Index < 11; ++Index)
	{
		// Names must differ, since a scenario with two actors of one name is refused.
		Broken["name"] = "Scout" + std::to_string(Index);
		Document["actors"].push_back(Broken);
	}
	const FSandboxResult Result = PlayScenario("order.json", Document.dump());
	ASSERT_EQ(Result.Exit, ESandboxExit::Success) << Result.Err;
	const std::vector<std::string> Warnings = Lines(Result.Err);
	ASSERT_EQ(Warnings.size(), 11u) << Result.Err;
	// Eleven is the smallest count that tells file order from text order: sorted as text,
	// /actors/10 would come straight after /actors/1 and before /actors/2.
	for (size_t Index = 0; Index < Warnings.size(); ++Index)
	{
		// The closing slash keeps /actors/1/ from matching /actors/10/, and rfind from position 0
		// tests only the start of the line.
		EXPECT_EQ(Warnings[Index].rfind("order.json: /actors/" + std::to_string(Index) + "/", 0), 0u) << Warnings[Index];
	}
	EXPECT_EQ(Result.Out.rfind("Scenario order.json", 0), 0u) << "the trace follows on standard output as ever";
}

TEST(ZRSandbox_Lint, WarningsOptionTakesErrorOrWarn)
{
	const std::string Broken = PatchScenario(Scenario, R"([{"op": "replace", "path": "/actors/0/brain/options/1/considerations/0/settings/Value", "value": 0}])");
	const FSandboxResult Warned = PlayScenario("warn.json", Broken, {"--warnings=warn"});
	EXPECT_EQ(Warned.Exit, ESandboxExit::Success);
	EXPECT_NE(Warned.Err.find(": warning: "), std::string::npos) << Warned.Err;

	// The scenario is the one without a fault, so the refusal can only come from the option's
	// value.
	const FSandboxResult Bad = PlayScenario("bad-option.json", Scenario, {"--warnings=loud"});
	EXPECT_EQ(Bad.Exit, ESandboxExit::BadInput);
	EXPECT_NE(Bad.Err.find("--warnings: takes error or warn, not 'loud'"), std::string::npos) << Bad.Err;

	const FSandboxResult Clean = PlayScenario("clean.json", Scenario, {"--warnings=error"});
	EXPECT_EQ(Clean.Exit, ESandboxExit::Success) << "no warning, nothing to refuse:\n"
	                                             << Clean.Err;
}

TEST(ZRSandbox_LintOfCopies, AMisspeltTagInACrowdIsWarnedOnceWithTheCopiesCount)
{
	nlohmann::json Crowd = nlohmann::json::parse(ReadTextFile(std::string(ZR_SANDBOX_SCENARIO_DIR) + "/crowd.json"));
	// A reference, not a copy: the misspelling below has to change Crowd itself, which is dumped
	// for the run.
	nlohmann::json& Tired = Crowd["actors"][1]["brain"]["options"][2]["considerations"][1];
	// The indices above depend on the layout of crowd.json. If an actor, option or consideration
	// moves there, the test stops here instead of misspelling some other setting.
	ASSERT_EQ(Tired["name"], "Tired");
	Tired["settings"]["Tags"][0] = "State.Tird";
	// One frame is enough, because the warnings are written before the first.
	const FSandboxResult Played = PlayScenario("crowd-typo.json", Crowd.dump(), {"--quiet", "--frames", "1"});
	const std::vector<std::string> AtTags = WarningsAt(Played, "crowd-typo.json", "/actors/1/brain/options/2/considerations/1/settings/Tags");
	ASSERT_EQ(AtTags.size(), 1u) << Played.Err;
	EXPECT_NE(AtTags[0].find("Tired looks for State.Tird, which no actor ever owns"), std::string::npos) << AtTags[0];
	EXPECT_NE(AtTags[0].find("did you mean 'State.Tired'?"), std::string::npos) << AtTags[0];
	EXPECT_NE(AtTags[0].find("(in 1,000 copies: Villager1, Villager2, Villager3, ...)"), std::string::npos) << AtTags[0];
	// The path of the option is the beginning of the path of the tags, yet each lookup must yield
	// exactly one warning: the misspelt tag is reported at the setting, and its effect on the
	// score at the option.
	const std::vector<std::string> AtOption = WarningsAt(Played, "crowd-typo.json", "/actors/1/brain/options/2");
	ASSERT_EQ(AtOption.size(), 1u) << Played.Err;
	EXPECT_NE(AtOption[0].find("option 'Claim' of Villager1 can never score above 0"), std::string::npos) << AtOption[0];
}

TEST(ZRSandbox_LintOfCopies, AFewCopiesAreAllNamed)
{
	constexpr const char* TwoCopies = R"({
		"frames": 1,
		"actors": [
			{"name": "Villager", "copies": {"count": 2, "spacing": [100, 0]},
			 "brain": {"options": [{"name": "Rest", "action": {"class": "ZRPlaceholderAction"}, "considerations": [
				{"class": "ZRFixedConsideration", "name": "Never", "settings": {"Value": 0}}]}]}}
		]
	})";
	const FSandboxResult Played = PlayScenario("two-copies.json", TwoCopies, {"--quiet"});
	const std::vector<std::string> AtOption = WarningsAt(Played, "two-copies.json", "/actors/0/brain/options/0");
	ASSERT_EQ(AtOption.size(), 1u) << Played.Err;
	// With two copies the list ends after Villager2 without the "..." that shortens the thousand
	// villagers above to three names.
	EXPECT_NE(AtOption[0].find("option 'Rest' of Villager1 can never score above 0 as configured; always 0: Never: Value is 0.000 (in 2 copies: Villager1, Villager2)"), std::string::npos) << AtOption[0];
}
