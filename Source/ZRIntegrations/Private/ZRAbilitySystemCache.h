// Copyright Zandril. All Rights Reserved.

#pragma once

#include "CoreMinimal.h"
#include "UObject/ObjectPtr.h"

class AActor;
class UAbilitySystemComponent;

/** The ability-system classes cache the controlled actor's component the same way. */
namespace UE::ZRIntegrations::Private
{
	/** Looks the component up on Actor when Actor is valid, storing whatever the lookup returns; otherwise leaves Cache as it is. */
	void ResolveAbilitySystem(AActor* Actor, TObjectPtr<UAbilitySystemComponent>& Cache);

	/** The cached component, looked up again first when it is null or no longer valid; null when there is still none. */
	UAbilitySystemComponent* GetValidAbilitySystem(AActor* Actor, TObjectPtr<UAbilitySystemComponent>& Cache);
}
