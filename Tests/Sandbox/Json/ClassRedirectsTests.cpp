// Scenarios written before the sandbox's types were renamed still play: each old class name, as a
// class key, a class setting, a parent, an attribute set or an attribute, finds its class through
// the class redirects, and the lint asks for the new name once per old name.

#include "SandboxTestSupport.h"
#include "ZRNamedCase.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace
{
	const std::filesystem::path ScenarioDir = ZR_SANDBOX_SCENARIO_DIR;

	/** The names scenarios wrote before the rename, and the names now. */
	const std::pair<std::string, std::string> Renames[] = {
	    {"ZRTestAbility", "ZRSandboxAbility"},
	    {"ZRTestTimedAbility", "ZRTimedAbility"},
	    {"ZRTestHealAbility", "ZRHealAbility"},
	    {"ZRTestAction", "ZRPlaceholderAction"},
	    {"ZRTestMoveToKeyAction", "ZRMoveToKeyAction"},
	    {"ZRTestConsideration", "ZRFixedConsideration"},
	    {"ZRTestAttributeSet", "ZRSandboxAttributeSet"},
	    {"ZRTestBehaviorDefinition", "ZRSandboxBehaviorDefinition"},
	    {"ZRTestTimedGameplayBehaviorConfig", "ZRTimedBehaviorConfig"},
	};

	bool IsNameCharacter(char Character)
	{
		return std::isalnum(static_cast<unsigned char>(Character)) || Character == '_';
	}

	/** Where Name stands in Text from At on as a whole word, or npos. */
	size_t FindName(const std::string& Text, const std::string& Name, size_t At = 0)
	{
		for (At = Text.find(Name, At); At != std::string::npos; At = Text.find(Name, At + 1))
		{
			const size_t End = At + Name.size();
			if ((At == 0 || !IsNameCharacter(Text[At - 1])) && (End == Text.size() || !IsNameCharacter(Text[End])))
			{
				return At;
			}
		}
		return std::string::npos;
	}

	bool Names(const std::string& Text, const std::string& Name)
	{
		return FindName(Text, Name) != std::string::npos;
	}

	/** Text with each class written by its old name (bToOld) or by its new one. */
	std::string Renamed(std::string Text, bool bToOld)
	{
		for (const auto& [Old, New] : Renames)
		{
			const std::string& From = bToOld ? New : Old;
			const std::string& To = bToOld ? Old : New;
			for (size_t At = FindName(Text, From); At != std::string::npos; At = FindName(Text, From, At + To.size()))
			{
				Text.replace(At, From.size(), To);
			}
		}
		return Text;
	}

	std::vector<std::string> WarningLines(const std::string& Err)
	{
		std::vector<std::string> Lines;
		std::istringstream Stream(Err);
		for (std::string Line; std::getline(Stream, Line);)
		{
			if (Line.find(": warning: ") != std::string::npos)
			{
				Lines.push_back(Line);
			}
		}
		return Lines;
	}

	std::string OldNameWarning(const std::string& Old, const std::string& New)
	{
		return "warning: '" + Old + "' is the old name of " + New + ", which it still loads; write '" + New + "'";
	}

	/**
	 * Text's scenario with at most ten copies of an actor: a copy names the classes its actor names.
	 * Its expectations go, as they may name copies cut away.
	 */
	std::string WithFewCopies(const std::string& Text)
	{
		nlohmann::json Scenario = nlohmann::json::parse(Text);
		Scenario.erase("expect");
		for (nlohmann::json& Actor : Scenario.at("actors"))
		{
			if (Actor.contains("copies"))
			{
				Actor["copies"]["count"] = std::min(Actor["copies"]["count"].get<int>(), 10);
				Actor["copies"].erase("columns");
			}
		}
		return Scenario.dump(2);
	}

	struct FShippedScenario : TZRNamedCase<FShippedScenario>
	{
		std::string Stem;
	};

	std::vector<FShippedScenario> ShippedScenarios()
	{
		std::vector<FShippedScenario> Scenarios;
		for (const std::filesystem::directory_entry& Entry : std::filesystem::directory_iterator(ScenarioDir))
		{
			const std::string Stem = Entry.path().stem().string();
			std::string Name = Stem;
			std::replace(Name.begin(), Name.end(), '-', '_');
			Scenarios.push_back({{Name}, Stem});
		}
		std::sort(Scenarios.begin(), Scenarios.end(), [](const FShippedScenario& A, const FShippedScenario& B)
		          { return A.Stem < B.Stem; });
		return Scenarios;
	}

	class ZRSandbox_OldClassNames : public testing::TestWithParam<FShippedScenario>
	{
	};
}

