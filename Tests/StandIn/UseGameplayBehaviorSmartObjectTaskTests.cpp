// The AI task that runs a claimed slot's gameplay behavior: what its factories make, walking there
// first or not, occupying the slot while the behavior runs, and freeing the claim once however the
// task ends (success, failure, cancel, its pawn, controller or smart object gone, a lost slot).

#include "AI/AITask_UseGameplayBehaviorSmartObject.h"
#include "AIController.h"
#include "GameFramework/Pawn.h"
#include "GameplayBehaviorConfig.h"
#include "GameplayBehaviorSmartObjectBehaviorDefinition.h"
#include "GameplayTasksComponent.h"
#include "Navigation/HostNavigationSubsystem.h"
#include "SmartObjectBlueprintFunctionLibrary.h"
#include "SmartObjectComponent.h"
#include "SmartObjectDefinition.h"
#include "SmartObjectSubsystem.h"
#include "Templates/Casts.h"
#include "ZRNamedCase.h"
#include "ZRSandboxBehaviorDefinition.h"
#include "ZRSmartObjectTestSupport.h"
#include "ZRStepCase.h"
#include "ZRTestPrinters.h"
#include "ZRTestWorld.h"
#include "ZRTimedGameplayBehavior.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace
{
	using EState = ESmartObjectSlotState;
	using UTask = UAITask_UseGameplayBehaviorSmartObject;

	/** 150 cm a frame at a character's 600 cm/s; the behavior runs four frames. */
	constexpr float FrameSeconds = 0.25f;
	constexpr float BehaviorSeconds = 1.0f;
	// The pawn stands 300 cm away at the origin, so at 150 cm a frame it needs two frames to get
	// here. The walking tests count their ticks from that.
	const FVector BenchLocation(300.0, 0.0, 0.0);

	/**
	 * A floor from -2000 to 2000; an AI controller possessing a pawn at the origin (root 88 cm up);
	 * a bench whose one slot runs a timed gameplay behavior. The pawn claims the slot for the task.
	 */
	class ZRStandIn_UseGameplayBehaviorSmartObjectTask : public testing::Test
	{
	public:
		// Public: the case tables set the world up through it.
		void SetUp() override
		{
			Navigation = TestWorld.GetWorld()->GetSubsystem<UHostNavigationSubsystem>();
			// The floor ends at 2000 on each side, and the SlotOffNavigation row relies on it by
			// placing its bench at X = 2500.
			Navigation->AddNavigationBounds(FVector(-2000.0, -2000.0, 0.0), FVector(2000.0, 2000.0, 200.0));
			Controller = TestWorld.Spawn<AAIController>();
			Pawn = TestWorld.Spawn<APawn>(FVector(0.0, 0.0, 88.0));
			Controller->Possess(Pawn);
			TestWorld.BeginPlay();
			Subsystem = USmartObjectSubsystem::GetCurrent(TestWorld.GetWorld());
			Stranger = TestWorld.SpawnActor();
			// Gives each test a working bench to start from. Table rows that need another one call
			// PlaceBench again before StartTask.
			PlaceBench(BenchLocation, BehaviorSeconds);
		}

		/** Replaces the bench the pawn claims with one at Location running a behavior of Duration seconds. */
		UGameplayBehaviorSmartObjectBehaviorDefinition* PlaceBench(const FVector& Location, float Duration)
		{
			// Nothing here destroys the earlier bench. What changes is the pointer, and
			// SlotOf(Bench, 0) means the new slot from here on, so call this before claiming: a
			// claim made earlier would belong to a different slot than the one SlotState reads.
			Bench = SpawnSmartObject(TestWorld, Location, {FVector3f::ZeroVector});
			// Returned so that a table row can break the definition, such as by clearing its
			// config, before the task reads it.
			return AddGameplayBehavior(*Bench->GetDefinition(), 0, Duration);
		}

		/** Claims the bench's slot for the pawn, makes the task with the factory that moves or not, and starts it. */
		UTask* StartTask(bool bMoveToSlot)
		{
			// Normal priority matters here: StrangerClaims defaults to High and can therefore take
			// the slot away. The handle is kept in the fixture so that it can still be checked
			// after the task has dropped its own.
			Claim = USmartObjectBlueprintFunctionLibrary::MarkSmartObjectSlotAsClaimed(Pawn, SlotOf(Bench, 0), Pawn, ESmartObjectClaimPriority::Normal);
			EXPECT_TRUE(HoldsItsSlot(*Subsystem, Claim));
			// The factories take two more arguments, which are left at their defaults here. The
			// factory test passes them explicitly.
			Task = bMoveToSlot ? UTask::MoveToAndUseSmartObjectWithGameplayBehavior(Controller, Claim) : UTask::UseSmartObjectWithGameplayBehavior(Controller, Claim);
			if (!Task)
			{
				// ASSERT_ macros need a function returning void, so the failure is recorded by
				// hand and null is returned.
				ADD_FAILURE() << "no task made";
				return nullptr;
			}
			// The task may already be finished when this returns, as the start failure table
			// expects. Callers should check its state before assuming that it runs.
			Task->ReadyForActivation();
			return Task;
		}

		/** A claim the stranger takes from the pawn, or makes once the slot is free. */
		FSmartObjectClaimHandle StrangerClaims(ESmartObjectClaimPriority Priority = ESmartObjectClaimPriority::High)
		{
			// High outranks the Normal or Low claim the pawn makes in these tests. Once the slot
			// is free there is nobody to outrank, and Normal is enough.
			return USmartObjectBlueprintFunctionLibrary::MarkSmartObjectSlotAsClaimed(Stranger, SlotOf(Bench, 0), Stranger, Priority);
		}

		// Null while the task has made no behavior, for instance on the way to the slot, so tests
		// check it before using it. Task itself must be set first.
		UZRTimedGameplayBehavior* Behavior() const { return Cast<UZRTimedGameplayBehavior>(Task->GetHostGameplayBehavior()); }
		/** What the task's delegates told. */
		const UTask::FHostBroadcasts& Ends() const { return Task->GetHostBroadcasts(); }
		// Asks about the slot and not about the pawn's claim, so after a takeover it reports the
		// stranger's claim as Claimed.
		EState SlotState() const { return Subsystem->GetSlotState(SlotOf(Bench, 0)); }
		// Each frame is a quarter of a second, so Tick(4) covers the whole one-second behavior.
		void Tick(int32 Frames = 1) { TestWorld.Tick(Frames, FrameSeconds); }

		/** The task ended once as a failure, its claim no longer held. */
		void ExpectFailedOnce() const
		{
			// Leaves the slot's own state to the caller, because it differs with the cause: Free
			// after a plain end, Claimed when a stranger took the slot, Invalid when the smart
			// object is gone.
			EXPECT_EQ(Task->GetState(), EGameplayTaskState::Finished);
			// The broadcasts are counted, so a task that ended twice would show 2 here instead of
			// passing.
			EXPECT_EQ(Ends().Failed, 1);
			EXPECT_EQ(Ends().Succeeded, 0);
			// Two separate checks: the subsystem no longer honours the handle the test kept, and
			// the task has cleared the handle it held itself.
			EXPECT_FALSE(HoldsItsSlot(*Subsystem, Claim));
			EXPECT_FALSE(Task->GetHostClaimHandle().IsValid()) << "freed as it ended";
		}

		FZRTestWorld TestWorld;
		UHostNavigationSubsystem* Navigation = nullptr;
		AAIController* Controller = nullptr;
		APawn* Pawn = nullptr;
		// A second user with no controller or task, who competes for the pawn's slot.
		AActor* Stranger = nullptr;
		USmartObjectSubsystem* Subsystem = nullptr;
		USmartObjectComponent* Bench = nullptr;
		// The handle the pawn claimed with. ExpectFailedOnce reads it, so a test that claims
		// without StartTask must set it itself.
		FSmartObjectClaimHandle Claim;
		UTask* Task = nullptr;
	};
}

