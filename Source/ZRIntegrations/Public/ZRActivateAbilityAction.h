// Copyright Zandril. All Rights Reserved.

#pragma once

#include "CoreMinimal.h"
#include "Delegates/IDelegateInstance.h"
#include "Templates/SubclassOf.h"
#include "ZRAction.h"

#include "ZRActivateAbilityAction.generated.h"

class UAbilitySystemComponent;
class UGameplayAbility;

/**
 * Activates a Gameplay Ability (by class) on the controlled actor's AbilitySystemComponent when selected.
 * If bFinishWhenAbilityEnds is true the action stays active until an ability of that class ends; otherwise it finishes
 * as soon as the activation is requested. Finishes immediately if there is no ability system, no class, or activation fails.
 */
UCLASS(Blueprintable, BlueprintType)
class ZRINTEGRATIONS_API UZRActivateAbilityAction : public UZRAction
{
	GENERATED_BODY()

public:
	UZRActivateAbilityAction();

	/** The gameplay ability class to activate. Must already be granted to the ability system component. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Zandril|GAS")
	TSubclassOf<UGameplayAbility> AbilityClass;

	/** Passed through to TryActivateAbilityByClass; allows the activation to be predicted/remotely activated. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Zandril|GAS")
	bool bAllowRemoteActivation = true;

	/** If true, the action remains active until an ability of AbilityClass ends. If false, it finishes right after activating. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Zandril|GAS")
	bool bFinishWhenAbilityEnds = true;

	//~ Begin UZRAction Interface
	virtual void OnBeginPlay_Implementation() override;
	virtual void OnActivate_Implementation() override;
	virtual void OnDeactivate_Implementation() override;
	//~ End UZRAction Interface

protected:
	/** Bound to the component's ability-ended delegate while the action waits. */
	void OnAbilityEnded(UGameplayAbility* Ability);

	UPROPERTY(Transient)
	TObjectPtr<UAbilitySystemComponent> AbilitySystem;

	/** This action's binding on AbilitySystem's ability-ended delegate; unset while there is none. */
	FDelegateHandle AbilityEndedHandle;

private:
	void BindAbilityEnded(UAbilitySystemComponent& Component);
	void UnbindAbilityEnded();
};
