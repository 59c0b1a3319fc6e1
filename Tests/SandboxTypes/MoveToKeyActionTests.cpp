// The sandbox's move-to-key action, run through the brain under both deactivation orders: it walks
// the pawn to the key's location through the AI controller and finishes on arrival, finishes at once
// when there is nowhere to go, follows the key when told to, and aborts only its own move.

#include "AIController.h"
#include "AITypes.h"
#include "BehaviorTree/Blackboard/BlackboardKeyType_Vector.h"
#include "BehaviorTree/BlackboardComponent.h"
#include "BehaviorTree/BlackboardData.h"
#include "GameFramework/Pawn.h"
#include "Navigation/HostNavigationSubsystem.h"
#include "Navigation/PathFollowingComponent.h"
#include "ZRActionTest.h"
#include "ZRMoveToKeyAction.h"
#include "ZRNamedCase.h"
#include "ZRPlaceholderAction.h"
#include "ZRTestPrinters.h"

#include <gtest/gtest.h>

#include <optional>

namespace
{
	const FName GoalKey("Goal");
	/** The pawn's root stands its half height (88 cm) above the floor at 0. */
	const FVector Start(0.0, 0.0, 88.0);
	/** 20 frames of the fixture's 1/30 s at 600 cm/s, less the acceptance radius and the pawn's. */
	const FVector Far(400.0, 0.0, 0.0);

	/**
	 * A pawn on a floor from -1000 to 1000, possessed by an AI controller, with a blackboard holding
	 * a Vector key; its brain's one option is the move action, toward that key.
	 */
	class ZRSandboxTypes_MoveToKeyAction : public TZRActionTest<UZRMoveToKeyAction>
	{
	protected:
		void SetUp() override
		{
			UHostNavigationSubsystem* Navigation = TestWorld.GetWorld()->GetSubsystem<UHostNavigationSubsystem>();
			Navigation->AddNavigationBounds(FVector(-1000.0, -1000.0, 0.0), FVector(1000.0, 1000.0, 200.0));
			Pawn = TestWorld.Spawn<APawn>(Start);
			Controller = TestWorld.Spawn<AAIController>();
			Controller->Possess(Pawn);
			UBlackboardData* Asset = NewObject<UBlackboardData>(Pawn);
			Asset->AddKey<UBlackboardKeyType_Vector>(GoalKey);
			Blackboard = NewObject<UBlackboardComponent>(Pawn);
			Blackboard->InitializeBlackboard(*Asset);
			AddBrainWithAction(Pawn);
			Action->LocationKey = GoalKey;
		}

		UPathFollowingComponent* PathFollowing() const { return Controller->GetPathFollowingComponent(); }
		/** How far across path following stops the pawn, with stop on overlap: the engine adds 1.1 times its radius. */
		double Reach() const { return Action->AcceptanceRadius + 1.1 * Pawn->GetSimpleCollisionRadius(); }

		/** A second option the brain switches to once its gate, returned at 0, is raised. */
		UZRFixedConsideration* AddOtherOption()
		{
			UZRPlaceholderAction* Other = Brain->AddAction<UZRPlaceholderAction>();
			UZRFixedConsideration* Gate = Brain->AddConsideration<UZRFixedConsideration>(Other);
			Gate->Value = 0.0f;
			return Gate;
		}

		/** Ticks until the brain has recorded a finish, at most MaxFrames; the frames it took. */
		int32 TickUntilFinished(int32 MaxFrames = 200)
		{
			for (int32 Frame = 1; Frame <= MaxFrames; ++Frame)
			{
				Tick();
				if (CountEvents(EKind::Finished) > 0)
				{
					return Frame;
				}
			}
			return MaxFrames + 1;
		}

		APawn* Pawn = nullptr;
		AAIController* Controller = nullptr;
		UBlackboardComponent* Blackboard = nullptr;
	};
}

TEST_P(ZRSandboxTypes_MoveToKeyAction, WalksToTheKeysLocationAndFinishesOnArrival)
{
	Blackboard->SetValueAsVector(GoalKey, Far);
	Activate();
	ASSERT_EQ(Action->GetLastRequestResult(), EPathFollowingRequestResult::RequestSuccessful);
	EXPECT_EQ(PathFollowing()->GetStatus(), EPathFollowingStatus::Moving);
	EXPECT_EQ(CountEvents(EKind::Finished), 0) << "still walking";

	const int32 Frames = TickUntilFinished();
	EXPECT_GT(Frames, 10) << "400 cm at 20 cm a frame takes more than a few frames";
	EXPECT_LE(Frames, 30);
	EXPECT_LE(FVector::Dist2D(Pawn->GetActorLocation(), Far), Reach()) << testing::PrintToString(Pawn->GetActorLocation());
	Tick();
	ExpectFinishedOncePerActivation();
}

