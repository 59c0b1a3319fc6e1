// The claim action, run through the brain under both deactivation orders: what it searches, what it
// claims at which priority, and which keys it writes.

#include "AIController.h"
#include "AITypes.h"
#include "BehaviorTree/BlackboardComponent.h"
#include "GameFramework/Actor.h"
#include "GameFramework/Pawn.h"
#include "SmartObjectBlueprintFunctionLibrary.h"
#include "SmartObjectComponent.h"
#include "SmartObjectDefinition.h"
#include "SmartObjectSubsystem.h"
#include "ZRActionTest.h"
#include "ZRClaimSmartObjectAction.h"
#include "ZRNamedCase.h"
#include "ZRSmartObjectTestSupport.h"
#include "ZRTestPrinters.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
	using EPriority = ESmartObjectClaimPriority;
	using EState = ESmartObjectSlotState;

	// Both names are used twice, once to build the blackboard and once to name the keys on the
	// action, and the two uses must agree for the action's writes to be seen.
	const FName ClaimKey("Claim");
	const FName LocationKey("SlotLocation");
	/** What the location key holds before a case runs, so that a write shows. */
	const FVector Untouched(-1.0, -2.0, -3.0);
	// Lies 200 units along X from the actor at the origin. Slot 1 sits 100 further along Y, so its
	// expected location is (200, 100, 0).
	const FVector BenchLocation(200.0, 0.0, 0.0);

	/**
	 * A controlled actor at the origin with a blackboard, a bench of two slots near it, and the
	 * world's searches recorded. The action writes both keys.
	 */
	class ZRIntegrations_ClaimSmartObjectAction : public TZRActionTest<UZRClaimSmartObjectAction>
	{
	protected:
		// The base set-up comes first because the lines after it use the Actor and Action it
		// provides. Nothing in the lines after it begins play, so a test can still move the actor,
		// change settings or spawn objects first.
		void SetUp() override
		{
			TZRActionTest::SetUp();
			Blackboard = AddSmartObjectBlackboard(Actor, ClaimKey, LocationKey);
			// A vector key that was never written reads as FAISystem::InvalidLocation. Writing a
			// known value instead lets a test tell a key left alone from one that was reset.
			Blackboard->SetValueAsVector(LocationKey, Untouched);
			Action->ClaimHandleKey = ClaimKey;
			Action->SlotLocationKey = LocationKey;
			// Slot 0 lies on the bench's own location and slot 1 is offset by 100 along Y, so the
			// location key alone shows which slot was claimed. The tests count on the search
			// yielding slot 0 before slot 1.
			Bench = SpawnSmartObject(TestWorld, BenchLocation, {FVector3f::ZeroVector, FVector3f(0.0f, 100.0f, 0.0f)});
			Subsystem = USmartObjectSubsystem::GetCurrent(TestWorld.GetWorld());
			// Both recorders bind to the subsystem, so it has to be fetched before them. This one
			// counts the searches, keeps the last request and can replace the result; the next one
			// logs claim and free calls.
			Recorder = std::make_unique<FZRFindSmartObjectRecorder>(*Subsystem);
			Calls = std::make_unique<FZRSmartObjectCallRecorder>(*Subsystem);
			Stranger = TestWorld.SpawnActor(FVector(0.0, 50.0, 0.0));
		}

		// Reads the key afresh on each call. A test that needs an earlier claim must copy it
		// before activating again, since the next claim overwrites the key.
		FSmartObjectClaimHandle KeyClaim() const { return USmartObjectBlueprintFunctionLibrary::GetValueAsSOClaimHandle(Blackboard, ClaimKey); }
		FVector KeyLocation() const { return Blackboard->GetValueAsVector(LocationKey); }
		EState StateOf(int32 SlotIndex) const { return Subsystem->GetSlotState(SlotOf(Bench, SlotIndex)); }

		/** A claim someone else holds; begins play first so that the bench is registered. */
		FSmartObjectClaimHandle StrangerClaims(int32 SlotIndex, EPriority Priority)
		{
			TestWorld.BeginPlay();
			// Stranger is passed twice, first as the world context and then as the user that holds
			// the slot.
			return USmartObjectBlueprintFunctionLibrary::MarkSmartObjectSlotAsClaimed(Stranger, SlotOf(Bench, SlotIndex), Stranger, Priority);
		}

		// Fits only tests where nobody else holds a slot of the bench and the claim key starts out
		// empty. A test that fills the key beforehand has to check slots and keys one by one.
		void ExpectNothingClaimedOrWritten() const
		{
			EXPECT_EQ(StateOf(0), EState::Free);
			EXPECT_EQ(StateOf(1), EState::Free);
			EXPECT_EQ(KeyClaim(), FSmartObjectClaimHandle::InvalidHandle);
			EXPECT_EQ(KeyLocation(), Untouched);
		}

		UBlackboardComponent* Blackboard = nullptr;
		USmartObjectComponent* Bench = nullptr;
		USmartObjectSubsystem* Subsystem = nullptr;
		AActor* Stranger = nullptr;
		// Held by pointer because a recorder needs the subsystem, which is known only once SetUp
		// has fetched it.
		std::unique_ptr<FZRFindSmartObjectRecorder> Recorder;
		std::unique_ptr<FZRSmartObjectCallRecorder> Calls;
	};
}

