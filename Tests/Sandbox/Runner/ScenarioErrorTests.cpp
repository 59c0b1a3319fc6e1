// Bad scenarios stop before any frame with exit status 2 and a message naming the file and the
// JSON path of the offending value: the runner's own keys (timing, actors, brains, events), and any
// key that neither the runner nor a feature owns, at every level. Each case patches one fault into a
// scenario that plays; each feature's own keys are tested beside the feature (Tests/Sandbox/Features).

#include "SandboxTestSupport.h"
#include "ZRNamedCase.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace
{
	// The patches address this scenario by position: options/0 is Act with its two tag
	// considerations, options/1 is Idle with a single Value, and events/0 and events/1 add and
	// remove a tag. Reordering anything here sends patches to the wrong place. Some messages also
	// depend on its content: "frames 0 to 2" follows from three frames, and "the actors are:
	// Agent" from there being one actor.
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

	// Each row holds the case's name, a JSON Patch for ValidScenario, the path the message must
	// name and the message, often just a telling fragment of it. A "move" renames a key, so the
	// right key is then missing too, and the unknown one must still be what is reported.
	// Operations apply in order: ClaimPriority can be added only after its settings object. Copies
	// are numbered from 1, so Agent with a count of 2 takes the names Agent1 and Agent2, which the
	// added actors then collide with.
	const FSandboxBadInputCase BadInputCases[] = {
	    // Keys nobody owns, at every level, with the nearest known key.
	    {{"MisspeltRootKey"}, R"([{"op": "move", "from": "/frames", "path": "/frame"}])", "/frame", "unknown key 'frame'; expected one of: deltaSeconds, frames, actors, events, abilityClasses, influenceMaps, influenceTemplates, navigation; did you mean 'frames'?"},
	    {{"RootKeyInTheWrongCase"}, R"([{"op": "move", "from": "/deltaSeconds", "path": "/DeltaSeconds"}])", "/DeltaSeconds", "did you mean 'deltaSeconds'?"},
	    {{"MisspeltActorKey"}, R"([{"op": "add", "path": "/actors/0/blackbord", "value": {}}])", "/actors/0/blackbord", "unknown key 'blackbord'; expected one of: name, class, location, copies, brain, abilitySystem, blackboard, influence, pawn, smartObject; did you mean 'blackboard'?"},
	    {{"MisspeltAbilitySystemKey"}, R"([{"op": "move", "from": "/actors/0/abilitySystem/tags", "path": "/actors/0/abilitySystem/tagz"}])", "/actors/0/abilitySystem/tagz", "unknown key 'tagz'; expected one of: attributeSets, abilities, tags; did you mean 'tags'?"},
	    {{"AbilitySystemThatIsNoObject"}, R"([{"op": "replace", "path": "/actors/0/abilitySystem", "value": ["Status.Stunned"]}])", "/actors/0/abilitySystem", "expected an object, found an array"},
	    {{"MisspeltEventKey"}, R"([{"op": "move", "from": "/events/1/removeTags", "path": "/events/1/removeTag"}])", "/events/1/removeTag", "did you mean 'removeTags'?"},
	    {{"UnknownKeyBesideAKnownOne"}, R"([{"op": "add", "path": "/events/0/dance", "value": true}])", "/events/0/dance", "unknown key 'dance'; expected one of: frame, actor, setAttributes, addTags, removeTags"},
	    {{"EventWithoutAnythingToDo"}, R"([{"op": "remove", "path": "/events/0/addTags"}])", "/events/0", "no part of the sandbox understands this event (keys: actor, frame)"},
	    {{"MisspeltBrainKey"}, R"([{"op": "move", "from": "/actors/0/brain/options", "path": "/actors/0/brain/option"}])", "/actors/0/brain/option", "unknown key 'option'"},
	    // Timing.
	    {{"NoTimeBetweenFrames"}, R"([{"op": "replace", "path": "/deltaSeconds", "value": 0}])", "/deltaSeconds", "expected a number of seconds above 0, found 0"},
	    {{"NoFrames"}, R"([{"op": "replace", "path": "/frames", "value": 0}])", "/frames", "expected a whole number of at least 1, found 0"},
	    {{"MoreFramesThanACounterHolds"}, R"([{"op": "replace", "path": "/frames", "value": 3000000000}])", "/frames", "expected a whole number of at most 2147483647, found 3000000000"},
	    // Actors.
	    {{"NoActors"}, R"([{"op": "remove", "path": "/actors"}])", "/actors", "missing; this key is required"},
	    {{"DuplicateActorName"}, R"([{"op": "add", "path": "/actors/-", "value": {"name": "Agent"}}])", "/actors/1/name", "two actors are named 'Agent' (the first at /actors/0/name)"},
	    {{"ActorsThatDifferOnlyInCase"}, R"([{"op": "add", "path": "/actors/-", "value": {"name": "agent"}}])", "/actors/1/name", "'agent' differs only in case from the actor 'Agent' (at /actors/0/name): the engine's names ignore case, so the two would be one"},
	    {{"ActorWithoutAName"}, R"([{"op": "replace", "path": "/actors/0/name", "value": ""}])", "/actors/0/name", "an actor needs a name"},
	    {{"ActorClassThatIsNoActor"}, R"([{"op": "add", "path": "/actors/0/class", "value": "ZRTestAction"}])", "/actors/0/class", "class 'ZRTestAction' is not a Actor"},
	    {{"LocationInTwoDimensions"}, R"([{"op": "replace", "path": "/actors/0/location", "value": [1, 2]}])", "/actors/0/location", "expected [x, y, z], found 2 numbers"},
	    {{"CopiesWithAMisspeltKey"}, R"([{"op": "add", "path": "/actors/0/copies", "value": {"count": 2, "colums": 1}}])", "/actors/0/copies/colums", "did you mean 'columns'?"},
	    {{"NoCopies"}, R"([{"op": "add", "path": "/actors/0/copies", "value": {"count": 0}}])", "/actors/0/copies/count", "expected a whole number of at least 1, found 0"},
	    {{"MoreColumnsThanCopies"}, R"([{"op": "add", "path": "/actors/0/copies", "value": {"count": 2, "columns": 3}}])", "/actors/0/copies/columns", "expected a whole number of at most 2, found 3"},
	    {{"CopyNamedAsAnotherActor"}, R"([{"op": "add", "path": "/actors/-", "value": {"name": "Agent1"}}, {"op": "add", "path": "/actors/0/copies", "value": {"count": 2}}])", "/actors/1/name", "two actors are named 'Agent1'"},
	    {{"CopyThatDiffersOnlyInCaseFromAnotherActor"}, R"([{"op": "add", "path": "/actors/-", "value": {"name": "AGENT2"}}, {"op": "add", "path": "/actors/0/copies", "value": {"count": 2}}])", "/actors/1/name", "'AGENT2' differs only in case from the actor 'Agent2' (at /actors/0/name)"},
	    {{"LocationWithAWord"}, R"([{"op": "replace", "path": "/actors/0/location/2", "value": "up"}])", "/actors/0/location/2", "expected a number, found a string"},
	    // Brains, their classes and their settings.
	    {{"UnknownActionClass"}, R"([{"op": "replace", "path": "/actors/0/brain/options/0/action/class", "value": "ZRNoSuchAction"}])", "/actors/0/brain/options/0/action/class", "unknown class 'ZRNoSuchAction'; the ZRAction classes are: ZRActivateAbilityAction, "},
	    {{"MisspeltActionClass"}, R"([{"op": "replace", "path": "/actors/0/brain/options/0/action/class", "value": "ZRTestActoin"}])", "/actors/0/brain/options/0/action/class", "; did you mean 'ZRTestAction'?"},
	    {{"ClassWithItsCppPrefix"}, R"([{"op": "replace", "path": "/actors/0/brain/options/0/action/class", "value": "UZRTestAction"}])", "/actors/0/brain/options/0/action/class", "without their prefix: 'ZRTestAction'"},
	    {{"ActionClassAsConsideration"}, R"([{"op": "replace", "path": "/actors/0/brain/options/0/considerations/0/class", "value": "ZRTestAction"}])", "/actors/0/brain/options/0/considerations/0/class", "is not a ZRConsideration; the ZRConsideration classes are: ZRCanActivateAbilityConsideration, "},
	    {{"AbstractConsideration"}, R"([{"op": "replace", "path": "/actors/0/brain/options/1/considerations/0/class", "value": "ZRConsideration"}])", "/actors/0/brain/options/1/considerations/0/class", "is abstract"},
	    {{"UnknownSetting"}, R"([{"op": "add", "path": "/actors/0/brain/options/0/considerations/0/settings/bNope", "value": true}])", "/actors/0/brain/options/0/considerations/0/settings/bNope", "has no setting 'bNope'"},
	    {{"SettingInTheWrongCase"}, R"([{"op": "add", "path": "/actors/0/brain/options/0/considerations/0/settings/binvert", "value": true}])", "/actors/0/brain/options/0/considerations/0/settings/binvert", "did you mean 'bInvert'"},
	    {{"CachedServiceSetting"}, R"([{"op": "add", "path": "/actors/0/brain/options/0/considerations/0/settings/AbilitySystem", "value": null}])", "/actors/0/brain/options/0/considerations/0/settings/AbilitySystem", "is not editable"},
	    {{"InheritedTransientSetting"}, R"([{"op": "add", "path": "/actors/0/brain/options/1/action/settings", "value": {"ControlledActor": "None"}}])", "/actors/0/brain/options/1/action/settings/ControlledActor", "is not editable"},
	    {{"BoolSettingGivenAWord"}, R"([{"op": "replace", "path": "/actors/0/brain/options/0/considerations/1/settings/bInvert", "value": "maybe"}])", "/actors/0/brain/options/0/considerations/1/settings/bInvert", "'maybe' is not a value of bInvert (bool)"},
	    {{"NumberWithTrailingText"}, R"([{"op": "replace", "path": "/actors/0/brain/options/1/considerations/0/settings/Value", "value": "0.5 extra"}])", "/actors/0/brain/options/1/considerations/0/settings/Value", "unexpected text 'extra'"},
	    {{"EnumSettingGivenAnUnknownValue"}, R"([{"op": "add", "path": "/actors/0/brain/options/0/action/settings", "value": {}}, {"op": "replace", "path": "/actors/0/brain/options/0/action/class", "value": "ZRClaimSmartObjectAction"}, {"op": "add", "path": "/actors/0/brain/options/0/action/settings/ClaimPriority", "value": "Hgh"}])", "/actors/0/brain/options/0/action/settings/ClaimPriority", "'Hgh' is not a value of ClaimPriority (ESmartObjectClaimPriority); the values are: Low, BelowNormal, Normal, AboveNormal, High; did you mean 'High'?"},
	    {{"ClassSettingGivenAClassOfAnotherKind"}, R"([{"op": "replace", "path": "/actors/0/brain/options/0/action", "value": {"class": "ZRActivateAbilityAction", "settings": {"AbilityClass": "ZRTestAction"}}}])", "/actors/0/brain/options/0/action/settings/AbilityClass", "'ZRTestAction' is not a value of AbilityClass (TSubclassOf<UGameplayAbility>); the values are: None, GameplayAbility, "},
	    {{"AttributeSettingMisspelt"}, R"([{"op": "replace", "path": "/actors/0/brain/options/1/considerations/0", "value": {"class": "ZRGameplayAttributeConsideration", "settings": {"Attribute": "ZRTestAttributeSet.Helth"}}}])", "/actors/0/brain/options/1/considerations/0/settings/Attribute", "the values are: ZRTestAttributeSet.Health, ZRTestAttributeSet.MaxHealth, ZRTestAttributeSet.Mana, ZRTestOtherAttributeSet.Stamina; did you mean 'ZRTestAttributeSet.Health'?"},
	    {{"MalformedTagInSetting"}, R"([{"op": "replace", "path": "/actors/0/brain/options/0/considerations/0/settings/Tags", "value": ["Not a tag"]}])", "/actors/0/brain/options/0/considerations/0/settings/Tags/0", "'Not a tag' is not a gameplay tag: a tag is names joined by dots"},
	    {{"UnknownDeactivation"}, R"([{"op": "replace", "path": "/actors/0/brain/deactivation", "value": "Later"}])", "/actors/0/brain/deactivation", "expected InsideFinished or EndOfFrame"},
	    {{"OptionWithoutAction"}, R"([{"op": "remove", "path": "/actors/0/brain/options/0/action"}])", "/actors/0/brain/options/0/action", "missing"},
	    {{"BrainWithoutOptions"}, R"([{"op": "replace", "path": "/actors/0/brain/options", "value": []}])", "/actors/0/brain/options", "a brain without options never acts"},
	    {{"TwoOptionsOfOneName"}, R"([{"op": "replace", "path": "/actors/0/brain/options/1/name", "value": "Act"}])", "/actors/0/brain/options/1/name", "two options are named 'Act'"},
	    // Events.
	    {{"EventWithoutAFrame"}, R"([{"op": "remove", "path": "/events/0/frame"}])", "/events/0/frame", "missing; this key is required"},
	    {{"EventBeforeTheFirstFrame"}, R"([{"op": "replace", "path": "/events/0/frame", "value": -1}])", "/events/0/frame", "expected a whole number of at least 0, found -1"},
	    {{"EventForAnUnknownActor"}, R"([{"op": "replace", "path": "/events/0/actor", "value": "Nobody"}])", "/events/0/actor", "no actor is named 'Nobody'; the actors are: Agent"},
	    {{"EventPastTheLastFrame"}, R"([{"op": "replace", "path": "/events/1/frame", "value": 3}])", "/events/1/frame", "frame 3 never comes: the scenario plays frames 0 to 2"},
	    // Unknown keys inside the brain's own objects.
	    {{"MisspeltOptionKey"}, R"([{"op": "add", "path": "/actors/0/brain/options/1/considerashuns", "value": []}])", "/actors/0/brain/options/1/considerashuns", "did you mean 'considerations'?"},
	    {{"MisspeltActionKey"}, R"([{"op": "add", "path": "/actors/0/brain/options/0/action/setings", "value": {}}])", "/actors/0/brain/options/0/action/setings", "unknown key 'setings'; expected one of: class, settings; did you mean 'settings'?"},
	    {{"MisspeltConsiderationKey"}, R"([{"op": "add", "path": "/actors/0/brain/options/1/considerations/0/nmae", "value": "Base"}])", "/actors/0/brain/options/1/considerations/0/nmae", "did you mean 'name'?"},
	    // Control characters: a NUL would cut a name, tag, key or setting short, and the trace prints
	    // them, where a line break would forge lines and an escape reach the terminal (plain literals:
	    // a raw one would hand the compiler the escape).
	    {{"NulInAnActorName"}, "[{\"op\": \"replace\", \"path\": \"/actors/0/name\", \"value\": \"Ag\\u0000ent\"}]", "/actors/0/name", "the string holds a control character (\\u0000), which no name, tag, key or setting can hold"},
	    {{"NulInATag"}, "[{\"op\": \"replace\", \"path\": \"/actors/0/abilitySystem/tags/0\", \"value\": \"Status.Stunned\\u0000.Not\"}]", "/actors/0/abilitySystem/tags/0", "the string holds a control character (\\u0000)"},
	    {{"NulInASettingName"}, "[{\"op\": \"add\", \"path\": \"/actors/0/brain/options/0/considerations/1/settings/bInvert\\u0000x\", \"value\": true}]", "/actors/0/brain/options/0/considerations/1/settings/bInvert\\u0000x", "the key holds a control character (\\u0000)"},
	    {{"NulInASettingValue"}, "[{\"op\": \"replace\", \"path\": \"/actors/0/brain/options/1/considerations/0/settings/Value\", \"value\": \"0.5\\u00009\"}]", "/actors/0/brain/options/1/considerations/0/settings/Value", "the string holds a control character (\\u0000)"},
	    {{"LineBreakInAnActorName"}, "[{\"op\": \"replace\", \"path\": \"/actors/0/name\", \"value\": \"Agent\\nFrame 99\"}]", "/actors/0/name", "the string holds a control character (\\u000a)"},
	    {{"CarriageReturnInAnOptionName"}, "[{\"op\": \"replace\", \"path\": \"/actors/0/brain/options/0/name\", \"value\": \"Act\\rIdle\"}]", "/actors/0/brain/options/0/name", "the string holds a control character (\\u000d)"},
	    {{"TerminalEscapeInAConsiderationName"}, "[{\"op\": \"add\", \"path\": \"/actors/0/brain/options/1/considerations/0/name\", \"value\": \"\\u001b[2J\"}]", "/actors/0/brain/options/1/considerations/0/name", "the string holds a control character (\\u001b)"},
	    {{"DeleteInAnEventTag"}, "[{\"op\": \"replace\", \"path\": \"/events/0/addTags/0\", \"value\": \"State.Alert\\u007f\"}]", "/events/0/addTags/0", "the string holds a control character (\\u007f)"},
	    // U+009B, written raw in UTF-8, is a terminal's control sequence introducer too.
	    {{"EightBitControlInAnActorName"}, "[{\"op\": \"replace\", \"path\": \"/actors/0/name\", \"value\": \"Agent\xC2\x9B"
	                                       "2J\"}]",
	     "/actors/0/name",
	     "the string holds a control character (\\u009b)"},
	    {{"LineBreakInAKeyShownEscapedInThePath"}, "[{\"op\": \"add\", \"path\": \"/actors/0/blackboard\", \"value\": {\"Spot\\nFrame 9\": \"Vector\"}}]", "/actors/0/blackboard/Spot\\u000aFrame 9", "the key holds a control character (\\u000a)"},
	    // Numbers that do not fit what they become.
	    {{"FrameTimeBeyondAFloat"}, R"([{"op": "replace", "path": "/deltaSeconds", "value": 1e39}])", "/deltaSeconds", "expected a number a float holds (at most 3.4e38 either way), found 1e+39"},
	    {{"FrameTimeThatRoundsToZero"}, R"([{"op": "replace", "path": "/deltaSeconds", "value": 1e-50}])", "/deltaSeconds", "is so small that it rounds to 0"},
	    {{"FloatSettingBeyondAFloat"}, R"([{"op": "replace", "path": "/actors/0/brain/options/1/considerations/0/settings/Value", "value": -1e39}])", "/actors/0/brain/options/1/considerations/0/settings/Value", "expected a number a float holds"},
	    {{"FloatSettingThatRoundsToZero"}, R"([{"op": "replace", "path": "/actors/0/brain/options/1/considerations/0/settings/Value", "value": "1e-50"}])", "/actors/0/brain/options/1/considerations/0/settings/Value", "rounds to 0"},
	    {{"FloatSettingGivenNanAsText"}, R"([{"op": "replace", "path": "/actors/0/brain/options/1/considerations/0/settings/Value", "value": "nan"}])", "/actors/0/brain/options/1/considerations/0/settings/Value", "\"nan\" is not a finite number; Value needs one"},
	    {{"FloatSettingGivenInfinityAsText"}, R"([{"op": "replace", "path": "/actors/0/brain/options/1/considerations/0/settings/Value", "value": "-Infinity"}])", "/actors/0/brain/options/1/considerations/0/settings/Value", "is not a finite number"},
	    {{"LocationBeyondTheLargestWorld"}, R"([{"op": "replace", "path": "/actors/0/location/0", "value": 1e13}])", "/actors/0/location/0", "expected a coordinate within the engine's largest world"},
	};

	/** Scenario text that is not a document the sandbox can walk, and where the message must place it. */
	struct FBadTextCase : TZRNamedCase<FBadTextCase>
	{
		// A std::string and not a C string, because one case holds a NUL byte in the middle of its
		// text.
		std::string Text;
		// Follows the file's name and is compared from the start of the output; what comes after
		// it is left open.
		const char* ExpectedMessage;
	};

	// Puts Levels opening brackets, and as many closing ones, between Before and After. The text
	// stays balanced, so the depth is its only fault. The objects and arrays that Before leaves
	// open count as levels too.
	std::string Nested(const std::string& Before, int Levels, const std::string& After)
	{
		return Before + std::string(static_cast<size_t>(Levels), '[') + std::string(static_cast<size_t>(Levels), ']') + After;
	}

	// Sixty characters long, with the root object still open: each use appends the rest and closes
	// it. The columns expected below count on this length, so a changed character here moves them.
	const std::string OneActor = R"({"frames": 2, "actors": [{"name": "A", "abilitySystem": {}}])";

	// Columns count from 1. After the 60 characters of OneActor the brace is column 61, which puts
	// the stray x at 63 and the NUL byte at 62; that text is built with its length, 4, since a
	// plain literal would end at the NUL. In the event, the root, the events array and the event
	// itself are levels 1 to 3, and the first bracket stands at column 112, so level 65 opens at
	// 112 + 61 = 173. A key written twice counts only within one object: the inner "events" is no
	// repetition, the one at column 41 is.
	const FBadTextCase BadTextCases[] = {
	    {{"BytesAfterTheDocument"}, OneActor + "} x", "not valid JSON: line 1, column 63: syntax error while parsing value - invalid literal"},
	    {{"NulByteAfterTheDocument"}, OneActor + std::string("}\0{}", 4), "not valid JSON: a NUL byte at line 1, column 62; a scenario is text"},
	    {{"NumberBeyondADouble"}, R"({"deltaSeconds": 1e400, "actors": []})", "not valid JSON: line 1, column 18: number overflow parsing '1e400'"},
	    {{"NumberBeyondADoubleOnALaterLine"}, "{\n  \"actors\": [],\n  \"frames\": -2e999\n}", "not valid JSON: line 3, column 13: number overflow parsing '-2e999'"},
	    // Nested that deep, each walk of the document would run out of stack.
	    {{"DeepNestingInAnEvent"}, Nested(OneActor + R"(, "events": [{"frame": 0, "actor": "A", "addTags": )", 30000, "}]}"), "nested deeper than 64 levels at line 1, column 173; no scenario needs that many"},
	    {{"DeepNestingInASetting"}, Nested(R"({"actors": [{"name": "A", "brain": {"options": [{"action": {"class": "ZRTestAction", "settings": {"Value": )", 50000, "}}}]}}]}"), "nested deeper than 64 levels"},
	    // Two members of one name: the parser would keep the last without a word.
	    {{"KeyWrittenTwiceAtTheRoot"}, "{\"frames\": 2,\n \"actors\": [],\n \"frames\": 3}", "the key 'frames' is written twice in one object, at line 1, column 2 and at line 3, column 2; the second would silently replace the first, so keep one"},
	    {{"KeyWrittenTwiceInAnActor"}, R"({"actors": [{"name": "A"}, {"name": "B", "abilitySystem": {}, "name": "C"}]})", "the key 'name' is written twice in one object, at line 1, column 29 and at line 1, column 63"},
	    {{"KeyWrittenTwiceAroundAnObjectOfTheSameKey"}, R"({"actors": [], "events": {"events": 1}, "events": []})", "the key 'events' is written twice in one object, at line 1, column 16 and at line 1, column 41"},
	    {{"EscapedKeyWrittenTwice"}, R"({"actors": [], "fr\u0061mes": 2, "frames": 3})", "the key 'frames' is written twice in one object, at line 1, column 16 and at line 1, column 34"},
	    {{"DeepNestingOfObjects"}, []
	     {
		     // Built in a loop because the repeated piece is five characters long, where the
		     // string constructor used for brackets repeats just one.
		     std::string Text;
		     for (int Level = 0; Level < 100000; ++Level)
		     {
			     // Level n opens at column 5 * (n - 1) + 1, so the first level over the limit, the
			     // 65th, stands at column 321.
			     Text += "{\"a\":";
		     }
		     // The innermost value and one closing brace for each level make the text valid JSON,
		     // so nothing but its depth can be refused.
		     return Text + "1" + std::string(100000, '}');
	     }(),
	     "nested deeper than 64 levels at line 1, column 321"},
	};

	// Each table has a fixture of its own, because a parameterised fixture takes one type of
	// parameter and the tables hold different structs.
	class ZRSandbox_BadText : public testing::TestWithParam<FBadTextCase>
	{
	};

	/** A scenario path that does not open as a file, made by Make, and the reason the message gives. */
	struct FUnopenableFile : TZRNamedCase<FUnopenableFile>
	{
		// A plain function pointer is enough, since the lambdas in the table capture nothing. It
		// gets the full path and must leave there whatever the case needs, or nothing at all.
		void (*Make)(const std::string& Path);
		// The words after "cannot open the file: ", compared in full with the line break the test
		// adds.
		const char* ExpectedReason;
	};

	// The first row creates nothing, so its path simply does not exist. The third is a link whose
	// target was never made: the message has to name that target, because the link itself is there
	// and "no such file" would mislead whoever sees it in the folder.
	const FUnopenableFile UnopenableFiles[] = {
	    {{"Missing"}, [](const std::string& /*Path*/) {}, "no such file or directory"},
	    {{"Directory"}, [](const std::string& Path)
	     { std::filesystem::create_directory(Path); },
	     "it is a directory"},
	    {{"LinkToNothing"}, [](const std::string& Path)
	     { std::filesystem::create_symlink("gone.json", Path); },
	     "it is a link to 'gone.json', which is not there"},
	    {{"LinksInALoop"}, [](const std::string& Path)
	     {
		     // Targets are given as bare names, which a link resolves against its own folder. This
		     // one leads from scenario.json.back to scenario.json, which does not exist yet; a
		     // link may be made before its target.
		     std::filesystem::create_symlink("scenario.json", Path + ".back");
		     // Closes the loop: scenario.json leads to scenario.json.back and from there to
		     // scenario.json again. The names must match the file name the test passes to
		     // TempPath.
		     std::filesystem::create_symlink("scenario.json.back", Path);
	     },
	     "its links lead round in a loop"},
	};

	class ZRSandbox_UnopenableFile : public testing::TestWithParam<FUnopenableFile>
	{
	};

	class ZRSandbox_BadInput : public testing::TestWithParam<FSandboxBadInputCase>
	{
	};
}

