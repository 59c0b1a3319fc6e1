/*
 * Defines the shared invalid handles, the user data that carries a claiming actor, and the
 * hexadecimal text form of an object handle.
 */
#include "SmartObjectTypes.h"

#include "GameFramework/Actor.h"

const FSmartObjectHandle FSmartObjectHandle::Invalid;
const FSmartObjectUserHandle FSmartObjectUserHandle::Invalid;

FSmartObjectActorUserData::FSmartObjectActorUserData(const AActor* InUserActor)
    : UserActor(InUserActor)
{
}

FString LexToString(const FSmartObjectHandle Handle)
{
	return FString::Printf("0x%llx", static_cast<unsigned long long>(Handle.ID));
}

#include UE_INLINE_GENERATED_CPP_BY_NAME(SmartObjectTypes)
