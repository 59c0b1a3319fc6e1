// The use action, run through the brain under both deactivation orders: the claim it adopts or
// makes, the move it asks for and the three answers to it, the arrival test in three dimensions,
// occupation, the countdown, and what deactivation frees.

#include "AIController.h"
#include "BehaviorTree/BlackboardComponent.h"
#include "GameFramework/Actor.h"
#include "GameFramework/Pawn.h"
#include "NavFilters/NavigationQueryFilter.h"
#include "Navigation/HostNavigationSubsystem.h"
#include "Navigation/PathFollowingComponent.h"
#include "SmartObjectBlueprintFunctionLibrary.h"
#include "SmartObjectComponent.h"
#include "SmartObjectDefinition.h"
#include "SmartObjectSubsystem.h"
#include "ZRActionTest.h"
#include "ZRClaimSmartObjectAction.h"
#include "ZRFixedConsideration.h"
#include "ZRNamedCase.h"
#include "ZRPlaceholderAction.h"
#include "ZRSandboxBehaviorDefinition.h"
#include "ZRSmartObjectTestSupport.h"
#include "ZRStepCase.h"
#include "ZRTestBehaviorDefinitions.h"
#include "ZRTestPrinters.h"
#include "ZRUseActionSearchFailures.h"
#include "ZRUseSmartObjectAction.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace
{
	using EState = ESmartObjectSlotState;
	using EMoveResult = EPathFollowingRequestResult::Type;

	// Shared by the blackboard set up in SetUp, the use action and the claim action, so a claim
	// written by one of them can be found by another. KeyClaim reads this key even when a case has
	// taken the key name away from the action.
	const FName ClaimKey("Claim");
	/** Where a character's root stands above the floor. */
	constexpr double RootHeight = 88.0;
	// The root at 88 puts the feet on the floor at height 0, so a slot on the floor is 88 cm below
	// the root before any distance across is added.
	const FVector Start(0.0, 0.0, RootHeight);
	// 300 cm from Start: inside the 1000 cm that the action searches by default, and outside the
	// reach of a move with a 60 cm radius (60 + 1.1 * 34 = 97.4), so an activation here has to ask
	// for a real walk.
	const FVector BenchLocation(300.0, 0.0, 0.0);
	// Durations are given as multiples of this, so a case can state the tick on which a countdown
	// ends.
	constexpr float Frame = FZRTestWorld::DefaultDeltaSeconds;

	/**
	 * A pawn on a floor, possessed by an AI controller whose brain runs the action, with a blackboard
	 * holding a claim key the action uses. The pawn does not walk unless a case lets it: cases put it
	 * where they need it. A second option lets the brain switch away. Each case places the bench.
	 */
	template <class TParam>
	class TZRUseSmartObjectActionTest : public TZRActionTest<UZRUseSmartObjectAction, TParam>
	{
	public:
		// Public: the case tables set the world up through it.
		using TZRActionTest<UZRUseSmartObjectAction, TParam>::Action;
		using TZRActionTest<UZRUseSmartObjectAction, TParam>::TestWorld;

		// Builds the world in dependency order: the pawn has to be possessed before the brain is
		// added to its controller, and the action has to exist before its properties are set. The
		// bench is left out, so a test must call PlaceBench before SlotState or StoreClaim, both
		// of which go through Bench.
		void SetUp() override
		{
			UHostNavigationSubsystem* Navigation = this->TestWorld.GetWorld()->template GetSubsystem<UHostNavigationSubsystem>();
			// The bounds end 2000 cm from the origin on each horizontal axis; the failed move case
			// depends on this by putting its slot at 2500.
			Navigation->AddNavigationBounds(FVector(-2000.0, -2000.0, 0.0), FVector(2000.0, 2000.0, 200.0));
			Controller = this->TestWorld.template Spawn<AAIController>();
			Pawn = this->TestWorld.template Spawn<APawn>(Start);
			// At speed zero an accepted move stays in the Moving state without changing the pawn's
			// place, so a test can look at the waiting phase for as long as it likes and then
			// decide the arrival itself with PlacePawn.
			Pawn->SetHostMaxSpeed(0.0f);
			Controller->Possess(Pawn);
			this->AddBrainWithAction(Controller);
			Other = this->Brain->template AddAction<UZRPlaceholderAction>();
			OtherGate = this->Brain->template AddConsideration<UZRFixedConsideration>(Other);
			// A score of zero keeps this option out of the way until SwitchAway raises it.
			OtherGate->Value = 0.0f;

			Blackboard = AddSmartObjectBlackboard(Pawn, ClaimKey, NAME_None);
			this->Action->ClaimHandleKey = ClaimKey;
			// The same class that PlaceBench gives the slot, so by default the action's search
			// matches the bench and the slot accepts the occupation.
			this->Action->BehaviorDefinitionClass = UZRSandboxBehaviorDefinition::StaticClass();
			Subsystem = USmartObjectSubsystem::GetCurrent(this->TestWorld.GetWorld());
			// Both recorders take the subsystem by reference, so they are created here, once the
			// world can supply it, and not as plain members.
			Recorder = std::make_unique<FZRFindSmartObjectRecorder>(*Subsystem);
			Calls = std::make_unique<FZRSmartObjectCallRecorder>(*Subsystem);
		}

		/** A one-slot object at Location whose slot offers the test behavior. */
		void PlaceBench(const FVector& Location = BenchLocation)
		{
			Bench = SpawnSmartObject(this->TestWorld, Location, {FVector3f::ZeroVector});
			AddBehavior(*Bench->GetDefinition(), 0, UZRSandboxBehaviorDefinition::StaticClass());
		}

		/** The pawn claims the bench's slot and the key holds the claim, as a claim action leaves them. */
		FSmartObjectClaimHandle StoreClaim()
		{
			// Activating afterwards makes the action find this claim in its key and adopt it, so
			// StoreClaim has to run before Activate.
			this->TestWorld.BeginPlay();
			const FSmartObjectClaimHandle Claim = USmartObjectBlueprintFunctionLibrary::MarkSmartObjectSlotAsClaimed(Pawn, SlotOf(Bench, 0), Pawn, ESmartObjectClaimPriority::Normal);
			USmartObjectBlueprintFunctionLibrary::SetValueAsSOClaimHandle(Blackboard, ClaimKey, Claim);
			return Claim;
		}

		/**
		 * Puts the pawn's root at Location, stopping the move first: path following keeps the root
		 * half the pawn's height above its path. The action never asks about the move, only the distance.
		 */
		void PlacePawn(const FVector& Location)
		{
			Controller->StopMovement();
			Pawn->SetActorLocation(Location);
		}

		/** Runs a frame in which the brain switches to the other option, deactivating the action. */
		void SwitchAway()
		{
			// The gate goes back to zero after the one frame, so the next Activate in the same
			// test can pick the use action again; the tests that loop over several activations
			// need this.
			OtherGate->Value = 1.0f;
			this->Tick();
			OtherGate->Value = 0.0f;
		}

		// Read from the blackboard and not from the action, so it shows what other actions sharing
		// the key would see.
		FSmartObjectClaimHandle KeyClaim() const { return USmartObjectBlueprintFunctionLibrary::GetValueAsSOClaimHandle(Blackboard, ClaimKey); }
		EState SlotState() const { return Subsystem->GetSlotState(SlotOf(Bench, 0)); }
		EPathFollowingStatus::Type MoveStatus() const { return Controller->GetMoveStatus(); }
		int32 NumFinished() const { return this->CountEvents(FZRBrainEvent::EKind::Finished); }

		AAIController* Controller = nullptr;
		APawn* Pawn = nullptr;
		UZRPlaceholderAction* Other = nullptr;
		UZRFixedConsideration* OtherGate = nullptr;
		UBlackboardComponent* Blackboard = nullptr;
		USmartObjectSubsystem* Subsystem = nullptr;
		// Null until PlaceBench runs.
		USmartObjectComponent* Bench = nullptr;
		std::unique_ptr<FZRFindSmartObjectRecorder> Recorder;
		std::unique_ptr<FZRSmartObjectCallRecorder> Calls;
	};

	class ZRIntegrations_UseSmartObjectAction : public TZRUseSmartObjectActionTest<EZRDeactivationTiming>
	{
	};
}

