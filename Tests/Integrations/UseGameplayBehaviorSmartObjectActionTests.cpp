// The gameplay-behavior use action, run through the brain under both deactivation orders: the
// search and claim, the task it hands the claim to, who frees the claim (the action only when no
// task took it, each free seen through the call recorder), the cancel at deactivation, and
// finishing at the tick after the task has ended.

#include "AI/AITask_UseGameplayBehaviorSmartObject.h"
#include "GameFramework/Actor.h"
#include "GameFramework/Pawn.h"
#include "GameplayBehaviorSmartObjectBehaviorDefinition.h"
#include "Navigation/HostNavigationSubsystem.h"
#include "Navigation/PathFollowingComponent.h"
#include "SmartObjectBlueprintFunctionLibrary.h"
#include "SmartObjectComponent.h"
#include "SmartObjectDefinition.h"
#include "SmartObjectSubsystem.h"
#include "Templates/Casts.h"
#include "ZRActionTest.h"
#include "ZRFixedConsideration.h"
#include "ZRNamedCase.h"
#include "ZRPlaceholderAction.h"
#include "ZRSandboxAIController.h"
#include "ZRSandboxBehaviorDefinition.h"
#include "ZRSmartObjectTestSupport.h"
#include "ZRStepCase.h"
#include "ZRTestPrinters.h"
#include "ZRTimedGameplayBehavior.h"
#include "ZRUseActionSearchFailures.h"
#include "ZRUseGameplayBehaviorSmartObjectAction.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace
{
	using EState = ESmartObjectSlotState;
	using UTask = UAITask_UseGameplayBehaviorSmartObject;

	// Runs the action in a small world with a pawn, its AI controller and a one-slot bench, and
	// follows one claim from the search to its release. Activation searches, claims the slot and
	// hands the claim to a gameplay task, which walks, occupies the slot, runs the behavior and
	// frees the claim. Two recorders on the subsystem see the searches and the claim and free
	// calls, so the tests can tell a free by the task from an extra one by the action. Case steps
	// that arrange the world run before activation; those that end the task run after it.
	const FVector Start(0.0, 0.0, 88.0);
	// 300 units from the pawn's start: within the default search radius of 1000, but far enough
	// that the pawn has to walk.
	const FVector BenchLocation(300.0, 0.0, 0.0);
	constexpr float BehaviorSeconds = 1.0f;

	/**
	 * A pawn on a floor, possessed by an AI controller that keeps the tasks made for it, whose brain
	 * runs the action; a bench near it whose slot runs a one-second gameplay behavior. A second
	 * option lets the brain switch away.
	 */
	template <class TParam>
	class TZRUseGameplayBehaviorActionTest : public TZRActionTest<UZRUseGameplayBehaviorSmartObjectAction, TParam>
	{
	public:
		// Public: the case tables set the world up through it.
		using TZRActionTest<UZRUseGameplayBehaviorSmartObjectAction, TParam>::Action;
		using TZRActionTest<UZRUseGameplayBehaviorSmartObjectAction, TParam>::TestWorld;

		// Does not call BeginPlay itself, so a case can still replace the bench or change the
		// action before play starts.
		void SetUp() override
		{
			UHostNavigationSubsystem* Navigation = TestWorld.GetWorld()->template GetSubsystem<UHostNavigationSubsystem>();
			// Walks need this area. Its edge at x = 2000 also matters to the case that puts a
			// bench at x = 2500, where no path can lead.
			Navigation->AddNavigationBounds(FVector(-2000.0, -2000.0, 0.0), FVector(2000.0, 2000.0, 200.0));
			Controller = TestWorld.template Spawn<AZRSandboxAIController>();
			Pawn = TestWorld.template Spawn<APawn>(Start);
			// Possessed before any activation, since the action searches around this pawn and a
			// task needs it.
			Controller->Possess(Pawn);
			this->AddBrainWithAction(Controller);
			OtherGate = this->Brain->template AddConsideration<UZRFixedConsideration>(this->Brain->template AddAction<UZRPlaceholderAction>());
			// At zero the second option does not compete, and the action under test stays chosen
			// until SwitchAway raises the gate.
			OtherGate->Value = 0.0f;
			Subsystem = USmartObjectSubsystem::GetCurrent(TestWorld.GetWorld());
			Recorder = std::make_unique<FZRFindSmartObjectRecorder>(*Subsystem);
			Calls = std::make_unique<FZRSmartObjectCallRecorder>(*Subsystem);
			// Placed by default for every case; a step that needs another bench calls PlaceBench
			// again, which replaces this one.
			PlaceBench(BenchLocation, BehaviorSeconds);
		}

		/** The bench the cases use: one slot at Location whose gameplay behavior runs Duration seconds. */
		UGameplayBehaviorSmartObjectBehaviorDefinition* PlaceBench(const FVector& Location, float Duration)
		{
			// Null on the first call, from SetUp. Later calls remove the old bench, so a search
			// cannot find it and SlotState reads the new one.
			if (Bench)
			{
				Bench->GetOwner()->Destroy();
			}
			Bench = SpawnSmartObject(TestWorld, Location, {FVector3f::ZeroVector});
			// Adds the behavior to slot 0, the single slot made above. A Duration of 0 gives a
			// behavior that ends while it is being triggered.
			return AddGameplayBehavior(*Bench->GetDefinition(), 0, Duration);
		}

		/** The task the last activation made, while it has not been collected. */
		UTask* GetTask() const { return Controller->template GetLastTask<UTask>(); }
		UZRTimedGameplayBehavior* GetBehavior() const
		{
			// Gives null when there is no task, when the task has no behavior yet, as during the
			// walk, or when the behavior is of another class.
			const UTask* Task = GetTask();
			return Task ? Cast<UZRTimedGameplayBehavior>(Task->GetHostGameplayBehavior()) : nullptr;
		}
		/** What the delegates of the task the last activation made told. */
		const UTask::FHostBroadcasts& Ends() const { return GetTask()->GetHostBroadcasts(); }

		/** Ticks until Done holds; false when it did not within MaxFrames. */
		bool TickUntil(const std::function<bool()>& Done, int32 MaxFrames = 300)
		{
			// Done is asked before each tick, so a condition that already holds costs no frame,
			// and once more after the loop. It can therefore run twice in the same state and
			// should change nothing.
			for (int32 Frame = 0; Frame < MaxFrames && !Done(); ++Frame)
			{
				this->Tick();
			}
			return Done();
		}

		// Raises the other option for exactly one tick, in which the brain deactivates the action.
		// The gate is lowered again afterwards, so later ticks are not bound to the other option.
		void SwitchAway()
		{
			OtherGate->Value = 1.0f;
			this->Tick();
			OtherGate->Value = 0.0f;
		}

		// Looks the slot up afresh through the current Bench, so it also follows a replaced bench
		// and gives Invalid once the object is destroyed.
		EState SlotState() const { return Subsystem->GetSlotState(SlotOf(Bench, 0)); }
		int32 NumFinished() const { return this->CountEvents(FZRBrainEvent::EKind::Finished); }
		std::vector<FHostSmartObjectCall> Frees() const { return Calls->Of(EHostSmartObjectCall::Free); }
		/** The last claim made of the bench's slot; the invalid handle when none was. */
		FSmartObjectClaimHandle LastClaim() const
		{
			// Includes claims by other actors. Where a stranger claims first, the last entry is
			// the action's only after it has claimed too.
			const std::vector<FHostSmartObjectCall> Claims = Calls->Of(EHostSmartObjectCall::Claim);
			return Claims.empty() ? FSmartObjectClaimHandle::InvalidHandle : Claims.back().ClaimHandle;
		}

		AZRSandboxAIController* Controller = nullptr;
		APawn* Pawn = nullptr;
		UZRFixedConsideration* OtherGate = nullptr;
		USmartObjectSubsystem* Subsystem = nullptr;
		// Has to start as null, because PlaceBench destroys the owner of whatever it finds here.
		USmartObjectComponent* Bench = nullptr;
		std::unique_ptr<FZRFindSmartObjectRecorder> Recorder;
		// Holds claims and frees in the order they came. As a member of the derived class it goes
		// before the inherited TestWorld.
		std::unique_ptr<FZRSmartObjectCallRecorder> Calls;
	};

	class ZRIntegrations_UseGameplayBehaviorSmartObjectAction : public TZRUseGameplayBehaviorActionTest<EZRDeactivationTiming>
	{
	};
}

