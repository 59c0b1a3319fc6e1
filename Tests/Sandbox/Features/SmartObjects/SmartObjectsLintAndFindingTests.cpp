// The smart-objects feature's lint and findings: searches that no placed slot can answer (no object,
// a behavior nobody offers, activity requirements nobody meets), claim keys that are None, of
// another type or written by nothing, a use action whose walk can never end where it counts as
// arrived; and under each smart-object consideration the slot its search found, or the claim it read.

#include "SandboxTestSupport.h"
#include "ZRNamedCase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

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

	// A row is a case name, a JSON Patch, the JSON pointer the warning must stand at and text it
	// must hold. The first four rows patch nothing, since Scenario already has those gaps: no
	// slot, no ClaimHandleKey on Claim, and Holds reading a key that stays unwritten. Indexes
	// count from zero, so /options/1 is Release. In JSON Patch "replace" and "remove" need a
	// target that exists, so a key the scenario leaves out, such as Claim's ClaimHandleKey, must
	// be put in with "add".
	const FSandboxLintCase LintCases[] = {
	    {{"SearchWithNothingToFind"}, "[]", "/actors/0/brain/options/0/considerations/0/class", "Near searches for a smart object slot, but the scenario places none"},
	    {{"OptionSearchingForNothing"}, "[]", "/actors/0/brain/options/0", "always 0: Near: no smart object slot"},
	    {{"ClaimKeptNowhere"}, "[]", "/actors/0/brain/options/0/action/settings/ClaimHandleKey", "ClaimHandleKey of Claim is None: the claim is kept nowhere, and nothing can release it"},
	    {{"ClaimReadThatNothingWrites"}, "[]", "/actors/0/brain/options/1/considerations/0/settings/ClaimHandleKey", "Holds reads a claim from 'Claim', but nothing in Villager's brain claims into it"},
	    {{"ClaimKeyOfAnotherType"}, R"([{"op": "add", "path": "/actors/0/brain/options/0/action/settings/ClaimHandleKey", "value": "Seat"}])", "/actors/0/brain/options/0/action/settings/ClaimHandleKey", "ClaimHandleKey of Claim names a SOClaimHandle key, but 'Seat' is a Vector key, not a SOClaimHandle key"},
	    {{"LocationKeyOfAnotherType"}, R"([{"op": "replace", "path": "/actors/0/brain/options/0/considerations/0/settings/ResultLocationKey", "value": "Claim"}])", "/actors/0/brain/options/0/considerations/0/settings/ResultLocationKey", "ResultLocationKey of Near names a Vector key, but 'Claim' is a SOClaimHandle key, not a Vector key"},
	    {{"ReleaseOfNoKey"}, R"([{"op": "remove", "path": "/actors/0/brain/options/1/action/settings"}])", "/actors/0/brain/options/1/action/settings/ClaimHandleKey", "ClaimHandleKey of Release is None: there is no claim to read"},
	    {{"SearchOfRadiusZero"}, R"([{"op": "add", "path": "/actors/0/brain/options/0/considerations/0/settings/SearchRadius", "value": 0}])", "/actors/0/brain/options/0", "always 0: Near: SearchRadius 0 or less makes no search"},
	};

	// Each scenario has its own fixture, because the pointers in a row fit one scenario only: the
	// villager is actor 0 here, but actor 1 behind the bench in BenchScenario.
	class ZRSandbox_SmartObjectsLint : public testing::TestWithParam<FSandboxLintCase>
	{
	};

	/** A bench of one slot offering a test behavior where people sit; a villager that looks for it, claims it and reads its claim. */
	constexpr const char* BenchScenario = R"({
		"frames": 2,
		"actors": [
			{"name": "Bench", "location": [300, 0, 0], "smartObject": {"slots": [
				{"offset": [0, -50, 0], "activityTags": ["Activity.Sit"], "behaviors": [{"class": "ZRTestDerivedBehaviorDefinition"}]}]}},
			{"name": "Villager", "blackboard": {"Seat": "SOClaimHandle", "Spot": "Vector"},
			 "brain": {"options": [
				{"name": "Claim", "action": {"class": "ZRClaimSmartObjectAction", "settings": {"ClaimHandleKey": "Seat", "SlotLocationKey": "Spot", "BehaviorDefinitionClasses": ["ZRSandboxBehaviorDefinition"]}}, "considerations": [
					{"class": "ZRSmartObjectConsideration", "name": "Near", "settings": {"ResultLocationKey": "Spot", "BehaviorDefinitionClasses": ["ZRSandboxBehaviorDefinition"],
						"ActivityRequirements": {"TagDictionary": ["Activity.Sit"], "QueryTokenStream": [0, 1, 1, 1, 0]}}},
					{"class": "ZRHasClaimedSmartObjectConsideration", "name": "NoSeat", "settings": {"ClaimHandleKey": "Seat", "bInvert": true}}]}]}}
		]
	})";

	// The first two rows share one patch and check two warnings from it, one at the setting and
	// one at the option that can then only score 0. The patch touches the consideration alone; the
	// Claim action keeps its own class list. ActivityNobodyMeets swaps the one tag in the
	// dictionary and leaves the token stream as it is, so the query asks for a tag the slot lacks.
	// OnlyADisabledSlot shows that a disabled slot counts as not placed, reported here for the
	// action, not for Near.
	const FSandboxLintCase BenchLintCases[] = {
	    {{"BehaviorNobodyOffers"}, R"([{"op": "replace", "path": "/actors/1/brain/options/0/considerations/0/settings/BehaviorDefinitionClasses", "value": ["ZRTestOtherBehaviorDefinition"]}])", "/actors/1/brain/options/0/considerations/0/settings/BehaviorDefinitionClasses", "Near looks for ZRTestOtherBehaviorDefinition, which no slot offers (the slots offer ZRTestDerivedBehaviorDefinition)"},
	    {{"OptionLookingForWhatNobodyOffers"}, R"([{"op": "replace", "path": "/actors/1/brain/options/0/considerations/0/settings/BehaviorDefinitionClasses", "value": ["ZRTestOtherBehaviorDefinition"]}])", "/actors/1/brain/options/0", "always 0: Near: no slot offers ZRTestOtherBehaviorDefinition"},
	    {{"ActivityNobodyMeets"}, R"([{"op": "replace", "path": "/actors/1/brain/options/0/considerations/0/settings/ActivityRequirements/TagDictionary/0", "value": "Activity.Stand"}])", "/actors/1/brain/options/0/considerations/0/settings/ActivityRequirements", "Near's ActivityRequirements are met by no slot's activity tags"},
	    {{"OnlyADisabledSlot"}, R"([{"op": "add", "path": "/actors/0/smartObject/slots/0/enabled", "value": false}])", "/actors/1/brain/options/0/action/class", "Claim searches for a smart object slot, but the scenario places none"},
	};

	// Its rows patch BenchScenario, where actor 0 is the bench and actor 1 the villager. A change
	// to that order breaks the pointers in both the patches and the expected places.
	class ZRSandbox_SmartObjectsBenchLint : public testing::TestWithParam<FSandboxLintCase>
	{
	};

	/** A patron that walks to a seat at the root's height and uses it; a seat on the floor is a patch away. */
	constexpr const char* TavernScenario = R"({
		"frames": 1,
		"navigation": {"bounds": [{"min": [0, 0, 0], "max": [1000, 1000, 100]}]},
		"actors": [
			{"name": "Table", "location": [500, 500, 0], "smartObject": {"slots": [
				{"offset": [0, 80, 88], "behaviors": [{"class": "ZRSandboxBehaviorDefinition"}]}]}},
			{"name": "Patron", "class": "Pawn", "location": [100, 100, 88], "blackboard": {"Seat": "SOClaimHandle"},
			 "brain": {"options": [
				{"name": "Sit", "action": {"class": "ZRUseSmartObjectAction", "settings": {"ClaimHandleKey": "Seat", "BehaviorDefinitionClass": "ZRSandboxBehaviorDefinition"}}, "considerations": [{"class": "ZRFixedConsideration", "name": "Always"}]}]}}
		]
	})";

	// Defaults: AcceptanceRadius 60, radius 34 (1.1 x 34 = 37.4), a last step of 600 x 0.1 = 60.
	const FSandboxLintCase TavernLintCases[] = {
	    {{"SeatOnTheFloor"}, R"([{"op": "replace", "path": "/actors/0/smartObject/slots/0/offset/2", "value": 0}])", "/actors/1/brain/options/0/action/settings/bMoveToSlot", "Sit never counts Patron's walking pawn as arrived: at best its walk ends with the root 37.400 across and 88.000 up from a slot, 95.618 cm, outside AcceptanceRadius 60.000"},
	    {{"ShortLastStep"}, R"([{"op": "add", "path": "/deltaSeconds", "value": 0.01}])", "/actors/1/brain/options/0/action/settings/bMoveToSlot", "at best its walk ends with the root 91.400 across and 0.000 up from a slot, 91.400 cm, outside AcceptanceRadius 60.000"},
	    {{"NegativeAcceptanceRadius"}, R"([{"op": "add", "path": "/actors/1/brain/options/0/action/settings/AcceptanceRadius", "value": -1}])", "/actors/1/brain/options/0/action/settings/AcceptanceRadius", "AcceptanceRadius of Sit is negative (-1.000): no pawn is ever within it, so none counts as arrived"},
	    {{"NegativeUseSearchRadius"}, R"([{"op": "add", "path": "/actors/1/brain/options/0/action/settings/SearchRadius", "value": -5}])", "/actors/1/brain/options/0/action/settings/SearchRadius", "SearchRadius of Sit is negative (-5.000): its search finds no slot"},
	    {{"WidePawn"}, R"([{"op": "add", "path": "/actors/1/pawn", "value": {"radius": 80}}])", "/actors/1/brain/options/0/action/settings/bMoveToSlot", "a slot at the root's height, a thinner pawn or a longer step, bMoveToSlot false, or ZRUseGameplayBehaviorSmartObjectAction changes that"},
	    // Beside the floor seat: seats nearer the root's height, seats past the overlap's reach (1.05 x half height 88 = 92.4 up) and one for another behavior.
	    {{"NearestOfSeveralHeights"}, R"([{"op": "replace", "path": "/actors/0/smartObject/slots/0/offset/2", "value": 0}, {"op": "add", "path": "/actors/0/smartObject/slots/-", "value": {"offset": [0, 80, 5], "behaviors": [{"class": "ZRSandboxBehaviorDefinition"}]}}, {"op": "add", "path": "/actors/0/smartObject/slots/-", "value": {"offset": [0, 80, 10], "behaviors": [{"class": "ZRSandboxBehaviorDefinition"}]}}])", "/actors/1/brain/options/0/action/settings/bMoveToSlot", "at best its walk ends with the root 37.400 across and 78.000 up from a slot, 86.503 cm"},
	    {{"SeatPastTheOverlapIsNearer"}, R"([{"op": "replace", "path": "/actors/0/smartObject/slots/0/offset/2", "value": 0}, {"op": "add", "path": "/actors/0/smartObject/slots/-", "value": {"offset": [0, 80, 190], "behaviors": [{"class": "ZRSandboxBehaviorDefinition"}]}}, {"op": "add", "path": "/actors/0/smartObject/slots/-", "value": {"offset": [0, 80, 181], "behaviors": [{"class": "ZRSandboxBehaviorDefinition"}]}}])", "/actors/1/brain/options/0/action/settings/bMoveToSlot", "at best its walk ends with the root 0.000 across and 93.000 up from a slot, 93.000 cm"},
	    {{"SeatBelowTheRootIsNearer"}, R"([{"op": "replace", "path": "/actors/0/smartObject/slots/0/offset/2", "value": 0}, {"op": "add", "path": "/actors/0/smartObject/slots/-", "value": {"offset": [0, 80, 270], "behaviors": [{"class": "ZRSandboxBehaviorDefinition"}]}}])", "/actors/1/brain/options/0/action/settings/bMoveToSlot", "at best its walk ends with the root 37.400 across and 88.000 up from a slot, 95.618 cm"},
	    {{"NearSeatForAnotherBehavior"}, R"([{"op": "replace", "path": "/actors/0/smartObject/slots/0/offset/2", "value": 0}, {"op": "add", "path": "/actors/0/smartObject/slots/-", "value": {"offset": [0, 80, 88], "behaviors": [{"class": "ZRTestOtherBehaviorDefinition"}]}}])", "/actors/1/brain/options/0/action/settings/bMoveToSlot", "at best its walk ends with the root 37.400 across and 88.000 up from a slot, 95.618 cm"},
	};

	// The table stands at height 0, so a slot's offset is its height, and the pawn's root is at
	// 88. With seats at 0, 5 and 10 the nearest in height is 78 away: sqrt(37.4² + 78²) = 86.503.
	// Seats at 190 and 181 are 102 and 93 from the root, both beyond 92.4, so nothing holds the
	// pawn off sideways and 93 beats the floor seat's 95.618. The seat at 270 is 182 away and
	// loses to the floor seat. The seat for another behavior is left out, however near.
	class ZRSandbox_SmartObjectsTavernLint : public testing::TestWithParam<FSandboxLintCase>
	{
	};

	/** Two patrons that claim one of two seats each, at Normal. */
	constexpr const char* ClaimersScenario = R"({
		"frames": 1,
		"actors": [
			{"name": "Table", "smartObject": {"slots": [
				{"offset": [0, 50, 0], "behaviors": [{"class": "ZRSandboxBehaviorDefinition"}]},
				{"offset": [0, -50, 0], "behaviors": [{"class": "ZRSandboxBehaviorDefinition"}]}]}},
			{"name": "Ann", "blackboard": {"Seat": "SOClaimHandle"},
			 "brain": {"options": [{"name": "Claim", "action": {"class": "ZRClaimSmartObjectAction", "settings": {"ClaimHandleKey": "Seat"}}, "considerations": [{"class": "ZRFixedConsideration", "name": "Always"}]}]}},
			{"name": "Bob", "blackboard": {"Seat": "SOClaimHandle"},
			 "brain": {"options": [{"name": "Claim", "action": {"class": "ZRClaimSmartObjectAction", "settings": {"ClaimHandleKey": "Seat"}}, "considerations": [{"class": "ZRFixedConsideration", "name": "Always"}]}]}}
		]
	})";

	// Ann is actor 1 and Bob actor 2. HighBesideNormal patches Ann only and is warned about at
	// Ann, with Bob's untouched Normal claim as the other half of the clash. LowBesideLow has to
	// patch both, and the row checks the warning at Bob, which names Ann. In both texts the search
	// filters at Normal whatever ClaimPriority says, and that gap between filter and claim is what
	// the warnings are about. The first row is about the search radius and only borrows this
	// scenario's claim action.
	const FSandboxLintCase ClaimPriorityCases[] = {
	    {{"NegativeClaimSearchRadius"}, R"([{"op": "add", "path": "/actors/1/brain/options/0/action/settings/SearchRadius", "value": -5}])", "/actors/1/brain/options/0/action/settings/SearchRadius", "SearchRadius of Claim is negative (-5.000): its search finds no slot"},
	    {{"None"}, R"([{"op": "add", "path": "/actors/1/brain/options/0/action/settings/ClaimPriority", "value": "None"}])", "/actors/1/brain/options/0/action/settings/ClaimPriority", "ClaimPriority of Claim of Ann is None: every claim it makes fails"},
	    {{"HighBesideNormal"}, R"([{"op": "add", "path": "/actors/1/brain/options/0/action/settings/ClaimPriority", "value": "High"}])", "/actors/1/brain/options/0/action/settings/ClaimPriority", "Claim of Ann claims at High, but its search filters at Normal: it never sees the slots that Claim of Bob claims at Normal, so it never takes them over"},
	    {{"LowBesideLow"}, R"([{"op": "add", "path": "/actors/1/brain/options/0/action/settings/ClaimPriority", "value": "Low"}, {"op": "add", "path": "/actors/2/brain/options/0/action/settings/ClaimPriority", "value": "Low"}])", "/actors/2/brain/options/0/action/settings/ClaimPriority", "Claim of Bob claims at Low, but its search filters at Normal: it can be handed a slot that Claim of Ann claims at Low, which it then cannot take, every frame, while free slots wait"},
	};

	// The rows need two claimers after the same seats, since a clash of priorities takes a second
	// actor; that is why they cannot use BenchScenario with its single villager.
	class ZRSandbox_SmartObjectsClaimPriorityLint : public testing::TestWithParam<FSandboxLintCase>
	{
	};

	/** The lines under the villager's options in a frame: what each consideration found. */
	std::vector<std::string> FindingLines(const std::string& Trace, int Frame)
	{
		// Findings are indented by eight spaces, while a line such as "  Villager chose Claim" has
		// two and is left out. The prefix names no actor, so with several brains in the trace
		// their findings come back together; a test that must tell them apart also asks for the
		// "chose" lines.
		return FrameLinesStartingWith(Trace, Frame, {"        "});
	}
}

