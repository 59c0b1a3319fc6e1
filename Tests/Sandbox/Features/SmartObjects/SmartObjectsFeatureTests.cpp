// The smart-objects feature: "smartObject": {"slots"} on actors, a line per slot with its state and
// holder, a line per SO Claim Handle key, the claims still held in the summary, and the slots
// coloured by state in the picture. Tag queries are written as {"any"|"all"|"none": [...]} in
// scenarios; a class's query setting takes the import text form that Sandbox/README.md documents.

#include "SandboxTestSupport.h"
#include "ZRNamedCase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace
{
	/**
	 * A villager claims a seat at low priority while it has none and is not rested, sits while it
	 * holds one, and releases it once rested; a guard takes the seat at a higher priority when it is
	 * alerted (its search, at the filter's Normal priority, finds a slot claimed at Low).
	 */
	constexpr const char* Scenario = R"({
		"frames": 5,
		"actors": [
			{"name": "Bench", "location": [300, 0, 0], "smartObject": {"slots": [
				{"offset": [0, -50, 0], "activityTags": ["Activity.Sit"], "behaviors": [{"class": "ZRSandboxBehaviorDefinition"}]},
				{"offset": [0, 50, 0], "enabled": false, "userTagFilter": {"all": ["Role.Villager", {"none": ["Status.Muddy"]}]}, "behaviors": [
					{"class": "GameplayBehaviorSmartObjectBehaviorDefinition", "settings": {"GameplayBehaviorConfig": {"class": "ZRTimedBehaviorConfig", "settings": {"Duration": 1}}}}]}]}},
			{"name": "Villager", "abilitySystem": {"tags": []}, "blackboard": {"Seat": "SOClaimHandle"},
			 "brain": {"options": [
				{"name": "Claim", "action": {"class": "ZRClaimSmartObjectAction", "settings": {"ClaimHandleKey": "Seat", "ClaimPriority": "Low"}}, "considerations": [
					{"class": "ZRHasClaimedSmartObjectConsideration", "name": "NoSeat", "settings": {"ClaimHandleKey": "Seat", "bInvert": true}},
					{"class": "ZRGameplayTagConsideration", "name": "NotRested", "settings": {"Tags": ["State.Rested"], "bInvert": true}}]},
				{"name": "Sit", "action": {"class": "ZRPlaceholderAction"}, "considerations": [
					{"class": "ZRHasClaimedSmartObjectConsideration", "name": "HasSeat", "settings": {"ClaimHandleKey": "Seat"}},
					{"class": "ZRFixedConsideration", "name": "Baseline", "settings": {"Value": 0.1}}]},
				{"name": "Release", "action": {"class": "ZRReleaseSmartObjectAction", "settings": {"ClaimHandleKey": "Seat"}}, "considerations": [
					{"class": "ZRHasClaimedSmartObjectConsideration", "name": "HasSeat", "settings": {"ClaimHandleKey": "Seat"}},
					{"class": "ZRGameplayTagConsideration", "name": "Rested", "settings": {"Tags": ["State.Rested"]}}]}]}},
			{"name": "Guard", "abilitySystem": {"tags": []}, "blackboard": {"Post": "SOClaimHandle"},
			 "brain": {"options": [
				{"name": "Take", "action": {"class": "ZRClaimSmartObjectAction", "settings": {"ClaimHandleKey": "Post", "ClaimPriority": "High"}}, "considerations": [
					{"class": "ZRHasClaimedSmartObjectConsideration", "settings": {"ClaimHandleKey": "Post", "bInvert": true}},
					{"class": "ZRGameplayTagConsideration", "settings": {"Tags": ["State.Alert"]}}]}]}}
		],
		"events": [
			{"frame": 2, "actor": "Guard", "addTags": ["State.Alert"]},
			{"frame": 4, "actor": "Villager", "addTags": ["State.Rested"]}
		]
	})";

	// A row holds a name, a patch that breaks Scenario, the path the refusal must name and a piece
	// of its message. In the patches /actors/0 is the bench, whose slot 1 is the disabled one with
	// the tag filter and the gameplay behavior, and /actors/1 is the villager. Misspelt keys are
	// made with "move", so the value stays valid and the key's name is the one thing wrong.
	// QueryOfTwoOperators adds "any" beside the "all" already there, which makes two operators.
	const FSandboxBadInputCase BadInputCases[] = {
	    {{"SlotsMisspelt"}, R"([{"op": "move", "from": "/actors/0/smartObject/slots", "path": "/actors/0/smartObject/slot"}])", "/actors/0/smartObject/slot", "did you mean 'slots'?"},
	    {{"NoSlots"}, R"([{"op": "replace", "path": "/actors/0/smartObject/slots", "value": []}])", "/actors/0/smartObject/slots", "a smart object needs at least one slot"},
	    {{"SlotKeyMisspelt"}, R"([{"op": "move", "from": "/actors/0/smartObject/slots/0/offset", "path": "/actors/0/smartObject/slots/0/ofset"}])", "/actors/0/smartObject/slots/0/ofset", "unknown key 'ofset'; expected one of: offset, enabled, activityTags, userTagFilter, behaviors; did you mean 'offset'?"},
	    {{"OffsetInTwoDimensions"}, R"([{"op": "replace", "path": "/actors/0/smartObject/slots/0/offset", "value": [0, 1]}])", "/actors/0/smartObject/slots/0/offset", "expected [x, y, z], found 2 numbers"},
	    {{"EnabledGivenAWord"}, R"([{"op": "replace", "path": "/actors/0/smartObject/slots/1/enabled", "value": "no"}])", "/actors/0/smartObject/slots/1/enabled", "expected true or false, found a string"},
	    {{"MalformedActivityTag"}, R"([{"op": "replace", "path": "/actors/0/smartObject/slots/0/activityTags/0", "value": "Activity..Sit"}])", "/actors/0/smartObject/slots/0/activityTags/0", "'Activity..Sit' is not a gameplay tag"},
	    {{"QueryOfTwoOperators"}, R"([{"op": "add", "path": "/actors/0/smartObject/slots/1/userTagFilter/any", "value": ["A"]}])", "/actors/0/smartObject/slots/1/userTagFilter", "a tag query holds exactly one of \"any\", \"all\" or \"none\""},
	    {{"QueryOfNoOperator"}, R"([{"op": "replace", "path": "/actors/0/smartObject/slots/1/userTagFilter", "value": {}}])", "/actors/0/smartObject/slots/1/userTagFilter", "a tag query holds exactly one of \"any\", \"all\" or \"none\""},
	    {{"QueryOperatorMisspelt"}, R"([{"op": "move", "from": "/actors/0/smartObject/slots/1/userTagFilter/all", "path": "/actors/0/smartObject/slots/1/userTagFilter/alll"}])", "/actors/0/smartObject/slots/1/userTagFilter/alll", "unknown key 'alll'; expected one of: any, all, none; did you mean 'all'?"},
	    {{"QueryAsAList"}, R"([{"op": "replace", "path": "/actors/0/smartObject/slots/1/userTagFilter", "value": ["Role.Villager"]}])", "/actors/0/smartObject/slots/1/userTagFilter", "expected an object, found an array"},
	    {{"QueryOverAWord"}, R"([{"op": "replace", "path": "/actors/0/smartObject/slots/1/userTagFilter/all", "value": "Role.Villager"}])", "/actors/0/smartObject/slots/1/userTagFilter/all", "expected an array, found a string"},
	    {{"QueryItemANumber"}, R"([{"op": "replace", "path": "/actors/0/smartObject/slots/1/userTagFilter/all/0", "value": 3}])", "/actors/0/smartObject/slots/1/userTagFilter/all/0", "expected a tag or a tag query, found a number"},
	    {{"NestedQueryTagMalformed"}, R"([{"op": "replace", "path": "/actors/0/smartObject/slots/1/userTagFilter/all/1/none/0", "value": "Status Muddy"}])", "/actors/0/smartObject/slots/1/userTagFilter/all/1/none/0", "'Status Muddy' is not a gameplay tag"},
	    {{"BehaviorOfNoDefinitionClass"}, R"([{"op": "replace", "path": "/actors/0/smartObject/slots/0/behaviors/0/class", "value": "ZRPlaceholderAction"}])", "/actors/0/smartObject/slots/0/behaviors/0/class", "class 'ZRPlaceholderAction' is not a SmartObjectBehaviorDefinition"},
	    {{"BehaviorOfTheAbstractBase"}, R"([{"op": "replace", "path": "/actors/0/smartObject/slots/0/behaviors/0/class", "value": "SmartObjectBehaviorDefinition"}])", "/actors/0/smartObject/slots/0/behaviors/0/class", "is abstract"},
	    {{"BehaviorAsAName"}, R"([{"op": "replace", "path": "/actors/0/smartObject/slots/0/behaviors/0", "value": "ZRSandboxBehaviorDefinition"}])", "/actors/0/smartObject/slots/0/behaviors/0", "expected an object, found a string"},
	    {{"BehaviorWithAnUnknownSetting"}, R"([{"op": "add", "path": "/actors/0/smartObject/slots/0/behaviors/0/settings", "value": {"Seats": 2}}])", "/actors/0/smartObject/slots/0/behaviors/0/settings/Seats", "ZRSandboxBehaviorDefinition has no setting 'Seats'"},
	    {{"InstancedSettingOfAnotherClass"}, R"([{"op": "replace", "path": "/actors/0/smartObject/slots/1/behaviors/0/settings/GameplayBehaviorConfig/class", "value": "ZRPlaceholderAction"}])", "/actors/0/smartObject/slots/1/behaviors/0/settings/GameplayBehaviorConfig/class", "class 'ZRPlaceholderAction' is not a GameplayBehaviorConfig"},
	    {{"InstancedSettingWithAnUnknownSetting"}, R"([{"op": "move", "from": "/actors/0/smartObject/slots/1/behaviors/0/settings/GameplayBehaviorConfig/settings/Duration", "path": "/actors/0/smartObject/slots/1/behaviors/0/settings/GameplayBehaviorConfig/settings/Length"}])", "/actors/0/smartObject/slots/1/behaviors/0/settings/GameplayBehaviorConfig/settings/Length", "ZRTimedBehaviorConfig has no setting 'Length'"},
	    {{"InstancedSettingKeyMisspelt"}, R"([{"op": "move", "from": "/actors/0/smartObject/slots/1/behaviors/0/settings/GameplayBehaviorConfig/settings", "path": "/actors/0/smartObject/slots/1/behaviors/0/settings/GameplayBehaviorConfig/setings"}])", "/actors/0/smartObject/slots/1/behaviors/0/settings/GameplayBehaviorConfig/setings", "did you mean 'settings'?"},
	    {{"InstancedSettingGivenAPathToNothing"}, R"([{"op": "replace", "path": "/actors/0/smartObject/slots/1/behaviors/0/settings/GameplayBehaviorConfig", "value": "/Script/Nowhere.Config"}])", "/actors/0/smartObject/slots/1/behaviors/0/settings/GameplayBehaviorConfig", "'/Script/Nowhere.Config' is not a value of GameplayBehaviorConfig"},
	    {{"ClaimKeyTypeMisspelt"}, R"([{"op": "replace", "path": "/actors/1/blackboard/Seat", "value": "SOClaim"}])", "/actors/1/blackboard/Seat", "unknown blackboard key type 'SOClaim'; the types are: Vector, SOClaimHandle"},
	};

	class ZRSandbox_SmartObjectsFeatureBadInput : public testing::TestWithParam<FSandboxBadInputCase>
	{
	};

	// Scenario gives four such lines a frame, in this order: bench slot 0, bench slot 1, the
	// villager's key, the guard's key. The colon in the key prefixes leaves out lines such as "
	// Villager chose Sit". Tests compare the whole list or index into it, so a slot added to the
	// bench shifts what they expect.
	std::vector<std::string> SmartObjectLines(const std::string& Trace, int Frame)
	{
		return FrameLinesStartingWith(Trace, Frame, {"  Bench slot ", "  Villager Seat: ", "  Guard Post: "});
	}

	// The leading newline ties the match to the start of a line. A trace without a summary gives
	// an empty string, in which the callers' searches find nothing, so their checks fail and print
	// the trace instead of throwing from substr.
	std::string SummaryOf(const std::string& Trace)
	{
		const size_t Start = Trace.find("\nSummary after ");
		return Start == std::string::npos ? std::string() : Trace.substr(Start);
	}
}

