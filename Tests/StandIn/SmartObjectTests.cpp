// The smart object stand-in: registration with the world's subsystem, the slots' state machine with
// claim priorities, what the claim validity check answers, the holders told of lost claims, the user
// data a claim keeps, the calls the host's observer hears, the spatial search and its filter, and
// claims kept in blackboard keys.

#include "AITypes.h"
#include "BehaviorTree/Blackboard/BlackboardKeyType_Vector.h"
#include "BehaviorTree/BlackboardComponent.h"
#include "BlackboardKeyType_SOClaimHandle.h"
#include "GameFramework/Actor.h"
#include "GameplayTagContainer.h"
#include "SmartObjectBlueprintFunctionLibrary.h"
#include "SmartObjectComponent.h"
#include "SmartObjectDefinition.h"
#include "SmartObjectSubsystem.h"
#include "StructUtils/StructView.h"
#include "ZRNamedCase.h"
#include "ZRSandboxBehaviorDefinition.h"
#include "ZRSmartObjectTestSupport.h"
#include "ZRTestBehaviorDefinitions.h"
#include "ZRTestPrinters.h"
#include "ZRTestWorld.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace
{
	using EPriority = ESmartObjectClaimPriority;
	using EState = ESmartObjectSlotState;

	// The names passed in form a hierarchy by their dots, and the filter table leans on that: a
	// slot tagged Activity.Sit.Bench is expected to satisfy a query for Activity.Sit, and a user
	// tagged Role.Villager.Elder to satisfy one for Role.Villager.
	FGameplayTag Tag(const char* Name)
	{
		return FGameplayTag::RequestGameplayTag(FName(Name));
	}

	/** A box of half-extent Radius around Center. */
	FBox BoxAround(const FVector& Center, double Radius)
	{
		// BuildAABB takes half sizes, so a Radius of 100 around the origin gives a cube from -100
		// to 100 on each axis, 200 across. The search cases compute their edges from this: centre
		// plus or minus Radius.
		return FBox::BuildAABB(Center, FVector(Radius, Radius, Radius));
	}

	/** A world whose subsystem the cases use, and two users. */
	class ZRStandIn_SmartObjects : public testing::Test
	{
	protected:
		// GoogleTest builds a new fixture for each test and runs this before the body. The ASSERT
		// is fatal, so a world without a subsystem ends the test here instead of letting the body
		// go through a null pointer. Play has not begun when this returns; each test chooses when
		// to start it.
		void SetUp() override
		{
			Subsystem = USmartObjectSubsystem::GetCurrent(TestWorld.GetWorld());
			ASSERT_NE(Subsystem, nullptr) << "the world creates its smart object subsystem";
			UserA = TestWorld.SpawnActor();
			UserB = TestWorld.SpawnActor();
		}

		/** A one-slot object at Location, registered. */
		USmartObjectComponent* PlaceAndBegin(const FVector& Location = FVector::ZeroVector)
		{
			// The single slot sits 10 units along X from the actor, so an object placed at the
			// origin has its slot at (10, 0, 0). Tests that check slot locations or the object's
			// bounds depend on this offset.
			USmartObjectComponent* SmartObject = SpawnSmartObject(TestWorld, Location, {FVector3f(10.0f, 0.0f, 0.0f)});
			// Play begins after the object is spawned, which is when it registers. A test may call
			// the helper again in a world already playing, as the removal test does, and the new
			// object must be registered on return then too.
			TestWorld.BeginPlay();
			return SmartObject;
		}

		// Claims through the Blueprint library rather than straight on the subsystem, so the
		// library's route is tested along the way. User becomes the slot's user actor, while UserA
		// is passed only as the object from which the world is found, even when UserB does the
		// claiming.
		FSmartObjectClaimHandle Claim(const FSmartObjectSlotHandle Slot, const AActor* User, EPriority Priority = EPriority::Normal)
		{
			return USmartObjectBlueprintFunctionLibrary::MarkSmartObjectSlotAsClaimed(UserA, Slot, User, Priority);
		}

		// Every search made here is asked on behalf of UserA, whoever holds the slots. Left out,
		// Filter is a default one, which searches at Normal priority and leaves out occupied
		// slots, disabled slots and slots claimed at Normal or above.
		FSmartObjectRequestResult Find(const FBox& Box, const FSmartObjectRequestFilter& Filter = FSmartObjectRequestFilter()) const
		{
			return Subsystem->FindSmartObject(FSmartObjectRequest(Box, Filter), UserA);
		}

		/** What a claim's holder was told of its loss, and what the subsystem said at that moment. */
		struct FLoss
		{
			FSmartObjectClaimHandle Claim;
			// The state handed to the callback. It starts as Invalid, as SlotState does, but both
			// are overwritten by the push in ListenForLoss, so an Invalid seen in a test came from
			// the subsystem.
			EState State = EState::Invalid;
			bool bStillHoldsTheSlot = false;
			// Asked of the subsystem inside the callback, unlike State, which is the callback's
			// argument. The two can differ: on removal State is Claimed while this already reads
			// Invalid.
			EState SlotState = EState::Invalid;
		};

		// Appends one FLoss to Losses for each time the callback runs, so the size of Losses tells
		// how often holders were notified. Registering with a claim that is no longer live is
		// allowed and is expected to bind nothing.
		void ListenForLoss(const FSmartObjectClaimHandle& Claimed)
		{
			// The subsystem is questioned within the callback, not afterwards, because the tests
			// check the order of events: the slot must already be gone or reassigned when the
			// holder hears of it. The lambda captures the fixture, so it may only run while Losses
			// exists.
			Subsystem->RegisterSlotInvalidationCallback(Claimed, FOnSlotInvalidated::CreateLambda([this](const FSmartObjectClaimHandle& Lost, const ESmartObjectSlotState State)
			                                                                                      { Losses.push_back({Lost, State, HoldsItsSlot(*Subsystem, Lost), Subsystem->GetSlotState(Lost.SlotHandle)}); }));
		}

		/** Before the world, which may still tell of losses as it goes. */
		std::vector<FLoss> Losses;
		FZRTestWorld TestWorld;
		USmartObjectSubsystem* Subsystem = nullptr;
		// Besides being a claimant, this actor is the world context for the library calls in Claim
		// and the user for whom Find searches.
		AActor* UserA = nullptr;
		AActor* UserB = nullptr;
	};
}

// ---------------------------------------------------------------------------------------------
// Registration

TEST_F(ZRStandIn_SmartObjects, RegistersAtBeginPlayWithSlotsWhereTheDefinitionPutsThem)
{
	// Two slots with different offsets on different axes, so that a mixed-up index or a dropped
	// component shows in the locations checked below.
	USmartObjectComponent* SmartObject = SpawnSmartObject(TestWorld, FVector(100.0, 200.0, 0.0), {FVector3f(10.0f, 0.0f, 0.0f), FVector3f(0.0f, -20.0f, 5.0f)});
	EXPECT_FALSE(SmartObject->GetRegisteredHandle().IsValid()) << "not before play begins";

	TestWorld.BeginPlay();
	const FSmartObjectHandle Handle = SmartObject->GetRegisteredHandle();
	// Fatal, because the slot list and all checks after it are meaningless for an object that did
	// not register.
	ASSERT_TRUE(Handle.IsValid());
	EXPECT_TRUE(Subsystem->IsSmartObjectValid(Handle));
	TArray<FSmartObjectSlotHandle> Slots;
	Subsystem->GetAllSlots(Handle, Slots);
	ASSERT_EQ(Slots.Num(), 2);
	EXPECT_EQ(Slots[1].GetSmartObjectHandle(), Handle);
	EXPECT_EQ(Slots[1].GetSlotIndex(), 1);
	EXPECT_EQ(Subsystem->GetSlotState(Slots[0]), EState::Free);
	// The actor stands at (100, 200, 0), so slot 0 at offset (10, 0, 0) lands on (110, 200, 0),
	// and slot 1 at (0, -20, 5) on (100, 180, 5). The location is optional; an unset one falls
	// back to the zero vector, which matches neither and fails the check.
	EXPECT_EQ(Subsystem->GetSlotLocation(Slots[0]).Get(FVector::ZeroVector), FVector(110.0, 200.0, 0.0));
	EXPECT_EQ(Subsystem->GetSlotLocation(Slots[1]).Get(FVector::ZeroVector), FVector(100.0, 180.0, 5.0));
	// Index 2 is one past the last slot. The handle names a registered object, so only the index
	// makes the lookup come back unset.
	EXPECT_FALSE(Subsystem->GetSlotLocation(FSmartObjectSlotHandle(Handle, 2)).IsSet()) << "no third slot";
}