// Each row runs as a test of its own, so one failing row does not hide the others.
TEST_P(ZRSandbox_SmartObjectsLint, WarnsAtTheSetting)
{
	// The row's patch and pointers are written against Scenario, so the two must stay paired.
	ExpectWarned(Scenario, GetParam());
}

// The last argument names each test after its row. GoogleTest wants such names to be unique within
// the suite, not empty, and made of letters, digits and underscores, so a new row's name has to
// keep to that. The prefix "Cases" may repeat below because the suites differ.
INSTANTIATE_TEST_SUITE_P(Cases, ZRSandbox_SmartObjectsLint, testing::ValuesIn(LintCases), FZRCaseName());

// This is the baseline for the rows: with no warnings before the patch, a warning in a patched run
// comes from the patch. It is a plain TEST because it needs no row, and GoogleTest lists it under
// the bare suite name, apart from the parameterized tests, which get the "Cases/" prefix.
TEST(ZRSandbox_SmartObjectsBenchLint, TheUnpatchedScenarioHasNoWarnings)
{
	// The slot offers a subclass of the behavior searched for, which the search accepts.
	ExpectPlaysWithoutWarnings("bench-lint.json", BenchScenario);
}

TEST_P(ZRSandbox_SmartObjectsBenchLint, WarnsAtTheSetting)
{
	// The unpatched bench gives no warning, so every row in this table needs a real patch, unlike
	// the "[]" rows of the first one.
	ExpectWarned(BenchScenario, GetParam());
}