TEST_P(ZRSandbox_SmartObjectsFeatureBadInput, StopsBeforeAnyFrameNamingThePath)
{
	ExpectRefused(Scenario, GetParam());
}

INSTANTIATE_TEST_SUITE_P(Cases, ZRSandbox_SmartObjectsFeatureBadInput, testing::ValuesIn(BadInputCases), FZRCaseName());

TEST(ZRSandbox_SmartObjectsFeatureBadInput, QueryNestedDeeperThanSixteenLevelsIsRefusedWhereItGoesTooDeep)
{
	// The query grows from the inside out while the path grows from the outside in; both gain one
	// level a turn, so one loop can build them.
	std::string Query = R"(["A"])";
	std::string TooDeep = "/actors/0/smartObject/slots/1/userTagFilter";
	for (int Level = 1; Level <= 17; ++Level)
	{
		// Turn 1 gives {"any": ["A"]}; later turns wrap the list left by the one before, so after
		// turn 17 there are 17 queries, one inside another.
		Query = R"({"any": )" + Query + "}";
		// The path steps down 16 times, not 17: the filter itself is the first query, so sixteen
		// "/any/0" lead to the seventeenth, the first one past the limit of 16.
		TooDeep += Level < 17 ? "/any/0" : "";
		// A nested query has to stand in its parent's list, hence the brackets; the outermost is
		// the filter's own value and stays bare.
		Query = Level < 17 ? "[" + Query + "]" : Query;
	}
	const std::string Patch = R"([{"op": "replace", "path": "/actors/0/smartObject/slots/1/userTagFilter", "value": )" + Query + "}]";
	// The case is given plain pointers, so Patch and TooDeep must be named strings that outlive
	// this call.
	ExpectRefused(Scenario, FSandboxBadInputCase{{"QueryNestedTooDeep"}, Patch.c_str(), TooDeep.c_str(), "tag queries nest at most 16 deep"});
}

