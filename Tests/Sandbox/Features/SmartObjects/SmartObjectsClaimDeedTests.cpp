// What a claim action did, on its activation's line: the slot it claimed and the keys it wrote, or
// that it claimed nothing and why, down to what keeps each slot in reach from answering its search.

#include "SandboxTestSupport.h"
#include "ZRNamedCase.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
	/** A tavern's two seats beside a patron at the origin, who claims one at once. */
	constexpr const char* Scenario = R"({
		"frames": 1,
		"actors": [
			{"name": "Tavern", "location": [200, 0, 0], "smartObject": {"slots": [
				{"offset": [0, 50, 0], "activityTags": ["Activity.Sit"], "behaviors": [{"class": "ZRSandboxBehaviorDefinition"}]},
				{"offset": [0, -50, 0], "activityTags": ["Activity.Sit"], "behaviors": [{"class": "ZRSandboxBehaviorDefinition"}]}]}},
			{"name": "Patron", "blackboard": {"Seat": "SOClaimHandle", "Spot": "Vector"},
			 "brain": {"options": [
				{"name": "Claim", "action": {"class": "ZRClaimSmartObjectAction", "settings": {"ClaimHandleKey": "Seat", "SlotLocationKey": "Spot", "SearchRadius": 500,
					"BehaviorDefinitionClasses": ["ZRSandboxBehaviorDefinition"], "UserTags": ["Role.Patron"],
					"ActivityRequirements": {"TagDictionary": ["Activity.Sit"], "QueryTokenStream": [0, 1, 1, 1, 0]}}},
				 "considerations": [{"class": "ZRFixedConsideration", "name": "Always"}]}]}}
		]
	})";

	/** The tavern down to its first seat, and another actor before the patron that holds that seat. */
	std::string OneSeatHeldBy(const std::string& Holder)
	{
		// The removal comes first, and adding at /actors/1 inserts rather than replaces, so the
		// patron moves from index 1 to 2. Holder is pasted in unquoted, so it has to be a whole
		// JSON object.
		return R"([{"op": "remove", "path": "/actors/0/smartObject/slots/1"}, {"op": "add", "path": "/actors/1", "value": )" + Holder + "}]";
	}

	// High is what keeps the patron out: a slot held at Low still answers a search at Normal, as
	// LowBeside shows.
	const std::string Bouncer = OneSeatHeldBy(R"({"name": "Bouncer", "blackboard": {"Seat": "SOClaimHandle"}, "brain": {"options": [{"name": "Take",
		"action": {"class": "ZRClaimSmartObjectAction", "settings": {"ClaimHandleKey": "Seat", "ClaimPriority": "High"}}, "considerations": [{"class": "ZRFixedConsideration", "name": "Always"}]}]}})");
	// Using the seat rather than claiming it makes it occupied within the one frame played, before
	// the patron searches, so the reason reads "occupied by" and carries no priority.
	const std::string Sitter = OneSeatHeldBy(R"({"name": "Sitter", "brain": {"options": [{"name": "Sit",
		"action": {"class": "ZRUseSmartObjectAction", "settings": {"BehaviorDefinitionClass": "ZRSandboxBehaviorDefinition"}}, "considerations": [{"class": "ZRFixedConsideration", "name": "Always"}]}]}})");
	/** A claimer at Low before the patron, who claims at Low too: the search at Normal hands the patron the seat it holds. */
	const std::string LowBeside = R"([{"op": "remove", "path": "/actors/0/smartObject/slots/1"},
		{"op": "add", "path": "/actors/1/brain/options/0/action/settings/ClaimPriority", "value": "Low"},
		{"op": "add", "path": "/actors/1", "value": {"name": "Other", "blackboard": {"Seat": "SOClaimHandle"}, "brain": {"options": [{"name": "Take",
			"action": {"class": "ZRClaimSmartObjectAction", "settings": {"ClaimHandleKey": "Seat", "ClaimPriority": "Low"}}, "considerations": [{"class": "ZRFixedConsideration", "name": "Always"}]}]}}}])";

	/** Six seats like the first, disabled. */
	std::string SixDisabledSeats()
	{
		// Tags and behavior still meet the patron's search, which leaves being disabled as the one
		// reason reported for a seat.
		const std::string Seat = R"({"enabled": false, "activityTags": ["Activity.Sit"], "behaviors": [{"class": "ZRSandboxBehaviorDefinition"}]})";
		std::string Seats;
		for (int Index = 0; Index < 6; ++Index)
		{
			Seats += (Index == 0 ? "" : ", ") + Seat;
		}
		// Replacing the whole array drops the two original seats, so six are in reach. The
		// expected line names slots 0 to 3 and counts the rest, 6 - 4 = 2, as "2 more in reach".
		return R"([{"op": "replace", "path": "/actors/0/smartObject/slots", "value": [)" + Seats + "]}]";
	}

	// One row of the table. The base holds Name, which is why a row opens with a nested brace; the
	// name also becomes the scenario's file name.
	struct FDeedCase : TZRNamedCase<FDeedCase>
	{
		// A JSON patch over Scenario; "[]" plays it unchanged.
		std::string Patch;
		// What must follow "> activate Claim: " to the end of the line. It is compared whole, so a
		// reason too many fails as well as one left out.
		std::string Deed;
	};

	// The 500.000 repeats the SearchRadius in Scenario, so a row that changes the radius has to
	// spell out its own text. Namespace-scope strings in one file are built in the order written:
	// this one and the patches above must stay ahead of DeedCases, which joins them while it is
	// being built.
	const std::string NoSlot = "claimed nothing: no slot within 500.000 cm answers the search: ";

	// Distances follow from Scenario: the patron is at the origin and slot 0 at (200, 50, 0), so
	// it is sqrt(40000 + 2500) = 206.155 cm away, inside a radius of 500 and outside one of 100.
	// Slot 1 mirrors it at the same distance, and slot 0 is the one reported as claimed or
	// nearest.
	const FDeedCase DeedCases[] = {
	    {{"Claims"}, "[]", "claimed Tavern slot 0 at Normal, into Seat; its location into Spot"},
	    {{"ClaimsIntoNoKey"}, R"([{"op": "remove", "path": "/actors/1/brain/options/0/action/settings/ClaimHandleKey"}])", "claimed Tavern slot 0 at Normal, kept nowhere (ClaimHandleKey is None); its location into Spot"},
	    {{"ClaimsIntoAKeyTheBlackboardLacks"}, R"([{"op": "replace", "path": "/actors/1/blackboard", "value": {"Spot": "Vector"}}])", "claimed Tavern slot 0 at Normal, kept nowhere (the actor's blackboard has no key 'Seat'); its location into Spot"},
	    {{"SearchesNothing"}, R"([{"op": "replace", "path": "/actors/1/brain/options/0/action/settings/SearchRadius", "value": 0}])", "claimed nothing: SearchRadius is 0 or less, so it searched nothing"},
	    // Why no slot answers, slot by slot, nearest first (the two are as near).
	    {{"SlotsDisabled"}, R"([{"op": "add", "path": "/actors/0/smartObject/slots/0/enabled", "value": false}, {"op": "add", "path": "/actors/0/smartObject/slots/1/enabled", "value": false}])", NoSlot + "Tavern slot 0 is disabled; Tavern slot 1 is disabled"},
	    {{"OtherBehaviors"}, R"([{"op": "replace", "path": "/actors/0/smartObject/slots/0/behaviors/0/class", "value": "ZRTestOtherBehaviorDefinition"}, {"op": "add", "path": "/actors/0/smartObject/slots/1/enabled", "value": false}])", NoSlot + "Tavern slot 0 offers none of ZRSandboxBehaviorDefinition; Tavern slot 1 is disabled"},
	    {{"ActivityTagsRefused"}, R"([{"op": "replace", "path": "/actors/0/smartObject/slots/0/activityTags", "value": ["Activity.Stand"]}, {"op": "remove", "path": "/actors/0/smartObject/slots/1"}])", NoSlot + "Tavern slot 0 has activity tags (Activity.Stand) that ActivityRequirements refuse"},
	    {{"UserTagsRefused"}, R"([{"op": "add", "path": "/actors/0/smartObject/slots/0/userTagFilter", "value": {"none": ["Role.Patron"]}}, {"op": "remove", "path": "/actors/0/smartObject/slots/1"}])", NoSlot + "Tavern slot 0 has a user tag filter that refuses UserTags (Role.Patron)"},
	    {{"SeveralReasons"}, R"([{"op": "add", "path": "/actors/0/smartObject/slots/0/enabled", "value": false}, {"op": "replace", "path": "/actors/0/smartObject/slots/0/activityTags", "value": []}, {"op": "remove", "path": "/actors/0/smartObject/slots/1"}])", NoSlot + "Tavern slot 0 is disabled, has activity tags (none) that ActivityRequirements refuse"},
	    {{"ClaimedAtHigh"}, Bouncer, NoSlot + "Tavern slot 0 is claimed at High by Bouncer"},
	    {{"Occupied"}, Sitter, NoSlot + "Tavern slot 0 is occupied by Sitter"},
	    {{"OutsideTheBox"}, R"([{"op": "replace", "path": "/actors/1/brain/options/0/action/settings/SearchRadius", "value": 100}])", "claimed nothing: no slot within 100.000 cm answers the search: none lies in its box; the nearest, Tavern slot 0, is 206.155 cm away, outside it"},
	    {{"ManyInReach"}, SixDisabledSeats(), NoSlot + "Tavern slot 0 is disabled; Tavern slot 1 is disabled; Tavern slot 2 is disabled; Tavern slot 3 is disabled; and 2 more in reach"},
	    // A slot found, and the claim refused.
	    {{"ClaimRefusedAtLow"}, LowBeside, "claimed nothing: the search found Tavern slot 0, but the subsystem refused its claim at Low: it is claimed at Low by Other"},
	    {{"ClaimAtPriorityNone"}, R"([{"op": "add", "path": "/actors/1/brain/options/0/action/settings/ClaimPriority", "value": "None"}])", "claimed nothing: the search found Tavern slot 0, but the subsystem refused its claim at None: ClaimPriority None claims nothing"},
	};

	class ZRSandbox_SmartObjectsClaimDeed : public testing::TestWithParam<FDeedCase>
	{
	};

	/** The patron's lines of what its brain did in frame 0. */
	std::vector<std::string> PatronDeeds(const FSandboxResult& Result)
	{
		const std::vector<std::string> Lines = FrameLines(Result.Out, 0);
		std::vector<std::string> Deeds;
		bool bPatron = false;
		for (const std::string& Line : Lines)
		{
			// rfind(x, 0) == 0 asks whether the line starts with x. A deed line does not say whose
			// it is, so the flag is carried along: "  Patron " opens the patron's block, lines
			// indented by four keep it open, and another actor's line closes it, which leaves out
			// the deeds under "  Bouncer ".
			bPatron = Line.rfind("  Patron ", 0) == 0 || (bPatron && Line.rfind("    ", 0) == 0);
			if (bPatron && Line.rfind("    > ", 0) == 0)
			{
				Deeds.push_back(Line);
			}
		}
		return Deeds;
	}
}