INSTANTIATE_TEST_SUITE_P(Cases, ZRSandbox_SmartObjectsBenchLint, testing::ValuesIn(BenchLintCases), FZRCaseName());

TEST(ZRSandbox_SmartObjectsTavernLint, ASeatAtTheRootsHeightHasNoWarnings)
{
	// The seat is at 88, the same height as the pawn's root, so the best end of the walk is 37.4
	// across and 0 up, which lies within the AcceptanceRadius of 60.
	ExpectPlaysWithoutWarnings("tavern-lint.json", TavernScenario);
}

TEST_P(ZRSandbox_SmartObjectsTavernLint, WarnsThatTheWalkNeverArrives)
{
	// The two rows with negative settings go through here too, though their warnings stand at the
	// setting itself and not at bMoveToSlot.
	ExpectWarned(TavernScenario, GetParam());
}

INSTANTIATE_TEST_SUITE_P(Cases, ZRSandbox_SmartObjectsTavernLint, testing::ValuesIn(TavernLintCases), FZRCaseName());

// Both claim at the priority their search filters at, so neither is handed a seat the other has
// already claimed, and there are two seats for two patrons.
TEST(ZRSandbox_SmartObjectsClaimPriorityLint, ClaimersAtNormalHaveNoWarnings)
{
	ExpectPlaysWithoutWarnings("claimers-lint.json", ClaimersScenario);
}