// ---------------------------------------------------------------------------------------------
// The claim: adopted from the key, or the action's own.

TEST_P(ZRIntegrations_UseSmartObjectAction, AdoptsTheClaimActionsClaimWithoutSearchingAndLeavesItHeld)
{
	// The claim action runs first and fills the key; then the use action has to take that claim
	// over without a search of its own, and leave it in place when it is deactivated.
	PlaceBench();
	UZRClaimSmartObjectAction* ClaimAction = Brain->AddAction<UZRClaimSmartObjectAction>();
	ClaimAction->ClaimHandleKey = ClaimKey;
	UZRFixedConsideration* ClaimGate = Brain->AddConsideration<UZRFixedConsideration>(ClaimAction);
	TestWorld.BeginPlay();
	Tick();
	// Takes the claim action out of the running, so the activation below goes to the use action.
	// The claim stays in the key, which the next assertions confirm before anything is concluded
	// from it.
	ClaimGate->Value = 0.0f;
	const FSmartObjectClaimHandle Written = KeyClaim();
	ASSERT_TRUE(HoldsItsSlot(*Subsystem, Written));
	// This one request is the claim action's. A search by the use action would raise the count to
	// 2.
	ASSERT_EQ(Recorder->NumRequests, 1);

	// The bench is 300 cm away, so a search with radius zero could not find it; reaching the slot
	// now proves that the claim came from the key.
	Action->SearchRadius = 0.0f;
	Activate();
	EXPECT_EQ(Recorder->NumRequests, 1) << "no search, with any radius";
	EXPECT_EQ(MoveStatus(), EPathFollowingStatus::Moving) << "walking to the adopted slot";
	const TArray<FVector>& Path = Controller->GetPathFollowingComponent()->GetHostPath().PathPoints;
	ASSERT_FALSE(Path.IsEmpty());
	EXPECT_LT(FVector::Dist(Path.Last(), BenchLocation), 0.01);
	// Distance zero from the slot, so the next tick counts as arrived whatever the radius.
	PlacePawn(BenchLocation);
	Tick();
	EXPECT_EQ(SlotState(), EState::Occupied) << "occupied with the behavior definition class";

	SwitchAway();
	EXPECT_FALSE(Action->IsActive());
	EXPECT_TRUE(HoldsItsSlot(*Subsystem, Written)) << "left for a release action";
	EXPECT_TRUE(Calls->Of(EHostSmartObjectCall::Free).empty());
	EXPECT_EQ(SlotState(), EState::Occupied);
	EXPECT_EQ(KeyClaim(), Written);
}

