/*
 * Makes a new behavior object of the configured class on each call, with the world as outer.
 */
#include "GameplayBehaviorConfig.h"

#include "Engine/World.h"
#include "GameplayBehavior.h"

UGameplayBehavior* UGameplayBehaviorConfig::GetBehavior(UWorld& World) const
{
	UClass* Class = BehaviorClass.Get();
	return Class ? NewObject<UGameplayBehavior>(&World, Class) : nullptr;
}

#include UE_INLINE_GENERATED_CPP_BY_NAME(GameplayBehaviorConfig)
