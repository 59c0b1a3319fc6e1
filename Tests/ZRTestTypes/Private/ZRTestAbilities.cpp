/*
 * Provides gameplay abilities whose duration, cost, cooldown and attribute changes are plain
 * fields. ActivateAbility commits, which checks cost and cooldown again and then applies both; the
 * ability then ends at once, or Tick ends it when Duration has passed in world time. A normal end
 * adds ChangesOnEnd to the attributes, a cancelled one does not. The cooldown's end time is kept
 * on the actor's instance, which the cooldown methods look up through the ability spec.
 */
#include "ZRTestAbilities.h"

#include "AbilitySystemComponent.h"
#include "Engine/World.h"
#include "GameplayAbilitySpec.h"
#include "GameplayTagContainer.h"
#include "Templates/Casts.h"
#include "ZRTestAttributeSet.h"

UZRTestAbility::UZRTestAbility(const FObjectInitializer& ObjectInitializer)
    : Super(ObjectInitializer)
{
}

void UZRTestAbility::ActivateAbility(const FGameplayAbilitySpecHandle Handle, const FGameplayAbilityActorInfo* ActorInfo, const FGameplayAbilityActivationInfo ActivationInfo)
{
	Super::ActivateAbility(Handle, ActorInfo, ActivationInfo);
	++NumActivations;
	// Runs between the engine's activation check and the commit, so a test can change the state in
	// that gap. Setting mana to 0 here makes a cost of 10 fail at the commit, and the activation
	// ends as cancelled.
	if (DuringActivation)
	{
		DuringActivation();
	}
	if (!CommitAbility(Handle, ActorInfo, ActivationInfo))
	{
		EndAbility(Handle, ActorInfo, ActivationInfo, true, true);
		return;
	}
	// Tick measures Duration from the successful commit. A Duration of zero ends the ability right
	// here, and a positive one leaves it to Tick.
	ActivationTime = GetWorldTime();
	if (Duration == 0.0f)
	{
		EndAbility(Handle, ActorInfo, ActivationInfo, true, false);
	}
}

void UZRTestAbility::EndNow()
{
	EndAbility(GetCurrentAbilitySpecHandle(), GetCurrentActorInfo(), GetCurrentActivationInfo(), true, false);
}

void UZRTestAbility::Tick(float /*DeltaTime*/)
{
	// Ends on the first frame at or past Duration. With frames of 0.1 s, a 0.5 s ability still
	// runs after four ticks and has ended by the sixth; rounding of the summed time can decide the
	// fifth.
	if (GetWorldTime() - ActivationTime >= Duration)
	{
		EndNow();
	}
}

bool UZRTestAbility::IsTickable() const
{
	return IsActive() && Duration > 0.0f && IsInstantiated() && IsValid(this);
}

TStatId UZRTestAbility::GetStatId() const
{
	RETURN_QUICK_DECLARE_CYCLE_STAT(UZRTestAbility, STATGROUP_Tickables);
}

bool UZRTestAbility::CheckCost(const FGameplayAbilitySpecHandle Handle, const FGameplayAbilityActorInfo* ActorInfo, FGameplayTagContainer* OptionalRelevantTags) const
{
	if (!Super::CheckCost(Handle, ActorInfo, OptionalRelevantTags))
	{
		return false;
	}
	if (!HasCost())
	{
		return true;
	}
	// Without a component, or when the component lacks the attribute, bFound stays false and the
	// cost counts as unaffordable. An exact balance is enough: 10 mana pays a cost of 10.
	const UAbilitySystemComponent* Component = GetComponent(ActorInfo);
	bool bFound = false;
	const float Available = Component ? Component->GetGameplayAttributeValue(CostAttribute, bFound) : 0.0f;
	return bFound && Available >= CostAmount;
}

