/*
 * Runs an ability whose length, cost, cooldown and final attribute changes come from plain
 * properties. ActivateAbility commits, which checks and then applies cost and cooldown through the
 * overrides here; Tick later ends the activation by the world clock, and EndAbility applies the
 * changes if it was not cancelled. Cooldown state lives on the actor's instance, reached through
 * the spec handle, because the checks may run on another object of the class.
 */
#include "ZRSandboxAbilities.h"

#include "AbilitySystemComponent.h"
#include "Engine/World.h"
#include "GameplayAbilitySpec.h"
#include "GameplayTagContainer.h"
#include "Templates/Casts.h"
#include "ZRSandboxAttributeSet.h"

UZRSandboxAbility::UZRSandboxAbility(const FObjectInitializer& ObjectInitializer)
    : Super(ObjectInitializer)
{
}

void UZRSandboxAbility::ActivateAbility(const FGameplayAbilitySpecHandle Handle, const FGameplayAbilityActorInfo* ActorInfo, const FGameplayAbilityActivationInfo ActivationInfo)
{
	Super::ActivateAbility(Handle, ActorInfo, ActivationInfo);
	++NumActivations;
	// The callback runs before the commit, so it sees the cost unpaid and the cooldown not yet
	// started.
	if (DuringActivation)
	{
		DuringActivation();
	}
	if (!CommitAbility(Handle, ActorInfo, ActivationInfo))
	{
		// Ending as cancelled keeps EndAbility from applying ChangesOnEnd for an activation that
		// was never paid for.
		EndAbility(Handle, ActorInfo, ActivationInfo, true, true);
		return;
	}
	ActivationTime = GetWorldTime();
	if (Duration == 0.0f)
	{
		EndAbility(Handle, ActorInfo, ActivationInfo, true, false);
	}
}

void UZRSandboxAbility::EndNow()
{
	EndAbility(GetCurrentAbilitySpecHandle(), GetCurrentActorInfo(), GetCurrentActivationInfo(), true, false);
}

void UZRSandboxAbility::Tick(float /*DeltaTime*/)
{
	// With a Duration of 0.5, an activation committed at 10.0 ends on the first tick at or after
	// 10.5.
	if (GetWorldTime() - ActivationTime >= Duration)
	{
		EndNow();
	}
}

bool UZRSandboxAbility::IsTickable() const
{
	// A negative Duration must not tick, as the elapsed time would exceed it at once.
	// IsInstantiated keeps out the class default object, which is a tickable object too.
	return IsActive() && Duration > 0.0f && IsInstantiated() && IsValid(this);
}

TStatId UZRSandboxAbility::GetStatId() const
{
	RETURN_QUICK_DECLARE_CYCLE_STAT(UZRSandboxAbility, STATGROUP_Tickables);
}

bool UZRSandboxAbility::CheckCost(const FGameplayAbilitySpecHandle Handle, const FGameplayAbilityActorInfo* ActorInfo, FGameplayTagContainer* OptionalRelevantTags) const
{
	if (!Super::CheckCost(Handle, ActorInfo, OptionalRelevantTags))
	{
		return false;
	}
	if (!HasCost())
	{
		return true;
	}
	const UAbilitySystemComponent* Component = GetComponent(ActorInfo);
	bool bFound = false;
	const float Available = Component ? Component->GetGameplayAttributeValue(CostAttribute, bFound) : 0.0f;
	// An attribute the component does not have leaves bFound false and refuses the activation. For
	// a cost of 10, exactly 10 is enough.
	return bFound && Available >= CostAmount;
}

void UZRSandboxAbility::ApplyCost(const FGameplayAbilitySpecHandle Handle, const FGameplayAbilityActorInfo* ActorInfo, const FGameplayAbilityActivationInfo ActivationInfo) const
{
	Super::ApplyCost(Handle, ActorInfo, ActivationInfo);
	UAbilitySystemComponent* Component = GetComponent(ActorInfo);
	if (Component && HasCost())
	{
		Component->SetNumericAttributeBase(CostAttribute, Component->GetNumericAttributeBase(CostAttribute) - CostAmount);
	}
}

bool UZRSandboxAbility::CheckCooldown(const FGameplayAbilitySpecHandle Handle, const FGameplayAbilityActorInfo* ActorInfo, FGameplayTagContainer* OptionalRelevantTags) const
{
	if (!Super::CheckCooldown(Handle, ActorInfo, OptionalRelevantTags))
	{
		return false;
	}
	float TimeRemaining = 0.0f;
	float FullLength = 0.0f;
	GetCooldownTimeRemainingAndDuration(Handle, ActorInfo, TimeRemaining, FullLength);
	return TimeRemaining <= 0.0f;
}

