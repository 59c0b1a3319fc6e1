// The has-claimed consideration: what the key holds, what the subsystem's live check answers, and
// the inversion over every outcome. The live check is the engine's IsClaimedSmartObjectValid, which
// asks whether the claim's object and slot are still registered, not whether the claim still holds
// the slot: a claim freed elsewhere or taken by a higher priority scores as held while its object
// stays registered.

#include "BehaviorTree/BlackboardComponent.h"
#include "GameFramework/Actor.h"
#include "SmartObjectBlueprintFunctionLibrary.h"
#include "SmartObjectComponent.h"
#include "SmartObjectSubsystem.h"
#include "ZRConsiderationTest.h"
#include "ZRHasClaimedSmartObjectConsideration.h"
#include "ZRNamedCase.h"
#include "ZRSmartObjectTestSupport.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace
{
	// Shared by the blackboard, the consideration and the code that writes the claim; the names
	// have to agree for the claim to be found.
	const FName ClaimKey("Claim");

	/** What the key holds when the consideration is scored. */
	enum class EKeyHolds : uint8
	{
		HeldClaim,
		ClaimFreedElsewhere,
		ClaimTakenByAHigherPriority,
		ClaimOfADestroyedObject,
		/** A handle naming a slot index the registered object does not have. */
		ClaimOnASlotTheObjectLacks,
		HandleWithoutUser,
		InvalidHandle,
		NothingWritten,
		// The blackboard does hold a live claim under ClaimKey, but the consideration has no key
		// name to find it with.
		UnnamedKey,
		NoBlackboard,
	};

	struct FHasClaimedCase : TZRNamedCase<FHasClaimedCase>
	{
		EKeyHolds KeyHolds;
		// When false, the handle is judged on its own, so a freed claim still scores 1. The same
		// happens when this is true but the cached subsystem is invalid.
		bool bValidateWithSubsystem;
		// Failures are flipped too: an unnamed key or a missing blackboard scores 0 normally and 1
		// inverted.
		bool bInvert;
		/** The subsystem the consideration caches at begin play is no longer valid. */
		bool bSubsystemInvalid;
		float Expected;
	};

	/** A controlled actor whose claim on a bench's slot is put in the key as the case says, scored through the brain. */
	class ZRIntegrations_HasClaimedSmartObjectConsideration : public TZRConsiderationTest<UZRHasClaimedSmartObjectConsideration>, public testing::WithParamInterface<FHasClaimedCase>
	{
	protected:
		// Does not call the base set-up. It spawns the actor and adds the brain itself, so that
		// the blackboard is already there, or left out on purpose, before the brain is added and
		// play begins.
		void SetUp() override
		{
			const FHasClaimedCase& Case = GetParam();
			AActor* Controlled = TestWorld.SpawnActor();
			if (Case.KeyHolds != EKeyHolds::NoBlackboard)
			{
				Blackboard = AddSmartObjectBlackboard(Controlled, ClaimKey, NAME_None);
			}
			AddScoredBrain(Controlled);
			Consideration->ClaimHandleKey = Case.KeyHolds == EKeyHolds::UnnamedKey ? NAME_None : ClaimKey;
			Consideration->bValidateWithSubsystem = Case.bValidateWithSubsystem;
			Consideration->bInvert = Case.bInvert;
			Bench = SpawnSmartObject(TestWorld, FVector(100.0, 0.0, 0.0), {FVector3f::ZeroVector});
			Subsystem = USmartObjectSubsystem::GetCurrent(TestWorld.GetWorld());
			// Done before BeginPlay, so the consideration meets an already invalid subsystem when
			// it caches one.
			if (Case.bSubsystemInvalid)
			{
				// Still usable for the set-up below; only its validity is gone.
				Subsystem->MarkAsGarbage();
			}
			TestWorld.BeginPlay();
		}

		FSmartObjectClaimHandle Claim(AActor* User, ESmartObjectClaimPriority Priority = ESmartObjectClaimPriority::Normal) const
		{
			// User serves both as the world context and as the claiming actor. Claims go to slot
			// 0, the only slot the bench is given, so a second claim competes with the first.
			return USmartObjectBlueprintFunctionLibrary::MarkSmartObjectSlotAsClaimed(User, SlotOf(Bench, 0), User, Priority);
		}

		/** Puts into the key what the case says (a blackboard-less actor gets it on a blackboard of its own that the consideration never saw). */
		void FillKey(EKeyHolds KeyHolds)
		{
			if (KeyHolds == EKeyHolds::NoBlackboard)
			{
				Blackboard = AddSmartObjectBlackboard(Actor, ClaimKey, NAME_None);
			}
			const FSmartObjectClaimHandle Held = Claim(Actor);
			FSmartObjectClaimHandle Stored = Held;
			switch (KeyHolds)
			{
				case EKeyHolds::ClaimFreedElsewhere:
					Subsystem->MarkSlotAsFree(Held);
					break;
				case EKeyHolds::ClaimTakenByAHigherPriority:
					Claim(TestWorld.SpawnActor(), ESmartObjectClaimPriority::High);
					break;
				case EKeyHolds::ClaimOfADestroyedObject:
					Bench->GetOwner()->Destroy();
					break;
				case EKeyHolds::ClaimOnASlotTheObjectLacks:
					Stored = FSmartObjectClaimHandle(Held.SmartObjectHandle, FSmartObjectSlotHandle(Held.SmartObjectHandle, 1), Held.UserHandle);
					break;
				case EKeyHolds::HandleWithoutUser:
					Stored = FSmartObjectClaimHandle(Held.SmartObjectHandle, Held.SlotHandle, FSmartObjectUserHandle::Invalid);
					break;
				case EKeyHolds::InvalidHandle:
					Stored = FSmartObjectClaimHandle::InvalidHandle;
					break;
				case EKeyHolds::NothingWritten:
					return;
				default:
					break;
			}
			USmartObjectBlueprintFunctionLibrary::SetValueAsSOClaimHandle(Blackboard, ClaimKey, Stored);
		}

		UBlackboardComponent* Blackboard = nullptr;
		USmartObjectComponent* Bench = nullptr;
		USmartObjectSubsystem* Subsystem = nullptr;
	};
}

