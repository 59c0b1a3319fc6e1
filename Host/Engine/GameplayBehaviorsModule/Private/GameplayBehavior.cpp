/*
 * Keeps the state of one behavior run: Trigger records the avatar and marks the run active, and
 * EndBehavior, which AbortBehavior also goes through, clears it.
 */
#include "GameplayBehavior.h"

#include "GameFramework/Actor.h"
#include "Misc/HostFaults.h"

UGameplayBehavior::UGameplayBehavior(const FObjectInitializer& ObjectInitializer)
    : Super(ObjectInitializer)
{
}

bool UGameplayBehavior::Trigger(AActor& Avatar, const UGameplayBehaviorConfig* /*Config*/, AActor* SmartObjectOwner)
{
	// Refused before any state is set, so a later EndBehavior finds no new run to end.
	if (HostRefuses(EHostFault::BehaviorTrigger))
	{
		return false;
	}
	TransientAvatar = &Avatar;
	TransientSmartObjectOwner = SmartObjectOwner;
	bTransientIsActive = true;
	return true;
}

void UGameplayBehavior::EndBehavior(AActor& Avatar, const bool bInterrupted)
{
	if (!bTransientIsActive)
	{
		return;
	}
	// Cleared before the broadcast, so a listener that ends the behavior again returns at the
	// check above.
	bTransientIsActive = false;
	TransientAvatar = nullptr;
	TransientSmartObjectOwner = nullptr;
	if (!bTransientIsTriggering)
	{
		OnBehaviorFinished.Broadcast(*this, Avatar, bInterrupted);
	}
}

void UGameplayBehavior::AbortBehavior(AActor& Avatar)
{
	EndBehavior(Avatar, /*bInterrupted=*/true);
}

#include UE_INLINE_GENERATED_CPP_BY_NAME(GameplayBehavior)