// ---------------------------------------------------------------------------------------------
// Making the task.

TEST_F(ZRStandIn_UseGameplayBehaviorSmartObjectTask, FactoriesMakeNoTaskWithoutAControllerAPawnOrAValidClaim)
{
	using FFactory = UTask* (*)(AAIController*, FSmartObjectClaimHandle, bool, ESmartObjectClaimPriority);
	// A function pointer carries no default arguments, so each call through Factory spells out all
	// four.
	for (const FFactory Factory : {&UTask::MoveToAndUseSmartObjectWithGameplayBehavior, &UTask::UseSmartObjectWithGameplayBehavior})
	{
		// The second round can claim again because the first ends with the slot freed by the
		// cancel and the pawn possessed again.
		const FSmartObjectClaimHandle Claimed = USmartObjectBlueprintFunctionLibrary::MarkSmartObjectSlotAsClaimed(Pawn, SlotOf(Bench, 0), Pawn, ESmartObjectClaimPriority::Normal);
		// Names the same object and slot as the real claim but no user, which is enough for the
		// factory to refuse it.
		const FSmartObjectClaimHandle WithoutUser(Claimed.SmartObjectHandle, Claimed.SlotHandle, FSmartObjectUserHandle::Invalid);
		EXPECT_EQ(Factory(nullptr, Claimed, true, ESmartObjectClaimPriority::Normal), nullptr);
		EXPECT_EQ(Factory(Controller, FSmartObjectClaimHandle::InvalidHandle, true, ESmartObjectClaimPriority::Normal), nullptr);
		EXPECT_EQ(Factory(Controller, WithoutUser, false, ESmartObjectClaimPriority::High), nullptr);

		// The refused calls above must not have used up the claim: the same handle still makes a
		// task, and the slot is still Claimed.
		UTask* Made = Factory(Controller, Claimed, true, ESmartObjectClaimPriority::Normal);
		ASSERT_NE(Made, nullptr);
		EXPECT_EQ(Made->GetState(), EGameplayTaskState::AwaitingActivation) << "nothing starts before ReadyForActivation";
		EXPECT_EQ(Made->GetAIController(), Controller);
		EXPECT_EQ(Made->GetAvatarActor(), Pawn);
		EXPECT_EQ(Made->GetHostClaimHandle(), Claimed);
		EXPECT_EQ(SlotState(), EState::Claimed);
		// Cancelled without ReadyForActivation, so this covers freeing the claim on a path where
		// the task never became active.
		Made->ExternalCancel();
		EXPECT_EQ(SlotState(), EState::Free) << "the claim is the task's from the start: a task cancelled unstarted frees it";

		Controller->UnPossess();
		EXPECT_EQ(Factory(Controller, Claimed, true, ESmartObjectClaimPriority::Normal), nullptr) << "a controller without a pawn";
		// Restores the state the next round's factory calls expect.
		Controller->Possess(Pawn);
	}
}