TEST_P(ZRIntegrations_ClaimSmartObjectAction, ClaimsASlotIntoTheKeyWritesItsLocationAndFinishes)
{
	Activate();
	ExpectFinishedOncePerActivation();
	EXPECT_EQ(StateOf(0), EState::Claimed) << "the first slot the search yields";
	EXPECT_EQ(Subsystem->GetSlotUserActor(SlotOf(Bench, 0)), Actor) << "claimed by the controlled actor";
	// Copied before the ticks below, so that the later check asks about this very claim and not
	// about whatever the key holds by then.
	const FSmartObjectClaimHandle Claim = KeyClaim();
	EXPECT_EQ(Claim.SlotHandle, SlotOf(Bench, 0));
	EXPECT_TRUE(HoldsItsSlot(*Subsystem, Claim)) << "the key holds the slot's claim";
	EXPECT_EQ(KeyLocation(), BenchLocation);

	// Runs the brain on, so that a free made on a later tick would also be recorded before the
	// checks below.
	Tick(2);
	EXPECT_TRUE(HoldsItsSlot(*Subsystem, Claim));
	EXPECT_TRUE(Calls->Of(EHostSmartObjectCall::Free).empty()) << "the action frees nothing when it is deactivated";
	EXPECT_EQ(StateOf(1), EState::Free);
}

TEST_P(ZRIntegrations_ClaimSmartObjectAction, SearchesAroundTheControlledActorWithItsSettings)
{
	const FZRSearchSettings Settings = NonDefaultSearchSettings();
	Settings.ApplyTo(*Action);
	// From the moved actor the bench is about 193 units away (190, -20 and -30 along the axes),
	// inside this radius. That nothing is claimed below is therefore due to the other search
	// settings and not to distance.
	Action->SearchRadius = 250.0f;
	Actor->SetActorLocation(FVector(10.0, 20.0, 30.0));
	Activate();

	ASSERT_EQ(Recorder->NumRequests, 1);
	ExpectSearchRequest(*Recorder, FVector(10.0, 20.0, 30.0), 250.0, Actor, Settings);
	ExpectNothingClaimedOrWritten();
	ExpectFinishedOncePerActivation();
}

// Each key has its own name and blackboard test; neither write waits on the other.
TEST_P(ZRIntegrations_ClaimSmartObjectAction, WritesEachNamedKeyWhateverTheOther)
{
	Action->SlotLocationKey = NAME_None;
	Activate();
	const FSmartObjectClaimHandle First = KeyClaim();
	EXPECT_EQ(First.SlotHandle, SlotOf(Bench, 0));
	EXPECT_EQ(KeyLocation(), Untouched) << "no location key named";

	// The first claim still holds slot 0, so the second activation is given slot 1. With no claim
	// key named, the blackboard keeps the handle of slot 0 while slot 1 is claimed as well.
	Action->ClaimHandleKey = NAME_None;
	Action->SlotLocationKey = LocationKey;
	Activate();
	EXPECT_EQ(StateOf(1), EState::Claimed) << "claimed, though the handle is stored nowhere";
	EXPECT_EQ(KeyLocation(), BenchLocation + FVector(0.0, 100.0, 0.0)) << "the location is written without a claim key";
	EXPECT_EQ(KeyClaim(), First) << "the unnamed claim key is not touched";
	ExpectFinishedOncePerActivation();
}

