// The ability half of the component: granting, activating, cancelling and ending abilities.

#include "Abilities/GameplayAbility.h"
#include "AbilitySystemComponent.h"
#include "GameFramework/Actor.h"
#include "Misc/HostFaults.h"

FGameplayAbilitySpecHandle UAbilitySystemComponent::GiveAbility(const FGameplayAbilitySpec& AbilitySpec)
{
	if (!IsValid(AbilitySpec.Ability))
	{
		return FGameplayAbilitySpecHandle();
	}
	FGameplayAbilitySpec& Spec = ActivatableAbilities.Items.Emplace_GetRef(AbilitySpec);
	if (!Spec.Handle.IsValid())
	{
		Spec.Handle.GenerateNewHandle();
	}
	Spec.ActiveCount = 0;
	Spec.NonReplicatedInstances.Reset();
	Spec.NonReplicatedInstances.Add(CreateNewInstanceOfAbility(Spec.Ability));
	return Spec.Handle;
}

UGameplayAbility* UAbilitySystemComponent::CreateNewInstanceOfAbility(UGameplayAbility* Ability)
{
	UObject* Outer = GetOwner() ? static_cast<UObject*>(GetOwner()) : this;
	// Made with the ability spec's ability as its archetype, so that it starts from that object's values.
	UGameplayAbility* Instance = NewObject<UGameplayAbility>(Outer, Ability->GetClass(), NAME_None, RF_NoFlags, Ability);
	Instance->CurrentActorInfo = AbilityActorInfo;
	return Instance;
}

FGameplayAbilitySpec* UAbilitySystemComponent::FindAbilitySpecFromClass(TSubclassOf<UGameplayAbility> InAbilityClass) const
{
	const UClass* Wanted = InAbilityClass.Get();
	if (!Wanted)
	{
		return nullptr;
	}
	// The specs are the component's own; a const look-up hands them out for the caller to use, as the engine's does.
	TArray<FGameplayAbilitySpec>& Items = const_cast<FGameplayAbilitySpecContainer&>(ActivatableAbilities).Items;
	return Items.FindByPredicate([Wanted](const FGameplayAbilitySpec& Spec)
	                             { return Spec.Ability && Spec.Ability->GetClass() == Wanted; });
}

FGameplayAbilitySpec* UAbilitySystemComponent::FindAbilitySpecFromHandle(FGameplayAbilitySpecHandle Handle) const
{
	if (!Handle.IsValid())
	{
		return nullptr;
	}
	TArray<FGameplayAbilitySpec>& Items = const_cast<FGameplayAbilitySpecContainer&>(ActivatableAbilities).Items;
	return Items.FindByPredicate([Handle](const FGameplayAbilitySpec& Spec)
	                             { return Spec.Handle == Handle; });
}

bool UAbilitySystemComponent::TryActivateAbilityByClass(TSubclassOf<UGameplayAbility> InAbilityToActivate, bool bAllowRemoteActivation)
{
	// Unlike FindAbilitySpecFromClass, which compares classes, this looks for the ability granted as
	// the class's default object: one granted from another object of the class is not activated.
	const UGameplayAbility* Defaults = InAbilityToActivate.GetDefaultObject();
	const FGameplayAbilitySpec* Spec = Defaults ? ActivatableAbilities.Items.FindByPredicate([Defaults](const FGameplayAbilitySpec& Candidate)
	                                                                                         { return Candidate.Ability == Defaults; })
	                                            : nullptr;
	return Spec && TryActivateAbility(Spec->Handle, bAllowRemoteActivation);
}

