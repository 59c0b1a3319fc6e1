// Moving a pawn through its AI controller: the request's result, walking at the pawn's speed with
// the root above the floor, the engine's reach test, partial paths, and every way a move ends.

#include "AIController.h"
#include "GameFramework/Pawn.h"
#include "NavFilters/NavigationQueryFilter.h"
#include "Navigation/HostNavigationSubsystem.h"
#include "Navigation/PathFollowingComponent.h"
#include "ZRNamedCase.h"
#include "ZRTestPrinters.h"
#include "ZRTestWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
	// Multiplied by PawnSpeed this gives the 30 cm step that the expected frame counts and
	// positions below are built on. The reach test writes that 30 as a literal, so changing either
	// constant means changing the arithmetic there too.
	constexpr float FrameSeconds = 0.1f;
	/** 30 cm a frame. */
	constexpr float PawnSpeed = 300.0f;

	// One broadcast of OnRequestFinished, held by value so that a test can still read it after the
	// controller that sent it has been destroyed. Entries stand in the order the moves ended, and
	// the tests index them by that order.
	struct FFinishedMove
	{
		FAIRequestID RequestId;
		FPathFollowingResult Result;
	};

	/**
	 * A floor from -2000 to 2000 at height 0; an AI controller possessing a pawn that stands on it at
	 * the origin (root 88 cm up), walking 30 cm a frame. Every finished move is recorded.
	 */
	class ZRStandIn_PathFollowing : public testing::Test
	{
	protected:
		void SetUp() override
		{
			Navigation = TestWorld.GetWorld()->GetSubsystem<UHostNavigationSubsystem>();
			// The goals at X = 2100 in the tests below lie 100 cm beyond this edge. That is what
			// makes them off navigation, so widening the bounds would change what those tests
			// prove.
			Navigation->AddNavigationBounds(FVector(-2000.0, -2000.0, 0.0), FVector(2000.0, 2000.0, 200.0));
			Controller = TestWorld.Spawn<AAIController>();
			// 88 is the half height of the default agent, so this root height puts the feet at
			// height 0, on the floor where the goals are.
			Pawn = TestWorld.Spawn<APawn>(FVector(0.0, 0.0, 88.0));
			Pawn->SetHostMaxSpeed(PawnSpeed);
			Controller->Possess(Pawn);
			PathFollowing = Controller->GetPathFollowingComponent();
			// A fatal failure in SetUp keeps the test body from running, so no test goes on to use
			// a null component.
			ASSERT_NE(PathFollowing, nullptr);
			// Bound before any request is made, because a request that is already at its goal
			// finishes inside the MoveToLocation call itself, and a listener bound later would
			// miss it.
			PathFollowing->OnRequestFinished.AddLambda([this](FAIRequestID RequestId, const FPathFollowingResult& Result)
			                                           { Finished.push_back({RequestId, Result}); });
			TestWorld.BeginPlay();
		}

		/** A closed pen, 200 cm across inside, around (500, 0). */
		void BuildPen()
		{
			// The first two walls close the pen in X and the last two in Y. All are 20 cm thick
			// and share their corners, so no gap is left: the inside runs from 400 to 600 in X and
			// from -100 to 100 in Y. Both callers build the pen before making their request, so
			// the path is searched with the walls in place.
			Navigation->AddBlockedArea(FVector(380.0, -120.0, 0.0), FVector(400.0, 120.0, 100.0));
			Navigation->AddBlockedArea(FVector(600.0, -120.0, 0.0), FVector(620.0, 120.0, 100.0));
			Navigation->AddBlockedArea(FVector(380.0, -120.0, 0.0), FVector(620.0, -100.0, 100.0));
			Navigation->AddBlockedArea(FVector(380.0, 100.0, 0.0), FVector(620.0, 120.0, 100.0));
		}

		void Tick(int32 Frames = 1) { TestWorld.Tick(Frames, FrameSeconds); }

		/** Ticks until the move ends; the frames it took, or MaxFrames + 1 when it did not. */
		int32 TickUntilIdle(int32 MaxFrames = 200)
		{
			// Counting starts at 1 and the status is read after the tick, so the result is the
			// number of ticks made, and it is at least 1 even if nothing was moving at the start.
			// A move that never ends gives 201 with the default limit, which fails both an exact
			// comparison and a check against 200.
			for (int32 Frame = 1; Frame <= MaxFrames; ++Frame)
			{
				Tick();
				if (PathFollowing->GetStatus() == EPathFollowingStatus::Idle)
				{
					return Frame;
				}
			}
			return MaxFrames + 1;
		}

		// Goals are given at floor height while the actor's location is its root, so distances to
		// a goal are measured from here.
		FVector Feet() const { return Pawn->GetNavAgentLocation(); }

		/** Before the world: destroying the world still ends moves, and tells the listener that writes here. */
		std::vector<FFinishedMove> Finished;
		FZRTestWorld TestWorld;
		// These four are plain pointers to objects that live in the test world. A test that
		// destroys the pawn or the controller must not use them as live objects afterwards.
		UHostNavigationSubsystem* Navigation = nullptr;
		AAIController* Controller = nullptr;
		APawn* Pawn = nullptr;
		UPathFollowingComponent* PathFollowing = nullptr;
	};
}

