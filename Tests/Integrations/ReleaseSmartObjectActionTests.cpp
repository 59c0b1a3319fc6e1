// The release action, run through the brain under both deactivation orders: it frees the claim a
// key holds, whether it still holds its slot or not (the free itself is seen through the call
// recorder), clears the key, and leaves everything alone when the key holds none.

#include "BehaviorTree/BlackboardComponent.h"
#include "GameFramework/Actor.h"
#include "SmartObjectBlueprintFunctionLibrary.h"
#include "SmartObjectComponent.h"
#include "SmartObjectSubsystem.h"
#include "ZRActionTest.h"
#include "ZRNamedCase.h"
#include "ZRReleaseSmartObjectAction.h"
#include "ZRSmartObjectTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
	using EPriority = ESmartObjectClaimPriority;
	using EState = ESmartObjectSlotState;

	// Both fixtures in this file give this one name to the blackboard entry and to the action, so
	// the two agree unless a test changes the action's copy.
	const FName ClaimKey("Claim");

	/** A controlled actor with a claim key, a one-slot object near it, and someone else who may claim it. */
	class ZRIntegrations_ReleaseSmartObjectAction : public TZRActionTest<UZRReleaseSmartObjectAction>
	{
	protected:
		void SetUp() override
		{
			// The lines below already use the inherited Actor and Action, so the base set-up goes
			// first.
			TZRActionTest::SetUp();
			// The blackboard has to be there before BeginPlay: the last test in this file shows
			// that one added later is not read.
			Blackboard = AddSmartObjectBlackboard(Actor, ClaimKey, NAME_None);
			Action->ClaimHandleKey = ClaimKey;
			Bench = SpawnSmartObject(TestWorld, FVector(200.0, 0.0, 0.0), {FVector3f::ZeroVector});
			Stranger = TestWorld.SpawnActor();
			TestWorld.BeginPlay();
			Subsystem = USmartObjectSubsystem::GetCurrent(TestWorld.GetWorld());
			// The recorder needs the subsystem, which is fetched only after BeginPlay, hence a
			// pointer filled here and not a plain member. As a member of the derived fixture it is
			// destroyed before the inherited TestWorld.
			Calls = std::make_unique<FZRSmartObjectCallRecorder>(*Subsystem);
		}

		// Every claim goes to slot 0, the bench's only slot, so two calls in one test compete for
		// the same slot. User serves both as the world context and as the claiming actor.
		FSmartObjectClaimHandle ClaimFor(AActor* User, EPriority Priority = EPriority::Normal) const
		{
			return USmartObjectBlueprintFunctionLibrary::MarkSmartObjectSlotAsClaimed(User, SlotOf(Bench, 0), User, Priority);
		}

		/** The controlled actor's claim on the slot, stored in the key. */
		FSmartObjectClaimHandle ClaimIntoKey()
		{
			const FSmartObjectClaimHandle Claim = ClaimFor(Actor);
			SetKey(Claim);
			return Claim;
		}

		// Stores the handle with no check of its own, which lets a test put a malformed claim in
		// the key.
		void SetKey(const FSmartObjectClaimHandle& Claim) { USmartObjectBlueprintFunctionLibrary::SetValueAsSOClaimHandle(Blackboard, ClaimKey, Claim); }
		FSmartObjectClaimHandle KeyClaim() const { return USmartObjectBlueprintFunctionLibrary::GetValueAsSOClaimHandle(Blackboard, ClaimKey); }
		EState SlotState() const { return Subsystem->GetSlotState(SlotOf(Bench, 0)); }
		// The calls are compared as a whole list, so an extra, missing or reordered free fails the
		// test. The flag in FreeCall is whether the free succeeded.
		std::vector<FHostSmartObjectCall> Frees() const { return Calls->Of(EHostSmartObjectCall::Free); }

		UBlackboardComponent* Blackboard = nullptr;
		USmartObjectComponent* Bench = nullptr;
		USmartObjectSubsystem* Subsystem = nullptr;
		AActor* Stranger = nullptr;
		std::unique_ptr<FZRSmartObjectCallRecorder> Calls;
	};
}

