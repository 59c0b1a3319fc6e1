/*
 * Keeps a vector key's value directly in raw blackboard memory, with ValueSize set to match.
 */
#include "BehaviorTree/Blackboard/BlackboardKeyType_Vector.h"

UBlackboardKeyType_Vector::UBlackboardKeyType_Vector(const FObjectInitializer& ObjectInitializer)
    : Super(ObjectInitializer)
{
	ValueSize = sizeof(FVector);
}

FVector UBlackboardKeyType_Vector::GetValue(const UBlackboardKeyType_Vector* /*KeyOb*/, const uint8* RawData)
{
	return GetValueFromMemory<FVector>(RawData);
}

bool UBlackboardKeyType_Vector::SetValue(UBlackboardKeyType_Vector* /*KeyOb*/, uint8* RawData, const FVector& Value)
{
	return SetValueInMemory<FVector>(RawData, Value);
}

void UBlackboardKeyType_Vector::InitializeMemory(uint8* RawData) const
{
	// Replaces the base class's zero fill: a zero vector is a real location, so an unset key needs
	// a value of its own.
	SetValueInMemory<FVector>(RawData, InvalidValue);
}

#include UE_INLINE_GENERATED_CPP_BY_NAME(BlackboardKeyType_Vector)