bool UAbilitySystemComponent::TryActivateAbility(FGameplayAbilitySpecHandle AbilityToActivate, bool /*bAllowRemoteActivation*/)
{
	FGameplayAbilitySpec* Spec = FindAbilitySpecFromHandle(AbilityToActivate);
	if (!Spec)
	{
		return false;
	}
	const FGameplayAbilityActorInfo* ActorInfo = AbilityActorInfo.Get();
	UGameplayAbility* Instance = Spec->GetPrimaryInstance();
	if (!IsValid(Instance) || !ActorInfo)
	{
		return false;
	}
	// One instance per actor: a running ability starts again only when it retriggers.
	if (Spec->IsActive() && !Instance->bRetriggerInstancedAbility)
	{
		return false;
	}
	if (!Instance->CanActivateAbility(AbilityToActivate, ActorInfo, nullptr, nullptr, nullptr) || HostRefuses(EHostFault::AbilityActivation))
	{
		return false;
	}
	if (Spec->IsActive())
	{
		// The end is broadcast, and a listener may change the ability specs: look this one up again.
		Instance->EndAbility(AbilityToActivate, ActorInfo, Instance->GetCurrentActivationInfo(), true, false);
		Spec = FindAbilitySpecFromHandle(AbilityToActivate);
		if (!Spec)
		{
			return false;
		}
	}
	// Counted before the call: the activation may end, or grant abilities and so move the ability spec, before it returns.
	++Spec->ActiveCount;
	Instance->CallActivateAbility(AbilityToActivate, ActorInfo, FGameplayAbilityActivationInfo());
	return true;
}

void UAbilitySystemComponent::CancelAbility(UGameplayAbility* Ability)
{
	TArray<FGameplayAbilitySpecHandle> Handles;
	for (const FGameplayAbilitySpec& Spec : ActivatableAbilities.Items)
	{
		if (Ability && Spec.Ability == Ability)
		{
			Handles.Add(Spec.Handle);
		}
	}
	for (const FGameplayAbilitySpecHandle& Handle : Handles)
	{
		CancelAbilitySpec(Handle, nullptr);
	}
}

void UAbilitySystemComponent::CancelAbilityHandle(const FGameplayAbilitySpecHandle& AbilityHandle)
{
	CancelAbilitySpec(AbilityHandle, nullptr);
}

void UAbilitySystemComponent::CancelAllAbilities(UGameplayAbility* Ignore)
{
	TArray<FGameplayAbilitySpecHandle> Handles;
	for (const FGameplayAbilitySpec& Spec : ActivatableAbilities.Items)
	{
		Handles.Add(Spec.Handle);
	}
	for (const FGameplayAbilitySpecHandle& Handle : Handles)
	{
		CancelAbilitySpec(Handle, Ignore);
	}
}

void UAbilitySystemComponent::CancelAbilitySpec(FGameplayAbilitySpecHandle Handle, const UGameplayAbility* Ignore)
{
	const FGameplayAbilitySpec* Spec = FindAbilitySpecFromHandle(Handle);
	if (!Spec)
	{
		return;
	}
	const TArray<TObjectPtr<UGameplayAbility>> Instances = Spec->NonReplicatedInstances;
	for (UGameplayAbility* Instance : Instances)
	{
		if (IsValid(Instance) && Instance != Ignore && Instance->IsActive())
		{
			Instance->CancelAbility(Handle, AbilityActorInfo.Get(), Instance->GetCurrentActivationInfo(), true);
		}
	}
}

void UAbilitySystemComponent::OnComponentDestroyed(bool bDestroyingHierarchy)
{
	DestroyActiveState();
	Super::OnComponentDestroyed(bDestroyingHierarchy);
}

void UAbilitySystemComponent::DestroyActiveState()
{
	if (IsValid(this))
	{
		CancelAllAbilities();
	}
}

void UAbilitySystemComponent::NotifyAbilityEnded(FGameplayAbilitySpecHandle Handle, UGameplayAbility* Ability, bool /*bWasCancelled*/)
{
	// An ability spec removed while its ability ran went with everything it had to tell.
	FGameplayAbilitySpec* Spec = FindAbilitySpecFromHandle(Handle);
	if (!Spec)
	{
		return;
	}
	if (Spec->ActiveCount > 0)
	{
		--Spec->ActiveCount;
	}
	AbilityEndedCallbacks.Broadcast(Ability);
}
