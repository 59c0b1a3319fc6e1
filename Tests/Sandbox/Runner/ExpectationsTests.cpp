// Expectations ("expect"): each entry a time and one statement, checked as the run plays. Bad
// entries are refused at their place; a failure names its entry, the frame, what was expected and
// what the frame showed, and makes the exit status 1; the summary lists every entry.

#include "SandboxTestSupport.h"
#include "ZRNamedCase.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <vector>

namespace
{
	/**
	 * A guard alert from frame 3 to 5 (watching while alert, idle otherwise), with a timed ability it
	 * never uses, and three posts of which Post2 turns alert at frame 2.
	 */
	constexpr const char* Scenario = R"({
		"frames": 8,
		"abilityClasses": {"Rest": {"parent": "ZRTimedAbility", "Duration": 0.2}},
		"actors": [
			{"name": "Guard", "location": [0, 0, 0],
			 "abilitySystem": {"tags": [], "attributeSets": {"ZRSandboxAttributeSet": {"Health": 50}}, "abilities": [{"class": "Rest"}]},
			 "brain": {"options": [
				{"name": "Watch", "action": {"class": "ZRPlaceholderAction"},
				 "considerations": [{"class": "ZRGameplayTagConsideration", "name": "Alert", "settings": {"Tags": ["State.Alert"]}}]},
				{"name": "Idle", "action": {"class": "ZRPlaceholderAction"},
				 "considerations": [{"class": "ZRFixedConsideration", "name": "Baseline", "settings": {"Value": 0.1}}]}
			 ]}},
			{"name": "Post", "location": [300, 0, 0], "copies": {"count": 3}, "abilitySystem": {"tags": []}}
		],
		"events": [
			{"frame": 3, "actor": "Guard", "addTags": ["State.Alert"]},
			{"frame": 6, "actor": "Guard", "removeTags": ["State.Alert"]},
			{"frame": 2, "actor": "Post2", "addTags": ["State.Alert"]}
		],
		"expect": []
	})";

	// Entries is the text of a whole JSON array, brackets included, because it is spliced unquoted
	// into the patch as the new value of "/expect". Callers with a single entry must wrap it in [
	// ] themselves.
	std::string WithExpectations(const std::string& Entries)
	{
		// The trailing "}]" closes the patch operation and the list of operations opened in the
		// raw string. With Entries [{"at": 3}] the patch reads [{"op": "replace", "path":
		// "/expect", "value": [{"at": 3}]}]. "replace" needs the member to exist already, which is
		// why Scenario carries an empty "expect".
		return PatchScenario(Scenario, R"([{"op": "replace", "path": "/expect", "value": )" + Entries + "}]");
	}

	/** One entry, played alone: whether it holds, and the summary's line for it. */
	struct FExpectationCase : TZRNamedCase<FExpectationCase>
	{
		// The text of one JSON object without the array around it. The test both plays it and
		// parses it again to build the held line, so it has to be valid JSON by itself.
		const char* Entry;
		// Picks the expected exit status and the form of the summary line. When true, SummaryLine
		// is not read at all, so the "held" in those rows is only for the reader.
		bool bHolds;
		/** Held: the entry as written; failed: the failure's words. */
		const char* SummaryLine;
	};

	// The expected frames follow from Scenario's events: the tag added at frame 3 and removed at
	// frame 6 is owned in frames 3, 4 and 5. So "from 3" with no end first fails at 6, and "until
	// 5" with "lacks" first fails at 3. The posts stand at x = 300, 400 and so on, which puts
	// Post1 just outside 299 and Post2 on [400, 0]. At frame 2 only Post2 is alert, so the base
	// name Post fails for two of its three copies and the message names the first, Post1.
	const FExpectationCase TimeCases[] = {
	    {{"AtTheFrameOfTheEvent"}, R"({"at": 3, "actor": "Guard", "owns": "State.Alert"})", true, "held"},
	    {{"AtAFrameBefore"}, R"({"at": 2, "actor": "Guard", "owns": "State.Alert"})", false, "frame 2: expected Guard to own State.Alert; it owns (none)"},
	    {{"ByAFrameAfter"}, R"({"by": 4, "actor": "Guard", "owns": "State.Alert"})", true, "held"},
	    {{"ByAFrameBeforeFailsThere"}, R"({"by": 2, "actor": "Guard", "owns": "State.Alert"})", false, "frame 2: expected Guard to own State.Alert by frame 2; it owns (none)"},
	    {{"FromUntilInside"}, R"({"from": 3, "until": 5, "actor": "Guard", "owns": "State.Alert"})", true, "held"},
	    {{"FromAloneRunsToTheEnd"}, R"({"from": 3, "actor": "Guard", "owns": "State.Alert"})", false, "frame 6: expected Guard to own State.Alert from frame 3 to the end; it owns (none)"},
	    {{"UntilAloneRunsFromTheStart"}, R"({"until": 5, "actor": "Guard", "lacks": "State.Alert"})", false, "frame 3: expected Guard to lack State.Alert from frame 0 to frame 5; it owns State.Alert"},
	    {{"Always"}, R"({"always": true, "actor": "Guard", "lacks": "Status.Stunned"})", true, "held"},
	    {{"AtEnd"}, R"({"atEnd": true, "actor": "Guard", "lacks": "State.Alert"})", true, "held"},
	    {{"RunningOnceTheTickIsDone"}, R"({"at": 3, "actor": "Guard", "running": "Watch"})", true, "held"},
	    {{"ChoseWithTheScoresBehind"}, R"({"at": 2, "actor": "Guard", "chose": "Watch"})", false, "frame 2: expected Guard to choose Watch; it chose Idle (Idle 0.100 = Baseline 0.100; Watch 0.000 = Alert 0.000)"},
	    {{"ScoreAgainstAnOption"}, R"({"at": 4, "actor": "Guard", "score": "Watch", "above": "Idle"})", true, "held"},
	    {{"ScoreAgainstANumber"}, R"({"at": 4, "actor": "Guard", "score": "Idle", "equals": 0.1})", true, "held"},
	    {{"Attribute"}, R"({"at": 0, "actor": "Guard", "attribute": "ZRSandboxAttributeSet.Health", "below": 40})", false, "frame 0: expected Guard's Health to be below 40.000; it is 50.000"},
	    {{"AbilityState"}, R"({"always": true, "actor": "Guard", "ability": "Rest", "state": "ready"})", true, "held"},
	    {{"WithinOfAnActor"}, R"({"at": 0, "actor": "Guard", "within": 299, "of": "Post1"})", false, "frame 0: expected Guard to be within 299.000 of Post1; it stands at (0.000, 0.000, 0.000), 300.000 away"},
	    {{"WithinOfAPlace"}, R"({"at": 0, "actor": "Post2", "within": 1, "of": [400, 0]})", true, "held"},
	    {{"ACopysOwnName"}, R"({"at": 2, "actor": "Post2", "owns": "State.Alert"})", true, "held"},
	    {{"ABaseNameMeansEveryCopy"}, R"({"at": 2, "actor": "Post", "owns": "State.Alert"})", false, "frame 2: expected Post1 to own State.Alert; it owns (none) (2 of 3 copies failed)"},
	};

	class ZRSandbox_Expectations : public testing::TestWithParam<FExpectationCase>
	{
	};
}