// ---------------------------------------------------------------------------------------------
// What a request comes to.

namespace
{
	/** A request and the world it is made in; designated, so that each row names what it changes. */
	struct FRequest
	{
		// Designated initialisers have to follow the order of declaration, so moving a field here
		// breaks the rows that name it. The first six are arguments of MoveToLocation; the last
		// two change the world before the call.
		FVector Dest;
		// A negative radius asks for the default. With stop on overlap that leaves 1.1 times the
		// agent's radius, 37.4 cm for the default agent, which is why a goal 30 cm away counts as
		// reached.
		float AcceptanceRadius = -1.0f;
		bool bUsePathfinding = true;
		bool bProjectDestination = false;
		bool bAllowPartialPath = true;
		bool bPen = false;
		bool bUnpossessFirst = false;
	};

	// The first braces of a row fill the base with the case's name, the second the request, and
	// the last value is the result expected.
	struct FRequestCase : TZRNamedCase<FRequestCase>
	{
		FRequest Request;
		EPathFollowingRequestResult::Type Expected = EPathFollowingRequestResult::Failed;
	};

	class ZRStandIn_PathFollowingRequests : public ZRStandIn_PathFollowing, public testing::WithParamInterface<FRequestCase>
	{
	};
}

// Arranges the world, makes one request and checks that three things agree: the value returned,
// the status left behind and what the listener was told. No tick is made, so whatever is seen here
// happened inside the call.
TEST_P(ZRStandIn_PathFollowingRequests, ComeToTheEnginesResult)
{
	const FRequest& Case = GetParam().Request;
	const EPathFollowingRequestResult::Type Expected = GetParam().Expected;
	if (Case.bPen)
	{
		BuildPen();
	}
	if (Case.bUnpossessFirst)
	{
		Controller->UnPossess();
	}
	// Stop on overlap and strafing are fixed at true and the filter at null. The table varies only
	// the other arguments.
	const EPathFollowingRequestResult::Type Result = Controller->MoveToLocation(Case.Dest, Case.AcceptanceRadius, true, Case.bUsePathfinding, Case.bProjectDestination, true, nullptr, Case.bAllowPartialPath);
	EXPECT_EQ(Result, Expected);
	// Of the three results, only RequestSuccessful leaves a move under way. AlreadyAtGoal and
	// Failed must both leave the controller idle.
	const bool bMoving = Expected == EPathFollowingRequestResult::RequestSuccessful;
	EXPECT_EQ(Controller->GetMoveStatus(), bMoving ? EPathFollowingStatus::Moving : EPathFollowingStatus::Idle);
	if (Expected == EPathFollowingRequestResult::AlreadyAtGoal)
	{
		// Fatal, because the lines below index the first entry and an empty vector has none.
		ASSERT_EQ(Finished.size(), 1u) << "a request already at its goal finishes at once";
		EXPECT_TRUE(Finished[0].Result.IsSuccess());
		EXPECT_TRUE(Finished[0].Result.HasFlag(FPathFollowingResultFlags::AlreadyAtGoal));
		EXPECT_TRUE(PathFollowing->DidMoveReachGoal());
	}
	else
	{
		// Covers two different results: a successful request has started a move that has not ended
		// yet, and a failed one never started any. A failed request does cause a broadcast when an
		// older move is running, which NewRequestAbortsTheOneUnderWayEvenWhenItFails checks.
		EXPECT_TRUE(Finished.empty()) << "no move was under way to end";
	}
}

