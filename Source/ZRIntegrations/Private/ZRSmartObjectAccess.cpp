// Copyright Zandril. All Rights Reserved.

#include "ZRSmartObjectAccess.h"

#include "GameFramework/Actor.h"
#include "GameplayTagContainer.h"
#include "Math/Box.h"
#include "SmartObjectBlueprintFunctionLibrary.h"
#include "ZRBlackboardAccess.h"

namespace UE::ZRIntegrations::Private
{
	namespace
	{
		/** Claims the slot for the controlled actor at Priority; judge what it returns with IsValidClaim. */
		FSmartObjectClaimHandle ClaimSlot(AActor& ControlledActor, const FSmartObjectSlotHandle SlotHandle, ESmartObjectClaimPriority Priority)
		{
			// The actor is passed twice: first as the context that leads to the world, then as the
			// user the claim is made for.
			return USmartObjectBlueprintFunctionLibrary::MarkSmartObjectSlotAsClaimed(&ControlledActor, SlotHandle, &ControlledActor, Priority);
		}
	}

	bool CanSearch(const USmartObjectSubsystem* Subsystem, const AActor* ControlledActor, float SearchRadius)
	{
		// The && chain stops at the first failure. A radius of 0, a negative one or NaN fails the
		// last comparison.
		return IsValid(Subsystem) && IsValid(ControlledActor) && SearchRadius > 0.0f;
	}

	FSmartObjectRequestResult FindSmartObject(const USmartObjectSubsystem& Subsystem, const AActor& ControlledActor, const FVector& Location, const TArray<TSubclassOf<USmartObjectBehaviorDefinition>>& BehaviorDefinitionClasses, const FGameplayTagQuery& ActivityRequirements, const FGameplayTagContainer& UserTags, float SearchRadius)
	{
		FSmartObjectRequestFilter Filter;
		Filter.BehaviorDefinitionClasses = BehaviorDefinitionClasses;
		Filter.ActivityRequirements = ActivityRequirements;
		Filter.UserTags = UserTags;

		const double Radius = SearchRadius;
		// The radius is applied to each axis separately, so this is a cube, not a sphere. With
		// Location.X at 100 and a radius of 500, X runs from -400 to 600, and a corner lies about
		// 866 units from the centre, so a slot can be found farther away than SearchRadius.
		const FBox QueryBox(FVector(Location.X - Radius, Location.Y - Radius, Location.Z - Radius), FVector(Location.X + Radius, Location.Y + Radius, Location.Z + Radius));
		return Subsystem.FindSmartObject(FSmartObjectRequest(QueryBox, Filter), &ControlledActor);
	}

	bool IsFound(const FSmartObjectRequestResult& Result)
	{
		// Both handles are tested because claiming uses only the slot handle, which must itself
		// refer to an object.
		return Result.SmartObjectHandle != FSmartObjectHandle::Invalid && Result.SlotHandle.GetSmartObjectHandle() != FSmartObjectHandle::Invalid;
	}

	FSmartObjectClaimHandle FindAndClaimSlot(const USmartObjectSubsystem& Subsystem, AActor& ControlledActor, const TArray<TSubclassOf<USmartObjectBehaviorDefinition>>& BehaviorDefinitionClasses, const FGameplayTagQuery& ActivityRequirements, const FGameplayTagContainer& UserTags, float SearchRadius, ESmartObjectClaimPriority Priority)
	{
		const FSmartObjectRequestResult Result = FindSmartObject(Subsystem, ControlledActor, ControlledActor.GetActorLocation(), BehaviorDefinitionClasses, ActivityRequirements, UserTags, SearchRadius);
		// Finding and claiming are separate steps, so a found slot can still yield an invalid
		// claim.
		return IsFound(Result) ? ClaimSlot(ControlledActor, Result.SlotHandle, Priority) : FSmartObjectClaimHandle::InvalidHandle;
	}

	void FreeClaim(AActor& ControlledActor, const FSmartObjectClaimHandle& Claim)
	{
		USmartObjectBlueprintFunctionLibrary::MarkSmartObjectSlotAsFree(&ControlledActor, Claim);
	}

	bool FreeOwnClaim(AActor* ControlledActor, FSmartObjectClaimHandle& Claim, bool& bOwnsClaim)
	{
		// Worked out before the resets below overwrite both inputs. It stays true when the actor
		// is null and the free is skipped.
		const bool bHadOwnClaim = bOwnsClaim && IsValidClaim(Claim);
		if (bHadOwnClaim && ControlledActor)
		{
			FreeClaim(*ControlledActor, Claim);
		}
		// Reset on every path: a claim that was not the caller's own is forgotten without being
		// freed, and a repeated call returns false and frees nothing.
		Claim = FSmartObjectClaimHandle::InvalidHandle;
		bOwnsClaim = false;
		return bHadOwnClaim;
	}

	void WriteClaimKey(UBlackboardComponent* Blackboard, FName KeyName, const FSmartObjectClaimHandle& Claim)
	{
		// The claim itself is not tested, so writing the invalid handle is how a key gets cleared.
		// An unusable key or blackboard makes this a silent no-op.
		if (CanUseKey(Blackboard, KeyName))
		{
			USmartObjectBlueprintFunctionLibrary::SetValueAsSOClaimHandle(Blackboard, KeyName, Claim);
		}
	}
}