TEST_F(ZRStandIn_SmartObjects, AnObjectPlacedDuringPlayRegistersOnceItHasADefinition)
{
	// Play starts before the object exists, so its registration cannot come from the world's start
	// of play. The handle has to be valid as soon as the spawn helper returns.
	TestWorld.BeginPlay();
	USmartObjectComponent* SmartObject = SpawnSmartObject(TestWorld, FVector::ZeroVector, {FVector3f::ZeroVector});
	EXPECT_TRUE(Subsystem->IsSmartObjectValid(SmartObject->GetRegisteredHandle()));
	// The component is registered already, so asking again must answer false rather than give it a
	// second entry.
	EXPECT_FALSE(Subsystem->RegisterSmartObject(*SmartObject)) << "registered once";
}

TEST_F(ZRStandIn_SmartObjects, WithoutADefinitionNothingRegisters)
{
	AActor* Owner = TestWorld.SpawnActor();
	// Created directly instead of through SpawnSmartObject, since the helper would supply slots.
	// The component has an owner in the world but is given no definition before play begins.
	USmartObjectComponent* SmartObject = NewObject<USmartObjectComponent>(Owner);
	TestWorld.BeginPlay();
	EXPECT_FALSE(SmartObject->GetRegisteredHandle().IsValid());
	// The box reaches 1000 units each way around the owner's spawn point, so an object entered in
	// the spatial search without a valid handle would turn up here.
	EXPECT_FALSE(Find(BoxAround(FVector::ZeroVector, 1000.0)).IsValid());
}

namespace
{
	// In the tables that use this base, the inner braces of a row, such as
	// {{"DestroyingTheActor"}, ...}, fill the named base, and the values after them fill the
	// fields in the order they are declared. Reordering fields therefore means reordering the
	// rows.
	struct FRemovalCase : TZRNamedCase<FRemovalCase>
	{
		// Receives only the component, so each way of removal has to reach the actor or the
		// subsystem from it.
		std::function<void(USmartObjectComponent*)> Remove;
	};

	class ZRStandIn_SmartObjectRemoval : public ZRStandIn_SmartObjects, public testing::WithParamInterface<FRemovalCase>
	{
	};
}

TEST_P(ZRStandIn_SmartObjectRemoval, ReleasesTheClaimsOfItsSlots)
{
	USmartObjectComponent* SmartObject = PlaceAndBegin();
	// The slot and claim handles are taken before the removal and kept by value. Afterwards the
	// component may be destroyed, so the rest of the test works from these handles and does not
	// touch SmartObject again.
	const FSmartObjectSlotHandle Slot = SlotOf(SmartObject, 0);
	const FSmartObjectClaimHandle Claimed = Claim(Slot, UserA);
	ASSERT_TRUE(HoldsItsSlot(*Subsystem, Claimed));
	ListenForLoss(Claimed);

	GetParam().Remove(SmartObject);
	// Fatal, as the next lines read Losses[0]. A count of 2 would mean that the removal notified
	// the same holder twice.
	ASSERT_EQ(Losses.size(), 1u) << "the holder is told once";
	EXPECT_EQ(Losses[0].Claim, Claimed);
	EXPECT_EQ(Losses[0].State, EState::Claimed) << "the state the slot had";
	EXPECT_FALSE(Losses[0].bStillHoldsTheSlot) << "told once the object is gone";
	EXPECT_EQ(Losses[0].SlotState, EState::Invalid);
	EXPECT_FALSE(Subsystem->IsSmartObjectValid(Slot.GetSmartObjectHandle()));
	EXPECT_FALSE(Subsystem->IsClaimedSmartObjectValid(Claimed)) << "the claim went with its object";
	EXPECT_FALSE(Subsystem->IsSmartObjectSlotValid(Slot));
	// The handle's own IsValid looks at its parts only, not at the world. That is why a caller
	// needs the subsystem to learn whether the object still exists.
	EXPECT_TRUE(Claimed.IsValid()) << "the handle itself stays well-formed";
	EXPECT_FALSE(Subsystem->MarkSlotAsFree(Claimed));
	EXPECT_EQ(Subsystem->GetSlotState(Slot), EState::Invalid);
	FVector Location;
	EXPECT_FALSE(Subsystem->GetSlotLocation(Claimed, Location));
	EXPECT_FALSE(Find(BoxAround(FVector::ZeroVector, 1000.0)).IsValid()) << "gone from the search";

	// The new object stands exactly where the old one did. Under Unregistering, the old component
	// has not been destroyed, so the last search also shows that it is the new registration being
	// found.
	USmartObjectComponent* Next = PlaceAndBegin();
	EXPECT_NE(Next->GetRegisteredHandle(), Slot.GetSmartObjectHandle()) << "handles are never reused";
	EXPECT_FALSE(Subsystem->IsClaimedSmartObjectValid(Claimed)) << "not even by an object in the same place";
	EXPECT_EQ(Find(BoxAround(FVector::ZeroVector, 1000.0)).SmartObjectHandle, Next->GetRegisteredHandle());
}

// Each row becomes a test of its own, named through FZRCaseName. The table holds the three ways an
// object leaves the subsystem, and the test body expects the same outcome from each, so a new way
// needs only a new row.
INSTANTIATE_TEST_SUITE_P(Ways, ZRStandIn_SmartObjectRemoval,
                         testing::ValuesIn(std::vector<FRemovalCase>{
                             {{"DestroyingTheActor"}, [](USmartObjectComponent* SmartObject)
                              { SmartObject->GetOwner()->Destroy(); }},
                             {{"DestroyingTheComponent"}, [](USmartObjectComponent* SmartObject)
                              { SmartObject->DestroyComponent(); }},
                             {{"Unregistering"}, [](USmartObjectComponent* SmartObject)
                              { USmartObjectSubsystem::GetCurrent(SmartObject->GetWorld())->UnregisterSmartObject(*SmartObject); }},
                         }),
                         FZRCaseName());

// ---------------------------------------------------------------------------------------------
// The slot's state machine