// Plays one entry alone and checks it in three places: the exit status, the summary in the output
// and, for a failure, the error text.
TEST_P(ZRSandbox_Expectations, HoldsOrFailsAtItsFrame)
{
	// A reference is enough, since the parameter outlives the test body.
	const FExpectationCase& Case = GetParam();
	// The brackets make the entry a list of one, so its place is /expect/0 in each case. The name
	// given here, expect.json, is the one the error text begins with.
	const FSandboxResult Result = PlayScenario("expect.json", WithExpectations(std::string("[") + Case.Entry + "]"), {"--quiet"});
	EXPECT_EQ(Result.Exit, Case.bHolds ? ESandboxExit::Success : ESandboxExit::Failure) << Result.Err;
	// A held line repeats the entry as nlohmann writes it, with keys sorted and no spaces: {"at":
	// 3, "actor": "Guard"} comes back as {"actor":"Guard","at":3}. Parsing and dumping the entry
	// here gives the same form, so cases may be written in any key order and spacing. A failed
	// line carries the message instead of the entry.
	const std::string Line = Case.bHolds ? "    held    /expect/0: " + nlohmann::json::parse(Case.Entry).dump() : std::string("    FAILED  /expect/0: ") + Case.SummaryLine;
	// The newline is part of the search, so extra words after the expected message make the test
	// fail instead of passing as a prefix.
	EXPECT_NE(Result.Out.find(Line + "\n"), std::string::npos) << "expected '" << Line << "' in:\n"
	                                                           << Result.Out;
	// A held case makes no claim about the error text; it only shows it if the exit status is
	// wrong.
	if (!Case.bHolds)
	{
		// The error text names the scenario file before the entry's place, where the summary gives
		// the place alone.
		const std::string Failure = std::string("expect.json: /expect/0: ") + Case.SummaryLine;
		// rfind with position 0 tests that the error text starts with the failure. The " (2 of 3
		// copies failed)" tail is cut off before comparing, so only the summary is held to it; for
		// messages without that tail, find returns npos and substr keeps the whole text.
		EXPECT_EQ(Result.Err.rfind(Failure.substr(0, Failure.find(" (2 of")), 0), 0u) << "printed as it fails: " << Result.Err;
	}
}

