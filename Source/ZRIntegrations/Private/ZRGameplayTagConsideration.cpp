// Copyright Zandril. All Rights Reserved.

#include "ZRGameplayTagConsideration.h"

#include "AbilitySystemComponent.h"
#include "GameFramework/Actor.h"
#include "ZRAbilitySystemCache.h"

UZRGameplayTagConsideration::UZRGameplayTagConsideration(const FObjectInitializer& ObjectInitializer)
    : Super(ObjectInitializer)
{
}

void UZRGameplayTagConsideration::OnBeginPlay_Implementation()
{
	UE::ZRIntegrations::Private::ResolveAbilitySystem(ControlledActor.Get(), AbilitySystem);
}

float UZRGameplayTagConsideration::GetValue_Implementation(const AActor* /*Actor*/)
{
	const UAbilitySystemComponent* Component = UE::ZRIntegrations::Private::GetValidAbilitySystem(ControlledActor, AbilitySystem);
	// A missing component or an empty tag set is a missing input: 0 whatever bInvert says.
	if (!Component || Tags.IsEmpty())
	{
		return 0.0f;
	}

	bool bMatch = bRequireAll ? Component->HasAllMatchingGameplayTags(Tags) : Component->HasAnyMatchingGameplayTags(Tags);
	if (bInvert)
	{
		bMatch = !bMatch;
	}
	return bMatch ? 1.0f : 0.0f;
}

#include UE_INLINE_GENERATED_CPP_BY_NAME(ZRGameplayTagConsideration)
