/*
 * Takes one ability through an activation on behalf of a component. CanActivateAbility judges the
 * request, CallActivateAbility marks the instance active and adds its owned tags before the
 * subclass's code runs, and EndAbility undoes both and notifies the component; CancelAbility takes
 * the same way out. bIsActive pairs each start with one end, so tags added at the start are not
 * taken off twice. The component is reached through the weak pointer in the actor info, so these
 * methods have to cope with its being gone.
 */
#include "Abilities/GameplayAbility.h"

#include "AbilitySystemComponent.h"
#include "GameFramework/Actor.h"

UGameplayAbility::UGameplayAbility(const FObjectInitializer& ObjectInitializer)
    : Super(ObjectInitializer)
{
}

UAbilitySystemComponent* UGameplayAbility::GetComponent(const FGameplayAbilityActorInfo* ActorInfo)
{
	// Null actor info and a component that no longer exists both come out as null, so callers need
	// a single check.
	return ActorInfo ? ActorInfo->AbilitySystemComponent.Get() : nullptr;
}

bool UGameplayAbility::CanActivateAbility(const FGameplayAbilitySpecHandle Handle, const FGameplayAbilityActorInfo* ActorInfo, const FGameplayTagContainer* SourceTags, const FGameplayTagContainer* TargetTags, FGameplayTagContainer* OptionalRelevantTags) const
{
	const UAbilitySystemComponent* Component = GetComponent(ActorInfo);
	// A non-null component implies a non-null ActorInfo, which is why the avatar can be read here
	// without a test of its own.
	if (!Component || !ActorInfo->AvatarActor.IsValid())
	{
		return false;
	}
	// A running ability passes: refusing a second activation is the component's business.
	if (!Component->FindAbilitySpecFromHandle(Handle))
	{
		return false;
	}
	// The checks stop at the first failure, so an override of CheckCost is not reached while the
	// cooldown refuses. The base checks leave OptionalRelevantTags untouched.
	return CheckCooldown(Handle, ActorInfo, OptionalRelevantTags) && CheckCost(Handle, ActorInfo, OptionalRelevantTags) && DoesAbilitySatisfyTagRequirements(*Component, SourceTags, TargetTags, OptionalRelevantTags);
}

bool UGameplayAbility::CheckCooldown(const FGameplayAbilitySpecHandle /*Handle*/, const FGameplayAbilityActorInfo* /*ActorInfo*/, FGameplayTagContainer* /*OptionalRelevantTags*/) const
{
	return true;
}

bool UGameplayAbility::CheckCost(const FGameplayAbilitySpecHandle /*Handle*/, const FGameplayAbilityActorInfo* /*ActorInfo*/, FGameplayTagContainer* /*OptionalRelevantTags*/) const
{
	return true;
}

bool UGameplayAbility::DoesAbilitySatisfyTagRequirements(const UAbilitySystemComponent& AbilitySystemComponent, const FGameplayTagContainer* /*SourceTags*/, const FGameplayTagContainer* /*TargetTags*/, FGameplayTagContainer* /*OptionalRelevantTags*/) const
{
	// Parent tags count on both sides: a component owning A.B satisfies a required A and is
	// refused by a blocked A. Two empty containers pass, because all of nothing holds and any of
	// nothing does not.
	return AbilitySystemComponent.HasAllMatchingGameplayTags(ActivationRequiredTags) && !AbilitySystemComponent.HasAnyMatchingGameplayTags(ActivationBlockedTags);
}

bool UGameplayAbility::CommitAbility(const FGameplayAbilitySpecHandle Handle, const FGameplayAbilityActorInfo* ActorInfo, const FGameplayAbilityActivationInfo ActivationInfo, FGameplayTagContainer* OptionalRelevantTags)
{
	// Both checks come before either apply; checking the cost after ApplyCooldown would leave a
	// cooldown running for an ability that could not be paid for.
	if (!CheckCooldown(Handle, ActorInfo, OptionalRelevantTags) || !CheckCost(Handle, ActorInfo, OptionalRelevantTags))
	{
		return false;
	}
	ApplyCooldown(Handle, ActorInfo, ActivationInfo);
	ApplyCost(Handle, ActorInfo, ActivationInfo);
	return true;
}

void UGameplayAbility::ApplyCooldown(const FGameplayAbilitySpecHandle /*Handle*/, const FGameplayAbilityActorInfo* /*ActorInfo*/, const FGameplayAbilityActivationInfo /*ActivationInfo*/) const
{
}

