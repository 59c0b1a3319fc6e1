// Copyright Zandril. All Rights Reserved.

#include "ZRAbilitySystemCache.h"

#include "AbilitySystemBlueprintLibrary.h"
#include "AbilitySystemComponent.h"
#include "GameFramework/Actor.h"

namespace UE::ZRIntegrations::Private
{
	void ResolveAbilitySystem(AActor* Actor, TObjectPtr<UAbilitySystemComponent>& Cache)
	{
		if (IsValid(Actor))
		{
			Cache = UAbilitySystemBlueprintLibrary::GetAbilitySystemComponent(Actor);
		}
	}

	UAbilitySystemComponent* GetValidAbilitySystem(AActor* Actor, TObjectPtr<UAbilitySystemComponent>& Cache)
	{
		if (!IsValid(Cache))
		{
			ResolveAbilitySystem(Actor, Cache);
		}
		return IsValid(Cache) ? Cache.Get() : nullptr;
	}
}