TEST_F(ZRStandIn_SmartObjects, SlotGoesFreeClaimedOccupiedFree)
{
	USmartObjectComponent* SmartObject = PlaceAndBegin();
	// The behaviour is added after the object has registered, yet the occupation further down must
	// find it. The test thus relies on the subsystem seeing changes made to the definition after
	// registration.
	AddBehavior(*SmartObject->GetDefinition(), 0, UZRTestDerivedBehaviorDefinition::StaticClass());
	const FSmartObjectSlotHandle Slot = SlotOf(SmartObject, 0);

	// From here a single handle is followed through the whole cycle. It is the proof of ownership
	// that each later transition asks for, and it stays unchanged while the slot's state moves.
	const FSmartObjectClaimHandle Claimed = Claim(Slot, UserA);
	ASSERT_TRUE(Claimed.IsValid());
	EXPECT_EQ(Claimed.SmartObjectHandle, Slot.GetSmartObjectHandle());
	EXPECT_EQ(Claimed.SlotHandle, Slot);
	EXPECT_EQ(Subsystem->GetSlotState(Slot), EState::Claimed);
	EXPECT_EQ(Subsystem->GetSlotUserActor(Slot), UserA);
	EXPECT_EQ(Subsystem->GetSlotClaimHandle(Slot), Claimed);
	EXPECT_EQ(Subsystem->GetSlotClaimPriority(Slot), ESmartObjectClaimPriority::Normal);
	// This overload of GetSlotLocation takes the claim, answers with a bool and fills an output
	// argument, unlike the one taking a slot handle, which returns an optional.
	FVector Location;
	EXPECT_TRUE(Subsystem->GetSlotLocation(Claimed, Location));
	EXPECT_EQ(Location, FVector(10.0, 0.0, 0.0));

	// The class asked for must match something the slot offers. Only
	// UZRTestDerivedBehaviorDefinition was added, so asking for the other test class yields null,
	// and the claim must survive the refusal for the next attempt to work.
	EXPECT_EQ(Subsystem->MarkSlotAsOccupied(Claimed, UZRTestOtherBehaviorDefinition::StaticClass()), nullptr) << "the slot offers no such behaviour";
	EXPECT_EQ(Subsystem->GetSlotState(Slot), EState::Claimed) << "a refused occupation changes nothing";
	// The match goes from the wanted class down to its subclasses: the sandbox class is asked for,
	// and the derived definition the slot holds is what comes back. The call goes through the
	// library, and the direct lookup below must return the same object.
	const USmartObjectBehaviorDefinition* Behavior = USmartObjectBlueprintFunctionLibrary::MarkSmartObjectSlotAsOccupied(UserA, Claimed, UZRSandboxBehaviorDefinition::StaticClass());
	ASSERT_NE(Behavior, nullptr) << "a subclass of the class asked for serves";
	EXPECT_TRUE(Behavior->IsA<UZRTestDerivedBehaviorDefinition>());
	EXPECT_EQ(Subsystem->GetBehaviorDefinition(Claimed, UZRSandboxBehaviorDefinition::StaticClass()), Behavior);
	EXPECT_EQ(Subsystem->GetSlotState(Slot), EState::Occupied);
	EXPECT_TRUE(HoldsItsSlot(*Subsystem, Claimed)) << "an occupied slot is still the claim's";
	EXPECT_EQ(Subsystem->MarkSlotAsOccupied(Claimed, UZRSandboxBehaviorDefinition::StaticClass()), nullptr) << "occupied once";

	// An occupied slot goes straight back to Free, without passing through Claimed again. The
	// holder, claim handle and priority must be cleared together with the state, or the slot would
	// look free and still name a user.
	EXPECT_TRUE(USmartObjectBlueprintFunctionLibrary::MarkSmartObjectSlotAsFree(UserA, Claimed));
	EXPECT_EQ(Subsystem->GetSlotState(Slot), EState::Free);
	EXPECT_EQ(Subsystem->GetSlotUserActor(Slot), nullptr);
	EXPECT_EQ(Subsystem->GetSlotClaimHandle(Slot), FSmartObjectClaimHandle::InvalidHandle);
	EXPECT_EQ(Subsystem->GetSlotClaimPriority(Slot), ESmartObjectClaimPriority::None);
	// The slot is free and the handle is still well-formed, but it no longer matches a claim, so
	// using it again must fail for both freeing and occupying.
	EXPECT_FALSE(Subsystem->MarkSlotAsFree(Claimed)) << "freed once";
	EXPECT_EQ(Subsystem->MarkSlotAsOccupied(Claimed, UZRSandboxBehaviorDefinition::StaticClass()), nullptr) << "a freed claim occupies nothing";
}

TEST_F(ZRStandIn_SmartObjects, HandlesThatNoClaimMadeAreNotClaims)
{
	USmartObjectComponent* SmartObject = PlaceAndBegin();
	const FSmartObjectSlotHandle Slot = SlotOf(SmartObject, 0);
	const FSmartObjectClaimHandle Claimed = Claim(Slot, UserA);
	ASSERT_TRUE(Claimed.IsValid());

	// Each handmade handle borrows its other parts from a live claim and spoils just one: here the
	// user, in the next one the object. A check that looked only at the slot part would accept
	// both and free a slot that is really held.
	const FSmartObjectClaimHandle WithoutUser(Claimed.SmartObjectHandle, Claimed.SlotHandle, FSmartObjectUserHandle::Invalid);
	const FSmartObjectClaimHandle WithOtherObject(FSmartObjectHandle::Invalid, Claimed.SlotHandle, Claimed.UserHandle);
	for (const FSmartObjectClaimHandle& Handle : {FSmartObjectClaimHandle::InvalidHandle, FSmartObjectClaimHandle(), WithoutUser, WithOtherObject})
	{
		EXPECT_FALSE(Handle.IsValid());
		EXPECT_FALSE(Subsystem->IsClaimedSmartObjectValid(Handle));
		EXPECT_FALSE(Subsystem->MarkSlotAsFree(Handle));
	}
	// UserA's claim was live through the whole loop, so a handle wrongly accepted by
	// MarkSlotAsFree would show here as Free.
	EXPECT_EQ(Subsystem->GetSlotState(Slot), EState::Claimed) << "none of them freed the slot";
	EXPECT_FALSE(FSmartObjectSlotHandle().IsValid());
	EXPECT_FALSE(FSmartObjectRequestResult().IsValid());
	EXPECT_EQ(USmartObjectBlueprintFunctionLibrary::SmartObjectClaimHandle_Invalid(), FSmartObjectClaimHandle::InvalidHandle);
	EXPECT_FALSE(USmartObjectBlueprintFunctionLibrary::IsValidSmartObjectClaimHandle(WithoutUser));
}

TEST_F(ZRStandIn_SmartObjects, DisabledSlotsCannotBeClaimed)
{
	USmartObjectComponent* SmartObject = SpawnSmartObject(TestWorld, FVector::ZeroVector, {FVector3f::ZeroVector});
	// Switched off before play begins, so the object registers with the slot already disabled.
	SmartObject->GetDefinition()->GetMutableSlot(0).bEnabled = false;
	TestWorld.BeginPlay();
	EXPECT_FALSE(Claim(SlotOf(SmartObject, 0), UserA).IsValid());
	// Being disabled is a property of the definition and not a slot state: the slot still reads
	// Free although nobody can claim it. Code that needs a usable slot cannot go by the state
	// alone.
	EXPECT_EQ(Subsystem->GetSlotState(SlotOf(SmartObject, 0)), EState::Free);
}

TEST_F(ZRStandIn_SmartObjects, ClaimsNeedAWorldAndAPriority)
{
	USmartObjectComponent* SmartObject = PlaceAndBegin();
	// Created without an outer object, so no world can be reached from it. The library has to
	// answer with an invalid claim here, just as for the null context below.
	UObject* Worldless = NewObject<UZRSandboxBehaviorDefinition>();
	EXPECT_FALSE(USmartObjectBlueprintFunctionLibrary::MarkSmartObjectSlotAsClaimed(Worldless, SlotOf(SmartObject, 0), UserA, EPriority::Normal).IsValid());
	Worldless->MarkAsGarbage(); // collected with the world
	EXPECT_FALSE(USmartObjectBlueprintFunctionLibrary::MarkSmartObjectSlotAsClaimed(nullptr, SlotOf(SmartObject, 0), UserA, EPriority::Normal).IsValid());
	// None is the priority a slot without a claim reports, so a claim made with it could not be
	// told from no claim at all.
	EXPECT_FALSE(Claim(SlotOf(SmartObject, 0), UserA, EPriority::None).IsValid());
	EXPECT_FALSE(Claim(FSmartObjectSlotHandle(SmartObject->GetRegisteredHandle(), 5), UserA).IsValid()) << "no such slot";
	// One check covers all four refusals: had one of them gone through, the slot would no longer
	// be free.
	EXPECT_EQ(Subsystem->GetSlotState(SlotOf(SmartObject, 0)), EState::Free);
}

TEST_F(ZRStandIn_SmartObjects, AFreedClaimOrAnUnregisteredCallbackIsToldNothing)
{
	USmartObjectComponent* SmartObject = PlaceAndBegin();
	const FSmartObjectSlotHandle Slot = SlotOf(SmartObject, 0);
	// Low leaves room for the High claim further down to take the slot from a later holder, which
	// is the event that would set off a callback left behind.
	const FSmartObjectClaimHandle Freed = Claim(Slot, UserA, EPriority::Low);
	ListenForLoss(Freed);
	ASSERT_TRUE(Subsystem->MarkSlotAsFree(Freed));
	const FSmartObjectClaimHandle Next = Claim(Slot, UserB, EPriority::Low);
	ASSERT_TRUE(Next.IsValid());
	// Freed is stale by now and the slot belongs to Next. If callbacks were bound to the slot
	// named in the handle rather than to the live claim, this one would fire when Taker displaces
	// Next.
	ListenForLoss(Freed);
	const FSmartObjectClaimHandle Taker = Claim(Slot, UserA, EPriority::High);
	ASSERT_TRUE(Taker.IsValid());
	EXPECT_TRUE(Losses.empty()) << "the freed claim's callback went with it, and one for a claim no longer live binds nothing";

	// The second half checks the other way to silence a callback. Taker is live when it registers,
	// then withdraws, so destroying the component ends a real claim with nobody listening.
	ListenForLoss(Taker);
	Subsystem->UnregisterSlotInvalidationCallback(Taker);
	SmartObject->DestroyComponent();
	EXPECT_TRUE(Losses.empty());
}