INSTANTIATE_TEST_SUITE_P(Cases, ZRSandbox_Expectations, testing::ValuesIn(TimeCases), FZRCaseName());

TEST(ZRSandbox_ExpectationsSummary, ListsEachEntryHeldOrFailedAndCountsThem)
{
	// At frame 3 the guard has just turned alert and Watch scores 1.0 against Idle's fixed 0.1.
	// The two entries contradict each other, so exactly one holds whatever the brain runs, and the
	// messages show which.
	const FSandboxResult Result = PlayScenario("expect.json", WithExpectations(R"([{"at": 3, "actor": "Guard", "running": "Watch"}, {"at": 3, "actor": "Guard", "running": "Idle"}])"), {"--quiet"});
	EXPECT_EQ(Result.Exit, ESandboxExit::Failure);
	// Matched as one block, which fixes the order too: the counts first, then the entries as they
	// were written. The failure lists the options from the highest score down, each with the
	// consideration behind it.
	EXPECT_NE(Result.Out.find("  Expectations: 1 held, 1 failed\n"
	                          "    held    /expect/0: {\"actor\":\"Guard\",\"at\":3,\"running\":\"Watch\"}\n"
	                          "    FAILED  /expect/1: frame 3: expected Guard to be running Idle; it chose Watch (Watch 1.000 = Alert 1.000; Idle 0.100 = Baseline 0.100)\n"),
	          std::string::npos)
	    << Result.Out;
}

// An entry whose frame is cut off by --frames counts as neither held nor failed. This differs from
// an entry past the scenario's own last frame, which is refused on loading (see
// FrameThatNeverComes).
TEST(ZRSandbox_ExpectationsSummary, FramesAShorterRunLeavesOutAreNotPlayedNotFailed)
{
	// Four frames are 0 to 3, so frame 6 is not reached. The entry would fail if it were checked,
	// since the alert tag goes at frame 6 and Idle wins from there; the success below therefore
	// shows that it was left out.
	const FSandboxResult Result = PlayScenario("expect.json", WithExpectations(R"([{"at": 6, "actor": "Guard", "running": "Watch"}])"), {"--quiet", "--frames", "4"});
	EXPECT_EQ(Result.Exit, ESandboxExit::Success) << Result.Err;
	// The third count is written only when it isn't zero: the other summaries in these tests end
	// after "failed".
	EXPECT_NE(Result.Out.find("  Expectations: 0 held, 0 failed, 1 not played\n"), std::string::npos) << Result.Out;
}

TEST(ZRSandbox_ExpectationsSummary, TheThreeDocumentedFormsHoldInTheTypicalFlow)
{
	// Written exactly so: the brain's running option at a frame, a choice by a frame, no claim held at the end.
	const std::string Flow = ReadTextFile(std::string(ZR_SANDBOX_SCENARIO_DIR) + "/typical-flow.json");
	// In a JSON patch, "add" on an object member creates it or replaces what is there, so this
	// works whether or not the shipped scenario has expectations of its own.
	const FSandboxResult Result = PlayScenario("flow.json", PatchScenario(Flow, R"([{"op": "add", "path": "/expect", "value": [
		{"at": 12, "actor": "Villager", "running": "Use"},
		{"by": 22, "actor": "Villager", "chose": "Release"},
		{"atEnd": true, "claimsHeld": 0}]}])"),
	                                           {"--quiet"});
	EXPECT_EQ(Result.Exit, ESandboxExit::Success) << Result.Err;
	EXPECT_NE(Result.Out.find("  Expectations: 3 held, 0 failed\n"), std::string::npos) << Result.Out;
}