TEST_P(ZRIntegrations_ClaimSmartObjectAction, OverwritesAClaimInTheKeyWithoutFreeingIt)
{
	Activate();
	const FSmartObjectClaimHandle First = KeyClaim();
	// Stops here on failure, because the rest of the test means nothing unless a first claim is
	// there to be overwritten.
	ASSERT_TRUE(HoldsItsSlot(*Subsystem, First));

	Activate();
	const FSmartObjectClaimHandle Second = KeyClaim();
	EXPECT_EQ(Second.SlotHandle, SlotOf(Bench, 1)) << "the first slot is claimed, so the search yields the second";
	EXPECT_TRUE(HoldsItsSlot(*Subsystem, Second));
	EXPECT_TRUE(HoldsItsSlot(*Subsystem, First)) << "the earlier claim is not freed";
	EXPECT_TRUE(Calls->Of(EHostSmartObjectCall::Free).empty());
	EXPECT_EQ(StateOf(0), EState::Claimed);
	EXPECT_EQ(KeyLocation(), BenchLocation + FVector(0.0, 100.0, 0.0));
	ExpectFinishedOncePerActivation();
}

TEST_P(ZRIntegrations_ClaimSmartObjectAction, ARadiusOfZeroOrBelowFinishesWithoutASearch)
{
	// Zero is the boundary itself and -1 a value below it. The checks after the loop cover both
	// activations together, so a search for either radius would raise the count above 0.
	for (const float Radius : {0.0f, -1.0f})
	{
		Action->SearchRadius = Radius;
		Activate();
	}
	EXPECT_EQ(Recorder->NumRequests, 0);
	ExpectNothingClaimedOrWritten();
	ExpectFinishedOncePerActivation();
}

TEST_P(ZRIntegrations_ClaimSmartObjectAction, NothingInRangeLeavesBothKeysAsTheyWere)
{
	USmartObjectComponent* Elsewhere = SpawnSmartObject(TestWorld, FVector(5000.0, 0.0, 0.0), {FVector3f::ZeroVector});
	TestWorld.BeginPlay();
	// A real claim on an object 5000 units away gives the key a valid value. A key that was
	// cleared would then differ from one left alone, which an empty key could not show.
	const FSmartObjectClaimHandle Earlier = USmartObjectBlueprintFunctionLibrary::MarkSmartObjectSlotAsClaimed(Stranger, SlotOf(Elsewhere, 0), Stranger, EPriority::Normal);
	USmartObjectBlueprintFunctionLibrary::SetValueAsSOClaimHandle(Blackboard, ClaimKey, Earlier);
	// The bench is 200 units from the actor, so a radius of 100 leaves it out. The search still
	// runs, as the request count of 1 shows, but yields nothing.
	Action->SearchRadius = 100.0f;

	Activate();
	EXPECT_EQ(Recorder->NumRequests, 1);
	EXPECT_EQ(KeyClaim(), Earlier);
	EXPECT_EQ(KeyLocation(), Untouched);
	EXPECT_EQ(StateOf(0), EState::Free);
	ExpectFinishedOncePerActivation();
}

TEST_P(ZRIntegrations_ClaimSmartObjectAction, AResultWhoseSlotNamesNoObjectClaimsNothing)
{
	// Play has to begin before the override is built, because the bench has its registered handle
	// only from then on.
	TestWorld.BeginPlay();
	// The object handle is real while the slot handle is default-made and names no object, so the
	// action has a result in hand but nothing it can claim.
	Recorder->ResultOverride = FSmartObjectRequestResult(Bench->GetRegisteredHandle(), FSmartObjectSlotHandle());
	Activate();
	ExpectNothingClaimedOrWritten();
	ExpectFinishedOncePerActivation();
}

TEST_P(ZRIntegrations_ClaimSmartObjectAction, ARefusedClaimWritesNoKey)
{
	// The search would not return a disabled slot; returned anyway, its claim is refused.
	Bench->GetDefinition()->GetMutableSlot(1).bEnabled = false;
	// Begins play only after the slot is disabled, so that the bench is registered with the flag
	// already off.
	TestWorld.BeginPlay();
	Recorder->ResultOverride = FSmartObjectRequestResult(Bench->GetRegisteredHandle(), SlotOf(Bench, 1));
	Activate();
	ExpectNothingClaimedOrWritten();
	ExpectFinishedOncePerActivation();
}

namespace
{
	// One round of the priority test: the action claims first at ClaimPriority, then a rival tries
	// the same slot at TakerPriority.
	struct FPriorityCase : TZRNamedCase<FPriorityCase>
	{
		EPriority ClaimPriority;
		/** A later claim by someone else, and whether it takes the slot from the action. */
		EPriority TakerPriority;
		bool bTaken;
	};