// ---------------------------------------------------------------------------------------------
// Using the slot.

TEST_F(ZRStandIn_UseGameplayBehaviorSmartObjectTask, UsesTheSlotWhereThePawnStandsUntilTheBehaviorEnds)
{
	// The pawn is still at the origin, 300 cm from the bench. Without the move the distance does
	// not matter.
	StartTask(false);
	EXPECT_EQ(Task->GetState(), EGameplayTaskState::Active);
	EXPECT_EQ(SlotState(), EState::Occupied) << "occupied with its gameplay behavior definition";
	EXPECT_EQ(Controller->GetMoveStatus(), EPathFollowingStatus::Idle) << "no move";
	ASSERT_NE(Behavior(), nullptr);
	EXPECT_TRUE(Behavior()->IsRunning());
	EXPECT_EQ(Behavior()->GetAvatar(), Pawn);
	EXPECT_EQ(Behavior()->GetSmartObjectOwner(), Bench->GetOwner());

	// Three frames make 0.75 s of the behavior's 1.0 s, so it must still be running. The single
	// frame after that reaches 1.0 s and ends it.
	Tick(3);
	EXPECT_EQ(Task->GetState(), EGameplayTaskState::Active);
	EXPECT_EQ(SlotState(), EState::Occupied);
	Tick();
	EXPECT_EQ(Behavior()->NumEnds, 1);
	// An end that was not interrupted is what separates success from the aborted ends further
	// down, where this count is 1.
	EXPECT_EQ(Behavior()->NumInterruptedEnds, 0);
	EXPECT_EQ(Task->GetState(), EGameplayTaskState::Finished) << "ends with the behavior";
	EXPECT_EQ(Ends().Succeeded, 1);
	EXPECT_EQ(Ends().Failed, 0);
	EXPECT_EQ(SlotState(), EState::Free);
	EXPECT_FALSE(HoldsItsSlot(*Subsystem, Claim));
}