void UZRSandboxAbility::ApplyCooldown(const FGameplayAbilitySpecHandle Handle, const FGameplayAbilityActorInfo* ActorInfo, const FGameplayAbilityActivationInfo ActivationInfo) const
{
	Super::ApplyCooldown(Handle, ActorInfo, ActivationInfo);
	// The end time is written to the actor's instance and not to this object, where a later check
	// through the handle would not find it. A commit at 20.0 with a cooldown of 1 stores 21.0.
	UZRSandboxAbility* Instance = FindActorInstance(Handle, ActorInfo);
	if (Instance && CooldownDuration > 0.0f)
	{
		Instance->CooldownEndTime = Instance->GetWorldTime() + CooldownDuration;
	}
}

void UZRSandboxAbility::GetCooldownTimeRemainingAndDuration(FGameplayAbilitySpecHandle Handle, const FGameplayAbilityActorInfo* ActorInfo, float& TimeRemaining, float& OutCooldownDuration) const
{
	Super::GetCooldownTimeRemainingAndDuration(Handle, ActorInfo, TimeRemaining, OutCooldownDuration);
	const UZRSandboxAbility* Instance = FindActorInstance(Handle, ActorInfo);
	// Continuing that example, 0.6 seconds remain at 20.4. Without an instance, or once the time
	// has passed, the base class's figures stand.
	const double Remaining = Instance ? Instance->CooldownEndTime - Instance->GetWorldTime() : 0.0;
	if (Remaining > 0.0)
	{
		TimeRemaining = static_cast<float>(Remaining);
		OutCooldownDuration = Instance->CooldownDuration;
	}
}

void UZRSandboxAbility::EndAbility(const FGameplayAbilitySpecHandle Handle, const FGameplayAbilityActorInfo* ActorInfo, const FGameplayAbilityActivationInfo ActivationInfo, bool bReplicateEndAbility, bool bWasCancelled)
{
	// The test comes before the base call, which clears the active state. It also keeps a second
	// call on an ended ability from adding the changes again.
	if (IsActive() && !bWasCancelled)
	{
		ApplyChangesOnEnd(ActorInfo);
	}
	Super::EndAbility(Handle, ActorInfo, ActivationInfo, bReplicateEndAbility, bWasCancelled);
}

void UZRSandboxAbility::ApplyChangesOnEnd(const FGameplayAbilityActorInfo* ActorInfo) const
{
	UAbilitySystemComponent* Component = GetComponent(ActorInfo);
	if (!Component)
	{
		return;
	}
	for (const FZRAttributeChange& Change : ChangesOnEnd)
	{
		// The engine leaves an attribute whose set the component lacks alone; so does the host.
		if (Change.Attribute.IsValid() && Component->HasAttributeSetForAttribute(Change.Attribute))
		{
			Component->SetNumericAttributeBase(Change.Attribute, Component->GetNumericAttributeBase(Change.Attribute) + Change.Amount);
		}
	}
}

UZRSandboxAbility* UZRSandboxAbility::FindActorInstance(const FGameplayAbilitySpecHandle Handle, const FGameplayAbilityActorInfo* ActorInfo)
{
	const UAbilitySystemComponent* Component = GetComponent(ActorInfo);
	const FGameplayAbilitySpec* Spec = Component ? Component->FindAbilitySpecFromHandle(Handle) : nullptr;
	// The primary instance exists only for an ability instanced per actor; for others this is null
	// and no cooldown is stored.
	return Spec ? Cast<UZRSandboxAbility>(Spec->GetPrimaryInstance()) : nullptr;
}

UAbilitySystemComponent* UZRSandboxAbility::GetComponent(const FGameplayAbilityActorInfo* ActorInfo)
{
	return ActorInfo ? ActorInfo->AbilitySystemComponent.Get() : nullptr;
}

double UZRSandboxAbility::GetWorldTime() const
{
	const UWorld* World = GetWorld();
	return World ? World->GetTimeSeconds() : 0.0;
}

UZRTimedAbility::UZRTimedAbility(const FObjectInitializer& ObjectInitializer)
    : Super(ObjectInitializer)
{
	Duration = 0.5f;
	CooldownDuration = 1.0f;
}

UZRHealAbility::UZRHealAbility(const FObjectInitializer& ObjectInitializer)
    : Super(ObjectInitializer)
{
	Duration = 0.5f;
	CostAttribute = UZRSandboxAttributeSet::GetManaAttribute();
	CostAmount = 10.0f;
	CooldownDuration = 1.0f;
	// The tag must be registered before this constructor runs, since RequestGameplayTag reports an
	// error for an unknown name.
	ActivationOwnedTags.AddTag(FGameplayTag::RequestGameplayTag(FName("State.Casting")));
	ChangesOnEnd.Add(FZRAttributeChange{UZRSandboxAttributeSet::GetHealthAttribute(), 40.0f});
}

#include UE_INLINE_GENERATED_CPP_BY_NAME(ZRSandboxAbilities)