// Three rows share the goal at X = 2100, 100 cm outside the bounds, and differ only in how it is
// treated. With pathfinding the request fails, without it the pawn may set off straight for the
// goal, and asking for projection makes it fail again. The two enclosed rows likewise differ only
// in whether a partial path will do.
INSTANTIATE_TEST_SUITE_P(Table, ZRStandIn_PathFollowingRequests,
                         testing::ValuesIn(std::vector<FRequestCase>{
                             // The reach test's own boundaries are ZRStandIn_PathFollowingReachBoundary's.
                             {{"DefaultRadiusIsTheAgentsOwn"}, {.Dest = FVector(30.0, 0.0, 0.0)}, EPathFollowingRequestResult::AlreadyAtGoal},
                             {{"Reachable"}, {.Dest = FVector(500.0, 0.0, 0.0)}, EPathFollowingRequestResult::RequestSuccessful},
                             {{"OffNavigation"}, {.Dest = FVector(2100.0, 0.0, 0.0)}, EPathFollowingRequestResult::Failed},
                             {{"InvalidLocation"}, {.Dest = FVector(FLT_MAX, FLT_MAX, FLT_MAX)}, EPathFollowingRequestResult::Failed},
                             {{"WithoutPawn"}, {.Dest = FVector(500.0, 0.0, 0.0), .bUnpossessFirst = true}, EPathFollowingRequestResult::Failed},
                             {{"EnclosedWithoutPartialPaths"}, {.Dest = FVector(500.0, 0.0, 0.0), .bAllowPartialPath = false, .bPen = true}, EPathFollowingRequestResult::Failed},
                             {{"EnclosedWithPartialPaths"}, {.Dest = FVector(500.0, 0.0, 0.0), .bPen = true}, EPathFollowingRequestResult::RequestSuccessful},
                             {{"OffNavigationWithoutPathfinding"}, {.Dest = FVector(2100.0, 0.0, 0.0), .bUsePathfinding = false}, EPathFollowingRequestResult::RequestSuccessful},
                             {{"ProjectedOffNavigation"}, {.Dest = FVector(2100.0, 0.0, 0.0), .bUsePathfinding = false, .bProjectDestination = true}, EPathFollowingRequestResult::Failed},
                         }),
                         FZRCaseName());

// Each argument takes a different pattern over the three calls, so that one recorded in another's place shows.
TEST_F(ZRStandIn_PathFollowing, RecordsEveryMoveToLocationCallOnceAsked)
{
	using FRequest = AAIController::FHostMoveToLocationRequest;
	// Made before recording is switched on, so that the count checked further down also shows that
	// this earlier request is not added afterwards.
	ASSERT_EQ(Controller->MoveToLocation(FVector(500.0, 0.0, 0.0)), EPathFollowingRequestResult::RequestSuccessful);
	EXPECT_TRUE(Controller->GetHostMoveToLocationRequests().IsEmpty()) << "nothing kept until asked";

	Controller->RecordHostMoveToLocationRequests();
	// FRequest is the controller's own record type here, through the alias above, and not the
	// struct of the table test. Down the three rows the five flags read TFF, FTF, FFT, TTF and TFT
	// in the order of the fields. No two are alike, so swapping any pair changes at least one row;
	// a new flag needs a pattern of its own.
	const std::vector<FRequest> Calls = {
	    {FVector(100.0, 200.0, 0.0), 42.0f, /*bStopOnOverlap=*/true, /*bUsePathfinding=*/false, /*bProjectDestinationToNavigation=*/false, /*bCanStrafe=*/true, UNavigationQueryFilter::StaticClass(), /*bAllowPartialPath=*/true},
	    {FVector(-300.0, 0.0, 0.0), -1.0f, false, true, false, true, nullptr, false},
	    // Off navigation and projected: a failed request is kept all the same.
	    {FVector(2100.0, 0.0, 0.0), 7.0f, false, false, true, false, nullptr, true},
	};
	for (const FRequest& Call : Calls)
	{
		Controller->MoveToLocation(Call.Dest, Call.AcceptanceRadius, Call.bStopOnOverlap, Call.bUsePathfinding, Call.bProjectDestinationToNavigation, Call.bCanStrafe, Call.FilterClass, Call.bAllowPartialPath);
	}
	const TArray<FRequest>& Recorded = Controller->GetHostMoveToLocationRequests();
	// Fatal, because the loop uses the recorded index to read Calls as well, and a longer record
	// would run past its end.
	ASSERT_EQ(Recorded.Num(), static_cast<int32>(Calls.size()));
	for (int32 Index = 0; Index < Recorded.Num(); ++Index)
	{
		SCOPED_TRACE(Index);
		const FRequest& Call = Calls[static_cast<size_t>(Index)];
		EXPECT_EQ(Recorded[Index].Dest, Call.Dest);
		EXPECT_EQ(Recorded[Index].AcceptanceRadius, Call.AcceptanceRadius);
		EXPECT_EQ(Recorded[Index].bStopOnOverlap, Call.bStopOnOverlap);
		EXPECT_EQ(Recorded[Index].bUsePathfinding, Call.bUsePathfinding);
		EXPECT_EQ(Recorded[Index].bProjectDestinationToNavigation, Call.bProjectDestinationToNavigation);
		EXPECT_EQ(Recorded[Index].bCanStrafe, Call.bCanStrafe);
		EXPECT_EQ(Recorded[Index].FilterClass.Get(), Call.FilterClass.Get());
		EXPECT_EQ(Recorded[Index].bAllowPartialPath, Call.bAllowPartialPath);
	}
}