TEST_F(ZRStandIn_UseGameplayBehaviorSmartObjectTask, WalksToTheSlotBeforeUsingIt)
{
	// The pawn covers 150 cm in the first frame and reaches 300 cm in the second. The third frame
	// ends the move and starts the behavior.
	StartTask(true);
	EXPECT_EQ(Task->GetState(), EGameplayTaskState::Active);
	EXPECT_EQ(Controller->GetMoveStatus(), EPathFollowingStatus::Moving);
	EXPECT_EQ(SlotState(), EState::Claimed) << "only claimed on the way";
	EXPECT_EQ(Task->GetHostGameplayBehavior(), nullptr);

	Tick(2);
	EXPECT_EQ(SlotState(), EState::Claimed) << "arrived, but the move ends the frame after";
	Tick();
	EXPECT_EQ(Controller->GetMoveStatus(), EPathFollowingStatus::Idle);
	// Measured in the plane, so height plays no part. The pawn may stop a little short of the slot
	// and still count as arrived.
	EXPECT_LE(FVector::Dist2D(Pawn->GetNavAgentLocation(), BenchLocation), 34.0) << "the path following's own reach";
	EXPECT_EQ(SlotState(), EState::Occupied);
	ASSERT_NE(Behavior(), nullptr);
	EXPECT_TRUE(Behavior()->IsRunning());

	// The behavior started during the previous tick, and four more frames of 0.25 s cover its full
	// second.
	Tick(4);
	EXPECT_EQ(Ends().Succeeded, 1);
	EXPECT_EQ(Ends().MoveToFailed, 0);
	EXPECT_EQ(SlotState(), EState::Free);
}

TEST_F(ZRStandIn_UseGameplayBehaviorSmartObjectTask, AtTheSlotAlreadyItStartsAtOnce)
{
	// 20 cm to the side is inside the 34 cm reach checked in the walking test, so there is nothing
	// to walk. The 88 cm keeps the root at its usual height above the floor.
	Pawn->SetActorLocation(BenchLocation + FVector(20.0, 0.0, 88.0));
	StartTask(true);
	EXPECT_EQ(Controller->GetMoveStatus(), EPathFollowingStatus::Idle);
	EXPECT_EQ(SlotState(), EState::Occupied);
	// No tick has run since StartTask, so the behavior must have been triggered inside
	// ReadyForActivation.
	EXPECT_TRUE(Behavior() && Behavior()->IsRunning());
}

namespace
{
	/** Its step sets the world up before the pawn claims the bench. */
	struct FStartFailureCase : TZRStepCase<FStartFailureCase, ZRStandIn_UseGameplayBehaviorSmartObjectTask>
	{
		// Rows about the move use true. Rows about the behavior or the task itself pass false, so
		// that no walk comes before the failure.
		bool bMoveToSlot = true;
		// Expected number of failed-move broadcasts. Rows that leave it out get 0.
		int32 MoveToFailed = 0;
	};

	using ZRStandIn_UseGameplayBehaviorSmartObjectTaskStart = TZRCaseFixture<ZRStandIn_UseGameplayBehaviorSmartObjectTask, FStartFailureCase>;
}

TEST_P(ZRStandIn_UseGameplayBehaviorSmartObjectTaskStart, EndsInsideReadyForActivationFreeingTheClaim)
{
	// The step must come before StartTask, which claims whatever bench is current and starts the
	// task in the same call.
	GetParam().Step(*this);
	StartTask(GetParam().bMoveToSlot);
	// There is no tick between the start and these checks, so a task that failed a frame later
	// would not pass.
	ExpectFailedOnce();
	EXPECT_EQ(Ends().MoveToFailed, GetParam().MoveToFailed);
	EXPECT_EQ(SlotState(), EState::Free);
	EXPECT_EQ(Controller->GetMoveStatus(), EPathFollowingStatus::Idle);
}

