/*
 * Keeps a smart object claim handle by value in the raw memory of a blackboard key. The
 * constructor asks for room for one handle, InitializeMemory fills it with the invalid handle, and
 * GetValue and SetValue read and write it in place.
 */
#include "BlackboardKeyType_SOClaimHandle.h"

const UBlackboardKeyType_SOClaimHandle::FDataType UBlackboardKeyType_SOClaimHandle::InvalidValue = FSmartObjectClaimHandle::InvalidHandle;

UBlackboardKeyType_SOClaimHandle::UBlackboardKeyType_SOClaimHandle(const FObjectInitializer& ObjectInitializer)
    : Super(ObjectInitializer)
{
	// Must be the size of the type GetValue and SetValue work on, or they would run past the key's
	// memory.
	ValueSize = sizeof(FSmartObjectClaimHandle);
}

FSmartObjectClaimHandle UBlackboardKeyType_SOClaimHandle::GetValue(const UBlackboardKeyType_SOClaimHandle* /*KeyOb*/, const uint8* RawData)
{
	return GetValueFromMemory<FSmartObjectClaimHandle>(RawData);
}

bool UBlackboardKeyType_SOClaimHandle::SetValue(UBlackboardKeyType_SOClaimHandle* /*KeyOb*/, uint8* RawData, const FSmartObjectClaimHandle& Value)
{
	return SetValueInMemory<FSmartObjectClaimHandle>(RawData, Value);
}

void UBlackboardKeyType_SOClaimHandle::InitializeMemory(uint8* RawData) const
{
	SetValueInMemory<FSmartObjectClaimHandle>(RawData, InvalidValue);
}

#include UE_INLINE_GENERATED_CPP_BY_NAME(BlackboardKeyType_SOClaimHandle)