// ---------------------------------------------------------------------------------------------
// Claim priorities

namespace
{
	struct FPriorityCase : TZRNamedCase<FPriorityCase>
	{
		EPriority First;
		// Whether the first claim moves on to Occupied before the second is tried, which protects
		// the slot whatever the priorities are.
		bool bOccupyFirst;
		EPriority Second;
		bool bSecondTakesTheSlot;
	};

	class ZRStandIn_SmartObjectPriorities : public ZRStandIn_SmartObjects, public testing::WithParamInterface<FPriorityCase>
	{
	};
}

// Both outcomes are covered by one body. A refused second claim must leave holder and state as
// they were, and the test returns early; a successful one must notify the first holder and make
// its handle useless.
TEST_P(ZRStandIn_SmartObjectPriorities, AHigherPriorityTakesASlotThatIsOnlyClaimed)
{
	const FPriorityCase& Case = GetParam();
	USmartObjectComponent* SmartObject = PlaceAndBegin();
	// Needed by the row that occupies the slot first, since occupying fails when the slot offers
	// no matching behaviour. It makes no difference to the other rows.
	AddBehavior(*SmartObject->GetDefinition(), 0, UZRSandboxBehaviorDefinition::StaticClass());
	const FSmartObjectSlotHandle Slot = SlotOf(SmartObject, 0);
	const FSmartObjectClaimHandle First = Claim(Slot, UserA, Case.First);
	ASSERT_TRUE(First.IsValid());
	if (Case.bOccupyFirst)
	{
		ASSERT_NE(Subsystem->MarkSlotAsOccupied(First, UZRSandboxBehaviorDefinition::StaticClass()), nullptr);
	}
	// Claimed or Occupied depending on the row. It is recorded before the second claim so that a
	// refusal can be checked against the state it found.
	const EState FirstState = Subsystem->GetSlotState(Slot);

	ListenForLoss(First);
	const FSmartObjectClaimHandle Second = Claim(Slot, UserB, Case.Second);
	if (!Case.bSecondTakesTheSlot)
	{
		EXPECT_TRUE(Losses.empty()) << "nothing lost";
		EXPECT_FALSE(Second.IsValid()) << "refused";
		EXPECT_TRUE(HoldsItsSlot(*Subsystem, First)) << "the holder keeps its claim";
		EXPECT_EQ(Subsystem->GetSlotState(Slot), FirstState);
		EXPECT_EQ(Subsystem->GetSlotUserActor(Slot), UserA);
		return;
	}
	ASSERT_TRUE(Second.IsValid());
	EXPECT_NE(Second, First);
	ASSERT_EQ(Losses.size(), 1u) << "the holder is told it lost the slot";
	EXPECT_EQ(Losses[0].Claim, First);
	// This is the state in which the slot was lost. A takeover can only happen to a claimed slot,
	// so Occupied cannot appear here.
	EXPECT_EQ(Losses[0].State, EState::Claimed);
	EXPECT_FALSE(Losses[0].bStillHoldsTheSlot) << "told once the slot is the taker's";
	EXPECT_TRUE(HoldsItsSlot(*Subsystem, Second));
	EXPECT_FALSE(HoldsItsSlot(*Subsystem, First)) << "the taken claim no longer holds the slot";
	EXPECT_TRUE(First.IsValid()) << "though its handle stays well-formed";
	EXPECT_EQ(Subsystem->GetSlotUserActor(Slot), UserB);

	// UserA still has the old handle and may act on it late. Neither call may reach the slot,
	// because either would disturb UserB's claim, which the lines after check is intact and can
	// still be freed by its owner.
	EXPECT_EQ(Subsystem->MarkSlotAsOccupied(First, UZRSandboxBehaviorDefinition::StaticClass()), nullptr) << "the stale claim cannot occupy";
	EXPECT_FALSE(USmartObjectBlueprintFunctionLibrary::MarkSmartObjectSlotAsFree(UserA, First)) << "nor free";
	EXPECT_EQ(Subsystem->GetSlotState(Slot), EState::Claimed) << "the new holder keeps the slot";
	EXPECT_TRUE(HoldsItsSlot(*Subsystem, Second));
	EXPECT_TRUE(Subsystem->MarkSlotAsFree(Second));
}

// The rule is strictly higher or nothing: Normal over Low succeeds, while Normal against Normal
// and BelowNormal against High are refused. The last row pairs the widest gap, High against Low,
// with an occupied slot to show that priority no longer counts then.
INSTANTIATE_TEST_SUITE_P(Table, ZRStandIn_SmartObjectPriorities,
                         testing::ValuesIn(std::vector<FPriorityCase>{
                             {{"NormalTakesLow"}, EPriority::Low, false, EPriority::Normal, true},
                             {{"HighTakesAboveNormal"}, EPriority::AboveNormal, false, EPriority::High, true},
                             {{"SamePriorityIsRefused"}, EPriority::Normal, false, EPriority::Normal, false},
                             {{"LowerPriorityIsRefused"}, EPriority::High, false, EPriority::BelowNormal, false},
                             {{"AnOccupiedSlotIsNeverTaken"}, EPriority::Low, true, EPriority::High, false},
                         }),
                         FZRCaseName());

// ---------------------------------------------------------------------------------------------
// What the claim validity check answers

namespace
{
	/** What happens to a Low claim on the object's only slot before the checks. */
	enum class EAfterClaim : uint8
	{
		// The control row: the claim is left alone, so both the validity check and the holder
		// check should say yes.
		Nothing,
		Occupied,
		Freed,
		TakenByAHigherPriority,
		// The component stays in the world; only its registration ends, and with it the slot.
		ObjectUnregistered,
		/** The handle is rewritten to name a slot index the object does not have. */
		SlotTheObjectLacks,
	};

	struct FValidityCase : TZRNamedCase<FValidityCase>
	{
		EAfterClaim After;
		// The answer expected from both IsClaimedSmartObjectValid and IsSmartObjectSlotValid.
		bool bValid;
		// The answer expected from HoldsItsSlot. It differs from bValid in two rows, freed and
		// taken, where the slot still exists but this claim has lost it. Code that needs to know
		// whether it still holds the slot must therefore not stop at the validity check.
		bool bHoldsItsSlot;
	};

	class ZRStandIn_SmartObjectClaimValidity : public ZRStandIn_SmartObjects, public testing::WithParamInterface<FValidityCase>
	{
	};
}

TEST_P(ZRStandIn_SmartObjectClaimValidity, AsksWhetherTheSlotIsStillThereNotWhoHoldsIt)
{
	const FValidityCase& Case = GetParam();
	USmartObjectComponent* SmartObject = PlaceAndBegin();
	AddBehavior(*SmartObject->GetDefinition(), 0, UZRSandboxBehaviorDefinition::StaticClass());
	const FSmartObjectSlotHandle Slot = SlotOf(SmartObject, 0);
	// Claimed at Low so that the High claim of UserB can displace it, and not const because one
	// case swaps the handle for another.
	FSmartObjectClaimHandle Claimed = Claim(Slot, UserA, EPriority::Low);
	ASSERT_TRUE(Claimed.IsValid());
	// Each step is asserted, so that a set-up that failed ends the test instead of letting the
	// checks below judge the wrong situation.
	switch (Case.After)
	{
		case EAfterClaim::Occupied:
			ASSERT_NE(Subsystem->MarkSlotAsOccupied(Claimed, UZRSandboxBehaviorDefinition::StaticClass()), nullptr);
			break;
		case EAfterClaim::Freed:
			ASSERT_TRUE(Subsystem->MarkSlotAsFree(Claimed));
			break;
		case EAfterClaim::TakenByAHigherPriority:
			ASSERT_TRUE(Claim(Slot, UserB, EPriority::High).IsValid());
			break;
		case EAfterClaim::ObjectUnregistered:
			ASSERT_TRUE(Subsystem->UnregisterSmartObject(*SmartObject));
			break;
		case EAfterClaim::SlotTheObjectLacks:
			// The object has one slot, index 0, so index 1 does not exist. The object and user
			// parts are kept from the real claim, which leaves the handle well-formed and makes
			// the missing slot the only reason to reject it.
			Claimed = FSmartObjectClaimHandle(Claimed.SmartObjectHandle, FSmartObjectSlotHandle(Claimed.SmartObjectHandle, 1), Claimed.UserHandle);
			break;
		case EAfterClaim::Nothing:
			break;
	}
	EXPECT_EQ(Subsystem->IsClaimedSmartObjectValid(Claimed), Case.bValid);
	EXPECT_EQ(Subsystem->IsSmartObjectSlotValid(Claimed.SlotHandle), Case.bValid) << "the slot's check reads the same";
	EXPECT_EQ(HoldsItsSlot(*Subsystem, Claimed), Case.bHoldsItsSlot) << "what the slot's state and holder say";
}

