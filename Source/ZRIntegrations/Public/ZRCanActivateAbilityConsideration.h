// Copyright Zandril. All Rights Reserved.

#pragma once

#include "CoreMinimal.h"
#include "Templates/SubclassOf.h"
#include "ZRConsideration.h"

#include "ZRCanActivateAbilityConsideration.generated.h"

class UAbilitySystemComponent;
class UGameplayAbility;

/**
 * Returns 1 when a Gameplay Ability (by class) can currently be activated on the controlled actor's
 * AbilitySystemComponent - i.e. it is granted and passes its cost, cooldown, and activation-tag checks - and 0
 * otherwise. Pair it with a UZRActivateAbilityAction so the brain only picks the action when the ability is ready.
 * Set bInvert to score high when the ability CANNOT be activated (e.g. to pick a different action while on cooldown).
 */
UCLASS(Blueprintable, BlueprintType)
class ZRINTEGRATIONS_API UZRCanActivateAbilityConsideration : public UZRConsideration
{
	GENERATED_BODY()

public:
	UZRCanActivateAbilityConsideration(const FObjectInitializer& ObjectInitializer);

	/** The gameplay ability class to test. Must be granted to the ability system component. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Zandril|GAS")
	TSubclassOf<UGameplayAbility> AbilityClass;

	/** Invert the result (returns 1 when the ability can NOT be activated). */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Zandril|GAS")
	bool bInvert = false;

	//~ Begin UZRConsideration Interface
	virtual void OnBeginPlay_Implementation() override;
	virtual float GetValue_Implementation(const AActor* Actor) override;
	//~ End UZRConsideration Interface

protected:
	UPROPERTY(Transient)
	TObjectPtr<UAbilitySystemComponent> AbilitySystem;

private:
	bool CanActivate(const UAbilitySystemComponent* Component) const;
};
