// Copyright Zandril. All Rights Reserved.

#pragma once

#include "CoreMinimal.h"
#include "UObject/ObjectPtr.h"

class AActor;
class UAbilitySystemComponent;

/** The ability-system classes cache the controlled actor's component the same way. */
namespace ZRAbilitySystemCache
{
	/** Looks the component up on Actor when Actor is valid, storing whatever the lookup returns; otherwise leaves Cache as it is. */
	void Resolve(AActor* Actor, TObjectPtr<UAbilitySystemComponent>& Cache);

	/** The cached component, looked up again first when it is null or no longer valid; null when there is still none. */
	UAbilitySystemComponent* GetValid(AActor* Actor, TObjectPtr<UAbilitySystemComponent>& Cache);
}