INSTANTIATE_TEST_SUITE_P(Table, ZRStandIn_SmartObjectClaimValidity,
                         testing::ValuesIn(std::vector<FValidityCase>{
                             {{"Held"}, EAfterClaim::Nothing, true, true},
                             {{"Occupied"}, EAfterClaim::Occupied, true, true},
                             {{"FreedWhileItsObjectIsRegistered"}, EAfterClaim::Freed, true, false},
                             {{"TakenWhileItsObjectIsRegistered"}, EAfterClaim::TakenByAHigherPriority, true, false},
                             {{"ObjectUnregistered"}, EAfterClaim::ObjectUnregistered, false, false},
                             {{"SlotTheObjectLacks"}, EAfterClaim::SlotTheObjectLacks, false, false},
                         }),
                         FZRCaseName());

// ---------------------------------------------------------------------------------------------
// User data and what the host's observers hear

TEST(ZRStandIn_SmartObjectUserData, AStructViewSeesItsStructOnlyAsItsOwnType)
{
	// A view built from nothing must be testable: it is not valid, and asking for a pointer gives
	// null.
	const FConstStructView Empty;
	EXPECT_FALSE(Empty.IsValid());
	EXPECT_EQ(Empty.GetPtr<const FSmartObjectActorUserData>(), nullptr);

	// The null actor is deliberate: whether a view is valid depends on having a struct to look at,
	// not on what the struct contains.
	const FSmartObjectActorUserData UserData(nullptr);
	const FConstStructView View = FConstStructView::Make(UserData);
	EXPECT_TRUE(View.IsValid());
	EXPECT_EQ(View.GetScriptStruct(), FSmartObjectActorUserData::StaticStruct());
	// The view holds the address of UserData itself rather than a copy, so the struct has to
	// outlive any view made of it.
	EXPECT_EQ(View.GetMemory(), reinterpret_cast<const uint8*>(&UserData));
	EXPECT_EQ(View.GetPtr<const FSmartObjectActorUserData>(), &UserData);
	EXPECT_EQ(&View.Get<FSmartObjectActorUserData>(), &UserData);
	EXPECT_EQ(View.GetPtr<const FSmartObjectClaimHandle>(), nullptr) << "not a claim handle";
}

TEST_F(ZRStandIn_SmartObjects, AClaimKeepsTheUserActorOfItsUserData)
{
	// Four slots in the same place, one for each kind of user data: an actor in slot 0, none in
	// slot 1, a struct of another type in slot 2, and the library's own wrapping in slot 3.
	USmartObjectComponent* SmartObject = SpawnSmartObject(TestWorld, FVector::ZeroVector, {FVector3f::ZeroVector, FVector3f::ZeroVector, FVector3f::ZeroVector, FVector3f::ZeroVector});
	TestWorld.BeginPlay();
	AActor* Leaving = TestWorld.SpawnActor();
	// Kept as named locals because the views made below point into them instead of copying.
	const FSmartObjectActorUserData ByUserB(UserB);
	const FSmartObjectActorUserData ByLeaving(Leaving);
	// Serves twice: it is the real claim on slot 3, and, being a struct that is not actor user
	// data, it is also the wrong kind of data passed with the claim on slot 2.
	const FSmartObjectClaimHandle NotUserData = Claim(SlotOf(SmartObject, 3), UserA);
	ASSERT_TRUE(Subsystem->MarkSlotAsClaimed(SlotOf(SmartObject, 0), EPriority::Normal, FConstStructView::Make(ByUserB)).IsValid());
	ASSERT_TRUE(Subsystem->MarkSlotAsClaimed(SlotOf(SmartObject, 1), EPriority::Normal).IsValid()) << "user data is not needed";
	// The claim itself must succeed. Data of an unexpected type costs the slot its user actor but
	// not its claim.
	ASSERT_TRUE(Subsystem->MarkSlotAsClaimed(SlotOf(SmartObject, 2), EPriority::Normal, FConstStructView::Make(NotUserData)).IsValid());

	EXPECT_EQ(Subsystem->GetSlotUserActor(SlotOf(SmartObject, 0)), UserB);
	EXPECT_EQ(Subsystem->GetSlotUserActor(SlotOf(SmartObject, 1)), nullptr);
	EXPECT_EQ(Subsystem->GetSlotUserActor(SlotOf(SmartObject, 2)), nullptr) << "data of another type names no actor";
	EXPECT_EQ(Subsystem->GetSlotUserActor(SlotOf(SmartObject, 3)), UserA) << "the library wraps its user actor";

	// Slot 1 was claimed without user data and its handle was not kept, so the handle is fetched
	// back from the slot in order to free it. The slot is then claimed again for the actor about
	// to be destroyed.
	ASSERT_TRUE(Subsystem->MarkSlotAsFree(Subsystem->GetSlotClaimHandle(SlotOf(SmartObject, 1))));
	ASSERT_TRUE(Subsystem->MarkSlotAsClaimed(SlotOf(SmartObject, 1), EPriority::Normal, FConstStructView::Make(ByLeaving)).IsValid());
	Leaving->Destroy();
	EXPECT_EQ(Subsystem->GetSlotUserActor(SlotOf(SmartObject, 1)), nullptr) << "the actor is gone";
	// Destroying the user does not release the slot. It stays claimed until somebody frees it with
	// its handle, so whoever claims for an actor must also see to the release.
	EXPECT_EQ(Subsystem->GetSlotState(SlotOf(SmartObject, 1)), EState::Claimed) << "its claim is not";
}

TEST_F(ZRStandIn_SmartObjects, TheHostHearsEveryClaimOccupationAndFreeInOrder)
{
	USmartObjectComponent* SmartObject = PlaceAndBegin();
	AddBehavior(*SmartObject->GetDefinition(), 0, UZRSandboxBehaviorDefinition::StaticClass());
	const FSmartObjectSlotHandle Slot = SlotOf(SmartObject, 0);
	// Created after the object is in place and the behaviour added, and it outlives the inner
	// block, whereas Later is destroyed at the block's end. That lets the test show that one
	// listener leaving does not silence the other.
	FZRSmartObjectCallRecorder Recorder(*Subsystem);
	{
		FZRSmartObjectCallRecorder Later(*Subsystem);
		const FSmartObjectClaimHandle Low = Claim(Slot, UserA, EPriority::Low);
		// The loss callback reads the slot's state and holder while High is taking the slot. Those
		// reads, and this registration, must not appear among the recorded calls.
		ListenForLoss(Low);
		const FSmartObjectClaimHandle High = Claim(Slot, UserB, EPriority::High);
		EXPECT_FALSE(Claim(Slot, UserA, EPriority::High).IsValid());
		EXPECT_FALSE(Subsystem->MarkSlotAsFree(Low)) << "a stale claim frees nothing";
		EXPECT_NE(Subsystem->MarkSlotAsOccupied(High, UZRSandboxBehaviorDefinition::StaticClass()), nullptr);
		EXPECT_EQ(Recorder.Calls, Later.Calls) << "both listeners heard every call";
		EXPECT_EQ(Losses.size(), 1u);

		// One entry per attempt, in call order, refused ones included. A refused claim carries the
		// invalid handle but keeps the priority it asked for; Free and Occupy take no priority and
		// so record None. The final field tells whether the call succeeded.
		const std::vector<FHostSmartObjectCall> Expected{
		    {EHostSmartObjectCall::Claim, Slot, Low, EPriority::Low, true},
		    {EHostSmartObjectCall::Claim, Slot, High, EPriority::High, true},
		    {EHostSmartObjectCall::Claim, Slot, FSmartObjectClaimHandle::InvalidHandle, EPriority::High, false},
		    {EHostSmartObjectCall::Free, Slot, Low, EPriority::None, false},
		    {EHostSmartObjectCall::Occupy, Slot, High, EPriority::None, true},
		};
		EXPECT_EQ(Recorder.Calls, Expected);
		EXPECT_TRUE(USmartObjectBlueprintFunctionLibrary::MarkSmartObjectSlotAsFree(UserA, High));
		// Of filters the recording by kind, so two entries remain: Expected[3], the refused
		// attempt with the stale Low handle, and the successful release of High just made.
		EXPECT_EQ(Recorder.Of(EHostSmartObjectCall::Free), (std::vector<FHostSmartObjectCall>{Expected[3], {EHostSmartObjectCall::Free, Slot, High, EPriority::None, true}})) << "the library's calls go through the subsystem";
	}
	ASSERT_TRUE(Claim(Slot, UserA).IsValid());
	// Five calls from the list, then the release of High, then this last claim: 5 + 1 + 1 = 7.
	EXPECT_EQ(Recorder.Calls.size(), 7u) << "the first listener still hears once the other has gone";
}