// A Low claim is only a problem beside another Low claim. Here Bob stays at Normal, and the search
// does see slots claimed at Normal as taken, so Ann is not handed one she cannot have. The test
// keeps the LowBesideLow warning from firing on the setting alone.
TEST(ZRSandbox_SmartObjectsClaimPriorityLint, ALowClaimerAloneHasNoWarning)
{
	// Only actor 1, Ann, is patched; adding the same patch for actor 2 would turn this into the
	// LowBesideLow row.
	const std::string LowAlone = PatchScenario(ClaimersScenario, R"([{"op": "add", "path": "/actors/1/brain/options/0/action/settings/ClaimPriority", "value": "Low"}])");
	ExpectPlaysWithoutWarnings("low-alone.json", LowAlone);
}

TEST_P(ZRSandbox_SmartObjectsClaimPriorityLint, WarnsWhatTheClassWillDo)
{
	// ClaimersScenario is patched per row, so a change made to Ann in one row does not carry over
	// to the next.
	ExpectWarned(ClaimersScenario, GetParam());
}

INSTANTIATE_TEST_SUITE_P(Cases, ZRSandbox_SmartObjectsClaimPriorityLint, testing::ValuesIn(ClaimPriorityCases), FZRCaseName());

// Near is 304.138 cm from the slot in a straight line: sqrt(300² + 50²). The scenario sets no
// SearchRadius, so the 1000 cm in the expected text is the default.
TEST(ZRSandbox_SmartObjectsFinding, SaysWhichSlotASearchFoundAndWhichClaimAKeyHeld)
{
	// No --frames option is given, so the scenario's own two frames are played. Both are needed:
	// the first shows a search that succeeds, the second what the claim made in the first does to
	// it.
	const FSandboxResult Result = PlayScenario("bench.json", BenchScenario);
	// An ASSERT ends the test here, because comparing the trace of a run that failed would only
	// add noise; the run's error text is printed instead.
	ASSERT_EQ(Result.Exit, ESandboxExit::Success) << Result.Err;
	// The villager stands at the origin; the slot 300 across and 50 down.
	EXPECT_EQ(FindingLines(Result.Out, 0), (std::vector<std::string>{
	                                           "        Near: found Bench slot 0 at (300.000, -50.000, 0.000), 304.138 cm away, into Spot",
	                                           "        NoSeat: read Seat: no claim",
	                                       }))
	    << Result.Out;
	// Options are scored before the chosen action runs, which is why frame 0 still reads no claim
	// although the villager claims in that frame. In frame 1 the claim shuts out its own holder as
	// well: Near finds nothing, and the reason names the slot, the priority and who holds it.
	EXPECT_EQ(FindingLines(Result.Out, 1), (std::vector<std::string>{
	                                           "        Near: no slot within 1000.000 cm answers the search: Bench slot 0 is claimed at Normal by Villager",
	                                           "        NoSeat: read Seat: Bench slot 0, held",
	                                       }))
	    << "the claim of frame 0 is what frame 1's scores saw, and the slot it holds is no longer free\n"
	    << Result.Out;
}