TEST_P(ZRIntegrations_UseSmartObjectAction, ClaimsItsOwnSlotAndFreesItAndTheKeyAtDeactivation)
{
	PlaceBench();
	// With no countdown the action cannot finish by itself, so each deactivation below comes from
	// SwitchAway.
	Action->UseDuration = 0.0f;
	Action->ClaimPriority = ESmartObjectClaimPriority::AboveNormal;
	// Two activations in one test, the first left while the move is still under way, the second
	// after the slot was occupied. The second also shows that the first left both the slot and the
	// key ready for a new claim.
	for (const bool bWhileUsing : {false, true})
	{
		SCOPED_TRACE(bWhileUsing ? "deactivated while using" : "deactivated while moving");
		Pawn->SetActorLocation(Start);
		// The call list is compared whole further down, so the calls of the previous pass must not
		// be in it.
		Calls->Calls.clear();
		Activate();
		FZRSearchSettings Expected;
		Expected.BehaviorDefinitionClasses = {UZRSandboxBehaviorDefinition::StaticClass()};
		ExpectSearchRequest(*Recorder, Start, 1000.0, Pawn, Expected);
		const FSmartObjectClaimHandle Own = KeyClaim();
		// Comparing the complete list, not just its first entry, also rules out a second claim or
		// an early release during the activation.
		EXPECT_EQ(Calls->Calls, std::vector<FHostSmartObjectCall>{(FHostSmartObjectCall{EHostSmartObjectCall::Claim, SlotOf(Bench, 0), Own, ESmartObjectClaimPriority::AboveNormal, true})}) << "claimed at the action's priority";
		EXPECT_TRUE(HoldsItsSlot(*Subsystem, Own)) << "the key holds the action's claim while it runs";
		EXPECT_EQ(Subsystem->GetSlotUserActor(SlotOf(Bench, 0)), Pawn);
		EXPECT_EQ(MoveStatus(), EPathFollowingStatus::Moving);
		if (bWhileUsing)
		{
			PlacePawn(BenchLocation);
			Tick();
			EXPECT_EQ(SlotState(), EState::Occupied);
		}

		SwitchAway();
		EXPECT_FALSE(Action->IsActive());
		EXPECT_EQ(SlotState(), EState::Free);
		EXPECT_EQ(Calls->Of(EHostSmartObjectCall::Free), std::vector<FHostSmartObjectCall>{FreeCall(Own, true)}) << "freed once, at deactivation";
		EXPECT_EQ(KeyClaim(), FSmartObjectClaimHandle::InvalidHandle);
		// Checked in the moving pass alone: in the other one PlacePawn has already stopped the
		// move, so the status would say nothing about the action.
		if (!bWhileUsing)
		{
			EXPECT_EQ(MoveStatus(), EPathFollowingStatus::Moving) << "the move request is not stopped";
		}
	}
	// One search for each pass. Had the first pass left its claim in the key, the second would
	// have adopted it and the count would be 1.
	EXPECT_EQ(Recorder->NumRequests, 2);
}

TEST_P(ZRIntegrations_UseSmartObjectAction, WithoutAKeyNameItsOwnClaimLivesInTheActionAlone)
{
	PlaceBench();
	// The blackboard still has its claim key, but the action no longer knows its name, so KeyClaim
	// has to stay invalid throughout while the slot itself is claimed and freed.
	Action->ClaimHandleKey = NAME_None;
	Activate();
	EXPECT_EQ(SlotState(), EState::Claimed);
	EXPECT_EQ(KeyClaim(), FSmartObjectClaimHandle::InvalidHandle) << "no key written";
	SwitchAway();
	EXPECT_EQ(SlotState(), EState::Free) << "freed all the same";
}