// ---------------------------------------------------------------------------------------------
// Walking and stopping.

TEST_F(ZRStandIn_PathFollowing, WalksAtThePawnsSpeedWithTheRootHalfItsHeightAboveTheFloor)
{
	// The pawn still stands with its root at 88, the height for the default cylinder. Walking has
	// to bring it down to 50, so the check below tells a root placed from the current half height
	// from one that merely kept its old height.
	Pawn->SetHostCollisionCylinder(30.0f, 50.0f);
	// With a radius of 0 and no overlap the reach cannot end the walk early, and the goal at 600
	// is far beyond the 160 cm covered here.
	ASSERT_EQ(Controller->MoveToLocation(FVector(600.0, 0.0, 0.0), 0.0f, false), EPathFollowingRequestResult::RequestSuccessful);
	EXPECT_EQ(Pawn->GetActorLocation(), FVector(0.0, 0.0, 88.0)) << "nothing moves before a tick";
	Tick(5);
	EXPECT_TRUE(Pawn->GetActorLocation().Equals(FVector(150.0, 0.0, 50.0), 1.e-3)) << "5 frames at 30 cm, the root 50 cm above the floor: " << Pawn->GetActorLocation().ToString().ToStdString();
	// 100 cm a second over a 0.1 second frame is 10 cm, so the next tick goes from 150 to 160. A
	// speed remembered from the time of the request would give 180.
	Pawn->SetHostMaxSpeed(100.0f);
	Tick();
	EXPECT_NEAR(Pawn->GetActorLocation().X, 160.0, 1.e-3) << "the speed is read every frame";
}

namespace
{
	// ReachDistance is worked out by hand in each row from the radius and the overlap rule, so
	// that the test does not lean on the code it checks. GoalDistance comes last because rows may
	// leave it at its default.
	struct FReachCase : TZRNamedCase<FReachCase>
	{
		float AcceptanceRadius;
		bool bStopOnOverlap;
		/** The distance in X and Y within which the pawn counts as arrived. */
		double ReachDistance;
		/** Chosen so that the last step ends within reach, but not within the radius plus the agent's whole radius. */
		double GoalDistance = 600.0;
	};

	class ZRStandIn_PathFollowingReach : public ZRStandIn_PathFollowing, public testing::WithParamInterface<FReachCase>
	{
	};
}