// The patch steps run in order. The copy goes in at index 1 and pushes the villager to index 2, so
// the steps after it change the copy and not the original. The walker stands at (300, -450, 0),
// 400 cm from the slot and well within 1000, so distance cannot be why its search comes back
// empty.
TEST(ZRSandbox_SmartObjectsFinding, EachSearcherGetsItsOwnSearch)
{
	// The walker, listed first, is a pawn: its brain runs on its controller, which ticks after the
	// villager, so it searches once the villager has claimed the only slot.
	const FSandboxResult Result = PlayScenario("two-searchers.json", PatchScenario(BenchScenario, R"([
		{"op": "copy", "from": "/actors/1", "path": "/actors/1"},
		{"op": "replace", "path": "/actors/1/name", "value": "Walker"},
		{"op": "add", "path": "/actors/1/class", "value": "Pawn"},
		{"op": "add", "path": "/actors/1/location", "value": [300, -450, 0]}])"),
	                                           {"--frames=1"});
	ASSERT_EQ(Result.Exit, ESandboxExit::Success) << Result.Err;
	// The trace lists actors in scenario order and not in the order they ran, so the walker's
	// lines come first although its search came later. The "chose" lines are asked for because the
	// findings alone do not say whose they are. Both read no claim: the walker never got one, and
	// the villager had not yet claimed when it was scored.
	EXPECT_EQ(FrameLinesStartingWith(Result.Out, 0, {"  Walker chose", "  Villager chose", "        "}), (std::vector<std::string>{
	                                                                                                         "  Walker chose nothing (no option scored above 0)",
	                                                                                                         "        Near: no slot within 1000.000 cm answers the search: Bench slot 0 is claimed at Normal by Villager",
	                                                                                                         "        NoSeat: read Seat: no claim",
	                                                                                                         "  Villager chose Claim",
	                                                                                                         "        Near: found Bench slot 0 at (300.000, -50.000, 0.000), 304.138 cm away, into Spot",
	                                                                                                         "        NoSeat: read Seat: no claim",
	                                                                                                     }))
	    << Result.Out;
}