namespace
{
	/** ["Query.Tag0", ...]: Count distinct tags, named from First on, each Stem and its number. */
	std::string TagList(int First, int Count, const std::string& Stem = "Query.Tag")
	{
		// TagList(150, 2) gives ["Query.Tag150", "Query.Tag151"], and a Count of 0 gives []. Lists
		// whose number ranges overlap share tags, which the rows on distinct tags rely on.
		std::string List;
		for (int Index = First; Index < First + Count; ++Index)
		{
			List += (List.empty() ? "\"" : ", \"") + Stem + std::to_string(Index) + "\"";
		}
		return "[" + List + "]";
	}

	// Slot 1 is disabled in Scenario, so a filter put there is parsed but cannot change which slot
	// the villager claims: a row that plays still ends with slot 0 claimed.
	std::string FilterPatch(const std::string& Query)
	{
		return R"([{"op": "replace", "path": "/actors/0/smartObject/slots/1/userTagFilter", "value": )" + Query + "}]";
	}

	/** The claim's ActivityRequirements as Levels "any of" expressions, each over the next, round "any of Activity.Sit". */
	std::string NestedRequirementsPatch(int Levels)
	{
		// Two leading tokens, then the root expression. With Levels at 2 the stream comes to 0, 1,
		// 4, 1, 4, 1, 1, 1, 0: two "any of" expressions over one expression each (4, 1), then "any
		// of" one tag (1, 1) and that tag's index in the dictionary (0).
		std::string Stream = "0, 1";
		for (int Level = 0; Level < Levels; ++Level)
		{
			// The first pair is the root, so the tag expression ends up exactly Levels below it:
			// 64 is the deepest the engine evaluates, and 65 is refused.
			Stream += ", 4, 1";
		}
		Stream += ", 1, 1, 0";
		// The villager's claim in Scenario has no ActivityRequirements, so this adds the setting.
		// The one dictionary entry is the activity tag of bench slot 0, so a stream that is
		// evaluated to its end lets the villager claim that slot.
		return R"([{"op": "add", "path": "/actors/1/brain/options/0/action/settings/ActivityRequirements", "value": {"TagDictionary": [{"TagName": "Activity.Sit"}], "QueryTokenStream": [)" + Stream + "]}}]";
	}

	/** A query at or past what the engine's query stream holds; RefusedAt empty when it plays as written. */
	struct FQueryLimitCase : TZRNamedCase<FQueryLimitCase>
	{
		// A string that owns its text, since these patches are assembled at start-up rather than
		// written as one literal.
		std::string Patch;
		std::string RefusedAt;
		// A piece of the refusal's message; left empty, and not looked at, when RefusedAt is
		// empty.
		std::string Message;
	};

