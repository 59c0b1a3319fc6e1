/*
 * Numbers handles upwards from 1, using one counter for all components.
 */
#include "GameplayAbilitySpecHandle.h"

void FGameplayAbilitySpecHandle::GenerateNewHandle()
{
	static int32 NextHandle = 0;
	Handle = ++NextHandle;
}

#include UE_INLINE_GENERATED_CPP_BY_NAME(GameplayAbilitySpecHandle)