TEST_F(ZRStandIn_SmartObjects, SearchObserversShareEverySearchAndMayReplaceItsResult)
{
	USmartObjectComponent* Near = PlaceAndBegin();
	FZRFindSmartObjectRecorder Replacing(*Subsystem);
	// An override holding an invalid result is not the same as having no override. It is set, so
	// it replaces the real answer, and the caller is told that nothing was found although Near is
	// within the box.
	Replacing.ResultOverride = FSmartObjectRequestResult();
	{
		FZRFindSmartObjectRecorder Listening(*Subsystem);
		EXPECT_FALSE(Find(BoxAround(FVector::ZeroVector, 100.0)).IsValid()) << "the caller gets the replacement";
		// Listening sets no override and still counts the search, so an observer that replaces the
		// result does not keep the request from the others.
		EXPECT_EQ(Listening.NumRequests, 1);
		EXPECT_EQ(Listening.LastUserActor, UserA);
	}
	// Without a set override the observer only listens again, and the same search now returns
	// Near's slot. Its count reaches 2 because it heard both searches.
	Replacing.ResultOverride.reset();
	EXPECT_EQ(Find(BoxAround(FVector::ZeroVector, 100.0)).SlotHandle, SlotOf(Near, 0));
	EXPECT_EQ(Replacing.NumRequests, 2);
}

// ---------------------------------------------------------------------------------------------
// The spatial search

TEST_F(ZRStandIn_SmartObjects, FindsObjectsWhoseBoundsTouchTheBox)
{
	// The slot sits 10 cm out along X, so the object's bounds reach X = 1010.
	USmartObjectComponent* Near = PlaceAndBegin(FVector(1000.0, 0.0, 0.0));
	// The box ends at X = 1000 and the object's bounds begin there, so they share a face and
	// nothing more. Touching counts as overlapping.
	const FBox Box = BoxAround(FVector::ZeroVector, 1000.0);
	const FSmartObjectRequestResult Found = Find(Box);
	EXPECT_EQ(Found.SmartObjectHandle, Near->GetRegisteredHandle()) << "on the box's face";
	EXPECT_EQ(Found.SlotHandle, SlotOf(Near, 0));
	// The search tests the object's bounds and not each slot: this slot is at X = 1010, 10 units
	// beyond the box. A caller that needs the slot itself inside must check its location.
	EXPECT_EQ(Subsystem->GetSlotLocation(Found).Get(FVector::ZeroVector), FVector(1010.0, 0.0, 0.0)) << "the slot may lie outside the box";

	EXPECT_FALSE(Find(BoxAround(FVector(0.0, 0.0, 2000.0), 999.0)).IsValid()) << "above, the vertical extent counts";
	// The box's far face is at -10 + 999 = 989, which leaves 11 units to the object at 1000.
	EXPECT_FALSE(Find(BoxAround(FVector(-10.0, 0.0, 0.0), 999.0)).IsValid()) << "short of it";
	// A default FBox is marked as not valid, and its corners must not be used as if they described
	// a region.
	EXPECT_FALSE(Find(FBox()).IsValid()) << "an invalid box holds nothing";
	// Reaching 1.0e12 each way, the box covers far more than could be visited cell by cell, and
	// the search must still come back with the object.
	EXPECT_TRUE(Find(BoxAround(FVector::ZeroVector, 1.0e12)).IsValid()) << "a box larger than the grid still finds it";
}

namespace
{
	struct FFarSlotCase : TZRNamedCase<FFarSlotCase>
	{
		double LocationX;
		double Offset;
		// Together with Spilled this says where the object is kept: in one cell of the grid or in
		// the list beside it. In each row one of the two is 1 and the other 0.
		int64 CellsHeld;
		int32 Spilled;
	};

	class ZRStandIn_SmartObjectFarSlot : public ZRStandIn_SmartObjects, public testing::WithParamInterface<FFarSlotCase>
	{
	};
}

// A far slot stretches the object's bounds. If an entry were made in each cell the bounds cross, a
// slot 1.0e12 away would need an enormous number of them, so the test pins the cost at one entry
// and checks that searches at both ends still succeed.
TEST_P(ZRStandIn_SmartObjectFarSlot, AnObjectCostsOneCellHoweverFarItsSlotsReach)
{
	const FFarSlotCase& Case = GetParam();
	const FVector Location(Case.LocationX, 0.0, 0.0);
	// Slot offsets are stored as floats, which rounds large ones: 1.0e12 becomes 999999995904, a
	// difference of 4096. The search at the far slot uses this rounded vector instead of
	// Case.Offset, since a box of half-extent 10 around the unrounded place would miss.
	const FVector3f Offset(static_cast<float>(Case.Offset), 0.0f, 0.0f);
	// One slot at the actor and one at Offset, so the bounds run from Location to Location plus
	// Offset along X and have no width in Y or Z.
	USmartObjectComponent* SmartObject = SpawnSmartObject(TestWorld, Location, {FVector3f::ZeroVector, Offset});
	TestWorld.BeginPlay();
	// A reference to the live grid, not a snapshot, so the counts read after the actor is
	// destroyed reflect its removal.
	const FSmartObjectHashGrid& Grid = Subsystem->GetSpacePartition();
	EXPECT_EQ(Grid.GetNumCellsHeld(), Case.CellsHeld);
	EXPECT_EQ(Grid.GetNumSpilled(), Case.Spilled);
	EXPECT_EQ(Find(BoxAround(Location, 10.0)).SmartObjectHandle, SmartObject->GetRegisteredHandle()) << "at the object";
	EXPECT_EQ(Find(BoxAround(Location + FVector(Offset), 10.0)).SmartObjectHandle, SmartObject->GetRegisteredHandle()) << "at the far slot";
	// On Y this box spans 990 to 1010 while the bounds lie at 0. For the spilled rows this shows
	// that an object outside the grid is still tested against the box and not simply returned by
	// each search.
	EXPECT_FALSE(Find(BoxAround(Location + FVector(0.0, 1000.0, 0.0), 10.0)).IsValid()) << "beside the bounds";

	SmartObject->GetOwner()->Destroy();
	EXPECT_EQ(Grid.GetNumCellsHeld() + Grid.GetNumSpilled(), 0) << "unregistered, it leaves nothing behind";
}

// The first two rows span X = 100 to 400 and 100 to 1600, and each fits one cell of a suitable
// size. The next two are too wide for a cell. The last is only 10 wide but stands at 2.0e12, so an
// object can spill because of its position as well as its width.
INSTANTIATE_TEST_SUITE_P(Table, ZRStandIn_SmartObjectFarSlot,
                         testing::ValuesIn(std::vector<FFarSlotCase>{
                             {{"WithinAFineCell"}, 100.0, 300.0, 1, 0},
                             {{"WithinACoarseCell"}, 100.0, 1500.0, 1, 0},
                             {{"TooWideForTheGrid"}, 100.0, 5.0e9, 0, 1},
                             {{"FarTooWide"}, 100.0, 1.0e12, 0, 1},
                             {{"PastTheGridsCells"}, 2.0e12, 10.0, 0, 1},
                         }),
                         FZRCaseName());