	// Each rival is one step away from the action's priority, so a claim made at a wrong priority
	// changes the outcome. If High were passed on as Normal, AboveNormal would take the slot; if
	// Low were passed on as Normal, BelowNormal would be refused.
	std::vector<FPriorityCase> PriorityCases()
	{
		return {
		    {{"HighHoldsAgainstAboveNormal"}, EPriority::High, EPriority::AboveNormal, false},
		    {{"NormalLosesToAboveNormal"}, EPriority::Normal, EPriority::AboveNormal, true},
		    {{"LowLosesToBelowNormal"}, EPriority::Low, EPriority::BelowNormal, true},
		};
	}
}

// The class's priority reaches the claim call (and a later claim shows that the slot holds it at that priority), while the search's filter stays Normal.
TEST_P(ZRIntegrations_ClaimSmartObjectAction, ClaimsAtItsPriorityAndSearchesAtNormal)
{
	for (const FPriorityCase& Case : PriorityCases())
	{
		SCOPED_TRACE(Case.Name);
		Action->ClaimPriority = Case.ClaimPriority;
		Activate();
		EXPECT_EQ(Recorder->LastRequest.Filter.ClaimPriority, EPriority::Normal);
		const FSmartObjectClaimHandle Claim = KeyClaim();
		ASSERT_TRUE(HoldsItsSlot(*Subsystem, Claim));
		// Guards the call to back() on the next line, which is undefined on an empty vector.
		ASSERT_FALSE(Calls->Calls.empty());
		// Has to be checked before the rival claims, while the action's own claim is still the
		// last recorded call.
		EXPECT_EQ(Calls->Calls.back(), (FHostSmartObjectCall{EHostSmartObjectCall::Claim, Claim.SlotHandle, Claim, Case.ClaimPriority, true}));

		const FSmartObjectClaimHandle Taker = USmartObjectBlueprintFunctionLibrary::MarkSmartObjectSlotAsClaimed(Stranger, Claim.SlotHandle, Stranger, Case.TakerPriority);
		EXPECT_EQ(Taker.IsValid(), Case.bTaken);
		EXPECT_EQ(HoldsItsSlot(*Subsystem, Claim), !Case.bTaken);
		// Which of the two handles holds the slot depends on the case, so both are freed. The next
		// case then finds the slot free again.
		USmartObjectBlueprintFunctionLibrary::MarkSmartObjectSlotAsFree(Stranger, Taker);
		USmartObjectBlueprintFunctionLibrary::MarkSmartObjectSlotAsFree(Actor, Claim);
	}
	ExpectFinishedOncePerActivation();
}

TEST_P(ZRIntegrations_ClaimSmartObjectAction, AHighPriorityDoesNotFindSlotsClaimedAboveNormal)
{
	const FSmartObjectClaimHandle Held0 = StrangerClaims(0, EPriority::AboveNormal);
	// Both slots must be held, otherwise the search would simply yield the free one and the
	// priority would not matter.
	const FSmartObjectClaimHandle Held1 = StrangerClaims(1, EPriority::AboveNormal);
	Action->ClaimPriority = EPriority::High;
	Activate();
	EXPECT_EQ(KeyClaim(), FSmartObjectClaimHandle::InvalidHandle) << "a High claim could take them, but the search filters at Normal";
	EXPECT_TRUE(HoldsItsSlot(*Subsystem, Held0));
	EXPECT_TRUE(HoldsItsSlot(*Subsystem, Held1));
	ExpectFinishedOncePerActivation();
}

TEST_P(ZRIntegrations_ClaimSmartObjectAction, TakesASlotClaimedBelowNormal)
{
	// Slot 1 stays free, so the action has another choice. That it still gets slot 0 shows that a
	// Low claim does not hide a slot from a search at Normal.
	const FSmartObjectClaimHandle Held = StrangerClaims(0, EPriority::Low);
	Activate();
	EXPECT_EQ(KeyClaim().SlotHandle, SlotOf(Bench, 0)) << "the search offers it, and a Normal claim takes it";
	EXPECT_FALSE(HoldsItsSlot(*Subsystem, Held));
	EXPECT_EQ(Subsystem->GetSlotUserActor(SlotOf(Bench, 0)), Actor);
}

