// Bad scenarios stop before any frame with exit status 2 and a message naming the file and the
// JSON path of the offending value: the runner's own keys (timing, actors, brains, events), and any
// key that neither the runner nor a feature owns, at every level. Each case patches one fault into a
// scenario that plays; each feature's own keys are tested beside the feature (Tests/Sandbox/Features).

#include "SandboxTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
	constexpr const char* ValidScenario = R"({
		"deltaSeconds": 0.1,
		"frames": 3,
		"actors": [{
			"name": "Agent",
			"location": [0, 0, 0],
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

	const FSandboxBadInputCase BadInputCases[] = {
	    // Keys nobody owns, at every level, with the nearest known key.
	    {"MisspeltRootKey", R"([{"op": "move", "from": "/frames", "path": "/frame"}])", "/frame", "unknown key 'frame'; expected one of: deltaSeconds, frames, actors, events, influenceMaps, navigation; did you mean 'frames'?"},
	    {"RootKeyInTheWrongCase", R"([{"op": "move", "from": "/deltaSeconds", "path": "/DeltaSeconds"}])", "/DeltaSeconds", "did you mean 'deltaSeconds'?"},
	    {"MisspeltActorKey", R"([{"op": "add", "path": "/actors/0/blackbord", "value": {}}])", "/actors/0/blackbord", "unknown key 'blackbord'; expected one of: name, class, location, brain, abilitySystem, blackboard, influence, pawn, smartObject; did you mean 'blackboard'?"},
	    {"MisspeltAbilitySystemKey", R"([{"op": "move", "from": "/actors/0/abilitySystem/tags", "path": "/actors/0/abilitySystem/tagz"}])", "/actors/0/abilitySystem/tagz", "unknown key 'tagz'; expected one of: attributeSets, abilities, tags; did you mean 'tags'?"},
	    {"AbilitySystemThatIsNoObject", R"([{"op": "replace", "path": "/actors/0/abilitySystem", "value": ["Status.Stunned"]}])", "/actors/0/abilitySystem", "expected an object, found an array"},
	    {"MisspeltEventKey", R"([{"op": "move", "from": "/events/1/removeTags", "path": "/events/1/removeTag"}])", "/events/1/removeTag", "did you mean 'removeTags'?"},
	    {"UnknownKeyBesideAKnownOne", R"([{"op": "add", "path": "/events/0/dance", "value": true}])", "/events/0/dance", "unknown key 'dance'; expected one of: frame, actor, setAttributes, addTags, removeTags"},
	    {"EventWithoutAnythingToDo", R"([{"op": "remove", "path": "/events/0/addTags"}])", "/events/0", "no part of the sandbox understands this event (keys: actor, frame)"},
	    {"MisspeltBrainKey", R"([{"op": "move", "from": "/actors/0/brain/options", "path": "/actors/0/brain/option"}])", "/actors/0/brain/option", "unknown key 'option'"},
	    // Timing.
	    {"NoTimeBetweenFrames", R"([{"op": "replace", "path": "/deltaSeconds", "value": 0}])", "/deltaSeconds", "expected a number of seconds above 0, found 0"},
	    {"NoFrames", R"([{"op": "replace", "path": "/frames", "value": 0}])", "/frames", "expected a whole number of at least 1, found 0"},
	    {"MoreFramesThanACounterHolds", R"([{"op": "replace", "path": "/frames", "value": 3000000000}])", "/frames", "expected a whole number of at most 2147483647, found 3000000000"},
	    // Actors.
	    {"NoActors", R"([{"op": "remove", "path": "/actors"}])", "/actors", "missing; this key is required"},
	    {"DuplicateActorName", R"([{"op": "add", "path": "/actors/-", "value": {"name": "Agent"}}])", "/actors/1/name", "two actors are named 'Agent'"},
	    {"ActorWithoutAName", R"([{"op": "replace", "path": "/actors/0/name", "value": ""}])", "/actors/0/name", "an actor needs a name"},
	    {"ActorClassThatIsNoActor", R"([{"op": "add", "path": "/actors/0/class", "value": "ZRTestAction"}])", "/actors/0/class", "class 'ZRTestAction' is not a Actor"},
	    {"LocationInTwoDimensions", R"([{"op": "replace", "path": "/actors/0/location", "value": [1, 2]}])", "/actors/0/location", "expected [x, y, z], found 2 numbers"},
	    {"LocationWithAWord", R"([{"op": "replace", "path": "/actors/0/location/2", "value": "up"}])", "/actors/0/location/2", "expected a number, found a string"},
	    // Brains, their classes and their settings.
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
	    {"OptionWithoutAction", R"([{"op": "remove", "path": "/actors/0/brain/options/0/action"}])", "/actors/0/brain/options/0/action", "missing"},
	    {"TwoOptionsOfOneName", R"([{"op": "replace", "path": "/actors/0/brain/options/1/name", "value": "Act"}])", "/actors/0/brain/options/1/name", "two options are named 'Act'"},
	    // Events.
	    {"EventWithoutAFrame", R"([{"op": "remove", "path": "/events/0/frame"}])", "/events/0/frame", "missing; this key is required"},
	    {"EventBeforeTheFirstFrame", R"([{"op": "replace", "path": "/events/0/frame", "value": -1}])", "/events/0/frame", "expected a whole number of at least 0, found -1"},
	    {"EventForAnUnknownActor", R"([{"op": "replace", "path": "/events/0/actor", "value": "Nobody"}])", "/events/0/actor", "no actor is named 'Nobody'; the actors are: Agent"},
	};

	class ZRSandbox_BadInput : public testing::TestWithParam<FSandboxBadInputCase>
	{
	};
}

TEST(ZRSandbox_BadInputBase, TheUnpatchedScenarioPlays)
{
	const FSandboxResult Result = PlayScenario("valid.json", ValidScenario);
	EXPECT_EQ(Result.Exit, ESandboxExit::Success) << Result.Err;
	EXPECT_EQ(Result.Err, "");
	EXPECT_NE(Result.Out.find("Frame 2"), std::string::npos) << Result.Out;
}

TEST_P(ZRSandbox_BadInput, StopsBeforeAnyFrameNamingThePath)
{
	ExpectRefused(ValidScenario, GetParam());
}

INSTANTIATE_TEST_SUITE_P(Cases, ZRSandbox_BadInput, testing::ValuesIn(BadInputCases), FSandboxBadInputCaseName());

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
	const FSandboxResult Result = RunSandbox({TempPath("no-such-scenario.json")});
	EXPECT_EQ(Result.Exit, ESandboxExit::BadInput);
	EXPECT_EQ(Result.Err, "no-such-scenario.json: cannot open the file\n");
}

TEST(ZRSandbox_BadInputFile, RootThatIsNoObject)
{
	const FSandboxResult Result = RunSandbox({WriteTempFile("list.json", "[]")});
	EXPECT_EQ(Result.Exit, ESandboxExit::BadInput);
	EXPECT_EQ(Result.Err, "list.json: expected an object, found an array\n");
}

TEST(ZRSandbox_BadInputFile, UnwritablePictureIsBadInput)
{
	const FSandboxResult Result = RunSandbox({"--svg=" + TempPath("no-such-folder/picture.svg")});
	EXPECT_EQ(Result.Exit, ESandboxExit::BadInput);
	EXPECT_NE(Result.Err.find("cannot write the picture to"), std::string::npos) << Result.Err;
	EXPECT_EQ(Result.Out, "");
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