// Walks to a goal straight ahead and checks the frame in which the move ends, where the pawn is
// then, and what is reported. This covers the reach test while walking; the boundary test below
// covers it at the time of the request.
TEST_P(ZRStandIn_PathFollowingReach, StopsTheFrameAfterComingWithinReach)
{
	const FReachCase& Case = GetParam();
	const FVector Goal(Case.GoalDistance, 0.0, 0.0);
	ASSERT_EQ(Controller->MoveToLocation(Goal, Case.AcceptanceRadius, Case.bStopOnOverlap), EPathFollowingRequestResult::RequestSuccessful);
	// Read while the move is under way, to be compared later with the ID the listener receives.
	const FAIRequestID RequestId = Controller->GetCurrentMoveRequestID();
	EXPECT_TRUE(RequestId.IsValid());

	// The pawn walks 30 cm a frame; the frame that starts within reach ends the move.
	const int32 FramesToReach = static_cast<int32>(std::ceil((Case.GoalDistance - Case.ReachDistance) / 30.0));
	EXPECT_EQ(TickUntilIdle(), FramesToReach + 1);
	const double Distance = FVector::Dist2D(Feet(), Goal);
	EXPECT_LE(Distance, Case.ReachDistance);
	// Together with the line above this leaves a window exactly one step wide. A pawn that walked
	// a frame too far would end closer than its lower edge.
	EXPECT_GT(Distance, Case.ReachDistance - 30.0) << "it stopped as soon as it was within reach";
	ASSERT_EQ(Finished.size(), 1u);
	EXPECT_EQ(Finished[0].RequestId, RequestId);
	EXPECT_EQ(Finished[0].Result.Code, EPathFollowingResult::Success);
	EXPECT_TRUE(PathFollowing->DidMoveReachGoal());

	const FVector Stopped = Pawn->GetActorLocation();
	Tick(3);
	EXPECT_EQ(Pawn->GetActorLocation(), Stopped) << "a finished move moves nothing";
}

// The goal distances make the factor of 1.1 visible. In the first row the walk ends 135 cm away,
// inside 137.4 but outside the 134 that the whole agent radius would allow; in the last it ends 36
// cm away, between 34 and 37.4. With a factor of 1 both would need one more step. The middle row
// ends at 510, 90 cm from its goal.
INSTANTIATE_TEST_SUITE_P(Table, ZRStandIn_PathFollowingReach,
                         testing::Values(FReachCase{{"OverlapAdds110PctOfTheAgentRadius"}, 100.0f, true, 100.0 + 1.1 * 34.0, 615.0},
                                         FReachCase{{"ExactLocationUsesTheRadiusAlone"}, 100.0f, false, 100.0},
                                         FReachCase{{"DefaultRadiusWithOverlap"}, -1.0f, true, 1.1 * 34.0, 636.0}),
                         FZRCaseName());

namespace
{
	// Rows fill these fields by position, so their order matters. The agent's size comes last, and
	// only the rows for a smaller agent give it.
	struct FReachBoundaryCase : TZRNamedCase<FReachBoundaryCase>
	{
		/** Where the goal is, from the agent's feet. */
		FVector FromFeet;
		float AcceptanceRadius = 20.0f;
		bool bStopOnOverlap = true;
		bool bExpectedThere = false;
		float AgentRadius = 34.0f;
		float AgentHalfHeight = 88.0f;
	};

	class ZRStandIn_PathFollowingReachBoundary : public ZRStandIn_PathFollowing, public testing::WithParamInterface<FReachBoundaryCase>
	{
	};
}

// The engine's reach test: within the acceptance radius plus 1.1 times the agent's radius (with stop
// on overlap) in X and Y, and within 1.05 times its half height up or down. A request that passes it
// is already at its goal; walking ends by the same test (ZRStandIn_PathFollowingReach).
TEST_P(ZRStandIn_PathFollowingReachBoundary, AlreadyAtGoalJustWithinTheEnginesReachAndNotJustBeyond)
{
	const FReachBoundaryCase& Case = GetParam();
	// The cylinder and the root height have to change together. An agent with a half height of 50
	// left at 88 would have its feet 38 cm above the floor, and the check on the feet below would
	// stop the test.
	Pawn->SetHostCollisionCylinder(Case.AgentRadius, Case.AgentHalfHeight);
	Pawn->SetActorLocation(FVector(0.0, 0.0, Case.AgentHalfHeight));
	ASSERT_EQ(Feet(), FVector::ZeroVector);
	const EPathFollowingRequestResult::Type Result = Controller->MoveToLocation(Feet() + Case.FromFeet, Case.AcceptanceRadius, Case.bStopOnOverlap);
	// A goal just beyond reach must give a successful request, not merely something other than
	// AlreadyAtGoal. A request that failed for another reason would therefore not pass for one out
	// of reach.
	EXPECT_EQ(Result, Case.bExpectedThere ? EPathFollowingRequestResult::AlreadyAtGoal : EPathFollowingRequestResult::RequestSuccessful);
}

