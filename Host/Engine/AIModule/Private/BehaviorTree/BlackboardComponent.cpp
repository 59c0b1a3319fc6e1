/*
 * Keeps an AI's values packed in one byte array, laid out from an asset's key list. A name is
 * resolved to an index, the index to a type object and an offset, and the typed accessors then
 * read or write the bytes found there. InitializeBlackboard has to run first; until then lookups
 * find no key.
 */
#include "BehaviorTree/BlackboardComponent.h"

#include "BehaviorTree/Blackboard/BlackboardKeyType_Vector.h"
#include "BehaviorTree/BlackboardData.h"

bool UBlackboardComponent::InitializeBlackboard(UBlackboardData& NewAsset)
{
	BlackboardAsset = &NewAsset;
	ValueOffsets.Reset();
	int32 Size = 0;
	for (const FBlackboardEntry& Entry : NewAsset.Keys)
	{
		// Each key starts where the previous ones end: sizes 24 and 24 give offsets 0 and 24. A
		// key without a type adds no bytes but still gets an offset, so offsets and key IDs share
		// one index.
		ValueOffsets.Add(Size);
		Size += Entry.KeyType ? Entry.KeyType->GetValueSize() : 0;
	}
	ValueMemory.Init(0, Size);
	// Runs once ValueMemory has its full size, since the addresses handed out point into it.
	for (int32 Index = 0; Index < NewAsset.Keys.Num(); ++Index)
	{
		if (const UBlackboardKeyType* KeyType = NewAsset.Keys[Index].KeyType)
		{
			KeyType->InitializeMemory(ValueMemory.GetData() + ValueOffsets[Index]);
		}
	}
	return true;
}

FBlackboard::FKey UBlackboardComponent::GetKeyID(const FName& KeyName) const
{
	return BlackboardAsset ? BlackboardAsset->GetKeyID(KeyName) : FBlackboard::InvalidKey;
}

TSubclassOf<UBlackboardKeyType> UBlackboardComponent::GetKeyType(FBlackboard::FKey KeyID) const
{
	const UBlackboardKeyType* KeyType = GetKeyTypeObject(KeyID);
	return KeyType ? KeyType->GetClass() : nullptr;
}

UBlackboardKeyType* UBlackboardComponent::GetKeyTypeObject(FBlackboard::FKey KeyID) const
{
	// Keys declared, or retyped, after the layout have no memory of their own here.
	const FBlackboardEntry* Entry = BlackboardAsset && ValueOffsets.IsValidIndex(KeyID) ? BlackboardAsset->GetKey(KeyID) : nullptr;
	UBlackboardKeyType* KeyType = Entry ? Entry->KeyType.Get() : nullptr;
	// A type whose size differs from the laid-out bytes counts as no key, so a typed access can't
	// run into the neighbouring value.
	return KeyType && KeyType->GetValueSize() == GetLaidOutSize(KeyID) ? KeyType : nullptr;
}

int32 UBlackboardComponent::GetLaidOutSize(FBlackboard::FKey KeyID) const
{
	// The last key has no following offset, so it ends where the memory ends.
	const int32 End = ValueOffsets.IsValidIndex(KeyID + 1) ? ValueOffsets[KeyID + 1] : ValueMemory.Num();
	return End - ValueOffsets[KeyID];
}

const uint8* UBlackboardComponent::GetKeyRawData(FBlackboard::FKey KeyID) const
{
	return ValueMemory.GetData() + ValueOffsets[KeyID];
}

uint8* UBlackboardComponent::GetKeyRawData(FBlackboard::FKey KeyID)
{
	return ValueMemory.GetData() + ValueOffsets[KeyID];
}

FVector UBlackboardComponent::GetValueAsVector(const FName& KeyName) const
{
	return GetValue<UBlackboardKeyType_Vector>(KeyName);
}

void UBlackboardComponent::SetValueAsVector(const FName& KeyName, FVector VectorValue)
{
	SetValue<UBlackboardKeyType_Vector>(KeyName, VectorValue);
}

#include UE_INLINE_GENERATED_CPP_BY_NAME(BlackboardComponent)
