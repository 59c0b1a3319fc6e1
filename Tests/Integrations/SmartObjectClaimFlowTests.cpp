// The split smart object visit through the brain, under both deactivation orders: the has-claimed
// consideration (inverted) gates the claim action, the has-claimed consideration gates the release
// action, and the claim crosses between them in one blackboard key.

#include "BehaviorTree/BlackboardComponent.h"
#include "GameFramework/Actor.h"
#include "SmartObjectBlueprintFunctionLibrary.h"
#include "SmartObjectComponent.h"
#include "SmartObjectSubsystem.h"
#include "ZRActionTest.h"
#include "ZRBrainComponent.h"
#include "ZRClaimSmartObjectAction.h"
#include "ZRFixedConsideration.h"
#include "ZRHasClaimedSmartObjectConsideration.h"
#include "ZRNamedCase.h"
#include "ZRReleaseSmartObjectAction.h"
#include "ZRSmartObjectTestSupport.h"
#include "ZRTestPrinters.h"
#include "ZRTestWorld.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
	using EState = ESmartObjectSlotState;

	const FName ClaimKey("Claim");
	const FName SeatKey("Seat");
	// Slot 0 has no offset, so this is also the location expected in the seat key after the first
	// claim.
	const FVector BenchLocation(300.0, 0.0, 0.0);
	// Option numbers follow the order of the AddAction calls in SetUp: claim first, release
	// second. Swapping those calls means swapping these.
	constexpr int32 ClaimOption = 0;
	constexpr int32 ReleaseOption = 1;

	/**
	 * A villager whose brain claims a bench slot while it holds no claim and wants one, and releases
	 * the claim it holds once it is done; the test says when it wants and when it is done.
	 */
	class ZRIntegrations_SmartObjectClaimFlow : public testing::TestWithParam<EZRDeactivationTiming>
	{
	protected:
		void SetUp() override
		{
			Villager = TestWorld.SpawnActor();
			Blackboard = AddSmartObjectBlackboard(Villager, ClaimKey, SeatKey);
			Bench = SpawnSmartObject(TestWorld, BenchLocation, {FVector3f::ZeroVector, FVector3f(0.0f, 100.0f, 0.0f)});
			Brain = TestWorld.AddBrain(Villager, GetParam());

			UZRClaimSmartObjectAction* Claim = Brain->AddAction<UZRClaimSmartObjectAction>();
			Claim->ClaimHandleKey = ClaimKey;
			Claim->SlotLocationKey = SeatKey;
			AddHasClaimed(Claim, true);
			Want = Brain->AddConsideration<UZRFixedConsideration>(Claim);

			UZRReleaseSmartObjectAction* Release = Brain->AddAction<UZRReleaseSmartObjectAction>();
			Release->ClaimHandleKey = ClaimKey;
			AddHasClaimed(Release, false);
			Done = Brain->AddConsideration<UZRFixedConsideration>(Release);

			TestWorld.BeginPlay();
			Subsystem = USmartObjectSubsystem::GetCurrent(TestWorld.GetWorld());
		}

		// Both gates read the same key and differ in bInvert alone, so at one time they let
		// through either the claim or the release, not both. Want and Done then decide whether the
		// open one runs.
		void AddHasClaimed(UZRAction* Action, bool bInvert)
		{
			UZRHasClaimedSmartObjectConsideration* HasClaimed = Brain->AddConsideration<UZRHasClaimedSmartObjectConsideration>(Action);
			HasClaimed->ClaimHandleKey = ClaimKey;
			HasClaimed->bInvert = bInvert;
		}

		/** Runs a frame in which the villager wants a seat or is done with it; returns the option chosen. */
		int32 Frame(bool bWant, bool bDone)
		{
			// Set before the tick, because the brain scores during it. A 0 rules the option out
			// even when its gate is open.
			Want->Value = bWant ? 1.0f : 0.0f;
			Done->Value = bDone ? 1.0f : 0.0f;
			TestWorld.Tick();
			// INDEX_NONE when neither option can run, as when a claim is held and bDone is false.
			return Brain->GetLastFrame().ChosenOption;
		}

		FSmartObjectClaimHandle KeyClaim() const { return USmartObjectBlueprintFunctionLibrary::GetValueAsSOClaimHandle(Blackboard, ClaimKey); }
		EState StateOf(int32 SlotIndex) const { return Subsystem->GetSlotState(SlotOf(Bench, SlotIndex)); }

		FZRTestWorld TestWorld;
		AActor* Villager = nullptr;
		UBlackboardComponent* Blackboard = nullptr;
		USmartObjectComponent* Bench = nullptr;
		UZRBrainComponent* Brain = nullptr;
		UZRFixedConsideration* Want = nullptr;
		UZRFixedConsideration* Done = nullptr;
		USmartObjectSubsystem* Subsystem = nullptr;
	};
}

