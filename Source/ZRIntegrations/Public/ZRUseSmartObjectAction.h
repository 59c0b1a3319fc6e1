// Copyright Zandril. All Rights Reserved.

#pragma once

#include "CoreMinimal.h"
#include "GameplayTagContainer.h"
#include "SmartObjectRuntime.h"
#include "SmartObjectTypes.h"
#include "Templates/SubclassOf.h"
#include "ZRAction.h"

#include "ZRUseSmartObjectAction.generated.h"

class AActor;
class UBlackboardComponent;
class USmartObjectBehaviorDefinition;
class USmartObjectSubsystem;

/**
 * Full reserve -> move -> occupy -> wait -> release lifecycle for a Smart Object, driven by the utility brain.
 *
 * On activate it either reuses a valid claim already stored in ClaimHandleKey (e.g. from a UZRClaimSmartObjectAction)
 * or finds and claims its own slot. It then moves the pawn to the slot (needs an AIController) and marks the slot
 * occupied. It waits UseDuration seconds (0 = until the brain switches away or Finished is called), then releases.
 *
 * The claim is always freed in OnDeactivate when this action created it, so switching actions never leaks a reservation.
 * Requires the pawn to be possessed by an AIController when bMoveToSlot is true.
 */
UCLASS(Blueprintable, BlueprintType)
class ZRINTEGRATIONS_API UZRUseSmartObjectAction : public UZRAction
{
	GENERATED_BODY()

public:
	UZRUseSmartObjectAction();

	/** The behavior definition class used both to filter Smart Objects and to occupy the slot. None means any / reserve only. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Zandril|SmartObject")
	TSubclassOf<USmartObjectBehaviorDefinition> BehaviorDefinitionClass;

	/** Optional activity/tag requirements the Smart Object must satisfy. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Zandril|SmartObject")
	FGameplayTagQuery ActivityRequirements;

	/** Tags describing this user, matched against each Smart Object's user tag filter. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Zandril|SmartObject")
	FGameplayTagContainer UserTags;

	/** Search half-extent (radius) around the controlled actor, in cm. Only used when this action finds its own object. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Zandril|SmartObject")
	float SearchRadius = 1000.0f;

	/** Priority used when this action claims a slot itself. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Zandril|SmartObject")
	ESmartObjectClaimPriority ClaimPriority = ESmartObjectClaimPriority::Normal;

	/** Whether to move the pawn to the slot before occupying it. Needs an AIController. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Zandril|SmartObject")
	bool bMoveToSlot = true;

	/** How close (cm) the pawn must be to the slot to count as arrived. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Zandril|SmartObject")
	float AcceptanceRadius = 60.0f;

	/** How long to stay on the object once occupied. 0 means stay until the brain switches away / Finished is called. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Zandril|SmartObject")
	float UseDuration = 3.0f;

	/**
	 * Optional blackboard key of type SO Claim Handle. If it already holds a valid claim, this action uses that claim
	 * (and leaves freeing it to a Release action). Otherwise the action's own claim is written here while active.
	 */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Zandril|SmartObject")
	FName ClaimHandleKey;

	//~ Begin UZRAction Interface
	virtual void OnBeginPlay_Implementation() override;
	virtual void OnActivate_Implementation() override;
	virtual void TickAction_Implementation(float DeltaTime) override;
	virtual void OnDeactivate_Implementation() override;
	//~ End UZRAction Interface

protected:
	UPROPERTY(Transient)
	TObjectPtr<USmartObjectSubsystem> Subsystem;

	UPROPERTY(Transient)
	TObjectPtr<UBlackboardComponent> Blackboard;

private:
	/** Holds a class derived from USmartObjectBehaviorDefinition; an empty setting reserves only. */
	bool HasBehaviorDefinitionClass() const;
	/** Adopts the key's claim, or claims a slot of its own and writes it to the key; false when it has none. */
	bool AcquireClaim(AActor& Actor);
	/** Asks the AI controller to walk the pawn to SlotLocation, then waits, uses the slot at once, or finishes. */
	void MoveToSlot();
	/** The distance test over all three axes, without tolerance. */
	bool HasArrived(const AActor& Actor) const;
	/** Occupies the slot when a behavior definition class is set, and starts the countdown. */
	void BeginUsing();

	FSmartObjectClaimHandle ClaimHandle;
	FVector SlotLocation = FVector::ZeroVector;
	float RemainingUseTime = 0.0f;
	bool bMovingToSlot = false;
	bool bUsingSlot = false;
	bool bOwnsClaim = false;
};
