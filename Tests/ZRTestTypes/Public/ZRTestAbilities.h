#pragma once

#include "Abilities/GameplayAbility.h"
#include "CoreMinimal.h"
#include "ZRSandboxAbilities.h"

#include "ZRTestAbilities.generated.h"

/** Ends inside its own activation. */
UCLASS()
class ZRTESTTYPES_API UZRTestInstantAbility : public UZRSandboxAbility
{
	GENERATED_BODY()

public:
	UZRTestInstantAbility(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());
};

/** Costs 10 mana of UZRSandboxAttributeSet and ends inside its activation. */
UCLASS()
class ZRTESTTYPES_API UZRTestCostAbility : public UZRSandboxAbility
{
	GENERATED_BODY()

public:
	UZRTestCostAbility(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());
};

/** Needs State.Armed and is blocked by Status.Stunned; ends inside its activation. */
UCLASS()
class ZRTESTTYPES_API UZRTestTaggedAbility : public UZRSandboxAbility
{
	GENERATED_BODY()

public:
	UZRTestTaggedAbility(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());
};

/** Not related to UZRSandboxAbility; ends inside its activation. */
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
