// Copyright Zandril. All Rights Reserved.

#include "ZRAbilitySystemCache.h"

#include "AbilitySystemBlueprintLibrary.h"
#include "GameFramework/Actor.h"

namespace UE::ZRIntegrations::Private
{
	void ResolveAbilitySystem(AActor* Actor, TObjectPtr<UAbilitySystemComponent>& Cache)
	{
		if (IsValid(Actor))
		{
			// A valid actor without an ability system replaces an earlier cached component with
			// null, so callers must test Cache afterwards.
			Cache = UAbilitySystemBlueprintLibrary::GetAbilitySystemComponent(Actor);
		}
	}
}