	// The distinct-tag rows share tags on purpose: numbers 0 to 199 and 150 to 255 overlap in 50,
	// so 200 + 106 items name 256 tags and fit. One more item, number 256 at index 106 of the
	// second list, is the 257th tag, which is why the refusal names /none/106. Neither list there
	// goes past 255 items, so the limit on a list's length does not interfere.
	const FQueryLimitCase QueryLimitCases[] = {
	    // Each list's length is a byte of the stream.
	    {{"ListOf255Tags"}, FilterPatch(R"({"any": )" + TagList(0, 255) + "}"), "", ""},
	    {{"ListOf256Tags"}, FilterPatch(R"({"any": )" + TagList(0, 256) + "}"), "/actors/0/smartObject/slots/1/userTagFilter/any", "a tag query's list holds at most 255 items, as the engine's query stream counts them in a byte; this one holds 256"},
	    {{"ListOf256Queries"}, FilterPatch(R"({"all": [)" + []
	                                       {
		     // Empty queries name no tag, so the row passes the limit on a list's length without
		     // touching the one on distinct tags.
		     std::string Items = R"({"none": []})";
		     // Starts at 1 because Items already holds the first query: 1 + 255 = 256, one more
		     // than a byte can count.
		     for (int Index = 1; Index < 256; ++Index)
		     {
			     Items += R"(, {"none": []})";
		     }
		     // The lambda is called on the spot, so that its text can be joined into the row.
		     return Items; }() +
	                                       "]}"),
	     "/actors/0/smartObject/slots/1/userTagFilter/all",
	     "this one holds 256"},
	    // So is each tag's index in the query's dictionary; a tag written twice is one entry.
	    {{"TwoListsOf256DistinctTags"}, FilterPatch(R"({"all": [{"any": )" + TagList(0, 200) + R"(}, {"none": )" + TagList(150, 106) + "}]}"), "", ""},
	    {{"TwoListsOf257DistinctTags"}, FilterPatch(R"({"all": [{"any": )" + TagList(0, 200) + R"(}, {"none": )" + TagList(150, 107) + "}]}"), "/actors/0/smartObject/slots/1/userTagFilter/all/1/none/106", "a tag query names at most 256 distinct tags, as the engine's query stream indexes them in a byte; this is one more"},
	    // Names that differ only in their number ("Query.Tag_7") are distinct tags all the same.
	    {{"TwoListsOf257DistinctNumberedTags"}, FilterPatch(R"({"all": [{"any": )" + TagList(0, 200, "Query.Tag_") + R"(}, {"none": )" + TagList(150, 107, "Query.Tag_") + "}]}"), "/actors/0/smartObject/slots/1/userTagFilter/all/1/none/106", "a tag query names at most 256 distinct tags"},
	    // A setting's stream, written as import text, may nest past what the engine evaluates.
	    {{"RequirementsNested64LevelsBelowTheRoot"}, NestedRequirementsPatch(64), "", ""},
	    {{"RequirementsNested65LevelsBelowTheRoot"}, NestedRequirementsPatch(65), "/actors/1/brain/options/0/action/settings/ActivityRequirements", "the query nests 65 levels below its root expression; the engine evaluates at most 64, and a deeper query matches nothing"},
	    {{"RequirementsNested1000LevelsBelowTheRoot"}, NestedRequirementsPatch(1000), "/actors/1/brain/options/0/action/settings/ActivityRequirements", "the query nests 1000 levels below its root expression"},
	};

	class ZRSandbox_SmartObjectsQueryLimits : public testing::TestWithParam<FQueryLimitCase>
	{
	};
}

TEST_P(ZRSandbox_SmartObjectsQueryLimits, QueriesTheEngineCannotHoldAreRefusedAndThoseAtTheLimitPlay)
{
	const FQueryLimitCase& Case = GetParam();
	// The path tells the two kinds of row apart: with one the scenario must be refused, without
	// one it must play.
	if (!Case.RefusedAt.empty())
	{
		ExpectRefused(Scenario, FSandboxBadInputCase{{Case.Name}, Case.Patch.c_str(), Case.RefusedAt.c_str(), Case.Message.c_str()});
		return;
	}
	const FSandboxResult Result = PlayScenario(Case.Name + ".json", PatchScenario(Scenario, Case.Patch));
	EXPECT_EQ(Result.Exit, ESandboxExit::Success) << Result.Err;
	// At the limit, the query is evaluated whole: the seat's activity tag meets it.
	EXPECT_EQ(Result.Err.find("ActivityRequirements"), std::string::npos) << Result.Err;
	// For the requirements row this is the real proof: a query that matched nothing would leave
	// slot 0 unclaimed. For the filter rows it shows that the scenario still plays as before
	// around the disabled slot.
	EXPECT_NE(Result.Out.find("Bench slot 0: Claimed by Villager"), std::string::npos) << Result.Out;
}

INSTANTIATE_TEST_SUITE_P(Cases, ZRSandbox_SmartObjectsQueryLimits, testing::ValuesIn(QueryLimitCases), FZRCaseName());

// A key's line says what its slot holds now beside what the subsystem's live check answers: the
// engine's check asks only whether the slot is still there, so a taken or freed claim still reads
// as held, and the has-claimed considerations score it so.
TEST(ZRSandbox_SmartObjectsFeatureTrace, SlotsShowTheirHolderAndKeysWhatTheirSlotHoldsBesideTheLiveCheck)
{
	// Scenario runs frames 0 to 4. The villager claims at Low in frame 0 and then sits; the event
	// in frame 2 alerts the guard, who claims at High; the event in frame 4 makes the villager
	// rested, so it releases. The checks below look before, at and after the takeover, and at the
	// last frame.
	const FSandboxResult Result = PlayScenario("smart-objects.json", Scenario);
	ASSERT_EQ(Result.Exit, ESandboxExit::Success) << Result.Err;
	// Compared whole and in order. Slot 1 is disabled, so it cannot be claimed and the two actors
	// are left to contend for slot 0.
	EXPECT_EQ(SmartObjectLines(Result.Out, 0), (std::vector<std::string>{
	                                               "  Bench slot 0: Claimed by Villager",
	                                               "  Bench slot 1: Free, disabled",
	                                               "  Villager Seat: Bench slot 0, held",
	                                               "  Guard Post: no claim",
	                                           }))
	    << Result.Out;
	// The alert and the guard's claim fall in the same frame. Both keys now name slot 0, and the
	// slot's own line settles who has it: the takeover does not clear the villager's key.
	EXPECT_EQ(SmartObjectLines(Result.Out, 2), (std::vector<std::string>{
	                                               "  Bench slot 0: Claimed by Guard",
	                                               "  Bench slot 1: Free, disabled",
	                                               "  Villager Seat: Bench slot 0, taken by Guard; the live check still reads it as held",
	                                               "  Guard Post: Bench slot 0, held",
	                                           }))
	    << "the guard's higher priority takes the only enabled slot: the villager's key keeps a claim that no longer holds it\n"
	    << Result.Out;
	// Matching the frame's heading and the line under it in one string pins the choice to frame 3,
	// between the takeover in frame 2 and the villager's rest in frame 4. Were its key read as
	// empty, the villager would meet the conditions of Claim again instead.
	EXPECT_NE(Result.Out.find("Frame 3  t=0.400s\n  Villager chose Sit\n"), std::string::npos) << "the taken claim scores as held, so the villager sits on rather than claiming again\n"
	                                                                                           << Result.Out;
	// Index 2 is the villager's key, after the two slots. at() throws when there are too few
	// lines, which googletest reports as a failure, where [] would read past the end.
	EXPECT_EQ(SmartObjectLines(Result.Out, 4).at(2), "  Villager Seat: no claim") << "rested, it releases the taken claim, which clears the key\n"
	                                                                              << Result.Out;
}