// The diagonal rows show that the reach across is a circle and not a square: 40.5 on both axes is
// 57.28 cm away and 40.6 is 57.42, either side of 57.4, though both are well under 57.4 on each
// axis alone. Most limits are straddled by 0.01 cm, so changing a factor or an agent size means
// working the rows out again.
INSTANTIATE_TEST_SUITE_P(Table, ZRStandIn_PathFollowingReachBoundary,
                         testing::ValuesIn(std::vector<FReachBoundaryCase>{
                             // 20 + 1.1 x 34 = 57.4 across.
                             {{"AcrossJustWithin"}, FVector(57.39, 0.0, 0.0), 20.0f, true, true},
                             {{"AcrossJustBeyond"}, FVector(57.41, 0.0, 0.0), 20.0f, true, false},
                             {{"DiagonalJustWithin"}, FVector(40.5, 40.5, 0.0), 20.0f, true, true},
                             {{"DiagonalJustBeyond"}, FVector(40.6, 40.6, 0.0), 20.0f, true, false},
                             {{"WithoutOverlapJustWithinTheRadius"}, FVector(19.99, 0.0, 0.0), 20.0f, false, true},
                             {{"WithoutOverlapJustBeyondTheRadius"}, FVector(20.01, 0.0, 0.0), 20.0f, false, false},
                             // 1.05 x 88 = 92.4 up or down, whatever the acceptance radius.
                             {{"AboveJustWithin"}, FVector(0.0, 0.0, 92.39), 20.0f, true, true},
                             {{"AboveJustBeyond"}, FVector(0.0, 0.0, 92.41), 20.0f, true, false},
                             {{"BelowJustWithin"}, FVector(0.0, 0.0, -92.39), 20.0f, true, true},
                             {{"BelowJustBeyond"}, FVector(0.0, 0.0, -92.41), 20.0f, true, false},
                             {{"AWideRadiusLeavesTheHeightAlone"}, FVector(0.0, 0.0, 92.41), 500.0f, true, false},
                             // The agent's own cylinder: 20 + 1.1 x 30 = 53 across, 1.05 x 50 = 52.5 up.
                             {{"SmallerAgentAcrossJustWithin"}, FVector(52.99, 0.0, 0.0), 20.0f, true, true, 30.0f, 50.0f},
                             {{"SmallerAgentAcrossJustBeyond"}, FVector(53.01, 0.0, 0.0), 20.0f, true, false, 30.0f, 50.0f},
                             {{"SmallerAgentAboveJustWithin"}, FVector(0.0, 0.0, 52.49), 20.0f, true, true, 30.0f, 50.0f},
                             {{"SmallerAgentAboveJustBeyond"}, FVector(0.0, 0.0, 52.51), 20.0f, true, false, 30.0f, 50.0f},
                         }),
                         FZRCaseName());

TEST_F(ZRStandIn_PathFollowing, PartialPathStopsShortAndStillSucceeds)
{
	BuildPen();
	const FVector Goal(500.0, 0.0, 0.0);
	// The reach is 60 + 37.4 = 97.4 cm, while the outer faces of the pen are 120 cm from the goal.
	// The pawn can therefore not come within reach from outside, and the move has to end because
	// its path does.
	ASSERT_EQ(Controller->MoveToLocation(Goal, 60.0f), EPathFollowingRequestResult::RequestSuccessful);
	EXPECT_TRUE(Controller->HasPartialPath());
	EXPECT_LE(TickUntilIdle(), 200);
	// The comparisons are strict, so a pawn standing exactly on an outer face counts as outside.
	EXPECT_FALSE(Feet().X > 380.0 && Feet().X < 620.0 && Feet().Y > -120.0 && Feet().Y < 120.0) << "outside the pen";
	EXPECT_GT(FVector::Dist2D(Feet(), Goal), 60.0 + 1.1 * 34.0) << "short of the goal's reach";
	ASSERT_EQ(Finished.size(), 1u);
	EXPECT_EQ(Finished[0].Result.Code, EPathFollowingResult::Success) << "the end of a partial path is a success, as in the engine";
	// The result code alone does not tell whether the goal was reached. A caller who needs to know
	// has to ask this as well, since a partial path also ends in success.
	EXPECT_FALSE(PathFollowing->DidMoveReachGoal());
}

