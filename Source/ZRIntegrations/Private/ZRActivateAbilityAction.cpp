// Copyright Zandril. All Rights Reserved.

#include "ZRActivateAbilityAction.h"

#include "Abilities/GameplayAbility.h"
#include "AbilitySystemComponent.h"
#include "GameFramework/Actor.h"
#include "ZRAbilitySystemCache.h"

UZRActivateAbilityAction::UZRActivateAbilityAction() = default;

void UZRActivateAbilityAction::OnBeginPlay_Implementation()
{
	Super::OnBeginPlay_Implementation();
	UE::ZRIntegrations::Private::ResolveAbilitySystem(ControlledActor, AbilitySystem);
}

void UZRActivateAbilityAction::OnActivate_Implementation()
{
	Super::OnActivate_Implementation();

	UAbilitySystemComponent* Component = UE::ZRIntegrations::Private::GetValidAbilitySystem(ControlledActor, AbilitySystem);
	if (!Component || !AbilityClass)
	{
		Finished();
		return;
	}

	// Bound before activating, so an ability that ends inside its own activation is heard.
	if (bFinishWhenAbilityEnds)
	{
		BindAbilityEnded(*Component);
	}

	if (!Component->TryActivateAbilityByClass(AbilityClass, bAllowRemoteActivation))
	{
		UnbindAbilityEnded();
		Finished();
		return;
	}

	// While waiting, an ability that ended inside the activation has already called Finished through OnAbilityEnded.
	if (!bFinishWhenAbilityEnds)
	{
		Finished();
	}
}

void UZRActivateAbilityAction::OnDeactivate_Implementation()
{
	Super::OnDeactivate_Implementation();
	UnbindAbilityEnded();
}

void UZRActivateAbilityAction::OnAbilityEnded(UGameplayAbility* Ability)
{
	const UClass* WantedClass = AbilityClass.Get();
	if (IsValid(Ability) && WantedClass && Ability->GetClass()->IsChildOf(WantedClass))
	{
		Finished();
	}
}

void UZRActivateAbilityAction::BindAbilityEnded(UAbilitySystemComponent& Component)
{
	AbilityEndedHandle = Component.AbilityEndedCallbacks.AddUObject(this, &UZRActivateAbilityAction::OnAbilityEnded);
}

void UZRActivateAbilityAction::UnbindAbilityEnded()
{
	// A component that is gone took its delegate with it; only the handle is left to forget.
	if (IsValid(AbilitySystem) && AbilityEndedHandle.IsValid())
	{
		AbilitySystem->AbilityEndedCallbacks.Remove(AbilityEndedHandle);
	}
	AbilityEndedHandle.Reset();
}

#include UE_INLINE_GENERATED_CPP_BY_NAME(ZRActivateAbilityAction)