TEST_P(ZRIntegrations_ClaimSmartObjectAction, AnInvalidSubsystemFinishesWithoutASearch)
{
	// Makes IsValid answer false while the object itself stays in memory, which is why the checks
	// below can still ask it for slot states.
	Subsystem->MarkAsGarbage();
	Activate();
	EXPECT_EQ(Recorder->NumRequests, 0);
	ExpectNothingClaimedOrWritten();
	ExpectFinishedOncePerActivation();
}

// Runs each test of this fixture once per deactivation order. GoogleTest reports a TEST_P suite
// that is never instantiated as a failure.
INSTANTIATE_TEST_SUITE_P(Timings, ZRIntegrations_ClaimSmartObjectAction, BothDeactivationTimings(), FZRCaseName());

namespace
{
	/** The same action on an actor that has no blackboard. */
	class ZRIntegrations_ClaimSmartObjectActionWithoutBlackboard : public TZRActionTest<UZRClaimSmartObjectAction>
	{
	};
}

TEST_P(ZRIntegrations_ClaimSmartObjectActionWithoutBlackboard, ClaimsAndWritesNothing)
{
	USmartObjectComponent* Bench = SpawnSmartObject(TestWorld, BenchLocation, {FVector3f::ZeroVector});
	Action->ClaimHandleKey = ClaimKey;
	Action->SlotLocationKey = LocationKey;
	Activate();
	UBlackboardComponent* Late = AddSmartObjectBlackboard(Actor, ClaimKey, LocationKey);
	Activate();

	USmartObjectSubsystem* Subsystem = USmartObjectSubsystem::GetCurrent(TestWorld.GetWorld());
	EXPECT_EQ(Subsystem->GetSlotState(SlotOf(Bench, 0)), EState::Claimed) << "claimed, with the handle stored nowhere";
	EXPECT_EQ(USmartObjectBlueprintFunctionLibrary::GetValueAsSOClaimHandle(Late, ClaimKey), FSmartObjectClaimHandle::InvalidHandle) << "a blackboard added after begin play is not used";
	// This is what a vector key reads as when nothing was ever written to it; no sentinel is set
	// on this blackboard.
	EXPECT_EQ(Late->GetValueAsVector(LocationKey), FAISystem::InvalidLocation);
	ExpectFinishedOncePerActivation();
}

INSTANTIATE_TEST_SUITE_P(Timings, ZRIntegrations_ClaimSmartObjectActionWithoutBlackboard, BothDeactivationTimings(), FZRCaseName());

namespace
{
	/** The action on an AI controller's pawn, which can go away while the brain runs on. */
	class ZRIntegrations_ClaimSmartObjectActionPawn : public TZRActionTest<UZRClaimSmartObjectAction>
	{
	protected:
		// Does not call the base set-up: the brain goes on the controller instead of on a plain
		// actor, so that it can outlive the pawn it controls.
		void SetUp() override
		{
			Controller = TestWorld.Spawn<AAIController>();
			Pawn = TestWorld.Spawn<APawn>();
			Controller->Possess(Pawn);
			AddBrainWithAction(Controller);
		}

		AAIController* Controller = nullptr;
		APawn* Pawn = nullptr;
	};
}

TEST_P(ZRIntegrations_ClaimSmartObjectActionPawn, AControlledActorGoneFinishesWithoutASearch)
{
	USmartObjectComponent* Bench = SpawnSmartObject(TestWorld, BenchLocation, {FVector3f::ZeroVector});
	USmartObjectSubsystem* Subsystem = USmartObjectSubsystem::GetCurrent(TestWorld.GetWorld());
	FZRFindSmartObjectRecorder Recorder(*Subsystem);
	// Play begins while the pawn is still possessed, so the brain starts out with a controlled
	// actor and loses it only afterwards.
	TestWorld.BeginPlay();
	// Released first: an AI controller is destroyed with the pawn it possesses, and its brain with it.
	Controller->UnPossess();
	Pawn->Destroy();
	// The brain still runs on the released controller, so the action is activated with no pawn to
	// search around and has to finish all the same.
	Activate();
	EXPECT_EQ(Recorder.NumRequests, 0);
	EXPECT_EQ(Subsystem->GetSlotState(SlotOf(Bench, 0)), EState::Free);
	ExpectFinishedOncePerActivation();
}

INSTANTIATE_TEST_SUITE_P(Timings, ZRIntegrations_ClaimSmartObjectActionPawn, BothDeactivationTimings(), FZRCaseName());
