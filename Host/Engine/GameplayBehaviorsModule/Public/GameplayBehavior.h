#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"

#include "GameplayBehavior.generated.h"

class AActor;
class UGameplayBehavior;
class UGameplayBehaviorConfig;

DECLARE_MULTICAST_DELEGATE_ThreeParams(FOnGameplayBehaviorFinished, UGameplayBehavior& /*Behavior*/, AActor& /*Avatar*/, const bool /*bInterrupted*/);

/**
 * Something an avatar does, such as using a smart object: triggered on the avatar with a config,
 * it runs until it ends itself or is aborted. A behavior ends once; OnBehaviorFinished tells of
 * the end, except of one inside Trigger, which the caller learns from Trigger returning false.
 * The host runs every behavior as an instance of its class (the engine's default policy).
 */
UCLASS(Abstract, Blueprintable, BlueprintType)
class GAMEPLAYBEHAVIORSMODULE_API UGameplayBehavior : public UObject
{
	GENERATED_BODY()

public:
	UGameplayBehavior(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

	/**
	 * Starts the behavior on Avatar. True when it runs on, and the caller should wait for
	 * OnBehaviorFinished. Overrides call the base first.
	 */
	virtual bool Trigger(AActor& Avatar, const UGameplayBehaviorConfig* Config = nullptr, AActor* SmartObjectOwner = nullptr);
	/** Ends a running behavior and tells OnBehaviorFinished; does nothing once ended. */
	virtual void EndBehavior(AActor& Avatar, const bool bInterrupted = false);
	/** Ends the behavior as interrupted. */
	void AbortBehavior(AActor& Avatar);

	FOnGameplayBehaviorFinished& GetOnBehaviorFinishedDelegate() { return OnBehaviorFinished; }

	FOnGameplayBehaviorFinished OnBehaviorFinished;

protected:
	/** The avatar of the run under way, null when none runs. */
	UPROPERTY(Transient)
	TObjectPtr<AActor> TransientAvatar;

	UPROPERTY(Transient)
	TObjectPtr<AActor> TransientSmartObjectOwner;

	bool bTransientIsActive = false;
	/** Set while the behavior is being triggered: an end meanwhile is not broadcast. */
	bool bTransientIsTriggering = false;
};