TEST_P(ZRIntegrations_HasClaimedSmartObjectConsideration, ScoresWhetherTheKeyHoldsAClaim)
{
	const FHasClaimedCase& Case = GetParam();
	// Runs after SetUp has begun play, so the score depends on reading the key when scoring, not
	// on what it held at begin play.
	FillKey(Case.KeyHolds);
	EXPECT_EQ(ScoreThroughBrain(), Case.Expected);
}

INSTANTIATE_TEST_SUITE_P(Table, ZRIntegrations_HasClaimedSmartObjectConsideration,
                         testing::ValuesIn(std::vector<FHasClaimedCase>{
                             {{"HeldClaim"}, EKeyHolds::HeldClaim, true, false, false, 1.0f},
                             {{"HeldClaimInverted"}, EKeyHolds::HeldClaim, true, true, false, 0.0f},
                             {{"HeldClaimWithoutTheLiveCheck"}, EKeyHolds::HeldClaim, false, false, false, 1.0f},
                             {{"FreedClaimOfARegisteredObjectScoresAsHeld"}, EKeyHolds::ClaimFreedElsewhere, true, false, false, 1.0f},
                             {{"FreedClaimOfARegisteredObjectInverted"}, EKeyHolds::ClaimFreedElsewhere, true, true, false, 0.0f},
                             {{"FreedClaimWithoutTheLiveCheck"}, EKeyHolds::ClaimFreedElsewhere, false, false, false, 1.0f},
                             {{"FreedClaimWithoutASubsystemCountsTheHandle"}, EKeyHolds::ClaimFreedElsewhere, true, false, true, 1.0f},
                             {{"FreedClaimWithoutASubsystemInverted"}, EKeyHolds::ClaimFreedElsewhere, true, true, true, 0.0f},
                             {{"TakenClaimOfARegisteredObjectScoresAsHeld"}, EKeyHolds::ClaimTakenByAHigherPriority, true, false, false, 1.0f},
                             {{"TakenClaimOfARegisteredObjectInverted"}, EKeyHolds::ClaimTakenByAHigherPriority, true, true, false, 0.0f},
                             {{"ClaimOfADestroyedObjectIsNotLive"}, EKeyHolds::ClaimOfADestroyedObject, true, false, false, 0.0f},
                             {{"ClaimOfADestroyedObjectInverted"}, EKeyHolds::ClaimOfADestroyedObject, true, true, false, 1.0f},
                             {{"ClaimOfADestroyedObjectWithoutTheLiveCheck"}, EKeyHolds::ClaimOfADestroyedObject, false, false, false, 1.0f},
                             {{"ClaimOnASlotTheObjectLacksIsNotLive"}, EKeyHolds::ClaimOnASlotTheObjectLacks, true, false, false, 0.0f},
                             {{"ClaimOnASlotTheObjectLacksWithoutTheLiveCheck"}, EKeyHolds::ClaimOnASlotTheObjectLacks, false, false, false, 1.0f},
                             {{"HandleWithoutUserIsNoClaim"}, EKeyHolds::HandleWithoutUser, false, false, false, 0.0f},
                             {{"InvalidHandle"}, EKeyHolds::InvalidHandle, true, false, false, 0.0f},
                             {{"InvalidHandleInverted"}, EKeyHolds::InvalidHandle, true, true, false, 1.0f},
                             {{"NothingWritten"}, EKeyHolds::NothingWritten, true, false, false, 0.0f},
                             {{"UnnamedKey"}, EKeyHolds::UnnamedKey, true, false, false, 0.0f},
                             {{"UnnamedKeyInverted"}, EKeyHolds::UnnamedKey, true, true, false, 1.0f},
                             {{"NoBlackboardAtBeginPlay"}, EKeyHolds::NoBlackboard, true, false, false, 0.0f},
                             {{"NoBlackboardAtBeginPlayInverted"}, EKeyHolds::NoBlackboard, true, true, false, 1.0f},
                         }),
                         FZRCaseName());