TEST_F(ZRStandIn_SmartObjects, ReturnsTheFirstQualifyingSlotTheGridYieldsNotTheClosest)
{
	// Cells are visited from low X to high X, so the far object at negative X comes first.
	USmartObjectComponent* Far = SpawnSmartObject(TestWorld, FVector(-900.0, 0.0, 0.0), {FVector3f::ZeroVector});
	// Only 5 units from the box's centre, against 900 for Far, and spawned second. Callers wanting
	// the nearest slot cannot take the search's answer for it.
	SpawnSmartObject(TestWorld, FVector(5.0, 0.0, 0.0), {FVector3f::ZeroVector});
	TestWorld.BeginPlay();
	EXPECT_EQ(Find(BoxAround(FVector::ZeroVector, 1000.0)).SmartObjectHandle, Far->GetRegisteredHandle());
}

TEST_F(ZRStandIn_SmartObjects, SkipsObjectsWithoutAQualifyingSlot)
{
	USmartObjectComponent* Taken = SpawnSmartObject(TestWorld, FVector(-900.0, 0.0, 0.0), {FVector3f::ZeroVector});
	// Its second slot is the only one left to claim. Taken is met first and has nothing to offer,
	// then slot 0 here is passed over as well, so the search has to go on both between objects and
	// between the slots of one object.
	USmartObjectComponent* Open = SpawnSmartObject(TestWorld, FVector(5.0, 0.0, 0.0), {FVector3f::ZeroVector, FVector3f(0.0f, 30.0f, 0.0f)});
	TestWorld.BeginPlay();
	// Claim uses Normal by default and the search asks at Normal too, so the claimed slots do not
	// qualify.
	ASSERT_TRUE(Claim(SlotOf(Taken, 0), UserB).IsValid());
	ASSERT_TRUE(Claim(SlotOf(Open, 0), UserB).IsValid());
	EXPECT_EQ(Find(BoxAround(FVector::ZeroVector, 1000.0)).SlotHandle, SlotOf(Open, 1));
}

namespace
{
	/** One slot set up in a way, searched with a filter changed in a way. */
	struct FFilterCase : TZRNamedCase<FFilterCase>
	{
		// Receives the definition as well as the slot, because behaviours are added through the
		// definition while the tags and the enabled flag are set on the slot.
		std::function<void(FSmartObjectSlotDefinition&, USmartObjectDefinition&)> PrepareSlot;
		std::function<void(FSmartObjectRequestFilter&)> PrepareFilter;
		/** The claim already on the slot, if any, and whether it also occupies it. */
		EPriority ExistingClaim = EPriority::None;
		// Read only when ExistingClaim is not None, since a slot without a claim cannot be
		// occupied. Rows with None pass false here merely to reach bFound, the last field.
		bool bOccupied = false;
		bool bFound = true;
	};

	class ZRStandIn_SmartObjectFilter : public ZRStandIn_SmartObjects, public testing::WithParamInterface<FFilterCase>
	{
	};

	// Rows with nothing to set up name this function or NoChange. The test calls both members
	// unconditionally, and calling an empty std::function throws.
	void Nothing(FSmartObjectSlotDefinition&, USmartObjectDefinition&) {}
	void NoChange(FSmartObjectRequestFilter&) {}

	// Comes on top of the sandbox behaviour that the test gives the slot in each case, so the slot
	// then offers two.
	void OfferBehavior(FSmartObjectSlotDefinition& /*Slot*/, USmartObjectDefinition& Definition)
	{
		AddBehavior(Definition, 0, UZRTestDerivedBehaviorDefinition::StaticClass());
	}

	// Adds to the list of wanted classes. An empty list sets no restriction, while with several
	// classes one match is enough, as the row with two classes and only one offered subclass
	// shows.
	void WantBehavior(FSmartObjectRequestFilter& Filter, TSubclassOf<USmartObjectBehaviorDefinition> Class)
	{
		Filter.BehaviorDefinitionClasses.Add(Class);
	}
}

TEST_P(ZRStandIn_SmartObjectFilter, DecidesWhetherTheSlotQualifies)
{
	const FFilterCase& Case = GetParam();
	USmartObjectComponent* SmartObject = SpawnSmartObject(TestWorld, FVector::ZeroVector, {FVector3f::ZeroVector});
	USmartObjectDefinition& Definition = *SmartObject->GetDefinition();
	// Gives the slot a behaviour in each row, because occupying needs one and the class filters
	// need something to match or reject. It runs before PrepareSlot, and both come before the
	// object registers.
	AddBehavior(Definition, 0, UZRSandboxBehaviorDefinition::StaticClass());
	Case.PrepareSlot(Definition.GetMutableSlot(0), Definition);
	TestWorld.BeginPlay();
	if (Case.ExistingClaim != EPriority::None)
	{
		const FSmartObjectClaimHandle Existing = Claim(SlotOf(SmartObject, 0), UserB, Case.ExistingClaim);
		ASSERT_TRUE(Existing.IsValid());
		// Reads as "if the row wants the slot occupied, occupying must succeed". When bOccupied is
		// false the second half is not evaluated, so the slot stays merely claimed.
		ASSERT_TRUE(!Case.bOccupied || Subsystem->MarkSlotAsOccupied(Existing, UZRSandboxBehaviorDefinition::StaticClass()));
	}

	FSmartObjectRequestFilter Filter;
	Case.PrepareFilter(Filter);
	const FSmartObjectRequestResult Found = Find(BoxAround(FVector::ZeroVector, 100.0), Filter);
	EXPECT_EQ(Found.IsValid(), Case.bFound);
	// Compares the handle as well as the validity. When nothing is expected, the result must not
	// name the slot either.
	EXPECT_EQ(Found.SlotHandle == SlotOf(SmartObject, 0), Case.bFound);
}

// Fields left off a row take their defaults: no claim, not occupied, found. The filter's priority
// is Normal unless changed, so a claim at Normal hides the slot and one at BelowNormal does not;
// raised to High, the filter also sees past AboveNormal. Occupation hides the slot at any priority
// unless claimed slots are included. Wanting a base class accepts an offered subclass, but not the
// reverse, and tags likewise match from parent to child.
INSTANTIATE_TEST_SUITE_P(
    Table, ZRStandIn_SmartObjectFilter,
    testing::ValuesIn(std::vector<FFilterCase>{
        {{"TheDefaultFilterTakesAFreeSlot"}, Nothing, NoChange},
        {{"ClaimedAtTheUsersPriorityIsLeftOut"}, Nothing, NoChange, EPriority::Normal, false, false},
        {{"ClaimedBelowTheUsersPriorityIsFound"}, Nothing, NoChange, EPriority::BelowNormal, false, true},
        {{"ClaimedBelowAHigherUserIsFound"}, Nothing, [](FSmartObjectRequestFilter& Filter)
         { Filter.ClaimPriority = EPriority::High; },
         EPriority::AboveNormal,
         false,
         true},
        {{"OccupiedIsLeftOutWhateverThePriority"}, Nothing, [](FSmartObjectRequestFilter& Filter)
         { Filter.ClaimPriority = EPriority::High; },
         EPriority::Low,
         true,
         false},
        {{"IncludingClaimedSlotsFindsClaimed"}, Nothing, [](FSmartObjectRequestFilter& Filter)
         { Filter.bShouldIncludeClaimedSlots = true; },
         EPriority::High,
         false,
         true},
        {{"IncludingClaimedSlotsFindsOccupied"}, Nothing, [](FSmartObjectRequestFilter& Filter)
         { Filter.bShouldIncludeClaimedSlots = true; },
         EPriority::Normal,
         true,
         true},
        {{"DisabledIsLeftOut"}, [](FSmartObjectSlotDefinition& Slot, USmartObjectDefinition&)
         { Slot.bEnabled = false; },
         NoChange,
         EPriority::None,
         false,
         false},
        {{"IncludingDisabledSlotsFindsThem"}, [](FSmartObjectSlotDefinition& Slot, USmartObjectDefinition&)
         { Slot.bEnabled = false; },
         [](FSmartObjectRequestFilter& Filter)
         { Filter.bShouldIncludeDisabledSlots = true; }},
        {{"BehaviorClassOffered"}, Nothing, [](FSmartObjectRequestFilter& Filter)
         { WantBehavior(Filter, UZRSandboxBehaviorDefinition::StaticClass()); }},
        {{"BehaviorSubclassOffered"}, OfferBehavior, [](FSmartObjectRequestFilter& Filter)
         { Filter.BehaviorDefinitionClasses = {UZRTestOtherBehaviorDefinition::StaticClass(), UZRTestDerivedBehaviorDefinition::StaticClass()}; }},
        {{"BehaviorClassNotOffered"}, Nothing, [](FSmartObjectRequestFilter& Filter)
         { WantBehavior(Filter, UZRTestOtherBehaviorDefinition::StaticClass()); },
         EPriority::None,
         false,
         false},
        {{"ABaseOfferDoesNotServeASubclassWanted"}, Nothing, [](FSmartObjectRequestFilter& Filter)
         { WantBehavior(Filter, UZRTestDerivedBehaviorDefinition::StaticClass()); },
         EPriority::None,
         false,
         false},
        {{"ActivityRequirementsMet"}, [](FSmartObjectSlotDefinition& Slot, USmartObjectDefinition&)
         { Slot.ActivityTags.AddTag(Tag("Activity.Sit.Bench")); },
         [](FSmartObjectRequestFilter& Filter)
         { Filter.ActivityRequirements = FGameplayTagQuery::MakeQuery_MatchAnyTags(FGameplayTagContainer(Tag("Activity.Sit"))); }},
        {{"ActivityRequirementsNotMet"}, [](FSmartObjectSlotDefinition& Slot, USmartObjectDefinition&)
         { Slot.ActivityTags.AddTag(Tag("Activity.Sleep")); },
         [](FSmartObjectRequestFilter& Filter)
         { Filter.ActivityRequirements = FGameplayTagQuery::MakeQuery_MatchAnyTags(FGameplayTagContainer(Tag("Activity.Sit"))); },
         EPriority::None,
         false,
         false},
        {{"UserTagFilterMet"}, [](FSmartObjectSlotDefinition& Slot, USmartObjectDefinition&)
         { Slot.UserTagFilter = FGameplayTagQuery::MakeQuery_MatchAllTags(FGameplayTagContainer(Tag("Role.Villager"))); },
         [](FSmartObjectRequestFilter& Filter)
         { Filter.UserTags.AddTag(Tag("Role.Villager.Elder")); }},
        {{"UserTagFilterNotMet"}, [](FSmartObjectSlotDefinition& Slot, USmartObjectDefinition&)
         { Slot.UserTagFilter = FGameplayTagQuery::MakeQuery_MatchAllTags(FGameplayTagContainer(Tag("Role.Villager"))); },
         NoChange,
         EPriority::None,
         false,
         false},
        {{"UserTagsWithoutAFilterAreLetIn"}, Nothing, [](FSmartObjectRequestFilter& Filter)
         { Filter.UserTags.AddTag(Tag("Role.Guard")); }},
        {{"PredicateRefusing"}, Nothing, [](FSmartObjectRequestFilter& Filter)
         { Filter.Predicate = [](FSmartObjectHandle)
	       { return false; }; },
         EPriority::None,
         false,
         false},
        {{"PredicateAccepting"}, Nothing, [](FSmartObjectRequestFilter& Filter)
         { Filter.Predicate = [](FSmartObjectHandle Handle)
	       { return Handle.IsValid(); }; }},
    }),
    FZRCaseName());