TEST_P(ZRIntegrations_ReleaseSmartObjectAction, FreesAHeldClaimAndClearsTheKey)
{
	const FSmartObjectClaimHandle Claim = ClaimIntoKey();
	ASSERT_TRUE(HoldsItsSlot(*Subsystem, Claim));
	Activate();
	EXPECT_EQ(SlotState(), EState::Free);
	EXPECT_EQ(Frees(), std::vector<FHostSmartObjectCall>{FreeCall(Claim, true)});
	EXPECT_EQ(KeyClaim(), FSmartObjectClaimHandle::InvalidHandle);
	ExpectFinishedOncePerActivation();
}

TEST_P(ZRIntegrations_ReleaseSmartObjectAction, ClearsAClaimTheEngineAlreadyDropped)
{
	const FSmartObjectClaimHandle Claim = ClaimIntoKey();
	// This free goes through the recorded subsystem as well, so it is the first entry in the list
	// below, with true. The action's own free of the same claim follows, with false.
	ASSERT_TRUE(Subsystem->MarkSlotAsFree(Claim)) << "freed by someone else";
	Activate();
	EXPECT_EQ(KeyClaim(), FSmartObjectClaimHandle::InvalidHandle) << "a well-formed handle is released and cleared whether or not it still holds its slot";
	EXPECT_EQ(Frees(), (std::vector<FHostSmartObjectCall>{FreeCall(Claim, true), FreeCall(Claim, false)})) << "the action still asks for the free";
	EXPECT_EQ(SlotState(), EState::Free);
	ExpectFinishedOncePerActivation();
}

TEST_P(ZRIntegrations_ReleaseSmartObjectAction, AStaleClaimOnASlotTakenByAHigherPriorityLeavesTheTakerAlone)
{
	const FSmartObjectClaimHandle Claim = ClaimIntoKey();
	// High outranks the Normal claim in the key and takes the slot without a recorded free. The
	// key still holds the old handle, which the two asserts below confirm is stale.
	const FSmartObjectClaimHandle Taker = ClaimFor(Stranger, EPriority::High);
	ASSERT_TRUE(HoldsItsSlot(*Subsystem, Taker));
	ASSERT_FALSE(HoldsItsSlot(*Subsystem, Claim));

	Activate();
	EXPECT_EQ(KeyClaim(), FSmartObjectClaimHandle::InvalidHandle);
	EXPECT_EQ(Frees(), std::vector<FHostSmartObjectCall>{FreeCall(Claim, false)}) << "the free is made, and refused";
	EXPECT_TRUE(HoldsItsSlot(*Subsystem, Taker)) << "the taker keeps its claim";
	EXPECT_EQ(SlotState(), EState::Claimed);
	// Claimed alone does not say by whom, so the user of the slot is checked too.
	EXPECT_EQ(Subsystem->GetSlotUserActor(SlotOf(Bench, 0)), Stranger);
	ExpectFinishedOncePerActivation();
}

TEST_P(ZRIntegrations_ReleaseSmartObjectAction, ClearsAClaimWhoseObjectIsGone)
{
	const FSmartObjectClaimHandle Claim = ClaimIntoKey();
	// The key keeps its well-formed handle when the object goes, so the action still asks for a
	// free, and it is refused.
	Bench->GetOwner()->Destroy();
	Activate();
	EXPECT_EQ(KeyClaim(), FSmartObjectClaimHandle::InvalidHandle);
	EXPECT_EQ(Frees(), std::vector<FHostSmartObjectCall>{FreeCall(Claim, false)});
	ExpectFinishedOncePerActivation();
}

TEST_P(ZRIntegrations_ReleaseSmartObjectAction, AKeyWithoutAWellFormedClaimIsLeftExactlyAsItWas)
{
	// The stranger's claim supplies real object and slot handles, and gives the test a live claim
	// that a wrong free could disturb.
	const FSmartObjectClaimHandle Held = ClaimFor(Stranger);
	// Object and slot are right, but no user: it fails the test of the handle.
	const FSmartObjectClaimHandle Malformed(Held.SmartObjectHandle, Held.SlotHandle, FSmartObjectUserHandle::Invalid);
	SetKey(Malformed);
	Activate();
	// Malformed differs from InvalidHandle in its object and slot, so this tells an untouched key
	// from a cleared one.
	EXPECT_EQ(KeyClaim(), Malformed) << "not cleared";
	EXPECT_TRUE(Frees().empty()) << "no free asked for";
	EXPECT_TRUE(HoldsItsSlot(*Subsystem, Held));
	ExpectFinishedOncePerActivation();
}

