/*
 * Gives a key its starting value, ValueSize zero bytes, unless a derived type overrides
 * InitializeMemory.
 */
#include "BehaviorTree/Blackboard/BlackboardKeyType.h"

UBlackboardKeyType::UBlackboardKeyType(const FObjectInitializer& ObjectInitializer)
    : Super(ObjectInitializer)
{
}

void UBlackboardKeyType::InitializeMemory(uint8* RawData) const
{
	std::memset(RawData, 0, ValueSize);
}

#include UE_INLINE_GENERATED_CPP_BY_NAME(BlackboardKeyType)