TEST_F(ZRStandIn_PathFollowing, WalksAroundWhatBlocksTheWay)
{
	const FVector WallMin(200.0, -400.0, 0.0);
	const FVector WallMax(300.0, 400.0, 100.0);
	// The wall spans Y from -400 to 400 across the straight line from the origin to the goal, so
	// the only way there is round one of its ends. It is added before the request, so that the
	// path is found with it in place.
	Navigation->AddBlockedArea(WallMin, WallMax);
	const FVector Goal(510.0, 10.0, 0.0);
	ASSERT_EQ(Controller->MoveToLocation(Goal, 0.0f, false), EPathFollowingRequestResult::RequestSuccessful);
	// Ticks one frame at a time instead of calling TickUntilIdle, so that the position can be
	// checked after each step. If the limit of 200 runs out first, the count of finished moves
	// below fails.
	for (int32 Frame = 0; Frame < 200 && Controller->GetMoveStatus() == EPathFollowingStatus::Moving; ++Frame)
	{
		Tick();
		const FVector Location = Pawn->GetActorLocation();
		ASSERT_FALSE(Location.X > WallMin.X && Location.X < WallMax.X && Location.Y > WallMin.Y && Location.Y < WallMax.Y) << "walked through the wall at " << Location.ToString().ToStdString();
	}
	ASSERT_EQ(Finished.size(), 1u);
	EXPECT_TRUE(Finished[0].Result.IsSuccess());
	// Steps are 30 cm long but the pawn ends within a thousandth of a centimetre of the goal, so
	// the last step has to be cut to the distance that remains.
	EXPECT_LT(FVector::Dist2D(Feet(), Goal), 1.e-3);
}

// ---------------------------------------------------------------------------------------------
// How a move ends early.

TEST_F(ZRStandIn_PathFollowing, NewRequestAbortsTheOneUnderWayEvenWhenItFails)
{
	ASSERT_EQ(Controller->MoveToLocation(FVector(500.0, 0.0, 0.0)), EPathFollowingRequestResult::RequestSuccessful);
	// Kept now because the next request replaces the current ID, and the abort must be reported
	// under this one.
	const FAIRequestID First = Controller->GetCurrentMoveRequestID();
	ASSERT_EQ(Controller->MoveToLocation(FVector(-500.0, 0.0, 0.0)), EPathFollowingRequestResult::RequestSuccessful);
	const FAIRequestID Second = Controller->GetCurrentMoveRequestID();
	EXPECT_NE(First.GetID(), Second.GetID());
	// No tick lies between the two requests, so the abort is reported inside the second call.
	// Exactly one entry also shows that the new move has not ended.
	ASSERT_EQ(Finished.size(), 1u);
	EXPECT_EQ(Finished[0].RequestId, First);
	EXPECT_EQ(Finished[0].Result.Code, EPathFollowingResult::Aborted);
	EXPECT_TRUE(Finished[0].Result.HasFlag(FPathFollowingResultFlags::NewRequest));
	EXPECT_TRUE(Finished[0].Result.IsInterrupted());

	// The goal is off navigation, so no third move starts. The second has already been given up
	// all the same, which leaves the controller idle and not on its old path.
	EXPECT_EQ(Controller->MoveToLocation(FVector(2100.0, 0.0, 0.0)), EPathFollowingRequestResult::Failed);
	ASSERT_EQ(Finished.size(), 2u);
	EXPECT_EQ(Finished[1].RequestId, Second);
	EXPECT_EQ(Finished[1].Result.Code, EPathFollowingResult::Aborted);
	EXPECT_EQ(Controller->GetMoveStatus(), EPathFollowingStatus::Idle);
}

TEST_F(ZRStandIn_PathFollowing, StopMovementAbortsAndStopsThePawn)
{
	ASSERT_EQ(Controller->MoveToLocation(FVector(500.0, 0.0, 0.0)), EPathFollowingRequestResult::RequestSuccessful);
	Tick(2);
	// The abort is expected at once, without a tick. The position is read after this call, and the
	// ticks that follow show that no leftover movement is carried out.
	Controller->StopMovement();
	ASSERT_EQ(Finished.size(), 1u);
	EXPECT_EQ(Finished[0].Result.Code, EPathFollowingResult::Aborted);
	EXPECT_TRUE(Finished[0].Result.HasFlag(FPathFollowingResultFlags::MovementStop));
	const FVector Stopped = Pawn->GetActorLocation();
	Tick(2);
	EXPECT_EQ(Pawn->GetActorLocation(), Stopped);
	Controller->StopMovement();
	EXPECT_EQ(Finished.size(), 1u) << "nothing under way, nothing to abort";
}

