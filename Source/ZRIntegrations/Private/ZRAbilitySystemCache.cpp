// Copyright Zandril. All Rights Reserved.

#include "ZRAbilitySystemCache.h"

#include "AbilitySystemBlueprintLibrary.h"
#include "AbilitySystemComponent.h"
#include "GameFramework/Actor.h"

namespace ZRAbilitySystemCache
{
	void Resolve(AActor* Actor, TObjectPtr<UAbilitySystemComponent>& Cache)
	{
		if (IsValid(Actor))
		{
			Cache = UAbilitySystemBlueprintLibrary::GetAbilitySystemComponent(Actor);
		}
	}

	UAbilitySystemComponent* GetValid(AActor* Actor, TObjectPtr<UAbilitySystemComponent>& Cache)
	{
		if (!IsValid(Cache))
		{
			Resolve(Actor, Cache);
		}
		return IsValid(Cache) ? Cache.Get() : nullptr;
	}
}