// ---------------------------------------------------------------------------------------------
// The search, the claim and the task.

TEST_P(ZRIntegrations_UseGameplayBehaviorSmartObjectAction, SearchesForGameplayBehaviorDefinitionsByDefault)
{
	Activate();
	ASSERT_EQ(Recorder->NumRequests, 1);
	FZRSearchSettings Expected;
	// The filter on the behavior class is the one setting expected to differ from the defaults.
	Expected.BehaviorDefinitionClasses = {UGameplayBehaviorSmartObjectBehaviorDefinition::StaticClass()};
	ExpectSearchRequest(*Recorder, Start, 1000.0, Pawn, Expected);
	EXPECT_NE(GetTask(), nullptr);
}

TEST_P(ZRIntegrations_UseGameplayBehaviorSmartObjectAction, SearchesAroundTheControlledActorWithItsSettings)
{
	const FZRSearchSettings Settings = NonDefaultSearchSettings();
	Settings.ApplyTo(*Action);
	Action->SearchRadius = 250.0f;
	// Moved after setup, so a centre remembered from the spawn location (0, 0, 88) would fail the
	// request check.
	Pawn->SetActorLocation(FVector(10.0, 20.0, 88.0));
	Activate();
	ASSERT_EQ(Recorder->NumRequests, 1);
	ExpectSearchRequest(*Recorder, FVector(10.0, 20.0, 88.0), 250.0, Pawn, Settings);
	EXPECT_EQ(SlotState(), EState::Free) << "the bench offers none of those";
	EXPECT_TRUE(Controller->Tasks.IsEmpty());
	ExpectFinishedOncePerActivation();
}