namespace
{
	// WhileUsing is the slot's state during the countdown. For an adopted claim it is also the
	// state expected afterwards, since finishing leaves such a claim alone; an own claim ends as
	// Free.
	struct FOccupationCase : TZRNamedCase<FOccupationCase>
	{
		TSubclassOf<USmartObjectBehaviorDefinition> BehaviorDefinitionClass;
		bool bAdopted;
		EState WhileUsing;
	};

	class ZRIntegrations_UseSmartObjectActionOccupation : public TZRUseSmartObjectActionTest<std::tuple<EZRDeactivationTiming, FOccupationCase>>
	{
	};
}

// The countdown runs whether or not the slot was occupied.
TEST_P(ZRIntegrations_UseSmartObjectActionOccupation, OccupiesOnlyWithABehaviorDefinitionClass)
{
	const FOccupationCase& Case = GetCase();
	PlaceBench();
	// An invalid handle stands for the empty key, so the last check of the test covers both kinds:
	// an adopted claim is still in the key, and an own claim has been cleared from it.
	const FSmartObjectClaimHandle Adopted = Case.bAdopted ? StoreClaim() : FSmartObjectClaimHandle::InvalidHandle;
	Action->BehaviorDefinitionClass = Case.BehaviorDefinitionClass;
	// Without a move the use phase begins within Activate, so the slot's state can be checked
	// straight after it.
	Action->bMoveToSlot = false;
	// Two frames: the activation frame's tick spends the first and the single Tick below the
	// second, so the action is still running after Activate and has finished one tick later.
	Action->UseDuration = 2.0f * Frame;
	Activate();
	EXPECT_EQ(SlotState(), Case.WhileUsing);
	if (!Case.bAdopted)
	{
		// A missing class has to give an empty filter list, not a list holding a null entry. An
		// adopted claim makes no request, so there is nothing to compare in those cases.
		EXPECT_TRUE(Recorder->LastRequest.Filter.BehaviorDefinitionClasses == (Case.BehaviorDefinitionClass.Get() ? TArray<TSubclassOf<USmartObjectBehaviorDefinition>>{Case.BehaviorDefinitionClass} : TArray<TSubclassOf<USmartObjectBehaviorDefinition>>{}));
	}
	EXPECT_EQ(NumFinished(), 0);
	Tick();
	EXPECT_EQ(NumFinished(), 1) << "the countdown ends the action all the same";
	ExpectFinishedOncePerActivation();
	EXPECT_EQ(SlotState(), Case.bAdopted ? Case.WhileUsing : EState::Free) << "an adopted claim stays as it was";
	EXPECT_EQ(KeyClaim(), Adopted);
}

// The last row asks for a class that the bench does not offer. With an own claim the search filter
// would already have excluded the slot, so an adopted claim is what brings the action to an
// occupation that is refused; the slot stays Claimed and the countdown runs regardless.
INSTANTIATE_TEST_SUITE_P(Table, ZRIntegrations_UseSmartObjectActionOccupation,
                         TimingsAnd(std::vector<FOccupationCase>{
                             {{"OwnClaimWithTheClass"}, UZRSandboxBehaviorDefinition::StaticClass(), false, EState::Occupied},
                             {{"OwnClaimWithoutAClassIsOnlyReserved"}, nullptr, false, EState::Claimed},
                             {{"AdoptedClaimWithTheClass"}, UZRSandboxBehaviorDefinition::StaticClass(), true, EState::Occupied},
                             {{"AdoptedSlotWithoutTheClassIsRefusedUnnoticed"}, UZRTestOtherBehaviorDefinition::StaticClass(), true, EState::Claimed},
                         }),
                         FZRCaseName());

// ---------------------------------------------------------------------------------------------
// The move, and arriving.

namespace
{
	struct FMoveCase : TZRNamedCase<FMoveCase>
	{
		FVector SlotLocation;
		EMoveResult Expected;
	};

	class ZRIntegrations_UseSmartObjectActionMove : public TZRUseSmartObjectActionTest<std::tuple<EZRDeactivationTiming, FMoveCase>>
	{
	};
}

