/*
 * Returns whatever Value holds and ignores the actor, so a test can steer the brain's choice
 * directly.
 */
#include "ZRTestConsideration.h"

UZRTestConsideration::UZRTestConsideration(const FObjectInitializer& ObjectInitializer)
    : Super(ObjectInitializer)
{
}

float UZRTestConsideration::GetValue_Implementation(const AActor* /*Actor*/)
{
	return Value;
}

#include UE_INLINE_GENERATED_CPP_BY_NAME(ZRTestConsideration)