TEST_P(ZRIntegrations_UseGameplayBehaviorSmartObjectAction, HandsTheClaimToATaskAndFinishesTheTickAfterItEnds)
{
	// Set before activation and compared in the recorded call below, which proves that the
	// action's own setting reaches the claim.
	Action->ClaimPriority = ESmartObjectClaimPriority::AboveNormal;
	Activate();
	UTask* Task = GetTask();
	ASSERT_NE(Task, nullptr);
	EXPECT_EQ(Task->GetState(), EGameplayTaskState::Active) << "started";
	const FSmartObjectClaimHandle Claim = LastClaim();
	// Compares the whole list and not just the last entry, so an additional claim or an early free
	// would fail as well.
	EXPECT_EQ(Calls->Calls, std::vector<FHostSmartObjectCall>{(FHostSmartObjectCall{EHostSmartObjectCall::Claim, SlotOf(Bench, 0), Claim, ESmartObjectClaimPriority::AboveNormal, true})}) << "one claim, at the action's priority";
	EXPECT_TRUE(HoldsItsSlot(*Subsystem, Claim)) << "the action's claim, now the task's";
	EXPECT_EQ(Subsystem->GetSlotUserActor(SlotOf(Bench, 0)), Pawn);
	EXPECT_EQ(Controller->GetMoveStatus(), EPathFollowingStatus::Moving) << "walking there first";

	// The slot goes from Claimed to Occupied when the pawn arrives, and the behavior starts then,
	// so GetBehavior is read after this wait.
	ASSERT_TRUE(TickUntil([this]()
	                      { return SlotState() == EState::Occupied; }));
	ASSERT_NE(GetBehavior(), nullptr);
	EXPECT_TRUE(GetBehavior()->IsRunning());
	EXPECT_TRUE(Action->IsActive());
	EXPECT_EQ(NumFinished(), 0);
	EXPECT_TRUE(Frees().empty()) << "nothing frees the claim while the task runs";

	// Ends the behavior by hand rather than waiting out its second. The task finishes and frees
	// the claim within this call, before any tick, which separates the task's free from the
	// action's finish.
	GetBehavior()->EndBehavior(*Pawn);
	EXPECT_EQ(Task->GetState(), EGameplayTaskState::Finished);
	EXPECT_EQ(SlotState(), EState::Free) << "freed by the task";
	EXPECT_EQ(Frees(), std::vector<FHostSmartObjectCall>{FreeCall(Claim, true)});
	EXPECT_EQ(NumFinished(), 0) << "the action learns of it at its next tick";
	Tick();
	EXPECT_EQ(NumFinished(), 1);
	// The count has to stay at one across the action's finish; a second free would mean that the
	// action still treated the claim as its own.
	EXPECT_EQ(Frees().size(), 1u) << "the action, finishing, frees nothing of the task's";
	ExpectFinishedOncePerActivation();
	EXPECT_EQ(Ends().Succeeded, 1);
	EXPECT_EQ(Ends().Failed, 0) << "a finished task is not cancelled";
	EXPECT_EQ(GetBehavior()->NumInterruptedEnds, 0);
	EXPECT_EQ(Controller->Tasks.Num(), 1);
}

