// Copyright Zandril. All Rights Reserved.

#include "ZRGameplayAttributeConsideration.h"

#include "AbilitySystemComponent.h"
#include "GameFramework/Actor.h"
#include "ZRAbilitySystemCache.h"

UZRGameplayAttributeConsideration::UZRGameplayAttributeConsideration(const FObjectInitializer& ObjectInitializer)
    : Super(ObjectInitializer)
{
}

void UZRGameplayAttributeConsideration::OnBeginPlay_Implementation()
{
	UE::ZRIntegrations::Private::ResolveAbilitySystem(ControlledActor.Get(), AbilitySystem);
}

float UZRGameplayAttributeConsideration::GetValue_Implementation(const AActor* /*Actor*/)
{
	// Every missing input scores 0 before bInvert is looked at.
	const UAbilitySystemComponent* Component = UE::ZRIntegrations::Private::GetValidAbilitySystem(ControlledActor, AbilitySystem);
	if (!Component || !Attribute.IsValid())
	{
		return 0.0f;
	}

	bool bFound = false;
	const float Value = Component->GetGameplayAttributeValue(Attribute, bFound);
	if (!bFound)
	{
		return 0.0f;
	}

	const float Denominator = GetDenominator(*Component);
	if (Denominator <= 0.0f)
	{
		return 0.0f;
	}

	// NaN (a NaN value or maximum, or infinity over infinity) is no reading at all; the clamp below would make it 1.0 (0.0 inverted).
	const float Ratio = Value / Denominator;
	if (FMath::IsNaN(Ratio))
	{
		return 0.0f;
	}

	const float Clamped = FMath::Max(FMath::Min(Ratio, 1.0f), 0.0f);
	return bInvert ? 1.0f - Clamped : Clamped;
}

float UZRGameplayAttributeConsideration::GetDenominator(const UAbilitySystemComponent& Component) const
{
	if (!bNormalizeByAttribute)
	{
		return MaxValue;
	}
	return MaxAttribute.IsValid() ? Component.GetNumericAttribute(MaxAttribute) : 0.0f;
}

#include UE_INLINE_GENERATED_CPP_BY_NAME(ZRGameplayAttributeConsideration)
