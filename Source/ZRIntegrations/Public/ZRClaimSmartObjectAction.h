// Copyright Zandril. All Rights Reserved.

#pragma once

#include "CoreMinimal.h"
#include "GameplayTagContainer.h"
#include "SmartObjectTypes.h"
#include "Templates/SubclassOf.h"
#include "ZRAction.h"

#include "ZRClaimSmartObjectAction.generated.h"

class UBlackboardComponent;
class USmartObjectBehaviorDefinition;
class USmartObjectSubsystem;

/**
 * Finds a Smart Object near the controlled actor and reserves (claims) one of its slots, then finishes immediately.
 * The claim handle is stored in a blackboard key of type "SO Claim Handle" so a following UZRUseSmartObjectAction can
 * occupy it and a UZRReleaseSmartObjectAction can free it. Optionally the reserved slot's location is written to a
 * Vector key for a MoveTo action.
 *
 * Requires the blackboard to contain a key of type SOClaimHandle named ClaimHandleKey.
 */
UCLASS(Blueprintable, BlueprintType)
class ZRINTEGRATIONS_API UZRClaimSmartObjectAction : public UZRAction
{
	GENERATED_BODY()

public:
	UZRClaimSmartObjectAction();

	/** Only Smart Objects that provide one of these behavior definition classes are considered. Empty means any. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Zandril|SmartObject")
	TArray<TSubclassOf<USmartObjectBehaviorDefinition>> BehaviorDefinitionClasses;

	/** Optional activity/tag requirements the Smart Object must satisfy. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Zandril|SmartObject")
	FGameplayTagQuery ActivityRequirements;

	/** Tags describing this user, matched against each Smart Object's user tag filter. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Zandril|SmartObject")
	FGameplayTagContainer UserTags;

	/** Search half-extent (radius) around the controlled actor, in cm. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Zandril|SmartObject")
	float SearchRadius = 1000.0f;

	/** Priority used when claiming a slot. Higher priority claims can steal lower priority ones. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Zandril|SmartObject")
	ESmartObjectClaimPriority ClaimPriority = ESmartObjectClaimPriority::Normal;

	/** Blackboard key (type SO Claim Handle) the resulting claim is written to. Must be set for this action to be useful. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Zandril|SmartObject")
	FName ClaimHandleKey;

	/** Optional Vector blackboard key the reserved slot's world location is written to. None disables writing. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Zandril|SmartObject")
	FName SlotLocationKey;

	//~ Begin UZRAction Interface
	virtual void OnBeginPlay_Implementation() override;
	virtual void OnActivate_Implementation() override;
	//~ End UZRAction Interface

protected:
	UPROPERTY(Transient)
	TObjectPtr<USmartObjectSubsystem> Subsystem;

	UPROPERTY(Transient)
	TObjectPtr<UBlackboardComponent> Blackboard;

private:
	/** Searches, claims and writes the keys, as far as each step succeeds. */
	void ClaimNearbySlot();
};