// The first two rows fail in the move and expect one MoveToFailed as well as the general failure:
// one bench lies 500 cm beyond the floor's edge, the other is walled in. The remaining rows skip
// the move and expect none. A duration of 0 makes the behavior end while it is still being
// triggered, which counts as a failure even though the behavior did run.
INSTANTIATE_TEST_SUITE_P(Table, ZRStandIn_UseGameplayBehaviorSmartObjectTaskStart,
                         testing::ValuesIn(std::vector<FStartFailureCase>{
                             {{{"SlotOffNavigation"}, [](ZRStandIn_UseGameplayBehaviorSmartObjectTask& Test)
                               { Test.PlaceBench(FVector(2500.0, 0.0, 0.0), BehaviorSeconds); }},
                              true,
                              1},
                             {{{"SlotOnlyPartlyReachable"}, [](ZRStandIn_UseGameplayBehaviorSmartObjectTask& Test)
                               {
	                               // A closed pen around the bench: the task takes the whole way or none.
	                               Test.PlaceBench(FVector(1000.0, 0.0, 0.0), BehaviorSeconds);
	                               // The four walls are 20 cm thick and leave a 200 by 200 cm
	                               // space around the bench at X = 1000, from 900 to 1100 and from
	                               // -100 to 100 in Y. The pawn can get near the pen but not into
	                               // it.
	                               Test.Navigation->AddBlockedArea(FVector(880.0, -120.0, 0.0), FVector(900.0, 120.0, 100.0));
	                               Test.Navigation->AddBlockedArea(FVector(1100.0, -120.0, 0.0), FVector(1120.0, 120.0, 100.0));
	                               // This wall and the next span the full 880 to 1120, overlapping
	                               // the first two at the corners so that no gap is left to path
	                               // through.
	                               Test.Navigation->AddBlockedArea(FVector(880.0, -120.0, 0.0), FVector(1120.0, -100.0, 100.0));
	                               Test.Navigation->AddBlockedArea(FVector(880.0, 100.0, 0.0), FVector(1120.0, 120.0, 100.0));
                               }},
                              true,
                              1},
                             {{{"BehaviorEndsWhileTriggered"}, [](ZRStandIn_UseGameplayBehaviorSmartObjectTask& Test)
                               { Test.PlaceBench(BenchLocation, 0.0f); }},
                              false},
                             {{{"DefinitionWithoutConfig"}, [](ZRStandIn_UseGameplayBehaviorSmartObjectTask& Test)
                               { Test.PlaceBench(BenchLocation, BehaviorSeconds)->GameplayBehaviorConfig = nullptr; }},
                              false},
                             {{{"ConfigWithoutBehaviorClass"}, [](ZRStandIn_UseGameplayBehaviorSmartObjectTask& Test)
                               { Test.PlaceBench(BenchLocation, BehaviorSeconds)->GameplayBehaviorConfig->BehaviorClass = nullptr; }},
                              false},
                             {{{"PawnsTasksComponentDestroyed"}, [](ZRStandIn_UseGameplayBehaviorSmartObjectTask& Test)
                               {
	                               // The task then has no component and no world of its own: it ends unstarted, and still frees the claim.
	                               Test.PlaceBench(BenchLocation, BehaviorSeconds);
	                               // Done before StartTask, so the factory still has to make a
	                               // task for a pawn that lacks the component.
	                               Test.Pawn->FindComponentByClass<UGameplayTasksComponent>()->DestroyComponent();
                               }},
                              false},
                             {{{"SlotWithoutGameplayBehavior"}, [](ZRStandIn_UseGameplayBehaviorSmartObjectTask& Test)
                               {
	                               Test.PlaceBench(BenchLocation, BehaviorSeconds);
	                               // Assigning the list drops the gameplay behavior that
	                               // PlaceBench added. The slot can still be claimed, but it holds
	                               // no definition this task can run.
	                               Test.Bench->GetDefinition()->GetMutableSlot(0).BehaviorDefinitions = {NewObject<UZRSandboxBehaviorDefinition>(Test.Bench->GetDefinition())};
                               }},
                              false},
                         }),
                         FZRCaseName());