namespace
{
	// Only the file name; the test that uses it puts the scenario folder in front.
	constexpr const char* SmartObjectScenario = "typical-flow.json";

	// Each row is a name, a patch on Scenario, the place the error must point at and words it must
	// contain. "/expect/-" appends to Scenario's empty list, so the bad entry becomes index 0; an
	// entry added to that list would shift the expected places. The frame limit comes from
	// "frames": 8, which plays 0 to 7 and makes 8 the first frame refused.
	const FSandboxBadInputCase BadEntries[] = {
	    {{"NoTime"}, R"([{"op": "add", "path": "/expect/-", "value": {"actor": "Guard", "owns": "State.Alert"}}])", "/expect/0", "an expectation needs one time"},
	    {{"TwoTimes"}, R"([{"op": "add", "path": "/expect/-", "value": {"at": 1, "by": 2, "actor": "Guard", "owns": "State.Alert"}}])", "/expect/0", "found at, by"},
	    {{"NoStatement"}, R"([{"op": "add", "path": "/expect/-", "value": {"at": 1, "actor": "Guard"}}])", "/expect/0", "an expectation needs a statement; the statements are: running, chose, score, attribute, ability, owns, lacks, within, slot, claimKey, claimsHeld"},
	    {{"TwoStatements"}, R"([{"op": "add", "path": "/expect/-", "value": {"at": 1, "actor": "Guard", "owns": "State.Alert", "chose": "Idle"}}])", "/expect/0", "write one entry each"},
	    {{"MisspeltKey"}, R"([{"op": "add", "path": "/expect/-", "value": {"at": 1, "actor": "Guard", "chsoe": "Idle"}}])", "/expect/0/chsoe", "did you mean 'chose'?"},
	    {{"AnotherStatementsMember"}, R"([{"op": "add", "path": "/expect/-", "value": {"at": 1, "actor": "Guard", "owns": "State.Alert", "above": 3}}])", "/expect/0/above", "unknown key 'above'"},
	    {{"FrameThatNeverComes"}, R"([{"op": "add", "path": "/expect/-", "value": {"at": 8, "actor": "Guard", "chose": "Idle"}}])", "/expect/0/at", "frame 8 never comes: the scenario plays frames 0 to 7"},
	    {{"UntilBeforeFrom"}, R"([{"op": "add", "path": "/expect/-", "value": {"from": 5, "until": 2, "actor": "Guard", "chose": "Idle"}}])", "/expect/0/until", "\"until\" 2 comes before \"from\" 5"},
	    {{"AlwaysFalse"}, R"([{"op": "add", "path": "/expect/-", "value": {"always": false, "actor": "Guard", "chose": "Idle"}}])", "/expect/0/always", "expected true, found false"},
	    {{"UnknownActor"}, R"([{"op": "add", "path": "/expect/-", "value": {"at": 1, "actor": "Gaurd", "chose": "Idle"}}])", "/expect/0/actor", "no actor is named 'Gaurd'"},
	    {{"MissingActor"}, R"([{"op": "add", "path": "/expect/-", "value": {"at": 1, "chose": "Idle"}}])", "/expect/0", "\"chose\" needs the \"actor\" it speaks of"},
	    {{"ActorWhereNoneIsTaken"}, R"([{"op": "add", "path": "/expect/-", "value": {"at": 1, "actor": "Guard", "claimsHeld": 0}}])", "/expect/0/actor", "\"claimsHeld\" speaks of no actor"},
	    {{"UnknownOption"}, R"([{"op": "add", "path": "/expect/-", "value": {"at": 1, "actor": "Guard", "running": "Wach"}}])", "/expect/0/running", "Guard's brain has no option 'Wach'; its options are: Watch, Idle; did you mean 'Watch'?"},
	    {{"ActorWithoutBrain"}, R"([{"op": "add", "path": "/expect/-", "value": {"at": 1, "actor": "Post1", "chose": "Idle"}}])", "/expect/0/actor", "actor 'Post1' has no \"brain\""},
	    {{"ScoreWithoutComparison"}, R"([{"op": "add", "path": "/expect/-", "value": {"at": 1, "actor": "Guard", "score": "Idle"}}])", "/expect/0", "expected one comparison of above, below, atLeast, atMost and equals, found none"},
	    {{"AttributeOfNoSet"}, R"([{"op": "add", "path": "/expect/-", "value": {"at": 1, "actor": "Guard", "attribute": "ZRSandboxAttributeSet.Helth", "above": 1}}])", "/expect/0/attribute", "'ZRSandboxAttributeSet.Helth' is not an attribute"},
	    {{"AbilityNotGranted"}, R"([{"op": "add", "path": "/expect/-", "value": {"at": 1, "actor": "Guard", "ability": "ZRHealAbility", "state": "ready"}}])", "/expect/0/ability", "actor 'Guard' is not granted ZRHealAbility"},
	    {{"UnknownAbilityState"}, R"([{"op": "add", "path": "/expect/-", "value": {"at": 1, "actor": "Guard", "ability": "Rest", "state": "cooling"}}])", "/expect/0/state", "unknown ability state 'cooling'"},
	    {{"BadTag"}, R"([{"op": "add", "path": "/expect/-", "value": {"at": 1, "actor": "Guard", "owns": "State..Alert"}}])", "/expect/0/owns", "is not a gameplay tag"},
	    {{"NegativeDistance"}, R"([{"op": "add", "path": "/expect/-", "value": {"at": 1, "actor": "Guard", "within": -1, "of": "Post1"}}])", "/expect/0/within", "expected a distance of 0 or more"},
	    {{"SlotOfNoSmartObject"}, R"([{"op": "add", "path": "/expect/-", "value": {"at": 1, "actor": "Guard", "slot": 0, "state": "Free"}}])", "/expect/0/actor", "actor 'Guard' is no \"smartObject\""},
	    {{"ClaimKeyOfNoBlackboard"}, R"([{"op": "add", "path": "/expect/-", "value": {"at": 1, "actor": "Guard", "claimKey": "Seat", "held": true}}])", "/expect/0/claimKey", "actor 'Guard' has no SOClaimHandle key 'Seat'"},
	    {{"EntryThatIsNoObject"}, R"([{"op": "add", "path": "/expect/-", "value": 3}])", "/expect/0", "expected an object, found a number"},
	};