void UZRTestAbility::ApplyCost(const FGameplayAbilitySpecHandle Handle, const FGameplayAbilityActorInfo* ActorInfo, const FGameplayAbilityActivationInfo ActivationInfo) const
{
	Super::ApplyCost(Handle, ActorInfo, ActivationInfo);
	UAbilitySystemComponent* Component = GetComponent(ActorInfo);
	if (Component && HasCost())
	{
		Component->SetNumericAttributeBase(CostAttribute, Component->GetNumericAttributeBase(CostAttribute) - CostAmount);
	}
}

bool UZRTestAbility::CheckCooldown(const FGameplayAbilitySpecHandle Handle, const FGameplayAbilityActorInfo* ActorInfo, FGameplayTagContainer* OptionalRelevantTags) const
{
	if (!Super::CheckCooldown(Handle, ActorInfo, OptionalRelevantTags))
	{
		return false;
	}
	float TimeRemaining = 0.0f;
	float FullLength = 0.0f;
	// Asks the virtual query, so a cooldown reported by the base class blocks activation just as
	// the instance's own does.
	GetCooldownTimeRemainingAndDuration(Handle, ActorInfo, TimeRemaining, FullLength);
	return TimeRemaining <= 0.0f;
}

void UZRTestAbility::ApplyCooldown(const FGameplayAbilitySpecHandle Handle, const FGameplayAbilityActorInfo* ActorInfo, const FGameplayAbilityActivationInfo ActivationInfo) const
{
	Super::ApplyCooldown(Handle, ActorInfo, ActivationInfo);
	// The method is const and may run on the class default object, so the end time goes to the
	// instance found through the spec. Without an instance no cooldown is recorded.
	UZRTestAbility* Instance = FindActorInstance(Handle, ActorInfo);
	if (Instance && CooldownDuration > 0.0f)
	{
		Instance->CooldownEndTime = Instance->GetWorldTime() + CooldownDuration;
	}
}

void UZRTestAbility::GetCooldownTimeRemainingAndDuration(FGameplayAbilitySpecHandle Handle, const FGameplayAbilityActorInfo* ActorInfo, float& TimeRemaining, float& OutCooldownDuration) const
{
	Super::GetCooldownTimeRemainingAndDuration(Handle, ActorInfo, TimeRemaining, OutCooldownDuration);
	const UZRTestAbility* Instance = FindActorInstance(Handle, ActorInfo);
	// The instance's cooldown replaces the base class's answer only while time remains. A 1 s
	// cooldown applied at 2.0 s ends at 3.0 s, so at 2.4 s about 0.6 s remain; from 3.0 s on the
	// base's values stand.
	const double Remaining = Instance ? Instance->CooldownEndTime - Instance->GetWorldTime() : 0.0;
	if (Remaining > 0.0)
	{
		TimeRemaining = static_cast<float>(Remaining);
		OutCooldownDuration = Instance->CooldownDuration;
	}
}

void UZRTestAbility::EndAbility(const FGameplayAbilitySpecHandle Handle, const FGameplayAbilityActorInfo* ActorInfo, const FGameplayAbilityActivationInfo ActivationInfo, bool bReplicateEndAbility, bool bWasCancelled)
{
	// The changes must come before the base class ends the ability, because that call notifies the
	// end listeners, which expect the new attribute values. The IsActive test keeps a repeated end
	// from adding them twice.
	if (IsActive() && !bWasCancelled)
	{
		ApplyChangesOnEnd(ActorInfo);
	}
	Super::EndAbility(Handle, ActorInfo, ActivationInfo, bReplicateEndAbility, bWasCancelled);
}

void UZRTestAbility::ApplyChangesOnEnd(const FGameplayAbilityActorInfo* ActorInfo) const
{
	UAbilitySystemComponent* Component = GetComponent(ActorInfo);
	if (!Component)
	{
		return;
	}
	for (const FZRTestAttributeChange& Change : ChangesOnEnd)
	{
		// The engine leaves an attribute whose set the component lacks alone; so does the host.
		if (Change.Attribute.IsValid() && Component->HasAttributeSetForAttribute(Change.Attribute))
		{
			Component->SetNumericAttributeBase(Change.Attribute, Component->GetNumericAttributeBase(Change.Attribute) + Change.Amount);
		}
	}
}

