/*
 * Stores an int32 as a custom blackboard key type. ValueSize tells the blackboard how many bytes
 * each entry needs, so it must match the type the accessors read and write. A fresh entry holds
 * InvalidValue.
 */
#include "ZRTestBlackboardKeyType.h"

UZRTestBlackboardKeyType::UZRTestBlackboardKeyType(const FObjectInitializer& ObjectInitializer)
    : Super(ObjectInitializer)
{
	ValueSize = sizeof(int32);
}

int32 UZRTestBlackboardKeyType::GetValue(const UZRTestBlackboardKeyType* /*KeyOb*/, const uint8* RawData)
{
	return GetValueFromMemory<int32>(RawData);
}

bool UZRTestBlackboardKeyType::SetValue(UZRTestBlackboardKeyType* /*KeyOb*/, uint8* RawData, int32 Value)
{
	return SetValueInMemory<int32>(RawData, Value);
}

void UZRTestBlackboardKeyType::InitializeMemory(uint8* RawData) const
{
	SetValueInMemory<int32>(RawData, InvalidValue);
}

#include UE_INLINE_GENERATED_CPP_BY_NAME(ZRTestBlackboardKeyType)