	// These rows need a smart object and a claim key, which Scenario lacks, so they patch the
	// typical flow instead. They set the whole "/expect" list rather than appending, which keeps
	// the bad entry at index 0 whatever the file holds. The bench has a single slot, 0, so slot 1
	// is the first one past the end.
	const FSandboxBadInputCase BadSmartObjectEntries[] = {
	    {{"SlotPastTheLast"}, R"([{"op": "add", "path": "/expect", "value": [{"at": 1, "actor": "Bench", "slot": 1, "state": "Free"}]}])", "/expect/0/slot", "'Bench' has slots 0 to 0, not 1"},
	    {{"UnknownSlotState"}, R"([{"op": "add", "path": "/expect", "value": [{"at": 1, "actor": "Bench", "slot": 0, "state": "Taken"}]}])", "/expect/0/state", "unknown slot state 'Taken'; expected Free, Claimed or Occupied"},
	    {{"SlotWithNeitherStateNorHolder"}, R"([{"op": "add", "path": "/expect", "value": [{"at": 1, "actor": "Bench", "slot": 0}]}])", "/expect/0", "needs a \"state\", a \"holder\" or both"},
	    {{"HolderOfAFreeSlot"}, R"([{"op": "add", "path": "/expect", "value": [{"at": 1, "actor": "Bench", "slot": 0, "state": "Free", "holder": "Villager"}]}])", "/expect/0/holder", "a Free slot has no holder"},
	    {{"HeldThatIsNoBoolean"}, R"([{"op": "add", "path": "/expect", "value": [{"at": 1, "actor": "Villager", "claimKey": "Seat", "held": 1}]}])", "/expect/0/held", "expected true or false, found a number"},
	};

	class ZRSandbox_ExpectationsBadInput : public testing::TestWithParam<FSandboxBadInputCase>
	{
	};

	// A separate suite because its rows are patches for another base scenario.
	class ZRSandbox_SmartObjectExpectationsBadInput : public testing::TestWithParam<FSandboxBadInputCase>
	{
	};
}

TEST_P(ZRSandbox_ExpectationsBadInput, RefusedAtItsPlace)
{
	ExpectRefused(Scenario, GetParam());
}