// ---------------------------------------------------------------------------------------------
// Ending early, and the claim freed once.

TEST_F(ZRStandIn_UseGameplayBehaviorSmartObjectTask, ACancelWhileWalkingStopsThePawn)
{
	StartTask(true);
	// One frame takes the pawn 150 of the 300 cm, so the cancel comes in mid-walk.
	Tick();
	Task->ExternalCancel();
	ExpectFailedOnce();
	EXPECT_EQ(Ends().MoveToFailed, 0) << "the task stopped its own move";
	EXPECT_EQ(Controller->GetMoveStatus(), EPathFollowingStatus::Idle);
	EXPECT_EQ(SlotState(), EState::Free);
	const FVector Stopped = Pawn->GetActorLocation();
	// Two frames would have been enough to finish the walk, so an unchanged location shows that
	// the move really stopped.
	Tick(2);
	EXPECT_EQ(Pawn->GetActorLocation(), Stopped);
}

namespace
{
	struct FEndWhileUsingCase : TZRNamedCase<FEndWhileUsingCase>
	{
		// A plain function pointer, so the rows' lambdas cannot capture anything and work on the
		// task alone.
		void (*End)(UTask& Task);
		// Expected HasOwnerFinished afterwards. It is true just for the row that ends the task
		// through its owner.
		bool bOwnerFinished;
	};

	class ZRStandIn_UseGameplayBehaviorSmartObjectTaskEndWhileUsing : public ZRStandIn_UseGameplayBehaviorSmartObjectTask, public testing::WithParamInterface<FEndWhileUsingCase>
	{
	};
}

// The task overrides no cancel: every end reaches OnDestroy, which aborts the running behavior while
// the claim still holds the slot, then frees the claim.
TEST_P(ZRStandIn_UseGameplayBehaviorSmartObjectTaskEndWhileUsing, AbortsTheBehaviorInOnDestroyThenFreesTheClaimOnce)
{
	StartTask(false);
	// One frame in, the behavior has 0.75 s left, so an end seen now comes from the case and not
	// from its own timer.
	Tick();
	ASSERT_TRUE(Behavior() && Behavior()->IsRunning());
	std::vector<EState> SlotAtEachEnd;
	// Reads the slot at the moment the behavior ends, which the checks after End could not see. If
	// the claim were freed first, this would record Free instead of Occupied. A second end would
	// add a second entry and fail the comparison as well.
	Behavior()->GetOnBehaviorFinishedDelegate().AddLambda([this, &SlotAtEachEnd](UGameplayBehavior&, AActor&, bool)
	                                                      { SlotAtEachEnd.push_back(SlotState()); });
	GetParam().End(*Task);
	EXPECT_EQ(Behavior()->NumEnds, 1);
	EXPECT_EQ(Behavior()->NumInterruptedEnds, 1) << "aborted";
	EXPECT_EQ(SlotAtEachEnd, std::vector<EState>{EState::Occupied}) << "aborted before the claim was freed";
	EXPECT_EQ(Task->HasOwnerFinished(), GetParam().bOwnerFinished);
	ExpectFailedOnce();
	EXPECT_EQ(SlotState(), EState::Free);

	// A later claim is someone else's: nothing the ended task hears or does frees it.
	const FSmartObjectClaimHandle Later = StrangerClaims(ESmartObjectClaimPriority::Normal);
	// Normal priority is enough here because the slot is free again. This also shows that the slot
	// can be used after the abort.
	ASSERT_TRUE(HoldsItsSlot(*Subsystem, Later));
	// Ends the finished task a second time, then lets 1.5 s pass, longer than the behavior would
	// have run, and destroys the pawn. The stranger's claim and the end counts must come through
	// unchanged.
	GetParam().End(*Task);
	Tick(6);
	Pawn->Destroy();
	EXPECT_TRUE(HoldsItsSlot(*Subsystem, Later));
	EXPECT_EQ(Subsystem->GetSlotUserActor(SlotOf(Bench, 0)), Stranger);
	EXPECT_EQ(Ends().Failed, 1);
	EXPECT_EQ(Behavior()->NumEnds, 1);
}