TEST(ZRSandbox_SmartObjectsFeatureTrace, AKeysClaimFreedByItsTakerReadsAsFreed)
{
	// The path ending in "-" appends the option to the guard's list. The event goes in at
	// /events/1, between the alert of frame 2 and the villager's rest in frame 4, so the events
	// stay in frame order; by frame 3 the guard holds the seat and has something to release.
	const std::string GuardLeaves = PatchScenario(Scenario, R"([
		{"op": "add", "path": "/actors/2/brain/options/-", "value": {"name": "Leave", "action": {"class": "ZRReleaseSmartObjectAction", "settings": {"ClaimHandleKey": "Post"}}, "considerations": [
			{"class": "ZRHasClaimedSmartObjectConsideration", "settings": {"ClaimHandleKey": "Post"}},
			{"class": "ZRGameplayTagConsideration", "settings": {"Tags": ["State.Relieved"]}}]}},
		{"op": "add", "path": "/events/1", "value": {"frame": 3, "actor": "Guard", "addTags": ["State.Relieved"]}}])");
	const FSandboxResult Result = PlayScenario("guard-leaves.json", GuardLeaves);
	ASSERT_EQ(Result.Exit, ESandboxExit::Success) << Result.Err;
	// The guard's release empties the slot and its own key, but the villager's key still names the
	// slot, as nothing has cleared it. It reads "freed" and not "taken by Guard" because there is
	// no holder left to name.
	EXPECT_EQ(SmartObjectLines(Result.Out, 3), (std::vector<std::string>{
	                                               "  Bench slot 0: Free",
	                                               "  Bench slot 1: Free, disabled",
	                                               "  Villager Seat: Bench slot 0, freed; the live check still reads it as held",
	                                               "  Guard Post: no claim",
	                                           }))
	    << Result.Out;
}

TEST(ZRSandbox_SmartObjectsFeatureTrace, SummaryListsTheClaimsStillHeldAndByWhom)
{
	// In frame 4, the last, the villager releases a claim it had lost in frame 2. The summary must
	// still show the guard's claim: releasing a taken claim does not free the slot under its new
	// holder.
	const FSandboxResult Held = PlayScenario("held.json", Scenario);
	ASSERT_EQ(Held.Exit, ESandboxExit::Success) << Held.Err;
	EXPECT_NE(SummaryOf(Held.Out).find("  Smart objects: 1 claim still held at the end\n    Bench slot 0: Claimed by Guard\n"), std::string::npos) << Held.Out;

	// The alert goes along with the guard, since it names an actor that would no longer be there.
	// With nobody to take the seat, the villager's claim lasts until it is rested.
	const std::string WithoutGuard = PatchScenario(Scenario, R"([{"op": "remove", "path": "/events/0"}, {"op": "remove", "path": "/actors/2"}])");
	const FSandboxResult Released = PlayScenario("released.json", WithoutGuard);
	ASSERT_EQ(Released.Exit, ESandboxExit::Success) << Released.Err;
	// Frame 4 is both the frame of the villager's rest and the last one, so the slot's line here
	// and the summary below must agree.
	EXPECT_EQ(FrameLinesStartingWith(Released.Out, 4, {"  Bench slot 0: "}), std::vector<std::string>{"  Bench slot 0: Free"}) << "released once rested\n"
	                                                                                                                           << Released.Out;
	EXPECT_NE(SummaryOf(Released.Out).find("  Smart objects: no claim held at the end\n"), std::string::npos) << Released.Out;
}

TEST(ZRSandbox_SmartObjectsFeatureTrace, PictureColoursEachSlotByItsStateAtTheEnd)
{
	// The option that writes the picture and the read that follows have to use the same path, so
	// it is made once.
	const std::string SvgPath = TempPath("smart-objects.svg");
	const FSandboxResult Result = PlayScenario("picture.json", Scenario, {"--svg=" + SvgPath});
	ASSERT_EQ(Result.Exit, ESandboxExit::Success) << Result.Err;
	const std::string Svg = ReadTextFile(SvgPath);
	// The whole run of attributes is matched, so the fill is tied to the slot named in the title
	// right after it. At the end slot 0 belongs to the guard, whose claim outlasts the villager's.
	EXPECT_NE(Svg.find("fill=\"#ff7f0e\" stroke=\"#8c564b\" vector-effect=\"non-scaling-stroke\"><title>Bench slot 0: Claimed by Guard</title>"), std::string::npos) << Svg;
	// The stroke is the same for both slots, so the fill alone carries the difference; "disabled"
	// has to show in the title too, since the state by itself reads Free.
	EXPECT_NE(Svg.find("fill=\"#888888\" stroke=\"#8c564b\" vector-effect=\"non-scaling-stroke\"><title>Bench slot 1: Free, disabled</title>"), std::string::npos) << Svg;
}

