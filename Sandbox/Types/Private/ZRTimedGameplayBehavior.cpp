/*
 * Keeps a gameplay behavior running for the seconds its config gives, counting down in Tick and
 * ending through EndBehavior, which tallies the ends.
 */
#include "ZRTimedGameplayBehavior.h"

#include "GameFramework/Actor.h"
#include "Templates/Casts.h"

bool UZRTimedGameplayBehavior::Trigger(AActor& Avatar, const UGameplayBehaviorConfig* Config, AActor* SmartObjectOwner)
{
	if (!Super::Trigger(Avatar, Config, SmartObjectOwner))
	{
		return false;
	}
	const UZRTimedBehaviorConfig* TimedConfig = Cast<UZRTimedBehaviorConfig>(Config);
	// A missing config, or one of another class, gives 0 seconds and so ends the behavior within
	// Trigger.
	RemainingSeconds = TimedConfig ? TimedConfig->Duration : 0.0f;
	if (RemainingSeconds > 0.0f)
	{
		return true;
	}
	// Over before it began: the caller learns it from the result, not from a broadcast.
	bTransientIsTriggering = true;
	EndBehavior(Avatar, false);
	bTransientIsTriggering = false;
	return false;
}

void UZRTimedGameplayBehavior::EndBehavior(AActor& Avatar, const bool bInterrupted)
{
	// Counting comes before the base call, which ends the active state, so a repeated end is not
	// counted twice.
	if (bTransientIsActive)
	{
		++NumEnds;
		NumInterruptedEnds += bInterrupted ? 1 : 0;
	}
	Super::EndBehavior(Avatar, bInterrupted);
}

void UZRTimedGameplayBehavior::Tick(float DeltaTime)
{
	// Without an avatar there is nothing to pass to EndBehavior, so the behavior just goes
	// inactive and no end is counted.
	if (!TransientAvatar)
	{
		bTransientIsActive = false;
		return;
	}
	RemainingSeconds -= DeltaTime;
	if (RemainingSeconds <= 0.0f)
	{
		EndBehavior(*TransientAvatar, false);
	}
}

TStatId UZRTimedGameplayBehavior::GetStatId() const
{
	RETURN_QUICK_DECLARE_CYCLE_STAT(UZRTimedGameplayBehavior, STATGROUP_Tickables);
}

UWorld* UZRTimedGameplayBehavior::GetTickableGameObjectWorld() const
{
	return TransientAvatar ? TransientAvatar->GetWorld() : nullptr;
}

UZRTimedBehaviorConfig::UZRTimedBehaviorConfig()
{
	BehaviorClass = UZRTimedGameplayBehavior::StaticClass();
}

#include UE_INLINE_GENERATED_CPP_BY_NAME(ZRTimedGameplayBehavior)