// One activation for each of the three answers: already there begins the use phase, accepted waits
// for arrival, failed finishes the action.
TEST_P(ZRIntegrations_UseSmartObjectActionMove, ActsOnTheAnswerToItsMoveRequest)
{
	const FMoveCase& Case = GetCase();
	PlaceBench(Case.SlotLocation);
	// The failing slot is 2500 cm away, beyond the default search radius of 1000. Without the
	// wider radius the action would finish because it found nothing, and the move would not be
	// tested.
	Action->SearchRadius = 3000.0f;
	Action->UseDuration = 2.0f * Frame;
	Activate();
	switch (Case.Expected)
	{
		// The answer alone begins the use phase here. With the root 88 cm up and the slot 50 cm
		// across, the distance is about 101 cm, which the arrival test with its 60 cm radius would
		// not accept.
		case EPathFollowingRequestResult::AlreadyAtGoal:
			EXPECT_EQ(MoveStatus(), EPathFollowingStatus::Idle);
			EXPECT_EQ(SlotState(), EState::Occupied) << "using from the activation on";
			EXPECT_EQ(NumFinished(), 0);
			Tick();
			EXPECT_EQ(NumFinished(), 1) << "the countdown began with the activation frame's tick";
			break;
		case EPathFollowingRequestResult::RequestSuccessful:
			EXPECT_EQ(MoveStatus(), EPathFollowingStatus::Moving);
			// Three ticks are longer than the two-frame duration, so a countdown that wrongly ran
			// during the walk would have finished the action by now.
			Tick(3);
			EXPECT_EQ(SlotState(), EState::Claimed) << "waiting to arrive";
			EXPECT_EQ(NumFinished(), 0);
			break;
		case EPathFollowingRequestResult::Failed:
			EXPECT_EQ(NumFinished(), 1) << "finished during activation";
			EXPECT_EQ(MoveStatus(), EPathFollowingStatus::Idle);
			break;
	}
	// In the accepted case the action is still running and keeps its claim, so the checks after a
	// finish apply to the other two answers.
	if (Case.Expected != EPathFollowingRequestResult::RequestSuccessful)
	{
		ExpectFinishedOncePerActivation();
		EXPECT_EQ(SlotState(), EState::Free) << "the own claim is freed at deactivation";
		EXPECT_EQ(KeyClaim(), FSmartObjectClaimHandle::InvalidHandle);
	}
}

INSTANTIATE_TEST_SUITE_P(Table, ZRIntegrations_UseSmartObjectActionMove,
                         TimingsAnd(std::vector<FMoveCase>{
                             // Within the acceptance radius plus the pawn's 34 cm, the feet at the slot's height.
                             {{"AlreadyAtGoal"}, FVector(50.0, 0.0, 0.0), EPathFollowingRequestResult::AlreadyAtGoal},
                             {{"RequestSuccessful"}, BenchLocation, EPathFollowingRequestResult::RequestSuccessful},
                             {{"FailedOffNavigation"}, FVector(2500.0, 0.0, 0.0), EPathFollowingRequestResult::Failed},
                         }),
                         FZRCaseName());

namespace
{
	// FromSlot is added to the bench's location, so its length is the distance that the arrival
	// test compares with AcceptanceRadius.
	struct FArrivalCase : TZRNamedCase<FArrivalCase>
	{
		/** Where the pawn's root stands, from the slot. */
		FVector FromSlot;
		float AcceptanceRadius;
		bool bArrives;
	};

	class ZRIntegrations_UseSmartObjectActionArrival : public TZRUseSmartObjectActionTest<std::tuple<EZRDeactivationTiming, FArrivalCase>>
	{
	};
}

// The move is asked for from Start, 300 cm away, and then the pawn is put in place by hand, so
// path following has no part in the result.
TEST_P(ZRIntegrations_UseSmartObjectActionArrival, CountsTheDistanceInThreeDimensionsWithoutTolerance)
{
	const FArrivalCase& Case = GetCase();
	PlaceBench();
	Action->AcceptanceRadius = Case.AcceptanceRadius;
	// Zero keeps the action in its use phase once it arrives, so the state can still be read after
	// the 30 further ticks. Those ticks show that the verdict of the first one does not change
	// while the pawn stands still.
	Action->UseDuration = 0.0f;
	Activate();
	ASSERT_EQ(MoveStatus(), EPathFollowingStatus::Moving);
	PlacePawn(BenchLocation + Case.FromSlot);
	Tick();
	EXPECT_EQ(SlotState(), Case.bArrives ? EState::Occupied : EState::Claimed) << "decided in the first tick there";
	Tick(30);
	EXPECT_EQ(SlotState(), Case.bArrives ? EState::Occupied : EState::Claimed);
	EXPECT_TRUE(Action->IsActive());
}