// Each row calls one public way of ending the task, and the same checks hold for all three apart
// from the owner flag.
INSTANTIATE_TEST_SUITE_P(Table, ZRStandIn_UseGameplayBehaviorSmartObjectTaskEndWhileUsing,
                         testing::ValuesIn(std::vector<FEndWhileUsingCase>{
                             {{"ExternalCancel"}, [](UTask& Task)
                              { Task.ExternalCancel(); },
                              false},
                             {{"EndTask"}, [](UTask& Task)
                              { Task.EndTask(); },
                              false},
                             {{"TaskOwnerEnded"}, [](UTask& Task)
                              { Task.TaskOwnerEnded(); },
                              true},
                         }),
                         FZRCaseName());

namespace
{
	/** Its step takes away what the running task relies on. */
	struct FLossCase : TZRStepCase<FLossCase, ZRStandIn_UseGameplayBehaviorSmartObjectTask>
	{
		bool bMoveToSlot;
		// True asks for a check that the behavior was interrupted. False makes no claim about it,
		// and on the walking rows there is no behavior to look at.
		bool bBehaviorAborted;
		// Counts failed-move broadcasts: 1 where the move itself broke, 0 where the task stopped
		// its own move or never had one.
		int32 MoveToFailed;
		bool bOwnerFinished;
		// What the slot reports right after the loss. Invalid means that the slot went away with
		// its smart object.
		EState SlotAfter;
	};

	using ZRStandIn_UseGameplayBehaviorSmartObjectTaskLoss = TZRCaseFixture<ZRStandIn_UseGameplayBehaviorSmartObjectTask, FLossCase>;
}

TEST_P(ZRStandIn_UseGameplayBehaviorSmartObjectTaskLoss, EndsAsAFailureFreeingWhatItHolds)
{
	const FLossCase& Case = GetParam();
	StartTask(Case.bMoveToSlot);
	// One frame puts a walking pawn halfway to the slot, or a running behavior a quarter of the
	// way through, so the loss comes in the middle.
	Tick();
	Case.Step(*this);
	// Checked straight after the step with no tick, so the task has to end within the loss itself.
	ExpectFailedOnce();
	EXPECT_EQ(Ends().MoveToFailed, Case.MoveToFailed);
	EXPECT_EQ(Task->HasOwnerFinished(), Case.bOwnerFinished);
	EXPECT_EQ(SlotState(), Case.SlotAfter);
	// One row destroys the controller, and a destroyed controller has no move status worth asking
	// for.
	if (Case.bMoveToSlot && IsValid(Controller))
	{
		EXPECT_EQ(Controller->GetMoveStatus(), EPathFollowingStatus::Idle) << "the move stopped with the task";
	}
	if (Case.bBehaviorAborted)
	{
		EXPECT_EQ(Behavior()->NumInterruptedEnds, 1);
	}
}

