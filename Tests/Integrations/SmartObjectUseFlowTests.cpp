// The whole smart object visit through one brain, under both deactivation orders: the has-claimed
// consideration (inverted) gates the claim action, the has-claimed consideration gates the use
// action and then the release action, and the claim crosses between them in one blackboard key.

#include "AIController.h"
#include "BehaviorTree/BlackboardComponent.h"
#include "GameFramework/Pawn.h"
#include "Navigation/HostNavigationSubsystem.h"
#include "Navigation/PathFollowingComponent.h"
#include "SmartObjectBlueprintFunctionLibrary.h"
#include "SmartObjectComponent.h"
#include "SmartObjectDefinition.h"
#include "SmartObjectSubsystem.h"
#include "ZRActionTest.h"
#include "ZRBrainComponent.h"
#include "ZRClaimSmartObjectAction.h"
#include "ZRFixedConsideration.h"
#include "ZRHasClaimedSmartObjectConsideration.h"
#include "ZRNamedCase.h"
#include "ZRReleaseSmartObjectAction.h"
#include "ZRSandboxBehaviorDefinition.h"
#include "ZRSmartObjectTestSupport.h"
#include "ZRTestPrinters.h"
#include "ZRTestWorld.h"
#include "ZRUseSmartObjectAction.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
	using EState = ESmartObjectSlotState;

	const FName ClaimKey("Claim");
	const FVector BenchLocation(300.0, 0.0, 0.0);
	constexpr float UseSeconds = 1.0f;
	constexpr int32 ClaimOption = 0;
	constexpr int32 UseOption = 1;
	constexpr int32 ReleaseOption = 2;

	/**
	 * A villager, a character possessed by an AI controller, and a bench on the floor. Its brain
	 * claims a seat while it holds none and wants one, uses the seat it holds while it wants one,
	 * and releases it once it is done; the test says when it wants and when it is done.
	 */
	class ZRIntegrations_SmartObjectUseFlow : public testing::TestWithParam<EZRDeactivationTiming>
	{
	protected:
		void SetUp() override
		{
			TestWorld.GetWorld()->GetSubsystem<UHostNavigationSubsystem>()->AddNavigationBounds(FVector(-2000.0, -2000.0, 0.0), FVector(2000.0, 2000.0, 200.0));
			Controller = TestWorld.Spawn<AAIController>();
			Villager = TestWorld.Spawn<APawn>(FVector(0.0, 0.0, 88.0));
			Controller->Possess(Villager);
			Blackboard = AddSmartObjectBlackboard(Villager, ClaimKey, NAME_None);
			Bench = SpawnSmartObject(TestWorld, BenchLocation, {FVector3f::ZeroVector});
			AddBehavior(*Bench->GetDefinition(), 0, UZRSandboxBehaviorDefinition::StaticClass());
			Brain = TestWorld.AddBrain(Controller, GetParam());

			UZRClaimSmartObjectAction* Claim = Brain->AddAction<UZRClaimSmartObjectAction>();
			Claim->ClaimHandleKey = ClaimKey;
			WantGates.Add(AddGates(Claim, true));

			Use = Brain->AddAction<UZRUseSmartObjectAction>();
			Use->ClaimHandleKey = ClaimKey;
			Use->BehaviorDefinitionClass = UZRSandboxBehaviorDefinition::StaticClass();
			Use->UseDuration = UseSeconds;
			WantGates.Add(AddGates(Use, false));

			UZRReleaseSmartObjectAction* Release = Brain->AddAction<UZRReleaseSmartObjectAction>();
			Release->ClaimHandleKey = ClaimKey;
			DoneGate = AddGates(Release, false);

			Subsystem = USmartObjectSubsystem::GetCurrent(TestWorld.GetWorld());
			Recorder = std::make_unique<FZRFindSmartObjectRecorder>(*Subsystem);
		}

		/** A has-claimed consideration on the key for Action, and a gate the test sets; returns the gate. */
		UZRFixedConsideration* AddGates(UZRAction* Action, bool bInvert)
		{
			UZRHasClaimedSmartObjectConsideration* HasClaimed = Brain->AddConsideration<UZRHasClaimedSmartObjectConsideration>(Action);
			HasClaimed->ClaimHandleKey = ClaimKey;
			HasClaimed->bInvert = bInvert;
			return Brain->AddConsideration<UZRFixedConsideration>(Action);
		}

		/** Runs a frame in which the villager wants a seat or is done with it; returns the option chosen. */
		int32 Frame(bool bWant, bool bDone)
		{
			for (UZRFixedConsideration* Gate : WantGates)
			{
				Gate->Value = bWant ? 1.0f : 0.0f;
			}
			DoneGate->Value = bDone ? 1.0f : 0.0f;
			TestWorld.Tick();
			return Brain->GetLastFrame().ChosenOption;
		}

		/** Whether the use action finished in the last frame. */
		bool UseFinished() const
		{
			return Brain->GetLastFrame().Events.ContainsByPredicate([](const FZRBrainEvent& Event)
			                                                        { return Event.Kind == FZRBrainEvent::EKind::Finished && Event.Option == UseOption; });
		}

		FSmartObjectClaimHandle KeyClaim() const { return USmartObjectBlueprintFunctionLibrary::GetValueAsSOClaimHandle(Blackboard, ClaimKey); }
		EState SlotState() const { return Subsystem->GetSlotState(SlotOf(Bench, 0)); }

		/** Claims, then adopts the claim in the use action; the claim that crosses between them. */
		FSmartObjectClaimHandle ClaimThenUse()
		{
			TestWorld.BeginPlay();
			EXPECT_EQ(Frame(true, false), ClaimOption) << "no claim held: the inverted gate lets the claim through";
			const FSmartObjectClaimHandle Held = KeyClaim();
			EXPECT_TRUE(HoldsItsSlot(*Subsystem, Held));
			EXPECT_EQ(Frame(true, false), UseOption) << "a claim held: the use action's turn";
			EXPECT_EQ(Recorder->NumRequests, 1) << "the use action adopted the claim without a search";
			return Held;
		}

		/** Releases the seat; every slot ends free and the key invalid. */
		void ReleaseAndExpectAllFree()
		{
			EXPECT_EQ(Frame(false, true), ReleaseOption);
			EXPECT_EQ(Frame(false, true), INDEX_NONE) << "nothing left to release";
			EXPECT_EQ(SlotState(), EState::Free);
			EXPECT_EQ(KeyClaim(), FSmartObjectClaimHandle::InvalidHandle);
			EXPECT_FALSE(Brain->GetActiveAction());
		}

		FZRTestWorld TestWorld;
		AAIController* Controller = nullptr;
		APawn* Villager = nullptr;
		UBlackboardComponent* Blackboard = nullptr;
		USmartObjectComponent* Bench = nullptr;
		UZRBrainComponent* Brain = nullptr;
		UZRUseSmartObjectAction* Use = nullptr;
		/** The claim's and the use's: the villager wants a seat. */
		TArray<UZRFixedConsideration*> WantGates;
		/** The release's: the villager is done with it. */
		UZRFixedConsideration* DoneGate = nullptr;
		USmartObjectSubsystem* Subsystem = nullptr;
		std::unique_ptr<FZRFindSmartObjectRecorder> Recorder;
	};
}

