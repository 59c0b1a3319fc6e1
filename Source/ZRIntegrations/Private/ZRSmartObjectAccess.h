// Copyright Zandril. All Rights Reserved.

#pragma once

#include "CoreMinimal.h"
#include "SmartObjectBlueprintFunctionLibrary.h"
#include "SmartObjectRuntime.h"
#include "SmartObjectSubsystem.h"
#include "SmartObjectTypes.h"
#include "Templates/SubclassOf.h"
#include "ZRBlackboardAccess.h"

class AActor;
class USmartObjectBehaviorDefinition;
struct FGameplayTagContainer;
struct FGameplayTagQuery;

/**
 * How the smart-object classes reach the subsystem, their claims and their claim keys: each step
 * written once. Those a score takes on every call are inline.
 */
namespace UE::ZRIntegrations::Private
{
	/** A search needs a valid subsystem, a valid controlled actor and a radius above 0, tested in that order. */
	bool CanSearch(const USmartObjectSubsystem* Subsystem, const AActor* ControlledActor, float SearchRadius);

	/**
	 * Asks the subsystem for a slot in a cube of half-extent SearchRadius around Location, for the
	 * controlled actor. The filter is the engine's default with the three settings copied in; its own
	 * claim priority stays Normal whatever the caller claims at.
	 */
	FSmartObjectRequestResult FindSmartObject(const USmartObjectSubsystem& Subsystem, const AActor& ControlledActor, const FVector& Location, const TArray<TSubclassOf<USmartObjectBehaviorDefinition>>& BehaviorDefinitionClasses, const FGameplayTagQuery& ActivityRequirements, const FGameplayTagContainer& UserTags, float SearchRadius);

	/** A result counts only when both it and its slot handle name an object. */
	bool IsFound(const FSmartObjectRequestResult& Result);

	/**
	 * Searches around the controlled actor's location as FindSmartObject does and claims the slot
	 * found at Priority. The invalid handle when nothing is found; judge a claim with IsValidClaim.
	 */
	FSmartObjectClaimHandle FindAndClaimSlot(const USmartObjectSubsystem& Subsystem, AActor& ControlledActor, const TArray<TSubclassOf<USmartObjectBehaviorDefinition>>& BehaviorDefinitionClasses, const FGameplayTagQuery& ActivityRequirements, const FGameplayTagContainer& UserTags, float SearchRadius, ESmartObjectClaimPriority Priority);

	/** The handle alone, not whether the subsystem still holds the claim: object, slot's object and user are all set. */
	inline bool IsValidClaim(const FSmartObjectClaimHandle& Claim)
	{
		// IsValid is the handles' test against their Invalid constants, without reading those.
		return Claim.SmartObjectHandle.IsValid() && Claim.SlotHandle.GetSmartObjectHandle().IsValid() && Claim.UserHandle.IsValid();
	}

	/** Frees the claim; what the engine answers does not matter: the caller goes on as if it is gone. */
	void FreeClaim(AActor& ControlledActor, const FSmartObjectClaimHandle& Claim);

	/**
	 * Frees Claim when the caller made it itself (bOwnsClaim) and it is valid, then forgets it: Claim
	 * turns invalid and bOwnsClaim false. True when there was such a claim. A null ControlledActor
	 * (collected, with no world left to free the claim in) only skips the free.
	 */
	bool FreeOwnClaim(AActor* ControlledActor, FSmartObjectClaimHandle& Claim, bool& bOwnsClaim);

	void WriteClaimKey(UBlackboardComponent* Blackboard, FName KeyName, const FSmartObjectClaimHandle& Claim);

	/** The key's claim, or the invalid handle without asking when the blackboard or the key name is missing. */
	inline FSmartObjectClaimHandle ReadClaimKey(UBlackboardComponent* Blackboard, const FName& KeyName)
	{
		if (!CanUseKey(Blackboard, KeyName))
		{
			return FSmartObjectClaimHandle::InvalidHandle;
		}
		return USmartObjectBlueprintFunctionLibrary::GetValueAsSOClaimHandle(Blackboard, KeyName);
	}
}
