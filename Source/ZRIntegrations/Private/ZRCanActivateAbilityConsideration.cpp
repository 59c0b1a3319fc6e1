// Copyright Zandril. All Rights Reserved.

#include "ZRCanActivateAbilityConsideration.h"

#include "Abilities/GameplayAbility.h"
#include "AbilitySystemComponent.h"
#include "GameFramework/Actor.h"
#include "GameplayAbilitySpec.h"
#include "ZRAbilitySystemCache.h"

// Scores 1 or 0 by whether the controlled actor could activate AbilityClass at this moment. The
// ability system is resolved at begin play and passes through GetValidAbilitySystem at scoring;
// CanActivate then finds the ability's spec on it and asks that ability. The query itself
// activates nothing.
UZRCanActivateAbilityConsideration::UZRCanActivateAbilityConsideration(const FObjectInitializer& ObjectInitializer)
    : Super(ObjectInitializer)
{
}

void UZRCanActivateAbilityConsideration::OnBeginPlay_Implementation()
{
	UE::ZRIntegrations::Private::ResolveAbilitySystem(ControlledActor.Get(), AbilitySystem);
}

float UZRCanActivateAbilityConsideration::GetValue_Implementation(const AActor* /*Actor*/)
{
	// Unlike the other ability-system considerations, a missing input is inverted too: it is an ability that cannot be activated.
	const bool bCanActivate = CanActivate(UE::ZRIntegrations::Private::GetValidAbilitySystem(ControlledActor, AbilitySystem));
	return bCanActivate != bInvert ? 1.0f : 0.0f;
}

bool UZRCanActivateAbilityConsideration::CanActivate(const UAbilitySystemComponent* Component) const
{
	if (!Component || !AbilityClass)
	{
		return false;
	}
	const FGameplayAbilitySpec* Spec = Component->FindAbilitySpecFromClass(AbilityClass);
	if (!Spec || !IsValid(Spec->Ability))
	{
		return false;
	}
	// The null arguments are the optional tag inputs and output, so a refusal comes back as a
	// plain false without the tags that caused it.
	return Spec->Ability->CanActivateAbility(Spec->Handle, Component->AbilityActorInfo.Get(), nullptr, nullptr, nullptr);
}

#include UE_INLINE_GENERATED_CPP_BY_NAME(ZRCanActivateAbilityConsideration)