// The radius itself counts as arrived: 36 across and 48 up gives exactly 60, since 1296 + 2304 =
// 3600, while 48.001 up is just over and is refused. The rows straight above the slot separate a
// distance in three dimensions from one measured across, which would be zero there.
INSTANTIATE_TEST_SUITE_P(Table, ZRIntegrations_UseSmartObjectActionArrival,
                         TimingsAnd(std::vector<FArrivalCase>{
                             {{"StraightAboveBy100NeverCounts"}, FVector(0.0, 0.0, 100.0), 60.0f, false},
                             {{"StraightAboveBy100WithinARadiusOf100"}, FVector(0.0, 0.0, 100.0), 100.0f, true},
                             {{"ARootHeightAboveAFloorSlotNeverCounts"}, FVector(0.0, 0.0, RootHeight), 60.0f, false},
                             {{"ExactlyAtTheRadiusCounts"}, FVector(36.0, 0.0, 48.0), 60.0f, true},
                             {{"JustBeyondTheRadius"}, FVector(36.0, 0.0, 48.001), 60.0f, false},
                             {{"AcrossAtTheRadius"}, FVector(0.0, -60.0, 0.0), 60.0f, true},
                         }),
                         FZRCaseName());

namespace
{
	struct FWalkCase : TZRNamedCase<FWalkCase>
	{
		FVector SlotLocation;
		float AcceptanceRadius;
	};

	class ZRIntegrations_UseSmartObjectActionWalk : public TZRUseSmartObjectActionTest<std::tuple<EZRDeactivationTiming, FWalkCase>>
	{
	};
}

// The same radius goes to the move, whose reach test adds 1.1 times the pawn's 34 cm: a character
// stops within a step (20 cm at 600 cm/s) of that reach across, farther than the radius, its root
// 88 cm above the floor, and is never counted as arrived.
TEST_P(ZRIntegrations_UseSmartObjectActionWalk, AWalkingCharacterStopsOutsideTheAcceptanceRadius)
{
	const FWalkCase& Case = GetCase();
	PlaceBench(Case.SlotLocation);
	// Undoes the zero speed from SetUp, so here the pawn really walks and path following chooses
	// where it stops.
	Pawn->SetHostMaxSpeed(600.0f);
	Action->AcceptanceRadius = Case.AcceptanceRadius;
	Action->UseDuration = 0.0f;
	Activate();
	// At 20 cm a step, 120 ticks would cover 2400 cm, far more than the longest walk in the table,
	// so the pawn has stopped of its own accord by the end.
	Tick(120);
	EXPECT_EQ(MoveStatus(), EPathFollowingStatus::Idle) << "the path following has stopped";
	const double Across = FVector::Dist2D(Pawn->GetActorLocation(), Case.SlotLocation);
	const double Reach = Case.AcceptanceRadius + 1.1 * 34.0;
	// Had the pawn been closer than this, the step before would already have ended within reach
	// and stopped it there. For a radius of 60 the stop lies between 77.4 and 97.4 cm across.
	EXPECT_GT(Across, Reach - 600.0 * Frame);
	EXPECT_LE(Across, Reach);
	// Even the nearest possible stop is 17.4 cm outside the radius measured across alone (1.1 * 34
	// - 20), so the slot's height cannot bring the pawn inside it.
	EXPECT_GT(FVector::Dist(Pawn->GetActorLocation(), Case.SlotLocation), Case.AcceptanceRadius);
	EXPECT_EQ(SlotState(), EState::Claimed) << "never occupied";
	EXPECT_TRUE(Action->IsActive()) << "waiting until the brain switches away";
}

// The 397.3 and 397.5 rows lie on either side of the reach of 97.4. Fifteen steps cover 300 cm,
// leaving 97.3, which stops the pawn, or 97.5, which costs one more step and ends at 77.5. The row
// at root height takes the 88 cm out of the distance and still ends too far away, at about 80 cm
// across.
INSTANTIATE_TEST_SUITE_P(Table, ZRIntegrations_UseSmartObjectActionWalk,
                         TimingsAnd(std::vector<FWalkCase>{
                             {{"FloorSlotDefaultRadius"}, FVector(400.0, 0.0, 0.0), 60.0f},
                             // Fifteen steps from these, the last step ends at the far and the near end of the stop.
                             {{"FloorSlotStopsAtTheFarEnd"}, FVector(397.3, 0.0, 0.0), 60.0f},
                             {{"FloorSlotStopsAtTheNearEnd"}, FVector(397.5, 0.0, 0.0), 60.0f},
                             {{"FloorSlotWideRadius"}, FVector(600.0, 0.0, 0.0), 200.0f},
                             {{"SlotAtRootHeight"}, FVector(400.0, 0.0, RootHeight), 60.0f},
                         }),
                         FZRCaseName());

