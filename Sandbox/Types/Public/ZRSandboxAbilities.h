#pragma once

#include "Abilities/GameplayAbility.h"
#include "AttributeSet.h"
#include "CoreMinimal.h"
#include "Tickable.h"

#include <functional>

#include "ZRSandboxAbilities.generated.h"

/** An amount added to one attribute's base value. */
USTRUCT(BlueprintType)
struct ZRSANDBOXTYPES_API FZRAttributeChange
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, Category = "Effects")
	FGameplayAttribute Attribute;

	/** Added to the base value; negative to take away. */
	UPROPERTY(EditAnywhere, Category = "Effects")
	float Amount = 0.0f;
};

/**
 * The sandbox's ability, configured by its defaults as a Blueprint subclass would be. Its activation commits (ending cancelled when the commit
 * fails) and then lasts Duration seconds on the world clock, ticked with the world. It may cost an
 * amount of one attribute and cool down for a time on the world clock, where the engine would use
 * gameplay effects, and change attributes when an activation completes, as a heal's effect applies
 * when its cast ends. The cooldown is kept on the actor's instance, which the checks find through the
 * ability spec's handle, so the class default object answers for each actor as well.
 */
UCLASS()
class ZRSANDBOXTYPES_API UZRSandboxAbility : public UGameplayAbility, public FTickableGameObject
{
	GENERATED_BODY()

public:
	UZRSandboxAbility(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

	/** Seconds an activation lasts; 0 ends it inside its own activation, a negative value leaves it running until cancelled. */
	UPROPERTY(EditDefaultsOnly, Category = "Ability")
	float Duration = -1.0f;

	/** The attribute the cost is paid from; None for an ability without cost. */
	UPROPERTY(EditDefaultsOnly, Category = "Costs")
	FGameplayAttribute CostAttribute;

	/** The attribute must hold at least this much; committing subtracts it from the base value. */
	UPROPERTY(EditDefaultsOnly, Category = "Costs")
	float CostAmount = 0.0f;

	/** Seconds after a commit during which the ability cannot be activated; 0 for none. */
	UPROPERTY(EditDefaultsOnly, Category = "Cooldowns")
	float CooldownDuration = 0.0f;

	/**
	 * Added to the attributes' base values when an activation ends without being cancelled, before
	 * the component tells of the end. Not clamped: a set that holds a maximum does not enforce it.
	 */
	UPROPERTY(EditDefaultsOnly, Category = "Effects")
	TArray<FZRAttributeChange> ChangesOnEnd;

	/** Ends the running activation as the ability itself would. */
	void EndNow();

	/** Activations this object has run; counted on the instance that runs them. Shown, not set. */
	UPROPERTY(VisibleAnywhere, Transient, Category = "Ability")
	int32 NumActivations = 0;
	/** Run at the start of each activation of this object, for tests that look at what holds while it runs. */
	std::function<void()> DuringActivation;

	//~ Begin FTickableGameObject Interface
	void Tick(float DeltaTime) override;
	bool IsTickable() const override;
	TStatId GetStatId() const override;
	UWorld* GetTickableGameObjectWorld() const override { return GetWorld(); }
	//~ End FTickableGameObject Interface

	//~ Begin UGameplayAbility Interface
	bool CheckCost(const FGameplayAbilitySpecHandle Handle, const FGameplayAbilityActorInfo* ActorInfo, FGameplayTagContainer* OptionalRelevantTags = nullptr) const override;
	void ApplyCost(const FGameplayAbilitySpecHandle Handle, const FGameplayAbilityActorInfo* ActorInfo, const FGameplayAbilityActivationInfo ActivationInfo) const override;
	bool CheckCooldown(const FGameplayAbilitySpecHandle Handle, const FGameplayAbilityActorInfo* ActorInfo, FGameplayTagContainer* OptionalRelevantTags = nullptr) const override;
	void ApplyCooldown(const FGameplayAbilitySpecHandle Handle, const FGameplayAbilityActorInfo* ActorInfo, const FGameplayAbilityActivationInfo ActivationInfo) const override;
	void GetCooldownTimeRemainingAndDuration(FGameplayAbilitySpecHandle Handle, const FGameplayAbilityActorInfo* ActorInfo, float& TimeRemaining, float& OutCooldownDuration) const override;
	void EndAbility(const FGameplayAbilitySpecHandle Handle, const FGameplayAbilityActorInfo* ActorInfo, const FGameplayAbilityActivationInfo ActivationInfo, bool bReplicateEndAbility, bool bWasCancelled) override;
	//~ End UGameplayAbility Interface

protected:
	//~ Begin UGameplayAbility Interface
	void ActivateAbility(const FGameplayAbilitySpecHandle Handle, const FGameplayAbilityActorInfo* ActorInfo, const FGameplayAbilityActivationInfo ActivationInfo) override;
	//~ End UGameplayAbility Interface

private:
	/** The instance that runs the ability spec's activations on the actor info's component, or null. */
	static UZRSandboxAbility* FindActorInstance(const FGameplayAbilitySpecHandle Handle, const FGameplayAbilityActorInfo* ActorInfo);
	static UAbilitySystemComponent* GetComponent(const FGameplayAbilityActorInfo* ActorInfo);
	bool HasCost() const { return CostAttribute.IsValid() && CostAmount > 0.0f; }
	void ApplyChangesOnEnd(const FGameplayAbilityActorInfo* ActorInfo) const;
	double GetWorldTime() const;

	double ActivationTime = 0.0;
	/** When the cooldown runs out, on the world clock; set on the actor's instance only. */
	double CooldownEndTime = 0.0;
};

/** Lasts half a second and then cools down for a second. */
UCLASS()
class ZRSANDBOXTYPES_API UZRTimedAbility : public UZRSandboxAbility
{
	GENERATED_BODY()

public:
	UZRTimedAbility(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());
};

/**
 * A heal: lasts half a second, costs 10 Mana of UZRSandboxAttributeSet, cools down for a second, owns
 * State.Casting while it runs and adds 40 Health when it completes.
 */
UCLASS()
class ZRSANDBOXTYPES_API UZRHealAbility : public UZRSandboxAbility
{
	GENERATED_BODY()

public:
	UZRHealAbility(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());
};