namespace
{
	/** A slot's user tag filter against the tags a claim searches with: which slot, if any, is claimed. */
	struct FUserTagFilterCase : TZRNamedCase<FUserTagFilterCase>
	{
		// JSON text pasted over FILTER, so it must be a complete tag query.
		const char* Filter;
		// JSON text pasted over USERTAGS: an array, "[]" for a claimer without tags.
		const char* UserTags;
		// What follows "  Villager Turn: " in frame 0: the slot held, or "no claim" when the
		// filter refused the claimer.
		const char* Expected;
	};

	// FILTER and USERTAGS stand bare, so this is not JSON until both are replaced. Their capitals
	// keep them apart from the keys userTagFilter and UserTags, as the search for them is
	// case-sensitive. The well's one slot sets nothing but its filter, and the claim asks for no
	// activity tags or behaviors, which leaves the filter to decide.
	constexpr const char* FilterScenario = R"({
		"frames": 1,
		"actors": [
			{"name": "Well", "smartObject": {"slots": [{"userTagFilter": FILTER}]}},
			{"name": "Villager", "blackboard": {"Turn": "SOClaimHandle"}, "brain": {"options": [
				{"name": "Claim", "action": {"class": "ZRClaimSmartObjectAction", "settings": {"ClaimHandleKey": "Turn", "UserTags": USERTAGS}}}]}}
		]
	})";

	// A tag in a filter is met by its children: "Role" accepts Role.Guard. Nested queries count
	// like tags, by whether they are met: with A.1 alone neither "all of A.1, A.2" nor "any of B"
	// holds, so "none" is met; adding A.2 makes the first hold and the slot is refused. Over an
	// empty list "all" is met, as nothing fails it, and "any" is not, as nothing meets it.
	const FUserTagFilterCase UserTagFilterCases[] = {
	    {{"AnyOfOneOwned"}, R"({"any": ["Role.Villager", "Role.Guard"]})", R"(["Role.Guard"])", "Well slot 0, held"},
	    {{"AnyOfNoneOwned"}, R"({"any": ["Role.Villager", "Role.Guard"]})", R"(["Role.Trader"])", "no claim"},
	    {{"AnyMatchesAChildTag"}, R"({"any": ["Role"]})", R"(["Role.Guard"])", "Well slot 0, held"},
	    {{"AllOfSomeOwned"}, R"({"all": ["Role.Villager", "Status.Thirsty"]})", R"(["Role.Villager"])", "no claim"},
	    {{"AllOfAllOwned"}, R"({"all": ["Role.Villager", "Status.Thirsty"]})", R"(["Status.Thirsty", "Role.Villager"])", "Well slot 0, held"},
	    {{"NoneOfOneOwned"}, R"({"none": ["Status.Muddy"]})", R"(["Role.Villager", "Status.Muddy"])", "no claim"},
	    {{"NoneOfNoneOwned"}, R"({"none": ["Status.Muddy"]})", R"(["Role.Villager"])", "Well slot 0, held"},
	    {{"NestedTagAndNoneMet"}, R"({"all": ["Role.Villager", {"none": ["Status.Muddy"]}]})", R"(["Role.Villager"])", "Well slot 0, held"},
	    {{"NestedNoneBroken"}, R"({"all": ["Role.Villager", {"none": ["Status.Muddy"]}]})", R"(["Role.Villager", "Status.Muddy"])", "no claim"},
	    {{"NestedTagMissing"}, R"({"all": ["Role.Villager", {"none": ["Status.Muddy"]}]})", R"(["Role.Guard"])", "no claim"},
	    {{"NoneOfTwoQueries"}, R"({"none": [{"all": ["A.1", "A.2"]}, {"any": ["B"]}]})", R"(["A.1"])", "Well slot 0, held"},
	    {{"NoneOfTwoQueriesOneMet"}, R"({"none": [{"all": ["A.1", "A.2"]}, {"any": ["B"]}]})", R"(["A.1", "A.2"])", "no claim"},
	    {{"AllOfNothingLetsEveryoneIn"}, R"({"all": []})", "[]", "Well slot 0, held"},
	    {{"AnyOfNothingLetsNoOneIn"}, R"({"any": []})", R"(["Role.Villager"])", "no claim"},
	};

	class ZRSandbox_SmartObjectsFeatureTagQuery : public testing::TestWithParam<FUserTagFilterCase>
	{
	};

	// Text is taken by value, so the caller's template stays as it is. Just the first occurrence
	// is replaced, and Placeholder must be there: after a failed find, replace throws
	// std::out_of_range.
	std::string Replaced(std::string Text, const std::string& Placeholder, const std::string& Value)
	{
		Text.replace(Text.find(Placeholder), Placeholder.size(), Value);
		return Text;
	}
}

TEST_P(ZRSandbox_SmartObjectsFeatureTagQuery, SlotFilterIsTheQueryTheJsonSays)
{
	const FUserTagFilterCase& Case = GetParam();
	// FILTER is replaced first and stands earlier in the text, so a filter must not itself contain
	// USERTAGS, or the second search would stop inside it.
	const std::string Filtered = Replaced(Replaced(FilterScenario, "FILTER", Case.Filter), "USERTAGS", Case.UserTags);
	const FSandboxResult Result = PlayScenario(std::string(Case.Name) + ".json", Filtered);
	ASSERT_EQ(Result.Exit, ESandboxExit::Success) << Result.Err;
	// The list has to hold exactly one line, so a key line that is absent fails just like a wrong
	// answer.
	EXPECT_EQ(FrameLinesStartingWith(Result.Out, 0, {"  Villager Turn: "}), std::vector<std::string>{std::string("  Villager Turn: ") + Case.Expected}) << Result.Out;
}

INSTANTIATE_TEST_SUITE_P(Cases, ZRSandbox_SmartObjectsFeatureTagQuery, testing::ValuesIn(UserTagFilterCases), FZRCaseName());

