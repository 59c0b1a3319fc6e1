#include "ZRTestAbilities.h"

#include "Engine/World.h"
#include "GameplayTagContainer.h"
#include "ZRTestAttributeSet.h"

UZRTestAbility::UZRTestAbility(const FObjectInitializer& ObjectInitializer)
    : Super(ObjectInitializer)
{
}

void UZRTestAbility::ActivateAbility(const FGameplayAbilitySpecHandle Handle, const FGameplayAbilityActorInfo* ActorInfo, const FGameplayAbilityActivationInfo ActivationInfo)
{
	Super::ActivateAbility(Handle, ActorInfo, ActivationInfo);
	if (!CommitAbility(Handle, ActorInfo, ActivationInfo))
	{
		EndAbility(Handle, ActorInfo, ActivationInfo, true, true);
		return;
	}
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
	EndAbility(Handle, ActorInfo, ActivationInfo, true, false);
}

#include UE_INLINE_GENERATED_CPP_BY_NAME(ZRTestAbilities)