// Each case bends one part of BenchScenario and looks for the single line that explains the
// result, so the reader of a trace learns why a search came back empty or where its result went.
TEST(ZRSandbox_SmartObjectsFinding, SaysWhyNothingWasFound)
{
	// Name is not declared here and comes from the base; the inner braces that open each row fill
	// that base, and the other two values fill the members below.
	struct FCase : TZRNamedCase<FCase>
	{
		// A JSON Patch for BenchScenario, in which the villager is actor 1, Near its consideration
		// 0 and NoSeat its consideration 1.
		const char* Patch;
		// The whole trace line with its eight leading spaces, since it is compared for equality
		// and not searched for as a part.
		const char* Expected;
	};
	// The far distances follow from the bench's place and the slot's offset of -50: sqrt(3000² +
	// 50²) = 3000.417 and sqrt(40000² + 50²) = 40000.031. Once an actor has copies, the first is
	// called Bench1 in the trace. For the far slot the bench is at 6000 and the offset is -5700,
	// so the slot lies at 300, inside a search of 1000 cm; it is disabled so that the line has to
	// name it as the reason.
	const FCase Cases[] = {
	    {{"OutOfReach"}, R"([{"op": "add", "path": "/actors/1/brain/options/0/considerations/0/settings/SearchRadius", "value": 100}])", "        Near: no slot within 100.000 cm answers the search: none lies in its box; the nearest, Bench slot 0, is 304.138 cm away, outside it"},
	    // Benches from 3,000 cm on, many cells away, of which the first copy's slot is the nearest; and
	    // one far bench among many, past the cells a ring of them would cover.
	    {{"NearestOfManyFarAway"}, R"([{"op": "add", "path": "/actors/1/brain/options/0/considerations/0/settings/SearchRadius", "value": 100},
		{"op": "replace", "path": "/actors/0/location", "value": [3000, 0, 0]}, {"op": "add", "path": "/actors/0/copies", "value": {"count": 400, "columns": 20, "spacing": [100, 100]}}])",
	     "        Near: no slot within 100.000 cm answers the search: none lies in its box; the nearest, Bench1 slot 0, is 3000.417 cm away, outside it"},
	    {{"NearestFarAway"}, R"([{"op": "add", "path": "/actors/1/brain/options/0/considerations/0/settings/SearchRadius", "value": 100},
		{"op": "replace", "path": "/actors/0/location", "value": [-40000, 0, 0]}])",
	     "        Near: no slot within 100.000 cm answers the search: none lies in its box; the nearest, Bench slot 0, is 40000.031 cm away, outside it"},
	    // The benches stand far off, and the first one's slot's offset brings its bounds into the box.
	    {{"InReachThroughAFarSlot"}, R"([{"op": "replace", "path": "/actors/0/location", "value": [6000, 0, 0]}, {"op": "replace", "path": "/actors/0/smartObject/slots/0/offset", "value": [-5700, -50, 0]},
		{"op": "add", "path": "/actors/0/smartObject/slots/0/enabled", "value": false}, {"op": "add", "path": "/actors/0/copies", "value": {"count": 300, "columns": 1, "spacing": [0, 3000]}}])",
	     "        Near: no slot within 1000.000 cm answers the search: Bench1 slot 0 is disabled"},
	    {{"NoRadius"}, R"([{"op": "add", "path": "/actors/1/brain/options/0/considerations/0/settings/SearchRadius", "value": 0}])", "        Near: searched nothing: SearchRadius is 0 or less"},
	    {{"WithoutAKey"}, R"([{"op": "remove", "path": "/actors/1/brain/options/0/considerations/0/settings/ResultLocationKey"}])", "        Near: found Bench slot 0 at (300.000, -50.000, 0.000), 304.138 cm away, kept nowhere (ResultLocationKey is None)"},
	    {{"ClaimKeyNone"}, R"([{"op": "remove", "path": "/actors/1/brain/options/0/considerations/1/settings/ClaimHandleKey"}])", "        NoSeat: read no claim: ClaimHandleKey is None"},
	};
	// The cases share one test. A wrong line is reported and the loop goes on, but a run that
	// fails at the ASSERT ends the test and the cases after it are not played.
	for (const FCase& Case : Cases)
	{
		// The case name also names the scenario, so names should stay unique. One frame is enough,
		// and it keeps the villager's own claim from changing what a second search would say.
		const FSandboxResult Result = PlayScenario(std::string(Case.Name) + ".json", PatchScenario(BenchScenario, Case.Patch), {"--frames=1"});
		ASSERT_EQ(Result.Exit, ESandboxExit::Success) << Result.Err;
		const std::vector<std::string> Lines = FindingLines(Result.Out, 0);
		// The line may stand anywhere among the findings: each run also prints the other
		// consideration's line, and ClaimKeyNone expects NoSeat's line, not Near's.
		EXPECT_NE(std::find(Lines.begin(), Lines.end(), Case.Expected), Lines.end()) << Case.Name << ":\n"
		                                                                             << Result.Out;
	}
}