TEST(ZRSandbox_SmartObjectsFeatureTrace, QuerySettingTakesTheDocumentedImportText)
{
	// The forms Sandbox/README.md gives for a query setting: "any of" two tags, and "all of one
	// tag, none of another" as a query over two expressions.
	const std::string Benches = R"({
		"frames": 1,
		"actors": [
			{"name": "Bench", "smartObject": {"slots": [{"activityTags": ["Seat.Bench", "Seat.Broken"]}, {"activityTags": ["Seat.Stool"]}, {"activityTags": ["Seat.Bench"]}]}},
			{"name": "Villager", "blackboard": {"Seat": "SOClaimHandle"}, "brain": {"options": [
				{"name": "Claim", "action": {"class": "ZRClaimSmartObjectAction", "settings": {"ClaimHandleKey": "Seat", "ActivityRequirements": QUERY}}}]}}
		]
	})";
	struct FQueryText
	{
		// Import text pasted over QUERY: the tags, then a stream that refers to them by their
		// place in TagDictionary.
		const char* Query;
		// The whole expected line, indentation included, unlike the filter cases, which give just
		// its end.
		const char* Expected;
	};
	// In the first, 1, 2, 0, 1 is "any of" two tags, entries 0 and 1; the stool on slot 1 meets
	// it. In the second, 5, 2 is "all of" two expressions: 2, 1, 0 asks for all of one tag,
	// Seat.Bench, and 3, 1, 1 for none of one tag, Seat.Broken. Slot 0 has both tags and fails the
	// last part, slot 1 is no bench, so slot 2 is left. Neither answer is slot 0, so a claim that
	// simply took the first slot would fail.
	const FQueryText Cases[] = {
	    {R"({"TagDictionary": [{"TagName": "Seat.Stool"}, {"TagName": "Seat.Chair"}], "QueryTokenStream": [0, 1, 1, 2, 0, 1]})", "  Villager Seat: Bench slot 1, held"},
	    {R"({"TagDictionary": [{"TagName": "Seat.Bench"}, {"TagName": "Seat.Broken"}], "QueryTokenStream": [0, 1, 5, 2, 2, 1, 0, 3, 1, 1]})", "  Villager Seat: Bench slot 2, held"},
	};
	for (const FQueryText& Case : Cases)
	{
		const FSandboxResult Result = PlayScenario("query-text.json", Replaced(Benches, "QUERY", Case.Query));
		// ASSERT leaves the whole test, so a first case that does not play keeps the second from
		// running.
		ASSERT_EQ(Result.Exit, ESandboxExit::Success) << Result.Err;
		// Both cases run in one test, so the query is printed to tell which of them failed.
		EXPECT_EQ(FrameLinesStartingWith(Result.Out, 0, {"  Villager Seat: "}), std::vector<std::string>{Case.Expected}) << Case.Query << "\n"
		                                                                                                                 << Result.Out;
	}
}

namespace
{
	/**
	 * Use actions that walk to a seat and never count as arrived: one to a seat on the floor, 88 cm
	 * below the pawn's root; one to a seat at root height whose last step ends beyond
	 * AcceptanceRadius; one to a seat no path reaches. Each waits for good, and the trace says why.
	 */
	constexpr const char* StallScenario = R"({
		"frames": 10,
		"navigation": {"bounds": [{"min": [0, 0, 0], "max": [600, 600, 100]}, {"min": [800, 0, 0], "max": [1000, 600, 100]}]},
		"actors": [
			{"name": "Bench", "location": [400, 100, 0], "smartObject": {"slots": [
				{"offset": [0, 0, 0], "behaviors": [{"class": "ZRSandboxBehaviorDefinition"}]},
				{"offset": [0, 200, 88], "behaviors": [{"class": "ZRTestDerivedBehaviorDefinition"}]}]}},
			{"name": "Island", "location": [900, 300, 0], "smartObject": {"slots": [{"behaviors": [{"class": "ZRTestOtherBehaviorDefinition"}]}]}},
			{"name": "Low", "class": "Pawn", "location": [110, 100, 88], "blackboard": {"Seat": "SOClaimHandle"}, "brain": {"options": [
				{"name": "Sit", "action": {"class": "ZRUseSmartObjectAction", "settings": {"BehaviorDefinitionClass": "ZRSandboxBehaviorDefinition", "ClaimHandleKey": "Seat"}}}]}},
			{"name": "Short", "class": "Pawn", "location": [124, 300, 88], "brain": {"options": [
				{"name": "Sit", "action": {"class": "ZRUseSmartObjectAction", "settings": {"BehaviorDefinitionClass": "ZRTestDerivedBehaviorDefinition"}}}]}},
			{"name": "Lost", "class": "Pawn", "location": [500, 500, 88], "brain": {"options": [
				{"name": "Sit", "action": {"class": "ZRUseSmartObjectAction", "settings": {"BehaviorDefinitionClass": "ZRTestOtherBehaviorDefinition"}}}]}}
		]
	})";

	/** Every line of the trace that starts with Prefix, with the frame it is in. */
	std::vector<std::pair<int, std::string>> LinesStartingWith(const std::string& Trace, int NumFrames, const char* Prefix)
	{
		// Pairs come out in frame order. As all the frames asked for are gathered, the vector's
		// size says how often a line was told over the run, and the frame number lets a caller
		// fetch the lines around it.
		std::vector<std::pair<int, std::string>> Found;
		for (int Frame = 0; Frame < NumFrames; ++Frame)
		{
			// The range-for keeps the returned vector alive for the length of the loop, so its
			// strings can be moved out rather than copied.
			for (std::string& Line : FrameLinesStartingWith(Trace, Frame, {Prefix}))
			{
				Found.emplace_back(Frame, std::move(Line));
			}
		}
		return Found;
	}
}