TEST_P(ZRSandbox_SmartObjectsClaimDeed, TheActivationSaysWhatTheActionDid)
{
	const FSandboxResult Result = PlayScenario(GetParam().Name + ".json", PatchScenario(Scenario, GetParam().Patch));
	ASSERT_EQ(Result.Exit, ESandboxExit::Success) << Result.Err;
	const std::vector<std::string> Deeds = PatronDeeds(Result);
	// front() on an empty vector is undefined, so the test has to stop here when the patron did
	// nothing.
	ASSERT_FALSE(Deeds.empty()) << Result.Out;
	EXPECT_EQ(Deeds.front(), "    > activate Claim: " + GetParam().Deed) << Result.Out;
}

INSTANTIATE_TEST_SUITE_P(Cases, ZRSandbox_SmartObjectsClaimDeed, testing::ValuesIn(DeedCases), FZRCaseName());

// A plain TEST under the fixture's name: googletest files the table's tests under "Cases/" and
// this one under the bare name, so the two sets do not clash.
TEST(ZRSandbox_SmartObjectsClaimDeed, AFailedClaimReadsOtherwiseThanAGoodOne)
{
	const FSandboxResult Good = PlayScenario("good-claim.json", Scenario);
	const FSandboxResult Failed = PlayScenario("failed-claim.json", PatchScenario(Scenario, Bouncer));
	ASSERT_EQ(Good.Exit, ESandboxExit::Success) << Good.Err;
	ASSERT_EQ(Failed.Exit, ESandboxExit::Success) << Failed.Err;
	EXPECT_EQ(PatronDeeds(Good), (std::vector<std::string>{"    > activate Claim: claimed Tavern slot 0 at Normal, into Seat; its location into Spot", "    > finished Claim", "    > deactivate Claim (finished)"})) << Good.Out;
	// Failure does not show in the later lines: the action still finishes and is deactivated as
	// finished, so the activation line is the one that tells the two runs apart.
	EXPECT_EQ(PatronDeeds(Failed), (std::vector<std::string>{"    > activate Claim: " + NoSlot + "Tavern slot 0 is claimed at High by Bouncer", "    > finished Claim", "    > deactivate Claim (finished)"})) << Failed.Out;
	EXPECT_EQ(FrameLinesStartingWith(Failed.Out, 0, {"  Patron Seat: "}), std::vector<std::string>{"  Patron Seat: no claim"}) << Failed.Out;
}

TEST(ZRSandbox_SmartObjectsClaimDeed, AnActorTracedAloneSaysWhatItClaimed)
{
	const FSandboxResult Result = PlayScenario("bouncer-only.json", PatchScenario(Scenario, Bouncer), {"--actor=Bouncer"});
	ASSERT_EQ(Result.Exit, ESandboxExit::Success) << Result.Err;
	// The prefix names no actor and exactly one line is expected, so this also shows that the
	// patron's activation stays out of the trace. The bouncer sets no SlotLocationKey, so its line
	// ends at the Seat key.
	EXPECT_EQ(FrameLinesStartingWith(Result.Out, 0, {"    > activate "}), std::vector<std::string>{"    > activate Take: claimed Tavern slot 0 at High, into Seat"}) << Result.Out;
}
