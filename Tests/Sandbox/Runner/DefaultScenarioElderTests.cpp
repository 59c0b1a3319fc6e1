// The default scenario's elder: Rest (the gameplay-behavior use action) scores NotRested, until the
// event at frame 11. Only Bench's slot 1, at (600, 500, 0) + (40, 80, 0) = (640, 580, 0), offers a
// GameplayBehaviorSmartObjectBehaviorDefinition; its config runs a timed behavior for 0.3 s. The
// action claims it and hands the claim to its task, which walks the pawn there, occupies the slot,
// runs the behavior and frees the claim as it ends. The crate's footprint, widened by the agent's
// 34 cm radius, covers x 706 to 834 and y 586 to 734 on the navigation's 25 cm cells; the shortest
// way from the feet at (900, 760) runs over its top: the path turns at (687.5, 737.5), the centre of
// the first free cell past the top-left corner that sees the slot, then runs straight to the slot,
// 213.688 + 164.507 cm. The pawn walks 60 cm a frame (600 cm/s), starting the frame after the move
// is asked for (path following ticks before the brain). Rows are worked out by hand from
// default.json; a change to the scenario means working them out again.

#include "DefaultScenarioTrace.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
	const char* const Pawn = "Elder pawn";
	const char* const Slot = "Bench slot 1";
	const char* const Task = "Elder task AITask_UseGameplayBehaviorSmartObject";
	/** Where the walk stops, 18.195 cm short of the slot. */
	const char* const Arrived = "(645.254, 597.420, 88.000)";
	const std::string Stands = std::string("at ") + Arrived + ", idle";
	const std::vector<std::string> RestWins{"* Rest 1.000 = NotRested 1.000"};

	/** A walking pawn's line: where its root stands, and how far its feet are from the slot in a straight line. */
	std::string Walking(const char* Location, const char* ToGo)
	{
		return std::string("at ") + Location + ", moving, " + ToGo + " cm from its path's end";
	}

	const FDefaultScenarioCheckpoint ElderCheckpoints[] = {
	    // Rest claims slot 1 and starts the task, which asks for the move: the slot lies sqrt(260^2 + 180^2) away.
	    {{"Frame00ClaimsAndStartsTheTask"}, 0, 0, "chose Rest", RestWins, {"activate Rest"}, {{Slot, "Claimed by Elder"}, {Task, "Active"}, {Pawn, Walking("(900.000, 760.000, 88.000)", "316.228")}}},
	    // 60 of the first leg's 213.688 cm: (900, 760) + 60 / 213.688 x (-212.5, -22.5).
	    {{"Frame01SetsOff"}, 1, 1, "chose Rest", RestWins, {}, {{Slot, "Claimed by Elder"}, {Task, "Active"}, {Pawn, Walking("(840.334, 753.682, 88.000)", "265.140")}}},
	    {{"Frame02WalksTheFirstLeg"}, 2, 2, "chose Rest", RestWins, {}, {{Slot, "Claimed by Elder"}, {Task, "Active"}, {Pawn, Walking("(780.667, 747.365, 88.000)", "218.628")}}},
	    // 180 cm, the last frame before the turn.
	    {{"Frame03NearsTheTurn"}, 3, 3, "chose Rest", RestWins, {}, {{Slot, "Claimed by Elder"}, {Task, "Active"}, {Pawn, Walking("(721.001, 741.047, 88.000)", "180.270")}}},
	    // 240 cm: 26.312 past the turn, so 164.507 - 26.312 to go.
	    {{"Frame04TurnsTowardTheSlot"}, 4, 4, "chose Rest", RestWins, {}, {{Slot, "Claimed by Elder"}, {Task, "Active"}, {Pawn, Walking("(679.903, 712.309, 88.000)", "138.195")}}},
	    {{"Frame05WalksTheSecondLeg"}, 5, 5, "chose Rest", RestWins, {}, {{Slot, "Claimed by Elder"}, {Task, "Active"}, {Pawn, Walking("(662.578, 654.864, 88.000)", "78.195")}}},
	    // 360 cm: 18.195 to go. The walk ends within 0 (the task's default acceptance) + 1.1 x 34 = 37.4 cm
	    // of its end, which path following tests before it moves the pawn: in the next frame.
	    {{"Frame06StopsShortOfTheSlot"}, 6, 6, "chose Rest", RestWins, {}, {{Slot, "Claimed by Elder"}, {Task, "Active"}, {Pawn, Walking(Arrived, "18.195")}}},
	    // The walk ends; the task occupies the slot and starts the behavior, made before the frame's tickables
	    // run and so ticked in this frame already: 0.3f - 0.1f three times stays above 0 in single
	    // precision, so it ends at its fourth tick, frame 10.
	    {{"Frame07ArrivesAndOccupies"}, 7, 7, "chose Rest", RestWins, {}, {{Slot, "Occupied by Elder"}, {Task, "Active"}, {Pawn, std::string("at ") + Arrived + ", move ended: reached its goal, idle"}}},
	    {{"Frames08To09Rests"}, 8, 9, "chose Rest", RestWins, {}, {{Slot, "Occupied by Elder"}, {Task, "Active"}, {Pawn, Stands}}},
	    // The behavior ends; its end ends the task, which frees the claim. The action ticked before the
	    // behavior in this frame, so it learns of the end at its next tick.
	    {{"Frame10BehaviorEndsTheTask"}, 10, 10, "chose Rest", RestWins, {}, {{Slot, "Free"}, {Task, "Finished (its behavior ran and ended)"}, {Pawn, Stands}}},
	    // Rested before the scores: Rest scores 0. The action finishes at its tick and is deactivated at the
	    // frame's end, so nothing runs after the frame; a finished task is shown once.
	    {{"Frame11RestedActionFinishes"}, 11, 11, "chose nothing (no option scored above 0)", {"Rest 0.000 = NotRested 0.000"}, {"finished Rest", "deactivate Rest (finished)"}, {{Slot, "Free"}, {Task, ""}, {Pawn, Stands}}},
	};

	class ZRSandbox_DefaultScenarioElder : public testing::TestWithParam<FDefaultScenarioCheckpoint>
	{
	};
}

TEST_P(ZRSandbox_DefaultScenarioElder, ReadsAsWorkedOut)
{
	ExpectCheckpoint("Elder", GetParam());
}

INSTANTIATE_TEST_SUITE_P(Frames, ZRSandbox_DefaultScenarioElder, testing::ValuesIn(ElderCheckpoints), FZRCaseName());
