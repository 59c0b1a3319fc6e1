// The default scenario's villager runs the split visit. Claim scores NoSeat x NotRested, Use HasSeat x
// NotRested, Release HasSeat x Rested (HasSeat reads the SO Claim Handle key Seat; NoSeat is it
// inverted); the event at frame 10 rests the villager. Only Bench's slot 0, at (600, 500, 0) +
// (-40, 80, 88) = (560, 580, 88), offers ZRSandboxBehaviorDefinition. The pawn's root stands at
// (270, 580, 88), its feet 88 cm lower, 290 cm short of the slot on a straight path clear of Bench's
// footprint; it walks 60 cm a frame (600 cm/s). Path following ticks before the brain on the
// controller, so a move requested in a frame first moves the pawn in the next. Rows are worked out
// by hand from default.json; a change to the scenario means working them out again.

#include "DefaultScenarioTrace.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
	const char* const Pawn = "Villager pawn";
	const char* const Slot = "Bench slot 0";
	const char* const Seat = "Villager Seat";
	const char* const Held = "Bench slot 0, held";
	const char* const ClaimHeld = "Claim 0.000 = NoSeat 0.000 x NotRested 1.000";
	const char* const UseWins = "* Use 1.000 = HasSeat 1.000 x NotRested 1.000";
	const char* const ReleaseWaits = "Release 0.000 = HasSeat 1.000 x Rested 0.000";
	const char* const Seated = "at (510.000, 580.000, 88.000), idle";

	/** A claim in the key and not rested: only Use scores. */
	const std::vector<std::string> UsesTheSeat{ClaimHeld, UseWins, ReleaseWaits};

	const FDefaultScenarioCheckpoint VillagerCheckpoints[] = {
	    // No claim in the key and not rested: Claim scores 1; it claims slot 0 into Seat and finishes inside
	    // its activation, and the end of the frame deactivates it.
	    {{"Frame00ClaimsSlot0"}, 0, 0, "chose Claim", {"* Claim 1.000 = NoSeat 1.000 x NotRested 1.000", "Use 0.000 = HasSeat 0.000 x NotRested 1.000", "Release 0.000 = HasSeat 0.000 x Rested 0.000"}, {"activate Claim: claimed Bench slot 0 at Normal, into Seat", "finished Claim", "deactivate Claim (finished)"}, {{Slot, "Claimed by Villager"}, {Seat, Held}, {Pawn, "at (270.000, 580.000, 88.000), idle"}}},
	    // The key holds the claim: Use scores 1, adopts it and asks to walk there; path following has ticked already.
	    {{"Frame01UseAdoptsTheClaim"}, 1, 1, "chose Use", UsesTheSeat, {"activate Use"}, {{Slot, "Claimed by Villager"}, {Seat, Held}, {Pawn, "at (270.000, 580.000, 88.000), moving, 290.000 cm from its path's end"}}},
	    // 60 cm a frame. The walk ends once the feet are within 60 (AcceptanceRadius) + 1.1 x 34 (the pawn's
	    // radius) = 97.4 cm of the slot, and the use action counts the root arrived within 60 cm in three
	    // dimensions: neither yet.
	    {{"Frame02Walks"}, 2, 2, "chose Use", UsesTheSeat, {}, {{Slot, "Claimed by Villager"}, {Seat, Held}, {Pawn, "at (330.000, 580.000, 88.000), moving, 230.000 cm from its path's end"}}},
	    {{"Frame03Walks"}, 3, 3, "chose Use", UsesTheSeat, {}, {{Slot, "Claimed by Villager"}, {Seat, Held}, {Pawn, "at (390.000, 580.000, 88.000), moving, 170.000 cm from its path's end"}}},
	    {{"Frame04Walks"}, 4, 4, "chose Use", UsesTheSeat, {}, {{Slot, "Claimed by Villager"}, {Seat, Held}, {Pawn, "at (450.000, 580.000, 88.000), moving, 110.000 cm from its path's end"}}},
	    // 50 cm short, at the slot's height: the use action's tick (after the pawn's) counts it arrived and
	    // occupies the slot; path following, which ticked first, learns it only in the next frame.
	    {{"Frame05ArrivesAndOccupies"}, 5, 5, "chose Use", UsesTheSeat, {}, {{Slot, "Occupied by Villager"}, {Seat, Held}, {Pawn, "at (510.000, 580.000, 88.000), moving, 50.000 cm from its path's end"}}},
	    // 50 <= 97.4: the walk ends where it stands. UseDuration 0.3 counts down from here, in single
	    // precision: 0.3f - 0.1f three times stays above 0, so the fourth tick (frame 9) finishes.
	    {{"Frame06WalkEnds"}, 6, 6, "chose Use", UsesTheSeat, {}, {{Slot, "Occupied by Villager"}, {Seat, Held}, {Pawn, "at (510.000, 580.000, 88.000), move ended: reached its goal, idle"}}},
	    {{"Frames07To08Sits"}, 7, 8, "chose Use", UsesTheSeat, {}, {{Slot, "Occupied by Villager"}, {Seat, Held}, {Pawn, Seated}}},
	    // The countdown runs out; the adopted claim stays, occupied, for the release action.
	    {{"Frame09UseFinishes"}, 9, 9, "chose Use", UsesTheSeat, {"finished Use", "deactivate Use (finished)"}, {{Slot, "Occupied by Villager"}, {Seat, Held}, {Pawn, Seated}}},
	    // Rested before the scores: Release scores 1, frees the claim, clears the key and finishes at once.
	    {{"Frame10RestedReleases"}, 10, 10, "chose Release", {"Claim 0.000 = NoSeat 0.000 x NotRested 0.000", "Use 0.000 = HasSeat 1.000 x NotRested 0.000", "* Release 1.000 = HasSeat 1.000 x Rested 1.000"}, {"activate Release", "finished Release", "deactivate Release (finished)"}, {{Slot, "Free"}, {Seat, "no claim"}, {Pawn, Seated}}},
	    // Rested and without a seat: every option has a 0 in it, and nothing runs.
	    {{"Frame11NothingLeftToDo"}, 11, 11, "chose nothing (no option scored above 0)", {"Claim 0.000 = NoSeat 1.000 x NotRested 0.000", "Use 0.000 = HasSeat 0.000 x NotRested 0.000", "Release 0.000 = HasSeat 0.000 x Rested 1.000"}, {}, {{Slot, "Free"}, {Seat, "no claim"}, {Pawn, Seated}}},
	};

	class ZRSandbox_DefaultScenarioVillager : public testing::TestWithParam<FDefaultScenarioCheckpoint>
	{
	};
}

TEST_P(ZRSandbox_DefaultScenarioVillager, ReadsAsWorkedOut)
{
	ExpectCheckpoint("Villager", GetParam());
}

INSTANTIATE_TEST_SUITE_P(Frames, ZRSandbox_DefaultScenarioVillager, testing::ValuesIn(VillagerCheckpoints), FZRCaseName());

TEST(ZRSandbox_DefaultScenario, NoUseActionWaitsShortOfItsSlot)
{
	const FSandboxResult& Result = PlayDefaultScenario();
	EXPECT_EQ(Result.Out.find("the action waits there"), std::string::npos) << Result.Out;
}
