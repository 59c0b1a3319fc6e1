// Copyright Zandril. All Rights Reserved.

#pragma once

#include "AttributeSet.h"
#include "CoreMinimal.h"
#include "ZRConsideration.h"

#include "ZRGameplayAttributeConsideration.generated.h"

class UAbilitySystemComponent;

/**
 * Scores based on a Gameplay Ability System attribute on the controlled actor's AbilitySystemComponent.
 * The attribute's current value is normalized to 0-1 by dividing it either by a fixed MaxValue or by the value of
 * another attribute (e.g. Health / MaxHealth). Returns 0 if there is no ability system or the attribute is missing.
 */
UCLASS(Blueprintable, BlueprintType)
class ZRINTEGRATIONS_API UZRGameplayAttributeConsideration : public UZRConsideration
{
	GENERATED_BODY()

public:
	UZRGameplayAttributeConsideration(const FObjectInitializer& ObjectInitializer);

	/** The attribute whose current value is scored. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Zandril|GAS")
	FGameplayAttribute Attribute;

	/** If true, the value is divided by MaxAttribute's value (e.g. Health/MaxHealth). If false it is divided by MaxValue. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Zandril|GAS")
	bool bNormalizeByAttribute = false;

	/** The attribute used as the denominator when bNormalizeByAttribute is true. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Zandril|GAS", meta = (EditCondition = "bNormalizeByAttribute", EditConditionHides))
	FGameplayAttribute MaxAttribute;

	/** The value that maps to a score of 1 when bNormalizeByAttribute is false. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Zandril|GAS", meta = (EditCondition = "!bNormalizeByAttribute", EditConditionHides))
	float MaxValue = 1.0f;

	/** Invert the score (e.g. to make low health score high). */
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
	/** What the value is divided by; 0, which scores 0, when MaxAttribute is needed but invalid. */
	float GetDenominator(const UAbilitySystemComponent& Component) const;
};
