// Copyright Zandril. All Rights Reserved.

#pragma once

#include "CoreMinimal.h"
#include "GameplayTagContainer.h"
#include "Templates/SubclassOf.h"
#include "ZRConsideration.h"

#include "ZRSmartObjectConsideration.generated.h"

class UBlackboardComponent;
class USmartObjectBehaviorDefinition;
class USmartObjectSubsystem;

/**
 * Scores whether a usable Smart Object is available near the controlled actor.
 * Returns 0 when none is found. When one is found it returns 1, or a distance based score
 * (1 when on top of it, 0 at SearchRadius) if bScoreByDistance is set.
 *
 * This consideration is read-only: it does not claim/reserve anything. Use a
 * UZRClaimSmartObjectAction / UZRUseSmartObjectAction to actually reserve and use the object.
 * Optionally it writes the found slot's world location to a Vector blackboard key so a MoveTo action can use it.
 */
UCLASS(Blueprintable, BlueprintType)
class ZRINTEGRATIONS_API UZRSmartObjectConsideration : public UZRConsideration
{
	GENERATED_BODY()

public:
	UZRSmartObjectConsideration(const FObjectInitializer& ObjectInitializer);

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

	/** If true the score scales with distance (closer is higher). If false it returns 1 whenever any object is found. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Zandril|SmartObject")
	bool bScoreByDistance = true;

	/** Optional Vector blackboard key the found slot location is written to, for a follow-up MoveTo. None disables writing. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Zandril|SmartObject")
	FName ResultLocationKey;

	//~ Begin UZRConsideration Interface
	virtual void OnBeginPlay_Implementation() override;
	virtual float GetValue_Implementation(const AActor* Actor) override;
	//~ End UZRConsideration Interface

protected:
	UPROPERTY(Transient)
	TObjectPtr<USmartObjectSubsystem> Subsystem;

	UPROPERTY(Transient)
	TObjectPtr<UBlackboardComponent> Blackboard;

private:
	/** 1 on top of the slot, falling to 0 at SearchRadius in three dimensions. */
	float ScoreDistance(const FVector& SlotLocation, const FVector& Center) const;
};