TEST_F(ZRStandIn_PathFollowing, UnpossessingAbortsTheMove)
{
	ASSERT_EQ(Controller->MoveToLocation(FVector(500.0, 0.0, 0.0)), EPathFollowingRequestResult::RequestSuccessful);
	Tick();
	// The pawn outlives this call, so its position can still be watched to see that the move no
	// longer drives it.
	Controller->UnPossess();
	ASSERT_EQ(Finished.size(), 1u);
	EXPECT_EQ(Finished[0].Result.Code, EPathFollowingResult::Aborted);
	const FVector Stopped = Pawn->GetActorLocation();
	Tick(2);
	EXPECT_EQ(Pawn->GetActorLocation(), Stopped);
}

TEST_F(ZRStandIn_PathFollowing, DestroyedPawnAbortsTheMoveAndTakesTheController)
{
	ASSERT_EQ(Controller->MoveToLocation(FVector(500.0, 0.0, 0.0)), EPathFollowingRequestResult::RequestSuccessful);
	Tick();
	// Destroying the pawn has to do two things before the next tick: report the move as aborted
	// and bring down the controller together with its path following component. The ticks at the
	// end show that the move is not reported a second time.
	Pawn->Destroy();
	ASSERT_EQ(Finished.size(), 1u);
	EXPECT_EQ(Finished[0].Result.Code, EPathFollowingResult::Aborted);
	EXPECT_FALSE(IsValid(Controller));
	EXPECT_FALSE(IsValid(PathFollowing));
	Tick(2);
	EXPECT_EQ(Finished.size(), 1u);
}

TEST_F(ZRStandIn_PathFollowing, DestroyedControllerLeavesThePawnWhereItWas)
{
	ASSERT_EQ(Controller->MoveToLocation(FVector(500.0, 0.0, 0.0)), EPathFollowingRequestResult::RequestSuccessful);
	Tick();
	// Read before the controller is destroyed, so the comparison at the end covers the destruction
	// itself as well as the ticks after it.
	const FVector Stopped = Pawn->GetActorLocation();
	Controller->Destroy();
	ASSERT_EQ(Finished.size(), 1u);
	EXPECT_EQ(Finished[0].Result.Code, EPathFollowingResult::Aborted);
	EXPECT_TRUE(Finished[0].Result.HasFlag(FPathFollowingResultFlags::OwnerFinished));
	Tick(2);
	EXPECT_EQ(Pawn->GetActorLocation(), Stopped);
}

TEST_F(ZRStandIn_PathFollowing, ListenerMayRequestTheNextMove)
{
	const FVector Second(-310.0, 5.0, 0.0);
	// Broadcast order is last bound first, so the listener counts its own calls rather than reading the fixture's record.
	int32 NumSuccesses = 0;
	// The counter limits this to the first arrival. Without it, reaching the second goal would ask
	// for the same place again. Aborted moves are not counted, because success is tested before
	// the increment.
	PathFollowing->OnRequestFinished.AddLambda([this, Second, &NumSuccesses](FAIRequestID, const FPathFollowingResult& Result)
	                                           {
		                                           if (Result.IsSuccess() && ++NumSuccesses == 1)
		                                           {
			                                           Controller->MoveToLocation(Second, 0.0f, false);
		                                           } });
	ASSERT_EQ(Controller->MoveToLocation(FVector(300.0, 0.0, 0.0), 0.0f, false), EPathFollowingRequestResult::RequestSuccessful);
	// Waits for the record and not for an idle status. The listener starts the next move inside
	// the broadcast, so the status is Moving again by the time the tick returns, and TickUntilIdle
	// would run on through both moves.
	for (int32 Frame = 0; Frame < 100 && Finished.empty(); ++Frame)
	{
		Tick();
	}
	ASSERT_EQ(Finished.size(), 1u);
	EXPECT_EQ(Controller->GetMoveStatus(), EPathFollowingStatus::Moving) << "the move requested inside the broadcast runs";
	// From near (300, 0) to (-310, 5) is about 610 cm, 21 steps, far below the default limit. The
	// result is not checked here because the count of finished moves below would show a move that
	// never ended.
	TickUntilIdle();
	ASSERT_EQ(Finished.size(), 2u);
	EXPECT_TRUE(Finished[1].Result.IsSuccess());
	EXPECT_LT(FVector::Dist2D(Feet(), Second), 1.e-3);
}
