/*
 * Scores with the configured Value alone, so the actor passed in has no influence.
 */
#include "ZRFixedConsideration.h"

UZRFixedConsideration::UZRFixedConsideration(const FObjectInitializer& ObjectInitializer)
    : Super(ObjectInitializer)
{
}

float UZRFixedConsideration::GetValue_Implementation(const AActor* /*Actor*/)
{
	return Value;
}

#include UE_INLINE_GENERATED_CPP_BY_NAME(ZRFixedConsideration)