TEST_P(ZRSandboxTypes_MoveToKeyAction, FinishesAtOnceWhenThereIsNowhereToGo)
{
	struct FCase : TZRNamedCase<FCase>
	{
		/** Written to the key; unset for none. */
		std::optional<FVector> Goal;
		EPathFollowingRequestResult::Type Expected;
	};
	// Each case runs on the fixture as the one before left it, with the action finished.
	const FCase Cases[] = {
	    {{"KeyNeverWritten"}, std::nullopt, EPathFollowingRequestResult::Failed},
	    {{"GoalOffNavigation"}, FVector(5000.0, 0.0, 0.0), EPathFollowingRequestResult::Failed},
	    {{"AlreadyThere"}, FVector(10.0, 0.0, 0.0), EPathFollowingRequestResult::AlreadyAtGoal},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		History.clear();
		if (Case.Goal)
		{
			Blackboard->SetValueAsVector(GoalKey, *Case.Goal);
		}
		Activate();
		EXPECT_EQ(Action->GetLastRequestResult(), Case.Expected);
		Tick();
		ExpectFinishedOncePerActivation();
		EXPECT_EQ(PathFollowing()->GetStatus(), EPathFollowingStatus::Idle);
		EXPECT_EQ(Pawn->GetActorLocation(), Start) << "nothing moved";
	}
}

TEST_P(ZRSandboxTypes_MoveToKeyAction, FinishesAtOnceWithoutAnAIController)
{
	Blackboard->SetValueAsVector(GoalKey, Far);
	Controller->UnPossess();
	Activate();
	Tick();
	ExpectFinishedOncePerActivation();
	EXPECT_EQ(Pawn->GetActorLocation(), Start);
}

TEST_P(ZRSandboxTypes_MoveToKeyAction, DeactivatedWhileMovingAbortsItsMove)
{
	UZRFixedConsideration* OtherGate = AddOtherOption();
	Blackboard->SetValueAsVector(GoalKey, Far);
	Activate();
	Tick(3);
	ASSERT_TRUE(Action->IsMoving());

	OtherGate->Value = 1.0f;
	Tick();
	EXPECT_FALSE(Action->IsActive());
	EXPECT_EQ(PathFollowing()->GetStatus(), EPathFollowingStatus::Idle) << "the switch stops the pawn";
	const FVector Stopped = Pawn->GetActorLocation();
	Tick(3);
	EXPECT_EQ(Pawn->GetActorLocation(), Stopped);
	EXPECT_EQ(CountEvents(EKind::Finished), 0) << "the aborted move does not finish a deactivated action";
}

TEST_P(ZRSandboxTypes_MoveToKeyAction, DeactivationLeavesSomeoneElsesMoveAlone)
{
	UZRFixedConsideration* OtherGate = AddOtherOption();
	Blackboard->SetValueAsVector(GoalKey, Far);
	Activate();
	// A new request by someone else ends the action's move, which finishes the action.
	ASSERT_EQ(Controller->MoveToLocation(FVector(-400.0, 0.0, 0.0)), EPathFollowingRequestResult::RequestSuccessful);
	EXPECT_FALSE(Action->IsMoving());
	OtherGate->Value = 1.0f;
	Tick();
	EXPECT_EQ(PathFollowing()->GetStatus(), EPathFollowingStatus::Moving) << "the other move goes on";
	EXPECT_EQ(CountEvents(EKind::Finished), 1);
}

TEST_P(ZRSandboxTypes_MoveToKeyAction, FollowsTheKeyWhenObserving)
{
	Action->bObserveBlackboardValue = true;
	Action->ObservedBlackboardValueTolerance = 50.0f;
	Blackboard->SetValueAsVector(GoalKey, Far);
	Activate();
	Tick(2);
	const FVector Turned(0.0, 400.0, 0.0);
	Blackboard->SetValueAsVector(GoalKey, Turned);
	Tick();
	EXPECT_EQ(Action->GetGoal(), Turned);
	EXPECT_EQ(CountEvents(EKind::Finished), 0) << "its own new request is no end of the action";
	EXPECT_TRUE(Action->IsMoving());

	Blackboard->SetValueAsVector(GoalKey, Turned + FVector(30.0, 0.0, 0.0));
	Tick();
	EXPECT_EQ(Action->GetGoal(), Turned) << "within the tolerance the move goes on";

	TickUntilFinished();
	EXPECT_LE(FVector::Dist2D(Pawn->GetActorLocation(), Turned), 50.0 + Reach()) << testing::PrintToString(Pawn->GetActorLocation());
}

TEST_P(ZRSandboxTypes_MoveToKeyAction, WithoutObservingTheFirstGoalStands)
{
	Blackboard->SetValueAsVector(GoalKey, Far);
	Activate();
	Blackboard->SetValueAsVector(GoalKey, FVector(0.0, 400.0, 0.0));
	TickUntilFinished();
	EXPECT_LE(FVector::Dist2D(Pawn->GetActorLocation(), Far), Reach()) << testing::PrintToString(Pawn->GetActorLocation());
}

TEST_P(ZRSandboxTypes_MoveToKeyAction, PawnLostWhileMovingFinishesTheAction)
{
	Blackboard->SetValueAsVector(GoalKey, Far);
	Activate();
	Tick(2);
	Controller->UnPossess();
	EXPECT_FALSE(Action->IsMoving()) << "losing the pawn ends the move";
	Tick();
	ExpectFinishedOncePerActivation();
}

INSTANTIATE_TEST_SUITE_P(Timing, ZRSandboxTypes_MoveToKeyAction, BothDeactivationTimings(), FZRCaseName());