// Losing the pawn gives different results by phase: while walking, the broken move ends the task,
// with MoveToFailed 1 and the owner not marked finished; while using, the task ends through its
// owner. In the last row the stranger's High claim beats the pawn's Normal one, so the slot stays
// Claimed, now for the stranger.
INSTANTIATE_TEST_SUITE_P(Table, ZRStandIn_UseGameplayBehaviorSmartObjectTaskLoss,
                         testing::ValuesIn(std::vector<FLossCase>{
                             // Name and step, bMoveToSlot, bBehaviorAborted, MoveToFailed, bOwnerFinished, SlotAfter
                             {{{"PawnDestroyedWhileWalking"}, [](ZRStandIn_UseGameplayBehaviorSmartObjectTask& Test)
                               { Test.Pawn->Destroy(); }},
                              true,
                              false,
                              1,
                              false,
                              EState::Free},
                             {{{"PawnDestroyedWhileUsing"}, [](ZRStandIn_UseGameplayBehaviorSmartObjectTask& Test)
                               { Test.Pawn->Destroy(); }},
                              false,
                              false,
                              0,
                              true,
                              EState::Free},
                             {{{"ControllerDestroyedWhileWalking"}, [](ZRStandIn_UseGameplayBehaviorSmartObjectTask& Test)
                               { Test.Controller->Destroy(); }},
                              true,
                              false,
                              1,
                              false,
                              EState::Free},
                             {{{"UnpossessedWhileWalking"}, [](ZRStandIn_UseGameplayBehaviorSmartObjectTask& Test)
                               { Test.Controller->UnPossess(); }},
                              true,
                              false,
                              1,
                              false,
                              EState::Free},
                             {{{"SmartObjectDestroyedWhileWalking"}, [](ZRStandIn_UseGameplayBehaviorSmartObjectTask& Test)
                               { Test.Bench->GetOwner()->Destroy(); }},
                              true,
                              false,
                              0,
                              false,
                              EState::Invalid},
                             {{{"SmartObjectDestroyedWhileUsing"}, [](ZRStandIn_UseGameplayBehaviorSmartObjectTask& Test)
                               { Test.Bench->GetOwner()->Destroy(); }},
                              false,
                              true,
                              0,
                              false,
                              EState::Invalid},
                             {{{"SlotTakenWhileWalking"}, [](ZRStandIn_UseGameplayBehaviorSmartObjectTask& Test)
                               { EXPECT_TRUE(Test.StrangerClaims().IsValid()); }},
                              true,
                              false,
                              0,
                              false,
                              EState::Claimed},
                         }),
                         FZRCaseName());

// The engine's task hears only of its controller's own pawn ending the behavior: once the controller
// has let the pawn go, the end goes unheard and the task keeps the slot until the pawn's tasks end.
TEST_F(ZRStandIn_UseGameplayBehaviorSmartObjectTask, ABehaviorEndingAfterItsControllerWentGoesUnheard)
{
	StartTask(false);
	Controller->Destroy();
	// Six frames are 1.5 s, well past the behavior's one second, so it has certainly ended by the
	// checks below.
	Tick(6);
	EXPECT_EQ(Behavior()->NumEnds, 1) << "the behavior ran its course";
	EXPECT_EQ(Task->GetState(), EGameplayTaskState::Active);
	EXPECT_EQ(SlotState(), EState::Occupied);

	// Ends the pawn's tasks, which is what finally releases the slot. The task still reports a
	// failure, although the behavior had run to its end.
	Pawn->Destroy();
	ExpectFailedOnce();
	EXPECT_TRUE(Task->HasOwnerFinished());
	EXPECT_EQ(SlotState(), EState::Free);
}

TEST_F(ZRStandIn_UseGameplayBehaviorSmartObjectTask, AClaimTakenBeforeItStartsFailsLeavingTheTakersClaim)
{
	// StartTask is not used because it makes and starts the task in one call, and the takeover has
	// to happen between the two.
	const FSmartObjectClaimHandle Pawns = USmartObjectBlueprintFunctionLibrary::MarkSmartObjectSlotAsClaimed(Pawn, SlotOf(Bench, 0), Pawn, ESmartObjectClaimPriority::Low);
	Task = UTask::UseSmartObjectWithGameplayBehavior(Controller, Pawns);
	ASSERT_NE(Task, nullptr);
	// Set by hand so that ExpectFailedOnce checks the pawn's claim and not an empty handle.
	Claim = Pawns;
	// High beats the pawn's Low claim, so the task now holds a handle that looks valid but no
	// longer owns the slot.
	const FSmartObjectClaimHandle Taker = StrangerClaims();
	Task->ReadyForActivation();
	ExpectFailedOnce();
	EXPECT_EQ(Task->GetHostGameplayBehavior(), nullptr) << "a claim that no longer holds its slot occupies nothing";
	// The failing task lets go of its own stale claim, and that must not free the slot under its
	// new holder.
	EXPECT_TRUE(HoldsItsSlot(*Subsystem, Taker));
	EXPECT_EQ(SlotState(), EState::Claimed);
}