// Beside the bench the move request answers that the villager is there already.
TEST_P(ZRIntegrations_SmartObjectUseFlow, BesideTheBenchClaimsOccupiesWaitsAndReleases)
{
	Villager->SetActorLocation(BenchLocation + FVector(-50.0, 0.0, 88.0));
	const FSmartObjectClaimHandle Held = ClaimThenUse();
	EXPECT_EQ(SlotState(), EState::Occupied);

	int32 Frames = 1;
	while (Frames < 100 && !UseFinished())
	{
		EXPECT_EQ(Frame(true, false), UseOption);
		++Frames;
	}
	EXPECT_TRUE(UseFinished());
	EXPECT_NEAR(Frames * FZRTestWorld::DefaultDeltaSeconds, UseSeconds, 2.0f * FZRTestWorld::DefaultDeltaSeconds) << "for its use duration";
	EXPECT_FALSE(Use->IsActive()) << "finished and deactivated";
	EXPECT_EQ(SlotState(), EState::Occupied) << "the adopted claim is left for the release action";
	EXPECT_EQ(KeyClaim(), Held);

	ReleaseAndExpectAllFree();
}

// From afar the villager walks, and its path following stops it farther across than the acceptance
// radius: the use action waits there, never occupying, until the villager is done.
TEST_P(ZRIntegrations_SmartObjectUseFlow, FromAfarWalksStopsShortAndReleasesWhenDone)
{
	const FSmartObjectClaimHandle Held = ClaimThenUse();
	for (int32 Frames = 0; Frames < 60; ++Frames)
	{
		EXPECT_EQ(Frame(true, false), UseOption);
	}
	EXPECT_EQ(Controller->GetMoveStatus(), EPathFollowingStatus::Idle) << "the walk is over";
	EXPECT_LE(FVector::Dist2D(Villager->GetActorLocation(), BenchLocation), Use->AcceptanceRadius + 1.1 * 34.0) << "the reach of path following, which adds 1.1 times the radius";
	EXPECT_EQ(SlotState(), EState::Claimed) << "never counted as arrived";
	EXPECT_EQ(Brain->GetActiveAction(), Use);
	EXPECT_EQ(KeyClaim(), Held);

	ReleaseAndExpectAllFree();
}

INSTANTIATE_TEST_SUITE_P(Timings, ZRIntegrations_SmartObjectUseFlow, BothDeactivationTimings(), FZRCaseName());
