#pragma once

#include "Abilities/GameplayAbilityTypes.h"
#include "CoreMinimal.h"
#include "GameplayAbilitySpecHandle.h"
#include "GameplayTagContainer.h"
#include "UObject/Object.h"

#include "GameplayAbility.generated.h"

class AActor;
class UAbilitySystemComponent;

/**
 * Something an actor can do through its ability system component. The component grants it as a
 * spec whose Ability is usually this class's default object, and runs its activations on one
 * instance per actor made from that object. An activation lasts from ActivateAbility until EndAbility or CancelAbility; the base
 * ActivateAbility does nothing, so an ability runs until it is ended.
 *
 * The host build has no gameplay effects, so the base ability has no cost and no cooldown: its
 * checks pass and applying them does nothing. An ability with either overrides the check and
 * apply pair, which CommitAbility calls.
 */
UCLASS(Blueprintable)
class GAMEPLAYABILITIES_API UGameplayAbility : public UObject
{
	GENERATED_BODY()

public:
	UGameplayAbility(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

	/**
	 * True when the ability could be activated now: it is granted, off cooldown, affordable, and its
	 * tag requirements hold on the component. No side effects; may be called on the class default
	 * object.
	 */
	virtual bool CanActivateAbility(const FGameplayAbilitySpecHandle Handle, const FGameplayAbilityActorInfo* ActorInfo, const FGameplayTagContainer* SourceTags = nullptr, const FGameplayTagContainer* TargetTags = nullptr, FGameplayTagContainer* OptionalRelevantTags = nullptr) const;
	virtual bool CheckCooldown(const FGameplayAbilitySpecHandle Handle, const FGameplayAbilityActorInfo* ActorInfo, FGameplayTagContainer* OptionalRelevantTags = nullptr) const;
	virtual bool CheckCost(const FGameplayAbilitySpecHandle Handle, const FGameplayAbilityActorInfo* ActorInfo, FGameplayTagContainer* OptionalRelevantTags = nullptr) const;
	virtual bool DoesAbilitySatisfyTagRequirements(const UAbilitySystemComponent& AbilitySystemComponent, const FGameplayTagContainer* SourceTags = nullptr, const FGameplayTagContainer* TargetTags = nullptr, FGameplayTagContainer* OptionalRelevantTags = nullptr) const;

	/** Checks cooldown and cost once more, then starts the cooldown and pays the cost; false (and nothing applied) when a check fails. */
	virtual bool CommitAbility(const FGameplayAbilitySpecHandle Handle, const FGameplayAbilityActorInfo* ActorInfo, const FGameplayAbilityActivationInfo ActivationInfo, FGameplayTagContainer* OptionalRelevantTags = nullptr);
	virtual void ApplyCooldown(const FGameplayAbilitySpecHandle Handle, const FGameplayAbilityActorInfo* ActorInfo, const FGameplayAbilityActivationInfo ActivationInfo) const;
	virtual void ApplyCost(const FGameplayAbilitySpecHandle Handle, const FGameplayAbilityActorInfo* ActorInfo, const FGameplayAbilityActivationInfo ActivationInfo) const;
	/** Seconds left of the running cooldown and its full length; both 0 when none runs. */
	virtual void GetCooldownTimeRemainingAndDuration(FGameplayAbilitySpecHandle Handle, const FGameplayAbilityActorInfo* ActorInfo, float& TimeRemaining, float& OutCooldownDuration) const;

	/** Starts an activation: the ability is active from here until it ends. */
	virtual void CallActivateAbility(const FGameplayAbilitySpecHandle Handle, const FGameplayAbilityActorInfo* ActorInfo, const FGameplayAbilityActivationInfo ActivationInfo);
	/** Ends the activation from outside; the component is told that it was cancelled. */
	virtual void CancelAbility(const FGameplayAbilitySpecHandle Handle, const FGameplayAbilityActorInfo* ActorInfo, const FGameplayAbilityActivationInfo ActivationInfo, bool bReplicateCancelAbility);
	/** Ends the running activation and tells the component, which broadcasts the end. Does nothing when not active. */
	virtual void EndAbility(const FGameplayAbilitySpecHandle Handle, const FGameplayAbilityActorInfo* ActorInfo, const FGameplayAbilityActivationInfo ActivationInfo, bool bReplicateEndAbility, bool bWasCancelled);

	bool IsActive() const { return bIsActive; }
	bool IsInstantiated() const { return !HasAnyFlags(RF_ClassDefaultObject); }

	const FGameplayAbilityActorInfo* GetCurrentActorInfo() const { return CurrentActorInfo.Get(); }
	FGameplayAbilitySpecHandle GetCurrentAbilitySpecHandle() const { return CurrentSpecHandle; }
	FGameplayAbilityActivationInfo GetCurrentActivationInfo() const { return CurrentActivationInfo; }
	UAbilitySystemComponent* GetAbilitySystemComponentFromActorInfo() const;
	AActor* GetAvatarActorFromActorInfo() const;

	const FGameplayTagContainer& GetActivationOwnedTags() const { return ActivationOwnedTags; }
	const FGameplayTagContainer& GetActivationRequiredTags() const { return ActivationRequiredTags; }
	const FGameplayTagContainer& GetActivationBlockedTags() const { return ActivationBlockedTags; }

protected:
	virtual void PreActivate(const FGameplayAbilitySpecHandle Handle, const FGameplayAbilityActorInfo* ActorInfo, const FGameplayAbilityActivationInfo ActivationInfo);
	/** What the ability does; subclasses commit and end it. The base does nothing, so the activation runs on. */
	virtual void ActivateAbility(const FGameplayAbilitySpecHandle Handle, const FGameplayAbilityActorInfo* ActorInfo, const FGameplayAbilityActivationInfo ActivationInfo);

	/** The component owns these tags while an activation runs. */
	UPROPERTY(EditDefaultsOnly, Category = "Tags")
	FGameplayTagContainer ActivationOwnedTags;

	/** The component must own every one of these tags. */
	UPROPERTY(EditDefaultsOnly, Category = "Tags")
	FGameplayTagContainer ActivationRequiredTags;

	/** The component must own none of these tags. */
	UPROPERTY(EditDefaultsOnly, Category = "Tags")
	FGameplayTagContainer ActivationBlockedTags;

	/** Activating the ability while it runs ends the running activation and starts a new one, instead of failing. */
	UPROPERTY(EditDefaultsOnly, Category = "Advanced")
	bool bRetriggerInstancedAbility = false;

private:
	friend class UAbilitySystemComponent;

	static UAbilitySystemComponent* GetComponent(const FGameplayAbilityActorInfo* ActorInfo);

	bool bIsActive = false;
	FGameplayAbilitySpecHandle CurrentSpecHandle;
	FGameplayAbilityActivationInfo CurrentActivationInfo;
	/** Shared with the component that instanced this ability, so an activation that outlives the component still reads valid memory. */
	TSharedPtr<FGameplayAbilityActorInfo> CurrentActorInfo;
};