// Gives null when the component, the spec or its primary instance is missing, or when the instance
// is of another class, so callers must check.
UZRTestAbility* UZRTestAbility::FindActorInstance(const FGameplayAbilitySpecHandle Handle, const FGameplayAbilityActorInfo* ActorInfo)
{
	const UAbilitySystemComponent* Component = GetComponent(ActorInfo);
	const FGameplayAbilitySpec* Spec = Component ? Component->FindAbilitySpecFromHandle(Handle) : nullptr;
	return Spec ? Cast<UZRTestAbility>(Spec->GetPrimaryInstance()) : nullptr;
}

UAbilitySystemComponent* UZRTestAbility::GetComponent(const FGameplayAbilityActorInfo* ActorInfo)
{
	return ActorInfo ? ActorInfo->AbilitySystemComponent.Get() : nullptr;
}

double UZRTestAbility::GetWorldTime() const
{
	const UWorld* World = GetWorld();
	return World ? World->GetTimeSeconds() : 0.0;
}

UZRTestInstantAbility::UZRTestInstantAbility(const FObjectInitializer& ObjectInitializer)
    : Super(ObjectInitializer)
{
	Duration = 0.0f;
}

UZRTestTimedAbility::UZRTestTimedAbility(const FObjectInitializer& ObjectInitializer)
    : Super(ObjectInitializer)
{
	Duration = 0.5f;
	CooldownDuration = 1.0f;
}

UZRTestHealAbility::UZRTestHealAbility(const FObjectInitializer& ObjectInitializer)
    : Super(ObjectInitializer)
{
	Duration = 0.5f;
	// Starting from 40 mana and 30 health, a completed cast leaves 30 mana and 70 health. A cast
	// cancelled after the commit has still paid its mana.
	CostAttribute = UZRTestAttributeSet::GetManaAttribute();
	CostAmount = 10.0f;
	CooldownDuration = 1.0f;
	ActivationOwnedTags.AddTag(FGameplayTag::RequestGameplayTag(FName("State.Casting")));
	ChangesOnEnd.Add(FZRTestAttributeChange{UZRTestAttributeSet::GetHealthAttribute(), 40.0f});
}

UZRTestCostAbility::UZRTestCostAbility(const FObjectInitializer& ObjectInitializer)
    : Super(ObjectInitializer)
{
	Duration = 0.0f;
	CostAttribute = UZRTestAttributeSet::GetManaAttribute();
	CostAmount = 10.0f;
}

UZRTestTaggedAbility::UZRTestTaggedAbility(const FObjectInitializer& ObjectInitializer)
    : Super(ObjectInitializer)
{
	Duration = 0.0f;
	ActivationRequiredTags.AddTag(FGameplayTag::RequestGameplayTag(FName("State.Armed")));
	ActivationBlockedTags.AddTag(FGameplayTag::RequestGameplayTag(FName("Status.Stunned")));
}

UZRTestUnrelatedAbility::UZRTestUnrelatedAbility(const FObjectInitializer& ObjectInitializer)
    : Super(ObjectInitializer)
{
}

void UZRTestUnrelatedAbility::ActivateAbility(const FGameplayAbilitySpecHandle Handle, const FGameplayAbilityActorInfo* ActorInfo, const FGameplayAbilityActivationInfo ActivationInfo)
{
	Super::ActivateAbility(Handle, ActorInfo, ActivationInfo);
	// Ends within its own activation and without a commit, so no cost or cooldown is applied.
	EndAbility(Handle, ActorInfo, ActivationInfo, true, false);
}

#include UE_INLINE_GENERATED_CPP_BY_NAME(ZRTestAbilities)