// The base for the table of patches: if the scenario had a fault of its own, the cases could be
// refused for that one and prove nothing about their patch.
TEST(ZRSandbox_BadInputBase, TheUnpatchedScenarioPlays)
{
	const FSandboxResult Result = PlayScenario("valid.json", ValidScenario);
	EXPECT_EQ(Result.Exit, ESandboxExit::Success) << Result.Err;
	EXPECT_EQ(Result.Err, "");
	// Frame 2 is the last of the three, so the scenario was played to its end, past both events.
	EXPECT_NE(Result.Out.find("Frame 2"), std::string::npos) << Result.Out;
}

// Only the patched value differs between the cases. A new check of the runner's own keys needs one
// more row in BadInputCases and no new test.
TEST_P(ZRSandbox_BadInput, StopsBeforeAnyFrameNamingThePath)
{
	ExpectRefused(ValidScenario, GetParam());
}

// The name of each row becomes part of the test's name, so it has to be unique in its table and
// made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, ZRSandbox_BadInput, testing::ValuesIn(BadInputCases), FZRCaseName());

// These texts go to the runner as they are. They cannot be patches of ValidScenario, because a
// patch needs a parsed document and would write out well-formed JSON again.
TEST_P(ZRSandbox_BadText, StopsBeforeAnyFrameNamingTheLineAndColumn)
{
	// The file is named after the case, so the message's opening words also show that the name
	// comes from the path that was given.
	const std::string FileName = std::string(GetParam().Name) + ".json";
	const FSandboxResult Result = RunSandbox({WriteTempFile(FileName, GetParam().Text)});
	EXPECT_EQ(Result.Exit, ESandboxExit::BadInput) << Result.Err;
	const std::string Expected = FileName + ": " + GetParam().ExpectedMessage;
	// The message must be the very first thing on standard error, so a warning or another error
	// ahead of it fails the case too.
	EXPECT_EQ(Result.Err.rfind(Expected, 0), 0u) << "expected '" << Expected << "' first, got: " << Result.Err;
	// No trace at all: the text is refused before a frame is printed.
	EXPECT_EQ(Result.Out, "");
}

