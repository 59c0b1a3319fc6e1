#pragma once

#include "Abilities/GameplayAbility.h"
#include "CoreMinimal.h"
#include "Tickable.h"

#include "ZRTestAbilities.generated.h"

/**
 * An ability for tests and the sandbox. Its activation commits (ending cancelled when the commit
 * fails) and then lasts Duration seconds on the world clock, ticked with the world.
 */
UCLASS()
class ZRTESTTYPES_API UZRTestAbility : public UGameplayAbility, public FTickableGameObject
{
	GENERATED_BODY()

public:
	UZRTestAbility(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

	/** Seconds an activation lasts; 0 ends it inside its own activation, a negative value leaves it running until cancelled. */
	UPROPERTY(EditDefaultsOnly, Category = "Test")
	float Duration = -1.0f;

	/** Ends the running activation as the ability itself would. */
	void EndNow();

	//~ Begin FTickableGameObject Interface
	void Tick(float DeltaTime) override;
	bool IsTickable() const override;
	TStatId GetStatId() const override;
	UWorld* GetTickableGameObjectWorld() const override { return GetWorld(); }
	//~ End FTickableGameObject Interface

protected:
	//~ Begin UGameplayAbility Interface
	void ActivateAbility(const FGameplayAbilitySpecHandle Handle, const FGameplayAbilityActorInfo* ActorInfo, const FGameplayAbilityActivationInfo ActivationInfo) override;
	//~ End UGameplayAbility Interface

private:
	double GetWorldTime() const;

	double ActivationTime = 0.0;
};

/** Ends inside its own activation. */
UCLASS()
class ZRTESTTYPES_API UZRTestInstantAbility : public UZRTestAbility
{
	GENERATED_BODY()

public:
	UZRTestInstantAbility(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());
};

/** Lasts half a second and then cools down for a second. */
UCLASS()
class ZRTESTTYPES_API UZRTestTimedAbility : public UZRTestAbility
{
	GENERATED_BODY()

public:
	UZRTestTimedAbility(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());
};

/** Costs 10 mana of UZRTestAttributeSet and ends inside its activation. */
UCLASS()
class ZRTESTTYPES_API UZRTestCostAbility : public UZRTestAbility
{
	GENERATED_BODY()

public:
	UZRTestCostAbility(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());
};

/** Needs State.Armed and is blocked by Status.Stunned; ends inside its activation. */
UCLASS()
class ZRTESTTYPES_API UZRTestTaggedAbility : public UZRTestAbility
{
	GENERATED_BODY()

public:
	UZRTestTaggedAbility(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());
};

/** Not related to UZRTestAbility; ends inside its activation. */
UCLASS()
class ZRTESTTYPES_API UZRTestUnrelatedAbility : public UGameplayAbility
{
	GENERATED_BODY()

public:
	UZRTestUnrelatedAbility(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

protected:
	//~ Begin UGameplayAbility Interface
	void ActivateAbility(const FGameplayAbilitySpecHandle Handle, const FGameplayAbilityActorInfo* ActorInfo, const FGameplayAbilityActivationInfo ActivationInfo) override;
	//~ End UGameplayAbility Interface
};
