#pragma once

#include "CoreMinimal.h"
#include "ZRActivateAbilityAction.h"

#include "ZRTestActivateAbilityAction.generated.h"

/** The module's activate-ability action with its binding handle and cached component in view. */
UCLASS()
class ZRTESTTYPES_API UZRTestActivateAbilityAction : public UZRActivateAbilityAction
{
	GENERATED_BODY()

public:
	FDelegateHandle GetAbilityEndedHandle() const { return AbilityEndedHandle; }
	UAbilitySystemComponent* GetCachedAbilitySystem() const { return AbilitySystem; }
	/** Public, so that benchmarks can bind it as the action does. */
	using UZRActivateAbilityAction::OnAbilityEnded;
};