TEST_P(ZRIntegrations_UseGameplayBehaviorSmartObjectAction, WithoutMovingRunsTheBehaviorWhereThePawnStands)
{
	Action->bMoveToSlot = false;
	Activate();
	EXPECT_EQ(Controller->GetMoveStatus(), EPathFollowingStatus::Idle);
	// An idle status alone would also fit a move that was over at once; an empty path shows that
	// none was requested.
	EXPECT_TRUE(Controller->GetPathFollowingComponent()->GetHostPath().PathPoints.IsEmpty()) << "no move asked for";
	EXPECT_EQ(SlotState(), EState::Occupied);
	ASSERT_NE(GetBehavior(), nullptr);
	EXPECT_EQ(GetBehavior()->GetAvatar(), Pawn);

	// The behavior is left to run out its duration of one second, so here the end comes from
	// ticking and not from the test.
	ASSERT_TRUE(TickUntil([this]()
	                      { return NumFinished() > 0; }));
	// One tick more than needed, so that a second finish would show in the check that follows.
	Tick();
	ExpectFinishedOncePerActivation();
	EXPECT_EQ(Ends().Succeeded, 1);
	EXPECT_EQ(SlotState(), EState::Free);
	EXPECT_EQ(Pawn->GetActorLocation(), Start);
}

TEST_P(ZRIntegrations_UseGameplayBehaviorSmartObjectAction, ATaskTheFactoryDoesNotMakeLeavesTheClaimToTheAction)
{
	// The slot is the stranger's at a low priority; losing it, the stranger takes the pawn from its
	// controller, so that the factory, called right after the action's claim, finds no pawn.
	AActor* Stranger = TestWorld.SpawnActor();
	// Play has to begin before the stranger's claim, since the slot can be claimed only once its
	// object is registered.
	TestWorld.BeginPlay();
	// Low priority lets the action's claim take the slot over. The takeover itself is not recorded
	// as a free, which is why exactly one free is expected below.
	const FSmartObjectClaimHandle Low = USmartObjectBlueprintFunctionLibrary::MarkSmartObjectSlotAsClaimed(Stranger, SlotOf(Bench, 0), Stranger, ESmartObjectClaimPriority::Low);
	AAIController* Owner = Controller;
	// Runs inside the action's claim call. The pawn is therefore present for the search and gone
	// by the time a task would be made.
	Subsystem->RegisterSlotInvalidationCallback(Low, FOnSlotInvalidated::CreateLambda([Owner](const FSmartObjectClaimHandle&, ESmartObjectSlotState)
	                                                                                  { Owner->UnPossess(); }));
	// Whether the action was active when each free came: not yet deactivated, which under the
	// inside-Finished timing also means not yet finished.
	std::vector<bool> ActiveAtFree;
	auto NoteFree = [this, &ActiveAtFree](const FHostSmartObjectCall& Call)
	{
		if (Call.Kind == EHostSmartObjectCall::Free)
		{
			// Samples the state at the moment of the free; afterwards the action is inactive
			// either way and the two moments could not be told apart.
			ActiveAtFree.push_back(Action->IsActive());
		}
	};
	const FDelegateHandle Listening = Subsystem->OnHostSmartObjectCall.AddLambda(NoteFree);
	Activate();
	EXPECT_EQ(Controller->GetPawn(), nullptr);
	EXPECT_TRUE(Controller->Tasks.IsEmpty()) << "no task made";
	EXPECT_EQ(SlotState(), EState::Free) << "the action freed its claim";
	const FSmartObjectClaimHandle Own = LastClaim();
	// Shows that the last recorded claim is the action's, so the free compared next is not that of
	// the stranger.
	EXPECT_NE(Own, Low);
	EXPECT_EQ(Frees(), std::vector<FHostSmartObjectCall>{FreeCall(Own, true)}) << "freed once";
	EXPECT_EQ(ActiveAtFree, std::vector<bool>{true}) << "inside the activation, not at the deactivation";
	EXPECT_FALSE(HoldsItsSlot(*Subsystem, Low));
	ExpectFinishedOncePerActivation();
	// Further ticks leave room for a late deactivation to free the claim again.
	Tick(2);
	EXPECT_EQ(Frees().size(), 1u) << "no second free at deactivation";
	// The listener holds a reference to the local vector, so it is removed before that vector goes
	// out of scope and the world's teardown can call it.
	Subsystem->OnHostSmartObjectCall.Remove(Listening);
}