// The same scenario is played twice with a different --actor, so the difference between the two
// traces comes from that option alone.
TEST(ZRSandbox_SmartObjectsTrace, ActorOptionKeepsTheSlotsAnActorHolds)
{
	// The path "/actors/-" appends, so the bench and the villager keep their indexes. The stranger
	// has no brain and no blackboard and holds no slot, which makes it the case where the bench
	// should drop out.
	const std::string WithStranger = PatchScenario(BenchScenario, R"([{"op": "add", "path": "/actors/-", "value": {"name": "Stranger"}}])");
	const FSandboxResult Villager = PlayScenario("actor-villager.json", WithStranger, {"--actor=Villager", "--frames=1"});
	const FSandboxResult Stranger = PlayScenario("actor-stranger.json", WithStranger, {"--actor=Stranger", "--frames=1"});
	ASSERT_EQ(Villager.Exit, ESandboxExit::Success) << Villager.Err;
	// These lines show the state after the frame's actions, so the claim already appears in frame
	// 0, where the considerations still read none.
	EXPECT_EQ(FrameLinesStartingWith(Villager.Out, 0, {"  Bench slot ", "  Villager Seat: "}), (std::vector<std::string>{"  Bench slot 0: Claimed by Villager", "  Villager Seat: Bench slot 0, held"}))
	    << "the slot goes with its holder\n"
	    << Villager.Out;
	// The prefix "  Villager " is wider than the one above, so it covers what the villager chose
	// as well as its key; nothing of it or of the bench may show.
	EXPECT_EQ(FrameLinesStartingWith(Stranger.Out, 0, {"  Bench slot ", "  Villager "}), std::vector<std::string>{}) << Stranger.Out;
}

