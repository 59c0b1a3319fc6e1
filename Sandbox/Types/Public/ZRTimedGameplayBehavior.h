#pragma once

#include "CoreMinimal.h"
#include "GameplayBehavior.h"
#include "GameplayBehaviorConfig.h"
#include "Tickable.h"

#include "ZRTimedGameplayBehavior.generated.h"

/** A behavior that runs for its config's Duration on the world clock, then ends. */
UCLASS()
class ZRSANDBOXTYPES_API UZRTimedGameplayBehavior : public UGameplayBehavior, public FTickableGameObject
{
	GENERATED_BODY()

public:
	//~ Begin UGameplayBehavior Interface
	/** False, ending at once without a broadcast, when the duration is 0 or less. */
	bool Trigger(AActor& Avatar, const UGameplayBehaviorConfig* Config = nullptr, AActor* SmartObjectOwner = nullptr) override;
	/** Counts the ends of runs under way. */
	void EndBehavior(AActor& Avatar, const bool bInterrupted = false) override;
	//~ End UGameplayBehavior Interface

	//~ Begin FTickableGameObject Interface
	void Tick(float DeltaTime) override;
	TStatId GetStatId() const override;
	bool IsTickable() const override { return bTransientIsActive; }
	UWorld* GetTickableGameObjectWorld() const override;
	//~ End FTickableGameObject Interface

	bool IsRunning() const { return bTransientIsActive; }
	float GetRemainingSeconds() const { return RemainingSeconds; }
	AActor* GetAvatar() const { return TransientAvatar; }
	AActor* GetSmartObjectOwner() const { return TransientSmartObjectOwner; }

	int32 NumEnds = 0;
	int32 NumInterruptedEnds = 0;

private:
	float RemainingSeconds = 0.0f;
};

/** Runs a UZRTimedGameplayBehavior for Duration seconds. */
UCLASS()
class ZRSANDBOXTYPES_API UZRTimedBehaviorConfig : public UGameplayBehaviorConfig
{
	GENERATED_BODY()

public:
	UZRTimedBehaviorConfig();

	/** How long the behavior runs, in seconds; 0 or less ends it inside Trigger. */
	UPROPERTY(EditAnywhere, Category = "GameplayBehavior")
	float Duration = 3.0f;
};