// ---------------------------------------------------------------------------------------------
// Deactivation, and the task's end.

namespace
{
	struct FCancelCase : TZRNamedCase<FCancelCase>
	{
		// True cancels the task on its way, with the slot claimed; false cancels it with the slot
		// occupied and the behavior running.
		bool bMoveToSlot;
	};

	class ZRIntegrations_UseGameplayBehaviorSmartObjectActionCancel : public TZRUseGameplayBehaviorActionTest<std::tuple<EZRDeactivationTiming, FCancelCase>>
	{
	};
}

TEST_P(ZRIntegrations_UseGameplayBehaviorSmartObjectActionCancel, DeactivationCancelsARunningTaskWhichFreesTheClaim)
{
	Action->bMoveToSlot = GetCase().bMoveToSlot;
	Activate();
	Tick();
	ASSERT_NE(SlotState(), EState::Free) << "the claim is the task's while it runs";
	EXPECT_TRUE(Frees().empty());

	// Deactivates the action without finishing it, hence no Finished event below, while the task
	// ends within the same tick.
	SwitchAway();
	EXPECT_FALSE(Action->IsActive());
	EXPECT_EQ(NumFinished(), 0);
	EXPECT_EQ(GetTask()->GetState(), EGameplayTaskState::Finished);
	// A cancelled task reports Failed and not Succeeded, so these two counts tell a cancel from a
	// normal end.
	EXPECT_EQ(Ends().Failed, 1) << "cancelled once";
	EXPECT_EQ(Ends().Succeeded, 0);
	EXPECT_EQ(SlotState(), EState::Free);
	EXPECT_EQ(Frees(), std::vector<FHostSmartObjectCall>{FreeCall(LastClaim(), true)}) << "the task's free alone: the action makes none of its own";
	EXPECT_EQ(Controller->GetMoveStatus(), EPathFollowingStatus::Idle) << "no move left running";
	// While the pawn is still walking there is no behavior to interrupt, and GetBehavior would
	// give null.
	if (!GetCase().bMoveToSlot)
	{
		EXPECT_EQ(GetBehavior()->NumInterruptedEnds, 1) << "the behavior was aborted";
	}
}

INSTANTIATE_TEST_SUITE_P(Table, ZRIntegrations_UseGameplayBehaviorSmartObjectActionCancel,
                         TimingsAnd(std::vector<FCancelCase>{
                             {{"WhileWalking"}, true},
                             {{"WhileTheBehaviorRuns"}, false},
                         }),
                         FZRCaseName());