// Every argument of the request, the ones the host ignores included.
TEST_P(ZRIntegrations_UseSmartObjectAction, AsksForTheMoveWithEveryArgumentItPasses)
{
	// A place and a radius unlike those of the other tests, so a fixed destination or the usual 60
	// cm could not pass by chance.
	PlaceBench(FVector(250.0, -40.0, 0.0));
	Action->AcceptanceRadius = 45.0f;
	// The request is made during the activation, so recording has to be on before it.
	Controller->RecordHostMoveToLocationRequests();
	Activate();
	ASSERT_EQ(Controller->GetHostMoveToLocationRequests().Num(), 1);
	const AAIController::FHostMoveToLocationRequest& Request = Controller->GetHostMoveToLocationRequests()[0];
	EXPECT_EQ(Request.Dest, Subsystem->GetSlotLocation(SlotOf(Bench, 0)).GetValue()) << "the slot's location";
	EXPECT_EQ(Request.Dest, FVector(250.0, -40.0, 0.0));
	EXPECT_EQ(Request.AcceptanceRadius, 45.0f);
	// Stopping on overlap is what adds the pawn's own radius to the reach of the move, so this
	// argument lies behind the gap that the walking test measures.
	EXPECT_TRUE(Request.bStopOnOverlap);
	EXPECT_TRUE(Request.bUsePathfinding);
	// Without projection, a slot off the navigation makes the request fail instead of sending the
	// pawn to the nearest point that can be walked to.
	EXPECT_FALSE(Request.bProjectDestinationToNavigation);
	EXPECT_TRUE(Request.bCanStrafe);
	EXPECT_EQ(Request.FilterClass.Get(), nullptr) << "the controller's default filter";
	EXPECT_TRUE(Request.bAllowPartialPath);
}

// ---------------------------------------------------------------------------------------------
// The use phase.

TEST_P(ZRIntegrations_UseSmartObjectAction, CountsDownFromTheTickAfterArrivalAndFinishesOnTheThirdSecond)
{
	PlaceBench();
	Activate();
	PlacePawn(BenchLocation);
	// The arrival tick begins the use phase but spends none of the duration, even though it lasts
	// a whole second. If it counted, the default of three seconds would run out on the second pass
	// of the loop and not on the third.
	Tick(1, 1.0f);
	ASSERT_EQ(SlotState(), EState::Occupied) << "arrived";
	for (int32 Second = 1; Second <= 3; ++Second)
	{
		Tick(1, 1.0f);
		EXPECT_EQ(NumFinished(), Second == 3 ? 1 : 0) << "after countdown tick " << Second;
	}
	ExpectFinishedOncePerActivation();
	EXPECT_EQ(SlotState(), EState::Free);
}

TEST_P(ZRIntegrations_UseSmartObjectAction, ADurationOfZeroOrBelowNeverFinishes)
{
	PlaceBench();
	Action->bMoveToSlot = false;
	// Zero and negative durations both mean no countdown: after 100 simulated seconds the slot is
	// still occupied. SwitchAway ends each pass, so the next duration starts with a fresh
	// activation and a fresh claim.
	for (const float Duration : {0.0f, -1.0f})
	{
		Action->UseDuration = Duration;
		Activate();
		Tick(100, 1.0f);
		EXPECT_EQ(NumFinished(), 0);
		EXPECT_TRUE(Action->IsActive());
		EXPECT_EQ(SlotState(), EState::Occupied);
		SwitchAway();
	}
}

// ---------------------------------------------------------------------------------------------
// Using the slot where the pawn stands, and finishing at once.

namespace
{
	// Declared ahead because the two types name each other: the fixture is parameterised by the
	// case, and the case's step takes the fixture as its argument.
	struct FNoMoveCase;
	using ZRIntegrations_UseSmartObjectActionNoMove = TZRUseSmartObjectActionTest<std::tuple<EZRDeactivationTiming, FNoMoveCase>>;

	/** Its step arranges the world before the activation. */
	struct FNoMoveCase : TZRStepCase<FNoMoveCase, ZRIntegrations_UseSmartObjectActionNoMove>
	{
		// Differs for the stale claim, whose slot no longer exists and so reads as Invalid while
		// the countdown still runs.
		EState WhileUsing;
	};
}

// The pawn stays at Start, 300 cm from the bench, so an occupied slot shows that neither a move
// nor the arrival test was part of the way there.
TEST_P(ZRIntegrations_UseSmartObjectActionNoMove, BeginsUsingAtOnceWithoutAMove)
{
	PlaceBench();
	Action->UseDuration = 2.0f * Frame;
	GetCase().Step(*this);
	Activate();
	EXPECT_EQ(MoveStatus(), EPathFollowingStatus::Idle);
	// An idle status alone could also follow from a request that was answered as already there or
	// as failed, so the path is checked as well.
	EXPECT_TRUE(Controller->GetPathFollowingComponent()->GetHostPath().PathPoints.IsEmpty()) << "no move was asked for";
	EXPECT_EQ(SlotState(), GetCase().WhileUsing);
	Tick();
	EXPECT_EQ(NumFinished(), 1) << "the countdown began with the activation frame's tick";
	ExpectFinishedOncePerActivation();
}