INSTANTIATE_TEST_SUITE_P(Cases, ZRSandbox_BadText, testing::ValuesIn(BadTextCases), FZRCaseName());

// A syntax error that spans lines. The wording after "not valid JSON: " is left open here apart
// from the line.
TEST(ZRSandbox_BadInputFile, UnreadableJsonNamesTheFileAndTheLine)
{
	const FSandboxResult Result = RunSandbox({WriteTempFile("broken.json", "{\n  \"actors\": [\n}\n")});
	EXPECT_EQ(Result.Exit, ESandboxExit::BadInput);
	EXPECT_EQ(Result.Err.rfind("broken.json: not valid JSON: ", 0), 0u) << Result.Err;
	EXPECT_NE(Result.Err.find("line 3"), std::string::npos) << Result.Err;
	EXPECT_EQ(Result.Out, "");
}

// Here the file cannot be opened at all, so there is no line or JSON path to name, only the
// reason.
TEST_P(ZRSandbox_UnopenableFile, IsBadInputWithTheReason)
{
	// Gives a path without creating a file there, which leaves Make free to put a folder or a link
	// in its place.
	const std::string Path = TempPath("scenario.json");
	GetParam().Make(Path);
	const FSandboxResult Result = RunSandbox({Path});
	EXPECT_EQ(Result.Exit, ESandboxExit::BadInput);
	// Compared as a whole: the message gives the file's name without its folder, the reason, and
	// nothing after the line break.
	EXPECT_EQ(Result.Err, std::string("scenario.json: cannot open the file: ") + GetParam().ExpectedReason + "\n");
	EXPECT_EQ(Result.Out, "");
}