TEST(ZRSandbox_SmartObjectsFeatureTrace, UseActionLeftWaitingIsToldOnceWithTheDistanceAndWhatWouldMakeItArrive)
{
	// Three waits with three reasons: Low ends too far from its seat in height, Short too far
	// across, and Lost has no path. Each pawn asks for a different behavior class, and each of the
	// three seats offers one of them, so a line about a pawn is about a known seat.
	const FSandboxResult Result = PlayScenario("stall.json", StallScenario);
	ASSERT_EQ(Result.Exit, ESandboxExit::Success) << Result.Err;

	// 290 cm along x at 60 cm a frame: path following stops the feet 50 cm across, within 60 + 1.1 x 34.
	const std::vector<std::pair<int, std::string>> Low = LinesStartingWith(Result.Out, 10, "  Low Sit: ");
	ASSERT_EQ(Low.size(), 1u) << "told once, in the frame the walk ended\n"
	                          << Result.Out;
	// The distance is taken in three dimensions: sqrt(2500 + 7744) = 101.213, although 50 across
	// would by itself lie inside 60. The pawn walked from x = 110 towards 400 in steps of 60:
	// after three it was 110 cm short, beyond the 97.4 where path following stops, and after the
	// fourth 50 cm, at x = 350.
	EXPECT_EQ(Low[0].second, "  Low Sit: moving for 0.500s, and path following has stopped the pawn 101.213 cm from its slot, outside AcceptanceRadius 60.000 (50.000 across, 88.000 above it): the action waits there until the brain switches away");
	const std::vector<std::string> LowFrame = FrameLines(Result.Out, Low[0].first);
	// The reason is the line right under the message. The message was taken from this same frame,
	// so the search finds it and stepping one further is valid; the result may then be end(),
	// which the next check rules out before the iterator is read.
	const auto Why = std::find(LowFrame.begin(), LowFrame.end(), Low[0].second) + 1;
	ASSERT_NE(Why, LowFrame.end());
	// With the slot 88 higher the height difference is gone, and the 50 cm across that remain lie
	// within 60, so the change it names would let this pawn arrive.
	EXPECT_EQ(*Why, "    it counts the pawn arrived only when its root is within AcceptanceRadius of the slot in three dimensions; the root stands 88.000 above the slot (a pawn's root is half its height, 88.000, above its feet): a slot offset 88.000 higher removes that");
	// Path following reports that it reached its goal in the very frame the message appears: the
	// walk has ended well by its own measure, and the action's stricter one is what keeps it
	// waiting.
	EXPECT_NE(std::find(LowFrame.begin(), LowFrame.end(), "  Low pawn: at (350.000, 99.999, 88.000), move ended: reached its goal, idle"), LowFrame.end()) << "the walk ended in that frame\n"
	                                                                                                                                                       << Result.Out;

	// 276 cm at root height: the last step ends 96 cm across, past 60 + 34 and within 60 + 1.1 x 34.
	const std::vector<std::pair<int, std::string>> Short = LinesStartingWith(Result.Out, 10, "  Short Sit: ");
	ASSERT_EQ(Short.size(), 1u) << Result.Out;
	// Slot and root are both at height 88, so the distance is all across. From x = 124, three
	// steps of 60 leave 400 - 304 = 96 cm: within the 97.4 where path following stops, beyond the
	// 60 where the action counts an arrival.
	EXPECT_NE(Short[0].second.find("stopped the pawn 96.000 cm from its slot, outside AcceptanceRadius 60.000 (96.000 across, 0.000 above it)"), std::string::npos) << Short[0].second;
	const std::vector<std::string> ShortFrame = FrameLines(Result.Out, Short[0].first);
	// Steps to the line under the message as above, and copies it because the checks look for
	// pieces of it.
	const std::string ShortWhy = *(std::find(ShortFrame.begin(), ShortFrame.end(), Short[0].second) + 1);
	EXPECT_NE(ShortWhy.find("path following stops on overlap once the feet are within AcceptanceRadius + MinAgentRadiusPct x the pawn's radius (60.000 + 1.100 x 34.000 = 97.400) across, so only a last step that ends within 60.000 across arrives"), std::string::npos) << ShortWhy;
	EXPECT_EQ(ShortWhy.find("higher"), std::string::npos) << "the seat is at the root's height already: " << ShortWhy;

	const std::vector<std::pair<int, std::string>> Lost = LinesStartingWith(Result.Out, 10, "  Lost Sit: ");
	// Lost stands in the first navigation box and its seat in the second. The gap from x = 600 to
	// 800 belongs to neither, so the path can be no more than partial.
	ASSERT_EQ(Lost.size(), 1u) << Result.Out;
	const std::vector<std::string> LostFrame = FrameLines(Result.Out, Lost[0].first);
	const std::string LostWhy = *(std::find(LostFrame.begin(), LostFrame.end(), Lost[0].second) + 1);
	EXPECT_NE(LostWhy.find("no path reaches the slot: path following took a partial path to the nearest point it could reach"), std::string::npos) << LostWhy;
	// Stopping on overlap explains a pawn that got near its slot, as Short did. Here the cause is
	// the path, and the message must not give both.
	EXPECT_EQ(LostWhy.find("on overlap"), std::string::npos) << LostWhy;
}

TEST(ZRSandbox_SmartObjectsFeatureTrace, UseActionThatArrivesIsNotToldAbout)
{
	// 300 cm: the last step ends 60 cm across, at root height, exactly AcceptanceRadius: arrived.
	const std::string Arriving = PatchScenario(StallScenario, R"([{"op": "replace", "path": "/actors/3/location", "value": [100, 300, 88]}])");
	// Actor 3 is Short, moved back by 24 cm. Steps of 60 now leave 240, 180, 120 and 60 cm: 120 is
	// still beyond 97.4, so a fourth step is taken, where from 276 cm the third already ended the
	// walk at 96. The height is unchanged, so 60 is the whole distance.
	const FSandboxResult Result = PlayScenario("arrives.json", Arriving);
	ASSERT_EQ(Result.Exit, ESandboxExit::Success) << Result.Err;
	// Silence is checked over all ten frames, not just the one in which the walk ends.
	EXPECT_EQ(LinesStartingWith(Result.Out, 10, "  Short Sit: "), (std::vector<std::pair<int, std::string>>{})) << Result.Out;
	// Silence alone would also fit a pawn that never set out; the occupied slot proves that it
	// arrived. It also shows that a distance equal to AcceptanceRadius counts as within it.
	EXPECT_NE(Result.Out.find("  Bench slot 1: Occupied by Short"), std::string::npos) << Result.Out;
}