namespace
{
	// A separate fixture without a row parameter, which uses the base set-up that the table
	// fixture replaces.
	class ZRIntegrations_HasClaimedSmartObjectConsiderationArgument : public TZRConsiderationTest<UZRHasClaimedSmartObjectConsideration>
	{
	};
}

TEST_F(ZRIntegrations_HasClaimedSmartObjectConsiderationArgument, ReadsTheControlledActorsKeyWhateverActorItIsGiven)
{
	UBlackboardComponent* Blackboard = AddSmartObjectBlackboard(Actor, ClaimKey, NAME_None);
	Consideration->ClaimHandleKey = ClaimKey;
	USmartObjectComponent* Bench = SpawnSmartObject(TestWorld, FVector::ZeroVector, {FVector3f::ZeroVector});
	AActor* Other = TestWorld.SpawnActor();
	// The other actor has the same key with nothing in it, so reading the key through the argument
	// would score 0.
	AddSmartObjectBlackboard(Other, ClaimKey, NAME_None);
	TestWorld.BeginPlay();
	USmartObjectBlueprintFunctionLibrary::SetValueAsSOClaimHandle(Blackboard, ClaimKey, USmartObjectBlueprintFunctionLibrary::MarkSmartObjectSlotAsClaimed(Actor, SlotOf(Bench, 0), Actor, ESmartObjectClaimPriority::Normal));
	EXPECT_EQ(Consideration->GetValue(Other), 1.0f) << "the other actor's key is empty";
	// A null actor gives the same score, because the claim is looked up on the controlled actor.
	EXPECT_EQ(Consideration->GetValue(nullptr), 1.0f);
}