// This plays a scenario file from disk, so the frames checked below depend on that file's timing.
// If its flow is changed, the frame numbers here have to follow.
TEST(ZRSandbox_SmartObjectsTrace, ActorOptionKeepsTheSlotsAnActorHeldOnceItLetsGo)
{
	// The villager claims at frame 2 and frees the bench at frame 22: the bench's line joins its
	// trace with the claim and stays once the claim is gone.
	const FSandboxResult Result = RunSandbox({std::string(ZR_SANDBOX_SCENARIO_DIR) + "/typical-flow.json", "--actor=Villager"});
	ASSERT_EQ(Result.Exit, ESandboxExit::Success) << Result.Err;
	// Before the first claim the bench has no tie to the villager, so its line is filtered out.
	EXPECT_TRUE(FrameLinesStartingWith(Result.Out, 0, {"  Bench slot 0:"}).empty()) << "not yet held";
	EXPECT_EQ(FrameLinesStartingWith(Result.Out, 2, {"  Bench slot 0:"}), (std::vector<std::string>{"  Bench slot 0: Claimed by Villager"}));
	// Frame 25 is three frames after the release. The slot has no holder by then, so the filter
	// must go by who has held it and not only by who holds it now.
	EXPECT_EQ(FrameLinesStartingWith(Result.Out, 25, {"  Bench slot 0:"}), (std::vector<std::string>{"  Bench slot 0: Free"})) << "held before";
}
