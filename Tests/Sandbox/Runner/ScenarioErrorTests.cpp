// Bad scenarios stop before any frame with exit status 2 and a message naming the file and the
// JSON path of the offending value. Each case patches one fault into a scenario that plays.

#include "SandboxTestSupport.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <ostream>
#include <string>

namespace
{
	constexpr const char* ValidScenario = R"({
		"deltaSeconds": 0.1,
		"frames": 3,
		"actors": [{
			"name": "Agent",
			"abilitySystem": {"tags": ["Status.Stunned"]},
			"brain": {
				"deactivation": "EndOfFrame",
				"options": [
					{"name": "Act", "action": {"class": "ZRTestAction"}, "considerations": [
						{"class": "ZRGameplayTagConsideration", "settings": {"Tags": ["State.Alert"]}},
						{"class": "ZRGameplayTagConsideration", "settings": {"Tags": ["Status.Stunned"], "bInvert": true}}]},
					{"name": "Idle", "action": {"class": "ZRTestAction"}, "considerations": [
						{"class": "ZRTestConsideration", "settings": {"Value": 0.1}}]}
				]
			}
		}],
		"events": [
			{"frame": 1, "actor": "Agent", "addTags": ["State.Alert"]},
			{"frame": 2, "actor": "Agent", "removeTags": ["Status.Stunned"]}
		]
	})";

	struct FBadInputCase
	{
		const char* Name;
		/** A JSON patch (RFC 6902) that puts the fault into the valid scenario. */
		const char* Patch;
		const char* ExpectedPath;
		const char* ExpectedMessage;
	};

	const FBadInputCase BadInputCases[] = {
	    {"UnknownActionClass", R"([{"op": "replace", "path": "/actors/0/brain/options/0/action/class", "value": "ZRNoSuchAction"}])", "/actors/0/brain/options/0/action/class", "unknown class 'ZRNoSuchAction'"},
	    {"ClassWithItsCppPrefix", R"([{"op": "replace", "path": "/actors/0/brain/options/0/action/class", "value": "UZRTestAction"}])", "/actors/0/brain/options/0/action/class", "without their prefix: 'ZRTestAction'"},
	    {"ActionClassAsConsideration", R"([{"op": "replace", "path": "/actors/0/brain/options/0/considerations/0/class", "value": "ZRTestAction"}])", "/actors/0/brain/options/0/considerations/0/class", "is not a ZRConsideration"},
	    {"AbstractConsideration", R"([{"op": "replace", "path": "/actors/0/brain/options/1/considerations/0/class", "value": "ZRConsideration"}])", "/actors/0/brain/options/1/considerations/0/class", "is abstract"},
	    {"UnknownSetting", R"([{"op": "add", "path": "/actors/0/brain/options/0/considerations/0/settings/bNope", "value": true}])", "/actors/0/brain/options/0/considerations/0/settings/bNope", "has no setting 'bNope'"},
	    {"SettingInTheWrongCase", R"([{"op": "add", "path": "/actors/0/brain/options/0/considerations/0/settings/binvert", "value": true}])", "/actors/0/brain/options/0/considerations/0/settings/binvert", "did you mean 'bInvert'"},
	    {"CachedServiceSetting", R"([{"op": "add", "path": "/actors/0/brain/options/0/considerations/0/settings/AbilitySystem", "value": null}])", "/actors/0/brain/options/0/considerations/0/settings/AbilitySystem", "is not editable"},
	    {"InheritedTransientSetting", R"([{"op": "add", "path": "/actors/0/brain/options/1/action/settings", "value": {"ControlledActor": "None"}}])", "/actors/0/brain/options/1/action/settings/ControlledActor", "is not editable"},
	    {"BoolSettingGivenAWord", R"([{"op": "replace", "path": "/actors/0/brain/options/0/considerations/1/settings/bInvert", "value": "maybe"}])", "/actors/0/brain/options/0/considerations/1/settings/bInvert", "'maybe' is not a value of bInvert (bool)"},
	    {"NumberWithTrailingText", R"([{"op": "replace", "path": "/actors/0/brain/options/1/considerations/0/settings/Value", "value": "0.5 extra"}])", "/actors/0/brain/options/1/considerations/0/settings/Value", "unexpected text 'extra'"},
	    {"MalformedTagInSetting", R"([{"op": "replace", "path": "/actors/0/brain/options/0/considerations/0/settings/Tags", "value": ["Not a tag"]}])", "/actors/0/brain/options/0/considerations/0/settings/Tags", "is not a value of Tags"},
	    {"UnknownDeactivation", R"([{"op": "replace", "path": "/actors/0/brain/deactivation", "value": "Later"}])", "/actors/0/brain/deactivation", "expected InsideFinished or EndOfFrame"},
	    {"MisspeltBrainKey", R"([{"op": "move", "from": "/actors/0/brain/options", "path": "/actors/0/brain/option"}])", "/actors/0/brain/option", "unknown key 'option'"},
	    {"OptionWithoutAction", R"([{"op": "remove", "path": "/actors/0/brain/options/0/action"}])", "/actors/0/brain/options/0/action", "missing"},
	    {"DuplicateActorName", R"([{"op": "add", "path": "/actors/-", "value": {"name": "Agent"}}])", "/actors/1/name", "two actors are named 'Agent'"},
	    {"MalformedActorTag", R"([{"op": "replace", "path": "/actors/0/abilitySystem/tags/0", "value": "Status..Stunned"}])", "/actors/0/abilitySystem/tags/0", "is not a gameplay tag"},
	    {"EventNoFeatureUnderstands", R"([{"op": "add", "path": "/events/-", "value": {"frame": 2, "actor": "Agent"}}])", "/events/2", "no part of the sandbox understands this event (keys: actor, frame)"},
	    {"EventKeyNobodyOwns", R"([{"op": "add", "path": "/events/-", "value": {"frame": 2, "actor": "Agent", "dance": true}}])", "/events/2/dance", "unknown key 'dance'"},
	    {"EventForAnUnknownActor", R"([{"op": "replace", "path": "/events/0/actor", "value": "Nobody"}])", "/events/0/actor", "no actor is named 'Nobody'"},
	    {"LastEventHasABadTag", R"([{"op": "replace", "path": "/events/1/removeTags/0", "value": "not a tag"}])", "/events/1/removeTags/0", "is not a gameplay tag"},
	};

	void PrintTo(const FBadInputCase& Case, std::ostream* Out)
	{
		*Out << Case.Name;
	}

	std::string ScenarioWith(const char* Patch)
	{
		return nlohmann::json::parse(ValidScenario).patch(nlohmann::json::parse(Patch)).dump(2);
	}

	class ZRSandbox_BadInput : public testing::TestWithParam<FBadInputCase>
	{
	};
}