void UGameplayAbility::ApplyCost(const FGameplayAbilitySpecHandle /*Handle*/, const FGameplayAbilityActorInfo* /*ActorInfo*/, const FGameplayAbilityActivationInfo /*ActivationInfo*/) const
{
}

void UGameplayAbility::GetCooldownTimeRemainingAndDuration(FGameplayAbilitySpecHandle /*Handle*/, const FGameplayAbilityActorInfo* /*ActorInfo*/, float& TimeRemaining, float& OutCooldownDuration) const
{
	// Both outputs are written, so a caller may pass uninitialised floats.
	TimeRemaining = 0.0f;
	OutCooldownDuration = 0.0f;
}

void UGameplayAbility::CallActivateAbility(const FGameplayAbilitySpecHandle Handle, const FGameplayAbilityActorInfo* ActorInfo, const FGameplayAbilityActivationInfo ActivationInfo)
{
	// This has to come first: ActivateAbility may end the ability before it returns, and
	// EndAbility ignores an instance that is not yet active. In the other order, the ability would
	// be marked active after it had finished.
	PreActivate(Handle, ActorInfo, ActivationInfo);
	ActivateAbility(Handle, ActorInfo, ActivationInfo);
}

void UGameplayAbility::PreActivate(const FGameplayAbilitySpecHandle Handle, const FGameplayAbilityActorInfo* ActorInfo, const FGameplayAbilityActivationInfo ActivationInfo)
{
	bIsActive = true;
	CurrentSpecHandle = Handle;
	CurrentActivationInfo = ActivationInfo;
	if (UAbilitySystemComponent* Component = GetComponent(ActorInfo))
	{
		// Each tag's count goes up by one, to be taken down by the same amount in EndAbility.
		// ActivationOwnedTags must therefore stay the same while the ability runs.
		Component->AddLooseGameplayTags(ActivationOwnedTags);
	}
}

void UGameplayAbility::ActivateAbility(const FGameplayAbilitySpecHandle /*Handle*/, const FGameplayAbilityActorInfo* /*ActorInfo*/, const FGameplayAbilityActivationInfo /*ActivationInfo*/)
{
}

void UGameplayAbility::CancelAbility(const FGameplayAbilitySpecHandle Handle, const FGameplayAbilityActorInfo* ActorInfo, const FGameplayAbilityActivationInfo ActivationInfo, bool bReplicateCancelAbility)
{
	// Goes through the virtual EndAbility, so a subclass that cleans up there handles cancelled
	// and normal ends alike.
	EndAbility(Handle, ActorInfo, ActivationInfo, bReplicateCancelAbility, true);
}

void UGameplayAbility::EndAbility(const FGameplayAbilitySpecHandle Handle, const FGameplayAbilityActorInfo* ActorInfo, const FGameplayAbilityActivationInfo /*ActivationInfo*/, bool /*bReplicateEndAbility*/, bool bWasCancelled)
{
	// A second end must not reach the tag removal. If this ability and another source each added a
	// tag, its count is 2; one end leaves 1, while a repeated one would take away the other
	// source's share.
	if (!bIsActive)
	{
		return;
	}
	// Inactive before anyone hears of the end, so a listener may activate the ability again.
	bIsActive = false;
	// A component that is gone has no one left to tell.
	if (UAbilitySystemComponent* Component = GetComponent(ActorInfo))
	{
		// The tags go before the notice, so a listener that activates an ability in response is
		// not blocked by tags of the one that just ended.
		Component->RemoveLooseGameplayTags(ActivationOwnedTags);
		Component->NotifyAbilityEnded(Handle, this, bWasCancelled);
	}
}

UAbilitySystemComponent* UGameplayAbility::GetAbilitySystemComponentFromActorInfo() const
{
	// Null while no actor info is set, as on a class default object; the component fills it in
	// when it creates an instance.
	return GetComponent(GetCurrentActorInfo());
}

AActor* UGameplayAbility::GetAvatarActorFromActorInfo() const
{
	const FGameplayAbilityActorInfo* ActorInfo = GetCurrentActorInfo();
	return ActorInfo ? ActorInfo->AvatarActor.Get() : nullptr;
}

#include UE_INLINE_GENERATED_CPP_BY_NAME(GameplayAbility)
