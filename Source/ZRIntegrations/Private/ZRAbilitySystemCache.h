// Copyright Zandril. All Rights Reserved.

#pragma once

#include "AbilitySystemComponent.h"
#include "CoreMinimal.h"
#include "UObject/ObjectPtr.h"

class AActor;

/** The ability-system classes cache the controlled actor's component the same way. */
namespace UE::ZRIntegrations::Private
{
	/** Looks the component up on Actor when Actor is valid, storing whatever the lookup returns; otherwise leaves Cache as it is. */
	void ResolveAbilitySystem(AActor* Actor, TObjectPtr<UAbilitySystemComponent>& Cache);

	/**
	 * The cached component, looked up again first on the actor Actor refers to (a weak or an object
	 * pointer) when it is null or no longer valid; null when there is still none.
	 */
	template <typename ActorReferenceType>
	UAbilitySystemComponent* GetValidAbilitySystem(const ActorReferenceType& Actor, TObjectPtr<UAbilitySystemComponent>& Cache)
	{
		// A valid cache is the common case: it costs one validity test, and the actor is not read.
		if (IsValid(Cache))
		{
			return Cache.Get();
		}
		ResolveAbilitySystem(Actor.Get(), Cache);
		return IsValid(Cache) ? Cache.Get() : nullptr;
	}
}
