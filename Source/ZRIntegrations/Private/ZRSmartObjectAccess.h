// Copyright Zandril. All Rights Reserved.

#pragma once

#include "CoreMinimal.h"
#include "SmartObjectRuntime.h"
#include "SmartObjectSubsystem.h"
#include "SmartObjectTypes.h"
#include "Templates/SubclassOf.h"
#include "UObject/ObjectPtr.h"

class AActor;
class UBlackboardComponent;
class USmartObjectBehaviorDefinition;
struct FGameplayTagContainer;
struct FGameplayTagQuery;

/** How the smart-object classes reach the subsystem, their claims and their blackboard keys: each step written once. */
namespace UE::ZRIntegrations::Private
{
	/** Looks the blackboard up on Actor when Actor is valid, storing whatever the lookup returns; otherwise leaves Cache as it is. */
	void CacheBlackboard(AActor* Actor, TObjectPtr<UBlackboardComponent>& Cache);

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

	/** Claims the slot for the controlled actor at Priority; judge what it returns with IsValidClaim. */
	FSmartObjectClaimHandle ClaimSlot(AActor& ControlledActor, const FSmartObjectSlotHandle SlotHandle, ESmartObjectClaimPriority Priority);

	/**
	 * Searches around the controlled actor's location as FindSmartObject does and claims the slot
	 * found at Priority. The invalid handle when nothing is found; judge a claim with IsValidClaim.
	 */
	FSmartObjectClaimHandle FindAndClaimSlot(const USmartObjectSubsystem& Subsystem, AActor& ControlledActor, const TArray<TSubclassOf<USmartObjectBehaviorDefinition>>& BehaviorDefinitionClasses, const FGameplayTagQuery& ActivityRequirements, const FGameplayTagContainer& UserTags, float SearchRadius, ESmartObjectClaimPriority Priority);

	/** The handle alone, not whether the subsystem still holds the claim: object, slot's object and user are all set. */
	bool IsValidClaim(const FSmartObjectClaimHandle& Claim);

	/** Frees the claim; what the engine answers does not matter: the caller goes on as if it is gone. */
	void FreeClaim(AActor& ControlledActor, const FSmartObjectClaimHandle& Claim);

	/** A key is written only when it is named and the blackboard is valid. */
	bool CanWriteKey(const UBlackboardComponent* Blackboard, FName KeyName);

	void WriteClaimKey(UBlackboardComponent* Blackboard, FName KeyName, const FSmartObjectClaimHandle& Claim);

	/** The key's claim, or the invalid handle without asking when the blackboard or the key name is missing. */
	FSmartObjectClaimHandle ReadClaimKey(UBlackboardComponent* Blackboard, FName KeyName);

	void WriteVectorKey(UBlackboardComponent* Blackboard, FName KeyName, const FVector& Location);
}