INSTANTIATE_TEST_SUITE_P(Table, ZRIntegrations_UseSmartObjectActionNoMove,
                         TimingsAnd(std::vector<FNoMoveCase>{
                             {{{"MovingSwitchedOff"}, [](ZRIntegrations_UseSmartObjectActionNoMove& Test)
                               { Test.Action->bMoveToSlot = false; }},
                              EState::Occupied},
                             {{{"AControllerWithoutAPawn"}, [](ZRIntegrations_UseSmartObjectActionNoMove& Test)
                               {
	                               Test.TestWorld.BeginPlay();
	                               // The action still finds an AI controller but no pawn that it
	                               // could move, so it uses the slot from where the actor stands.
	                               Test.Controller->UnPossess();
                               }},
                              EState::Occupied},
                             {{{"AStaleClaimWithoutALocation"}, [](ZRIntegrations_UseSmartObjectActionNoMove& Test)
                               {
	                               Test.StoreClaim();
	                               // The key keeps its handle after the bench is gone, so the
	                               // action adopts a claim whose slot can no longer give a
	                               // destination. It skips the move and counts down as usual.
	                               Test.Bench->GetOwner()->Destroy();
                               }},
                              EState::Invalid},
                         }),
                         FZRCaseName());

namespace
{
	// A class rather than a using: the shared cases name the fixture they arrange.
	class ZRIntegrations_UseSmartObjectActionFinish : public TZRUseSmartObjectActionTest<std::tuple<EZRDeactivationTiming, TZRSearchFailureCase<ZRIntegrations_UseSmartObjectActionFinish>>>
	{
	};
}

TEST_P(ZRIntegrations_UseSmartObjectActionFinish, FinishesAtOnceHoldingNothing)
{
	PlaceBench();
	// The step arranges one way for the search to come to nothing, on top of a bench that is
	// otherwise usable, and has to do so before the activation.
	GetCase().Step(*this);
	Activate();
	ExpectFinishedOncePerActivation();
	// Each case states how many requests it should reach, so a failure found before searching can
	// be told from a search without a result.
	EXPECT_EQ(Recorder->NumRequests, GetCase().Searches);
	EXPECT_EQ(SlotState(), EState::Free);
	EXPECT_EQ(KeyClaim(), FSmartObjectClaimHandle::InvalidHandle) << "no key written";
	EXPECT_EQ(MoveStatus(), EPathFollowingStatus::Idle);
}

INSTANTIATE_TEST_SUITE_P(Table, ZRIntegrations_UseSmartObjectActionFinish, TimingsAnd(SearchFailureCases<ZRIntegrations_UseSmartObjectActionFinish>()), FZRCaseName());

// Covers the tests of the plain fixture, which take no case table, and runs each of them under
// both deactivation orders.
INSTANTIATE_TEST_SUITE_P(Timings, ZRIntegrations_UseSmartObjectAction, BothDeactivationTimings(), FZRCaseName());

namespace
{
	/** The action on an actor that no AI controller possesses. */
	class ZRIntegrations_UseSmartObjectActionWithoutController : public TZRActionTest<UZRUseSmartObjectAction>
	{
	};
}

// The actor stays at the origin, 300 cm from the bench, and the slot is occupied all the same:
// with no controller to carry out a move, distance plays no part.
TEST_P(ZRIntegrations_UseSmartObjectActionWithoutController, UsesTheSlotWhereTheActorStandsAndFreesIt)
{
	// This fixture derives straight from the general action test, so the bench is built here in
	// the same way as PlaceBench does it.
	USmartObjectComponent* Bench = SpawnSmartObject(TestWorld, BenchLocation, {FVector3f::ZeroVector});
	AddBehavior(*Bench->GetDefinition(), 0, UZRSandboxBehaviorDefinition::StaticClass());
	Action->BehaviorDefinitionClass = UZRSandboxBehaviorDefinition::StaticClass();
	// As in the cases without a move, the activation frame spends one of the two frames and the
	// Tick below the other, after which the own claim is released.
	Action->UseDuration = 2.0f * Frame;
	Activate();
	USmartObjectSubsystem* Subsystem = USmartObjectSubsystem::GetCurrent(TestWorld.GetWorld());
	EXPECT_EQ(Subsystem->GetSlotState(SlotOf(Bench, 0)), EState::Occupied) << "no move, the use phase at once";
	EXPECT_EQ(Actor->GetActorLocation(), FVector::ZeroVector);
	Tick();
	ExpectFinishedOncePerActivation();
	EXPECT_EQ(Subsystem->GetSlotState(SlotOf(Bench, 0)), EState::Free);
}

INSTANTIATE_TEST_SUITE_P(Timings, ZRIntegrations_UseSmartObjectActionWithoutController, BothDeactivationTimings(), FZRCaseName());
