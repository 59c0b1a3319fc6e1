#pragma once

#include "CoreMinimal.h"

class UAbilitySystemComponent;

/** Implemented by actors that expose their ability system component directly. */
class IAbilitySystemInterface
{
public:
	virtual ~IAbilitySystemInterface() = default;
	virtual UAbilitySystemComponent* GetAbilitySystemComponent() const = 0;
};
