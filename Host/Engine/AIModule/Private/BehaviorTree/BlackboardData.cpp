/*
 * Translates between a blackboard key's name and its ID, which is its index in the asset's key
 * array.
 */
#include "BehaviorTree/BlackboardData.h"

FBlackboard::FKey UBlackboardData::GetKeyID(const FName& KeyName) const
{
	const int32 Index = Keys.IndexOfByPredicate([&KeyName](const FBlackboardEntry& Entry)
	                                            { return Entry.EntryName == KeyName; });
	// Of entries sharing a name the first wins; None finds no key, even when an entry is unnamed.
	return Index == INDEX_NONE || KeyName.IsNone() ? FBlackboard::InvalidKey : static_cast<FBlackboard::FKey>(Index);
}

const FBlackboardEntry* UBlackboardData::GetKey(FBlackboard::FKey KeyID) const
{
	return Keys.IsValidIndex(KeyID) ? &Keys[KeyID] : nullptr;
}

#include UE_INLINE_GENERATED_CPP_BY_NAME(BlackboardData)
