/*
 * Three of these abilities differ from their base only in the defaults their constructors set, so
 * activation itself stays with UZRSandboxAbility. The fourth derives straight from
 * UGameplayAbility and has to end itself.
 */
#include "ZRTestAbilities.h"

#include "GameplayTagContainer.h"
#include "ZRSandboxAttributeSet.h"

UZRTestInstantAbility::UZRTestInstantAbility(const FObjectInitializer& ObjectInitializer)
    : Super(ObjectInitializer)
{
	Duration = 0.0f;
}

UZRTestCostAbility::UZRTestCostAbility(const FObjectInitializer& ObjectInitializer)
    : Super(ObjectInitializer)
{
	Duration = 0.0f;
	CostAttribute = UZRSandboxAttributeSet::GetManaAttribute();
	CostAmount = 10.0f;
}

UZRTestTaggedAbility::UZRTestTaggedAbility(const FObjectInitializer& ObjectInitializer)
    : Super(ObjectInitializer)
{
	Duration = 0.0f;
	// RequestGameplayTag looks the name up and by default reports an error when it is not
	// registered, so both tags must exist before this constructor runs.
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
	// Ends as completed, not cancelled: the last two arguments are replicate and cancelled.
	EndAbility(Handle, ActorInfo, ActivationInfo, true, false);
}

#include UE_INLINE_GENERATED_CPP_BY_NAME(ZRTestAbilities)