namespace
{
	// Declared ahead because the two types need each other: the fixture takes the case as its
	// parameter, and the case's step takes the fixture. Naming an incomplete type in the alias is
	// enough until the fixture is used.
	struct FStartEndCase;
	using ZRIntegrations_UseGameplayBehaviorSmartObjectActionStartEnd = TZRUseGameplayBehaviorActionTest<std::tuple<EZRDeactivationTiming, FStartEndCase>>;

	/** Its step arranges the world before the activation. */
	struct FStartEndCase : TZRStepCase<FStartEndCase, ZRIntegrations_UseGameplayBehaviorSmartObjectActionStartEnd>
	{
	};
}

// The action learns of it at its tick in the same frame, the first after the activation.
TEST_P(ZRIntegrations_UseGameplayBehaviorSmartObjectActionStartEnd, ATaskThatEndsInsideReadyForActivationFinishesTheAction)
{
	// Runs before the activation because it changes what the search finds and whether the task
	// moves.
	GetCase().Step(*this);
	Activate();
	ASSERT_NE(GetTask(), nullptr) << "a task was made";
	// The task has already ended when activation returns, so the action cannot rely on seeing it
	// active first.
	EXPECT_EQ(GetTask()->GetState(), EGameplayTaskState::Finished);
	EXPECT_EQ(Controller->Tasks.Num(), 1);
	ExpectFinishedOncePerActivation();
	EXPECT_EQ(SlotState(), EState::Free) << "freed by the task as it ended";
	EXPECT_EQ(Frees(), std::vector<FHostSmartObjectCall>{FreeCall(LastClaim(), true)}) << "by the task alone";
}

INSTANTIATE_TEST_SUITE_P(Table, ZRIntegrations_UseGameplayBehaviorSmartObjectActionStartEnd,
                         TimingsAnd(std::vector<FStartEndCase>{
                             {{{"BehaviorEndsWhileTriggered"}, [](ZRIntegrations_UseGameplayBehaviorSmartObjectActionStartEnd& Test)
                               {
	                               // With no walk, the behavior is triggered during activation,
	                               // and with a duration of 0 it ends there too.
	                               Test.Action->bMoveToSlot = false;
	                               Test.PlaceBench(BenchLocation, 0.0f);
                               }}},
                             {{{"SlotOffNavigation"}, [](ZRIntegrations_UseGameplayBehaviorSmartObjectActionStartEnd& Test)
                               {
	                               // The bench at x = 2500 is beyond the default radius of 1000,
	                               // so the search has to be widened to find it. It is also
	                               // outside the navigation area that ends at 2000, so the slot is
	                               // claimed but the move to it fails at once.
	                               Test.Action->SearchRadius = 3000.0f;
	                               Test.PlaceBench(FVector(2500.0, 0.0, 0.0), BehaviorSeconds);
                               }}},
                         }),
                         FZRCaseName());

namespace
{
	// Declared ahead for the same mutual need between case and fixture as FStartEndCase.
	struct FTaskGoneCase;
	using ZRIntegrations_UseGameplayBehaviorSmartObjectActionTaskGone = TZRUseGameplayBehaviorActionTest<std::tuple<EZRDeactivationTiming, FTaskGoneCase>>;

	/** Its step ends the running task, or takes it away. */
	struct FTaskGoneCase : TZRStepCase<FTaskGoneCase, ZRIntegrations_UseGameplayBehaviorSmartObjectActionTaskGone>
	{
		// Destroying the object leaves no slot, so the state is Invalid; when just the task is
		// gone, the bench remains and its slot is Free.
		EState SlotAfter;
	};
}

TEST_P(ZRIntegrations_UseGameplayBehaviorSmartObjectActionTaskGone, FinishesTheActionAtItsNextTick)
{
	// Skips the walk, so the behavior exists as soon as Activate returns and the step has
	// something to end.
	Action->bMoveToSlot = false;
	Activate();
	ASSERT_NE(GetBehavior(), nullptr);
	GetCase().Step(*this);
	// The task is over by now, but the action notices at its own tick, so it has to be active
	// still and without a Finished event.
	EXPECT_TRUE(Action->IsActive());
	EXPECT_EQ(NumFinished(), 0);
	Tick();
	ExpectFinishedOncePerActivation();
	EXPECT_EQ(SlotState(), GetCase().SlotAfter);
	EXPECT_EQ(Frees().size(), 1u) << "the task's free as it ended; the action makes none, with the task or without it";
}