TEST(ZRStandIn_SmartObjectRequest, DefaultsRestrictOnlyTheSlotsStates)
{
	// A request built from nothing has a box that is not valid, so by itself it finds nothing. The
	// caller has to supply a box, while the filter can be used as it is.
	const FSmartObjectRequest Request;
	EXPECT_FALSE(Request.QueryBox.IsValid);
	const FSmartObjectRequestFilter& Filter = Request.Filter;
	EXPECT_TRUE(Filter.UserTags.IsEmpty());
	EXPECT_EQ(Filter.ClaimPriority, EPriority::Normal);
	EXPECT_TRUE(Filter.ActivityRequirements.IsEmpty());
	EXPECT_TRUE(Filter.BehaviorDefinitionClasses.IsEmpty());
	EXPECT_TRUE(Filter.bShouldEvaluateConditions);
	EXPECT_FALSE(Filter.bShouldIncludeClaimedSlots);
	EXPECT_FALSE(Filter.bShouldIncludeDisabledSlots);
	EXPECT_FALSE(Filter.Predicate.IsSet());
	// Pins the number behind the name, so that inserting or reordering priorities, which would
	// shift stored or converted values, does not go unnoticed.
	EXPECT_EQ(static_cast<uint8>(EPriority::Normal), 3);
}

// ---------------------------------------------------------------------------------------------
// Claims in blackboard keys

namespace
{
	// These names are handed to AddSmartObjectBlackboard and used again for each read and write,
	// so both sides are sure to mean the same key.
	const FName ClaimKey("Claim");
	const FName TargetKey("Target");
}

TEST_F(ZRStandIn_SmartObjects, ClaimKeysHoldAClaimAndStartInvalid)
{
	USmartObjectComponent* SmartObject = PlaceAndBegin();
	UBlackboardComponent* Blackboard = AddSmartObjectBlackboard(UserA, ClaimKey, TargetKey);
	// Read before anything is written: a fresh key must already hold the invalid claim, so that
	// code reading it early does not mistake leftover memory for a claim.
	EXPECT_EQ(USmartObjectBlueprintFunctionLibrary::GetValueAsSOClaimHandle(Blackboard, ClaimKey), FSmartObjectClaimHandle::InvalidHandle);
	EXPECT_EQ(Blackboard->GetKeyType(Blackboard->GetKeyID(ClaimKey)).Get(), UBlackboardKeyType_SOClaimHandle::StaticClass());

	const FSmartObjectClaimHandle Claimed = Claim(SlotOf(SmartObject, 0), UserA);
	USmartObjectBlueprintFunctionLibrary::SetValueAsSOClaimHandle(Blackboard, ClaimKey, Claimed);
	EXPECT_EQ(USmartObjectBlueprintFunctionLibrary::GetValueAsSOClaimHandle(Blackboard, ClaimKey), Claimed);
	// The vector key has not been set, so it must still read as the AI system's invalid location.
	// A claim written with the wrong offset or size would spill into it.
	EXPECT_EQ(Blackboard->GetValueAsVector(TargetKey), FAISystem::InvalidLocation) << "each key has its own memory";
}

TEST_F(ZRStandIn_SmartObjects, ClaimKeysFollowTheBlackboardsRulesForUnusableKeys)
{
	USmartObjectComponent* SmartObject = PlaceAndBegin();
	UBlackboardComponent* Blackboard = AddSmartObjectBlackboard(UserA, ClaimKey, TargetKey);
	const FSmartObjectClaimHandle Claimed = Claim(SlotOf(SmartObject, 0), UserA);
	const FVector Target(1.0, 2.0, 3.0);
	// A recognisable value is put in the vector key first, so that a claim written over it in the
	// loop can be detected afterwards.
	Blackboard->SetValueAsVector(TargetKey, Target);

	// Three kinds of unusable key: a name the blackboard does not have, no name at all, and an
	// existing key of another type. NAME_None is wrapped in FName because all elements of the
	// braced list must have the same type.
	for (const FName Key : {FName("Nowhere"), FName(NAME_None), TargetKey})
	{
		// The loop repeats the same check for each key, so the trace adds the key's name to a
		// failure message.
		SCOPED_TRACE(Key.ToString().ToStdString());
		USmartObjectBlueprintFunctionLibrary::SetValueAsSOClaimHandle(Blackboard, Key, Claimed);
		// The write must be dropped quietly and the read must give the invalid claim, so callers
		// see a bad key as holding no claim. The last one matters most, since reading a vector's
		// memory as a claim handle would yield nonsense.
		EXPECT_EQ(USmartObjectBlueprintFunctionLibrary::GetValueAsSOClaimHandle(Blackboard, Key), FSmartObjectClaimHandle::InvalidHandle);
	}
	EXPECT_EQ(Blackboard->GetValueAsVector(TargetKey), Target) << "the claim did not land in the vector";
	EXPECT_EQ(USmartObjectBlueprintFunctionLibrary::GetValueAsSOClaimHandle(Blackboard, ClaimKey), FSmartObjectClaimHandle::InvalidHandle) << "nor in the claim key";
	// A missing blackboard follows the same rule as a bad key: the write does nothing and the read
	// answers with the invalid claim, so neither call needs a null check before it.
	USmartObjectBlueprintFunctionLibrary::SetValueAsSOClaimHandle(nullptr, ClaimKey, Claimed);
	EXPECT_EQ(USmartObjectBlueprintFunctionLibrary::GetValueAsSOClaimHandle(nullptr, ClaimKey), FSmartObjectClaimHandle::InvalidHandle);
}