TEST_P(ZRIntegrations_ReleaseSmartObjectAction, ASecondReleaseOnlyFinishes)
{
	ClaimIntoKey();
	Activate();
	ASSERT_EQ(SlotState(), EState::Free);
	// The slot is taken again by another user, so the second activation has a claim it must leave
	// alone.
	const FSmartObjectClaimHandle Later = ClaimFor(Stranger);

	Activate();
	// The recorder is not reset between activations: the one call is from the first.
	EXPECT_EQ(Frees().size(), 1u) << "the cleared key asks for no free";
	EXPECT_TRUE(HoldsItsSlot(*Subsystem, Later));
	EXPECT_EQ(KeyClaim(), FSmartObjectClaimHandle::InvalidHandle);
	ExpectFinishedOncePerActivation();
}

TEST_P(ZRIntegrations_ReleaseSmartObjectAction, NoKeyNameFreesNothing)
{
	const FSmartObjectClaimHandle Claim = ClaimIntoKey();
	// Only the action loses the name. The blackboard entry keeps a live claim, so a free or a
	// cleared key would show.
	Action->ClaimHandleKey = NAME_None;
	Activate();
	EXPECT_TRUE(Frees().empty());
	EXPECT_TRUE(HoldsItsSlot(*Subsystem, Claim));
	EXPECT_EQ(KeyClaim(), Claim);
	ExpectFinishedOncePerActivation();
}

INSTANTIATE_TEST_SUITE_P(Timings, ZRIntegrations_ReleaseSmartObjectAction, BothDeactivationTimings(), FZRCaseName());

namespace
{
	/** The same action on an actor that has no blackboard at begin play. */
	class ZRIntegrations_ReleaseSmartObjectActionWithoutBlackboard : public TZRActionTest<UZRReleaseSmartObjectAction>
	{
	};
}

TEST_P(ZRIntegrations_ReleaseSmartObjectActionWithoutBlackboard, FreesNothing)
{
	USmartObjectComponent* Bench = SpawnSmartObject(TestWorld, FVector::ZeroVector, {FVector3f::ZeroVector});
	Action->ClaimHandleKey = ClaimKey;
	// Play begins before the blackboard is added below, and this order is what the test is about.
	TestWorld.BeginPlay();
	const FSmartObjectClaimHandle Claim = USmartObjectBlueprintFunctionLibrary::MarkSmartObjectSlotAsClaimed(Actor, SlotOf(Bench, 0), Actor, EPriority::Normal);
	UBlackboardComponent* Late = AddSmartObjectBlackboard(Actor, ClaimKey, NAME_None);
	// The key holds a live claim under the right name, so only the late blackboard can explain why
	// nothing is freed.
	USmartObjectBlueprintFunctionLibrary::SetValueAsSOClaimHandle(Late, ClaimKey, Claim);

	Activate();
	// This fixture has no call recorder, so the claim still holding its slot is the evidence that
	// nothing was freed.
	EXPECT_TRUE(HoldsItsSlot(*USmartObjectSubsystem::GetCurrent(TestWorld.GetWorld()), Claim)) << "a blackboard added after begin play is not read";
	EXPECT_EQ(USmartObjectBlueprintFunctionLibrary::GetValueAsSOClaimHandle(Late, ClaimKey), Claim);
	ExpectFinishedOncePerActivation();
}

// This fixture is a suite of its own, so it needs its own instantiation for its test to run.
INSTANTIATE_TEST_SUITE_P(Timings, ZRIntegrations_ReleaseSmartObjectActionWithoutBlackboard, BothDeactivationTimings(), FZRCaseName());