INSTANTIATE_TEST_SUITE_P(Table, ZRIntegrations_UseGameplayBehaviorSmartObjectActionTaskGone,
                         TimingsAnd(std::vector<FTaskGoneCase>{
                             {{{"SmartObjectDestroyedMidUse"}, [](ZRIntegrations_UseGameplayBehaviorSmartObjectActionTaskGone& Test)
                               {
	                               // Takes the object away under a running behavior; the task
	                               // reacts within this call, as the two checks after it show.
	                               Test.Bench->GetOwner()->Destroy();
	                               EXPECT_EQ(Test.GetBehavior()->NumInterruptedEnds, 1) << "the task aborted the behavior";
	                               EXPECT_EQ(Test.GetTask()->GetState(), EGameplayTaskState::Finished);
                               }},
                              EState::Invalid},
                             {{{"TaskCollected"}, [](ZRIntegrations_UseGameplayBehaviorSmartObjectActionTaskGone& Test)
                               {
	                               // Ended first, so that the task has finished and freed its
	                               // claim before collection. The next tick then meets no task at
	                               // all, which the action has to treat like a finished one.
	                               Test.GetBehavior()->EndBehavior(*Test.Pawn);
	                               CollectGarbage();
	                               EXPECT_EQ(Test.GetTask(), nullptr) << "the task object is gone";
                               }},
                              EState::Free},
                         }),
                         FZRCaseName());

TEST_P(ZRIntegrations_UseGameplayBehaviorSmartObjectAction, ASlotWithoutAGameplayBehaviorIsHandedOnOnceTheFilterIsEmptied)
{
	// Swaps the slot's gameplay behavior for a definition of another class, which the action's
	// default class filter does not match.
	Bench->GetDefinition()->GetMutableSlot(0).BehaviorDefinitions = {NewObject<UZRSandboxBehaviorDefinition>(Bench->GetDefinition())};
	Activate();
	EXPECT_TRUE(Controller->Tasks.IsEmpty()) << "the default filter finds nothing";
	ExpectFinishedOncePerActivation();

	// With no class to ask for, the same slot now passes the search, although it still has no
	// gameplay behavior.
	Action->BehaviorDefinitionClasses.Empty();
	Activate();
	ASSERT_NE(GetTask(), nullptr);
	EXPECT_TRUE(Recorder->LastRequest.Filter.BehaviorDefinitionClasses.IsEmpty());
	EXPECT_EQ(SlotState(), EState::Claimed) << "claimed and handed to the task, which walks there";
	// The first activation already left one Finished event, so the second finish shows as a count
	// above 1.
	ASSERT_TRUE(TickUntil([this]()
	                      { return NumFinished() > 1; }));
	EXPECT_EQ(GetTask()->GetState(), EGameplayTaskState::Finished) << "nothing to run on arrival";
	EXPECT_EQ(GetTask()->GetHostGameplayBehavior(), nullptr);
	Tick();
	ExpectFinishedOncePerActivation();
	EXPECT_EQ(SlotState(), EState::Free);
}

TEST_P(ZRIntegrations_UseGameplayBehaviorSmartObjectAction, APawnDestroyedMidUseEndsTheTaskAndTheClaim)
{
	// Puts the behavior in progress at once, so the pawn is destroyed during the use and not on
	// the way.
	Action->bMoveToSlot = false;
	Activate();
	// The AI controller goes with its pawn, and the brain with it: the action is deactivated.
	Pawn->Destroy();
	EXPECT_FALSE(Action->IsActive());
	// Read with no tick in between: the task has to end during the destruction itself. The task
	// and its controller can still be inspected because garbage has not been collected.
	EXPECT_EQ(GetTask()->GetState(), EGameplayTaskState::Finished);
	EXPECT_EQ(Ends().Failed, 1);
	EXPECT_EQ(SlotState(), EState::Free);
	// The task's end and the action's deactivation both happen in this one destruction, yet the
	// claim is freed once.
	EXPECT_EQ(Frees().size(), 1u);
}

