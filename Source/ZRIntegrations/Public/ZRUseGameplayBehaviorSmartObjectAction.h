// Copyright Zandril. All Rights Reserved.

#pragma once

#include "CoreMinimal.h"
#include "GameplayTagContainer.h"
#include "SmartObjectRuntime.h"
#include "SmartObjectTypes.h"
#include "Templates/SubclassOf.h"
#include "UObject/WeakObjectPtr.h"
#include "ZRAction.h"

#include "ZRUseGameplayBehaviorSmartObjectAction.generated.h"

class AActor;
class UAITask_UseGameplayBehaviorSmartObject;
class USmartObjectBehaviorDefinition;
class USmartObjectSubsystem;

/**
 * Finds a Smart Object that exposes a GameplayBehavior definition, claims a slot, then runs the engine's
 * UAITask_UseGameplayBehaviorSmartObject so the pawn moves to the slot and actually performs the object's
 * GameplayBehavior (animation, montage, etc.). This is the "run the object's real behavior" counterpart to the
 * plain UZRUseSmartObjectAction which only reserves/occupies.
 *
 * The engine task owns the claim once started and frees it when the behavior finishes or the task is cancelled, so
 * this action never double-frees. Requires a pawn possessed by an AIController.
 */
UCLASS(Blueprintable, BlueprintType)
class ZRINTEGRATIONS_API UZRUseGameplayBehaviorSmartObjectAction : public UZRAction
{
	GENERATED_BODY()

public:
	UZRUseGameplayBehaviorSmartObjectAction();

	/** Behavior definition classes the Smart Object must provide. Defaults to GameplayBehavior definitions. Empty means any. */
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

	/** Priority used when claiming the slot. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Zandril|SmartObject")
	ESmartObjectClaimPriority ClaimPriority = ESmartObjectClaimPriority::Normal;

	/** If true the pawn moves to the slot before running the behavior; if false it runs on the spot. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Zandril|SmartObject")
	bool bMoveToSlot = true;

	/** Adds the AI logic resource to the task's claimed resources, pausing other AI logic while the behavior runs. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Zandril|SmartObject")
	bool bLockAILogic = true;

	//~ Begin UZRAction Interface
	virtual void OnBeginPlay_Implementation() override;
	virtual void OnActivate_Implementation() override;
	virtual void TickAction_Implementation(float DeltaTime) override;
	virtual void OnDeactivate_Implementation() override;
	//~ End UZRAction Interface

protected:
	UPROPERTY(Transient)
	TObjectPtr<USmartObjectSubsystem> Subsystem;

private:
	/** Hands the claim to a new task and starts it; without a task, frees the claim and finishes. */
	void StartTask(AActor& Actor);
	/** The task of this activation while it exists. */
	UAITask_UseGameplayBehaviorSmartObject* GetActiveTask() const;

	FWeakObjectPtr ActiveTask;
	FSmartObjectClaimHandle ClaimHandle;
	bool bOwnsClaim = false;
};