TEST(ZRSandbox_BadInputBase, TheUnpatchedScenarioPlays)
{
	const FSandboxResult Result = RunSandbox({WriteTempFile("valid.json", ValidScenario)});
	EXPECT_EQ(Result.Exit, ESandboxExit::Success) << Result.Err;
	EXPECT_EQ(Result.Err, "");
	EXPECT_NE(Result.Out.find("Frame 2"), std::string::npos) << Result.Out;
}

TEST_P(ZRSandbox_BadInput, StopsBeforeAnyFrameNamingThePath)
{
	const FBadInputCase& Case = GetParam();
	const std::string FileName = std::string(Case.Name) + ".json";
	const FSandboxResult Result = RunSandbox({WriteTempFile(FileName, ScenarioWith(Case.Patch))});

	EXPECT_EQ(Result.Exit, ESandboxExit::BadInput) << Result.Err;
	const std::string Prefix = FileName + ": " + Case.ExpectedPath + ": ";
	EXPECT_EQ(Result.Err.rfind(Prefix, 0), 0u) << "expected the message to start with '" << Prefix << "', got: " << Result.Err;
	EXPECT_NE(Result.Err.find(Case.ExpectedMessage), std::string::npos) << "expected '" << Case.ExpectedMessage << "' in: " << Result.Err;
	EXPECT_EQ(Result.Out, "") << "no frame may run on bad input";
}

INSTANTIATE_TEST_SUITE_P(Cases, ZRSandbox_BadInput, testing::ValuesIn(BadInputCases), [](const testing::TestParamInfo<FBadInputCase>& Info)
                         { return std::string(Info.param.Name); });

TEST(ZRSandbox_BadInputFile, UnreadableJsonNamesTheFileAndTheLine)
{
	const FSandboxResult Result = RunSandbox({WriteTempFile("broken.json", "{\n  \"actors\": [\n}\n")});
	EXPECT_EQ(Result.Exit, ESandboxExit::BadInput);
	EXPECT_EQ(Result.Err.rfind("broken.json: not valid JSON: ", 0), 0u) << Result.Err;
	EXPECT_NE(Result.Err.find("line 3"), std::string::npos) << Result.Err;
	EXPECT_EQ(Result.Out, "");
}

TEST(ZRSandbox_BadInputFile, MissingFileIsBadInput)
{
	const FSandboxResult Result = RunSandbox({testing::TempDir() + "no-such-scenario.json"});
	EXPECT_EQ(Result.Exit, ESandboxExit::BadInput);
	EXPECT_EQ(Result.Err, "no-such-scenario.json: cannot open the file\n");
}

class ZRSandbox_BadCommandLine : public testing::TestWithParam<std::vector<std::string>>
{
};

TEST_P(ZRSandbox_BadCommandLine, IsBadInputWithAPointerToHelp)
{
	const FSandboxResult Result = RunSandbox(GetParam());
	EXPECT_EQ(Result.Exit, ESandboxExit::BadInput);
	EXPECT_NE(Result.Err.find("--help"), std::string::npos) << Result.Err;
	EXPECT_EQ(Result.Out, "");
}

INSTANTIATE_TEST_SUITE_P(Arguments, ZRSandbox_BadCommandLine,
                         testing::Values(std::vector<std::string>{"--frames=0"}, std::vector<std::string>{"--frames=3x"}, std::vector<std::string>{"--svg="}, std::vector<std::string>{"--verbose"}, std::vector<std::string>{"a.json", "b.json"}));