TEST_P(ZRSandbox_OldClassNames, AShippedScenarioWrittenWithTheOldNamesPlaysAlikeWithOneWarningPerOldName)
{
	const std::string FileName = GetParam().Stem + ".json";
	const std::string Scenario = WithFewCopies(ReadTextFile((ScenarioDir / FileName).string()));
	const std::string OldScenario = Renamed(Scenario, true);
	ASSERT_NE(OldScenario, Scenario) << "the scenario names none of the renamed classes";

	const std::vector<std::string> Args{"--frames", "3"};
	const FSandboxResult Current = PlayScenario(FileName, Scenario, Args);
	const FSandboxResult Old = PlayScenario(FileName, OldScenario, Args);
	ASSERT_EQ(Current.Exit, ESandboxExit::Success) << Current.Err;
	ASSERT_EQ(Old.Exit, ESandboxExit::Success) << Old.Err;
	// The trace echoes events as written, so their old names are put back before comparing.
	EXPECT_EQ(FirstDifference(Current.Out, Renamed(Old.Out, false)), "");

	const std::vector<std::string> Warnings = WarningLines(Old.Err);
	size_t OldNamesUsed = 0;
	for (const auto& [OldName, NewName] : Renames)
	{
		if (!Names(OldScenario, OldName))
		{
			continue;
		}
		++OldNamesUsed;
		const std::string Expected = OldNameWarning(OldName, NewName);
		EXPECT_EQ(std::count_if(Warnings.begin(), Warnings.end(), [&Expected](const std::string& Line)
		                        { return Line.find(Expected) != std::string::npos; }),
		          1)
		    << Expected << " in:\n"
		    << Old.Err;
	}
	EXPECT_EQ(Warnings.size(), OldNamesUsed + WarningLines(Current.Err).size()) << Old.Err;
}

INSTANTIATE_TEST_SUITE_P(Scenarios, ZRSandbox_OldClassNames, testing::ValuesIn(ShippedScenarios()), FZRCaseName());

TEST(ZRSandbox_OldClassNames, APathAndANameOfOneOldClassWarnOnceAtTheFirstItLoads)
{
	const char* const Scenario = R"({
		"frames": 8,
		"abilityClasses": {"Mend": {"parent": "/Script/ZRTestTypes.ZRTestHealAbility", "CostAmount": 0,
		                            "ChangesOnEnd": [{"Attribute": "ZRTestAttributeSet.Health", "Amount": 5}]}},
		"actors": [{"name": "Healer",
		            "abilitySystem": {"attributeSets": {"ZRSandboxAttributeSet": {"Health": 10, "MaxHealth": 100, "Mana": 50}},
		                              "abilities": [{"class": "Mend"}, {"class": "ZRTestHealAbility"}]},
		            "brain": {"options": [{"name": "Cast",
		                                   "action": {"class": "ZRActivateAbilityAction", "settings": {"AbilityClass": "Mend"}},
		                                   "considerations": [{"class": "ZRCanActivateAbilityConsideration", "name": "Ready",
		                                                       "settings": {"AbilityClass": "/Script/ZRTestTypes.ZRTestHealAbility"}}]}]}}]
	})";
	// A declaration's settings load in the order of their names, so ChangesOnEnd comes before parent.
	const FSandboxResult Result = PlayScenario("old-paths.json", Scenario);
	ASSERT_EQ(Result.Exit, ESandboxExit::Success) << Result.Err;
	EXPECT_EQ(WarningLines(Result.Err), (std::vector<std::string>{
	                                        "old-paths.json: /abilityClasses/Mend/ChangesOnEnd/0/Attribute: " + OldNameWarning("ZRTestAttributeSet", "ZRSandboxAttributeSet"),
	                                        "old-paths.json: /abilityClasses/Mend/parent: " + OldNameWarning("ZRTestHealAbility", "ZRHealAbility"),
	                                    }));
	EXPECT_NE(Result.Out.find("Healer attributes: Health 15.000"), std::string::npos) << "Mend, a heal, adds its own 5:\n"
	                                                                                  << Result.Out;
}