TEST_P(ZRIntegrations_SmartObjectClaimFlow, ClaimsOnceHoldsAndReleasesLeavingEverySlotFree)
{
	EXPECT_EQ(Frame(true, false), ClaimOption) << "no claim held: the inverted gate lets the claim through";
	const FSmartObjectClaimHandle Held = KeyClaim();
	EXPECT_TRUE(HoldsItsSlot(*Subsystem, Held));
	EXPECT_EQ(Held.SlotHandle, SlotOf(Bench, 0));
	EXPECT_EQ(Blackboard->GetValueAsVector(SeatKey), BenchLocation);

	EXPECT_EQ(Frame(true, false), INDEX_NONE) << "a claim held: the claim action is gated off, the release waits";
	EXPECT_EQ(Frame(true, false), INDEX_NONE);
	EXPECT_EQ(KeyClaim(), Held);
	EXPECT_EQ(StateOf(1), EState::Free) << "one claim, not one per frame";

	EXPECT_EQ(Frame(false, true), ReleaseOption) << "the claim gate lets the release through";
	EXPECT_EQ(Frame(false, true), INDEX_NONE) << "nothing left to release";
	EXPECT_EQ(StateOf(0), EState::Free);
	EXPECT_EQ(StateOf(1), EState::Free);
	EXPECT_EQ(KeyClaim(), FSmartObjectClaimHandle::InvalidHandle);
	EXPECT_FALSE(Brain->GetActiveAction()) << "both actions finished and were deactivated";
}

// The engine's live check asks only whether the claim's object is still registered, so a claim
// taken by a higher priority still reads as held: the release goes first and asks to free what the
// guard now holds (refused), and only then does the villager claim again.
TEST_P(ZRIntegrations_SmartObjectClaimFlow, AClaimTakenByAHigherPriorityIsReleasedThenClaimedAgain)
{
	ASSERT_EQ(Frame(true, false), ClaimOption);
	const FSmartObjectClaimHandle Lost = KeyClaim();
	AActor* Guard = TestWorld.SpawnActor();
	const FSmartObjectClaimHandle Taken = USmartObjectBlueprintFunctionLibrary::MarkSmartObjectSlotAsClaimed(Guard, Lost.SlotHandle, Guard, ESmartObjectClaimPriority::High);
	ASSERT_TRUE(HoldsItsSlot(*Subsystem, Taken));
	const FZRSmartObjectCallRecorder Calls(*Subsystem);

	EXPECT_EQ(Frame(true, true), ReleaseOption) << "the taken claim still reads as held: the claim action is gated off, the release is not";
	EXPECT_EQ(Calls.Of(EHostSmartObjectCall::Free), std::vector<FHostSmartObjectCall>{FreeCall(Lost, false)}) << "the release asks for the free, which frees nothing";
	EXPECT_EQ(KeyClaim(), FSmartObjectClaimHandle::InvalidHandle);
	EXPECT_EQ(Frame(true, false), ClaimOption) << "the key is empty now: a seat to claim";
	EXPECT_EQ(KeyClaim().SlotHandle, SlotOf(Bench, 1)) << "the other slot";
	EXPECT_EQ(Frame(false, true), ReleaseOption);
	EXPECT_EQ(StateOf(1), EState::Free);
	EXPECT_TRUE(HoldsItsSlot(*Subsystem, Taken)) << "the guard's claim is not the villager's to free";
	EXPECT_EQ(KeyClaim(), FSmartObjectClaimHandle::InvalidHandle);
}

INSTANTIATE_TEST_SUITE_P(Timings, ZRIntegrations_SmartObjectClaimFlow, BothDeactivationTimings(), FZRCaseName());