INSTANTIATE_TEST_SUITE_P(Cases, ZRSandbox_UnopenableFile, testing::ValuesIn(UnopenableFiles), FZRCaseName());

// "[]" is valid JSON, so it passes the parser and is refused for its type. The message has no path
// between the file and the reason, since the fault is the root itself.
TEST(ZRSandbox_BadInputFile, RootThatIsNoObject)
{
	const FSandboxResult Result = RunSandbox({WriteTempFile("list.json", "[]")});
	EXPECT_EQ(Result.Exit, ESandboxExit::BadInput);
	EXPECT_EQ(Result.Err, "list.json: expected an object, found an array\n");
}

// The one case here where the scenario is not at fault: an output that cannot be created is
// refused like bad input, before the run.
TEST(ZRSandbox_BadInputFile, UnwritablePictureIsBadInput)
{
	// The folder no-such-folder is never made, so the picture has no place to go. No scenario is
	// passed, only the option.
	const FSandboxResult Result = RunSandbox({"--svg=" + TempPath("no-such-folder/picture.svg")});
	// BadInput, where a write that breaks off halfway gives Failure: a missing folder can be found
	// out before any frame is played.
	EXPECT_EQ(Result.Exit, ESandboxExit::BadInput);
	EXPECT_NE(Result.Err.find("cannot write the picture to"), std::string::npos) << Result.Err;
	// An empty trace shows that the output was checked first, so nobody waits for a long run whose
	// picture would then be lost.
	EXPECT_EQ(Result.Out, "");
}
