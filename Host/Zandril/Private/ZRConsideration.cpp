/*
 * Gives a consideration empty event defaults and a score of zero.
 */
#include "ZRConsideration.h"

UZRConsideration::UZRConsideration(const FObjectInitializer& ObjectInitializer)
    : Super(ObjectInitializer)
{
}

void UZRConsideration::OnBeginPlay_Implementation()
{
}

void UZRConsideration::OnPossessionChanged_Implementation()
{
}

float UZRConsideration::GetValue_Implementation(const AActor* /*Actor*/)
{
	// Scores multiply, so a consideration without its own GetValue keeps its option from being
	// chosen.
	return 0.0f;
}

#include UE_INLINE_GENERATED_CPP_BY_NAME(ZRConsideration)