INSTANTIATE_TEST_SUITE_P(Cases, ZRSandbox_ExpectationsBadInput, testing::ValuesIn(BadEntries), FZRCaseName());

TEST_P(ZRSandbox_SmartObjectExpectationsBadInput, RefusedAtItsPlace)
{
	// The base is read from disk here, so changing the names Bench, Villager or Seat in that
	// scenario breaks these rows.
	ExpectRefused(ReadTextFile(std::string(ZR_SANDBOX_SCENARIO_DIR) + "/" + SmartObjectScenario), GetParam());
}

INSTANTIATE_TEST_SUITE_P(Cases, ZRSandbox_SmartObjectExpectationsBadInput, testing::ValuesIn(BadSmartObjectEntries), FZRCaseName());

// Two true and two false statements about one claim, so that both outcomes of the slot, claim key
// and claim count checks are seen in one run.
TEST(ZRSandbox_SmartObjectExpectations, SlotClaimKeyAndClaimsHeldFollowTheSlotsState)
{
	const std::string Flow = ReadTextFile(std::string(ZR_SANDBOX_SCENARIO_DIR) + "/typical-flow.json");
	// By frame 2 the villager has claimed the bench's slot, so the first two entries hold and
	// "claimsHeld": 0 must fail. The last entry looks one frame earlier, when the slot is still
	// Free, and fails for want of a holder.
	const FSandboxResult Result = PlayScenario("flow.json", PatchScenario(Flow, R"([{"op": "add", "path": "/expect", "value": [
		{"at": 2, "actor": "Bench", "slot": 0, "state": "Claimed", "holder": "Villager"},
		{"at": 2, "actor": "Villager", "claimKey": "Seat", "held": true},
		{"at": 2, "claimsHeld": 0},
		{"at": 1, "actor": "Bench", "slot": 0, "holder": "Villager"}]}])"),
	                                           {"--quiet"});
	EXPECT_EQ(Result.Exit, ESandboxExit::Failure);
	EXPECT_NE(Result.Out.find("  Expectations: 2 held, 2 failed\n"), std::string::npos) << Result.Out;
	// Searched for anywhere in the error text, not at its start: the entry at index 3 fails at
	// frame 1 and this one at frame 2, so the order of the list is not the order of failing.
	EXPECT_NE(Result.Err.find("flow.json: /expect/2: frame 2: expected no smart-object claim to be held; 1 is held: Bench slot 0 by Villager\n"), std::string::npos) << Result.Err;
	EXPECT_NE(Result.Err.find("flow.json: /expect/3: frame 1: expected Bench slot 0 to be held by Villager; it is Free\n"), std::string::npos) << Result.Err;
}

TEST(ZRSandbox_ExpectationsRecording, KeepsEachEntrysOutcomeForTheReportsTimeAxis)
{
	const std::string Recorded = TempPath("expect.trace.json");
	// The second entry runs to the end of the scenario and breaks at frame 6, when the tag is
	// removed. The recording is written although the run fails.
	const FSandboxResult Result = PlayScenario("expect.json", WithExpectations(R"([{"at": 3, "actor": "Guard", "running": "Watch"}, {"from": 3, "actor": "Guard", "owns": "State.Alert"}])"), {"--quiet", "--trace-json", Recorded});
	EXPECT_EQ(Result.Exit, ESandboxExit::Failure) << Result.Err;
	// Parsed before comparing, so the layout and key order of the recording don't matter. Each
	// "entry" is itself a string of JSON, though, and there the sorted keys must match exactly.
	const nlohmann::json Expectations = nlohmann::json::parse(ReadTextFile(Recorded)).at("expectations");
	// A held entry keeps its own frame and an empty message; a failed one keeps the frame where it
	// broke, 6, not the 3 it starts from. The json delimiter on the raw string is required: the
	// message ends in (none) followed by a quote, which would close a plain R"( string early.
	EXPECT_EQ(Expectations, nlohmann::json::parse(R"json([
		{"path": "/expect/0", "entry": "{\"actor\":\"Guard\",\"at\":3,\"running\":\"Watch\"}", "status": "held", "frame": 3, "message": ""},
		{"path": "/expect/1", "entry": "{\"actor\":\"Guard\",\"from\":3,\"owns\":\"State.Alert\"}", "status": "failed", "frame": 6, "message": "frame 6: expected Guard to own State.Alert from frame 3 to the end; it owns (none)"}])json"));
}