namespace
{
	// A class rather than a using: the shared cases name the fixture they arrange.
	class ZRIntegrations_UseGameplayBehaviorSmartObjectActionFinish : public TZRUseGameplayBehaviorActionTest<std::tuple<EZRDeactivationTiming, TZRSearchFailureCase<ZRIntegrations_UseGameplayBehaviorSmartObjectActionFinish>>>
	{
	};

	using FFinishCase = TZRSearchFailureCase<ZRIntegrations_UseGameplayBehaviorSmartObjectActionFinish>;

	/** The search failures both use actions share, and one of this action's own. */
	std::vector<FFinishCase> FinishCases()
	{
		// The list is built by a function because one more case is appended to the shared ones
		// before both are crossed with the timings.
		std::vector<FFinishCase> Cases = SearchFailureCases<ZRIntegrations_UseGameplayBehaviorSmartObjectActionFinish>();
		// A task needs the controller's pawn: without one the action does not search. The use
		// action uses the slot where its controlled actor stands instead.
		Cases.push_back({{{"ControllerWithoutAPawn"}, [](ZRIntegrations_UseGameplayBehaviorSmartObjectActionFinish& Test)
		                  {
			                  Test.TestWorld.BeginPlay();
			                  // The controller and its brain stay, so the action does run, but
			                  // with no pawn for a task to use. The 0 that closes this case is the
			                  // number of searches expected.
			                  Test.Controller->UnPossess();
		                  }},
		                 0});
		return Cases;
	}
}

TEST_P(ZRIntegrations_UseGameplayBehaviorSmartObjectActionFinish, FinishesAtOnceHoldingNothing)
{
	GetCase().Step(*this);
	Activate();
	ExpectFinishedOncePerActivation();
	// The count tells a failure before the search from a search that led to nothing, since both
	// end with a free slot and no task.
	EXPECT_EQ(Recorder->NumRequests, GetCase().Searches);
	EXPECT_EQ(SlotState(), EState::Free);
	EXPECT_TRUE(Frees().empty()) << "nothing claimed, nothing to free";
	EXPECT_TRUE(Controller->Tasks.IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Table, ZRIntegrations_UseGameplayBehaviorSmartObjectActionFinish, TimingsAnd(FinishCases()), FZRCaseName());

INSTANTIATE_TEST_SUITE_P(Timings, ZRIntegrations_UseGameplayBehaviorSmartObjectAction, BothDeactivationTimings(), FZRCaseName());

namespace
{
	/** The action on an actor that no AI controller possesses. */
	class ZRIntegrations_UseGameplayBehaviorSmartObjectActionWithoutController : public TZRActionTest<UZRUseGameplayBehaviorSmartObjectAction>
	{
	};
}

TEST_P(ZRIntegrations_UseGameplayBehaviorSmartObjectActionWithoutController, FinishesWithoutASearch)
{
	USmartObjectComponent* Bench = SpawnSmartObject(TestWorld, BenchLocation, {FVector3f::ZeroVector});
	// A usable slot is provided, so that the absence of a claim below comes from the controller
	// and not from a lack of objects.
	AddGameplayBehavior(*Bench->GetDefinition(), 0, BehaviorSeconds);
	// A local recorder, since this fixture has none; it is destroyed at the end of the test body,
	// before the fixture's world.
	FZRFindSmartObjectRecorder Recorder(*USmartObjectSubsystem::GetCurrent(TestWorld.GetWorld()));
	Activate();
	EXPECT_EQ(Recorder.NumRequests, 0);
	EXPECT_EQ(USmartObjectSubsystem::GetCurrent(TestWorld.GetWorld())->GetSlotState(SlotOf(Bench, 0)), EState::Free);
	ExpectFinishedOncePerActivation();
}

INSTANTIATE_TEST_SUITE_P(Timings, ZRIntegrations_UseGameplayBehaviorSmartObjectActionWithoutController, BothDeactivationTimings(), FZRCaseName());
