#pragma once

#include "BehaviorTree/BehaviorTreeTypes.h"
#include "BehaviorTree/Blackboard/BlackboardKeyType.h"
#include "Components/ActorComponent.h"
#include "CoreMinimal.h"
#include "Templates/Casts.h"
#include "Templates/SubclassOf.h"

#include "BlackboardComponent.generated.h"

class UBlackboardData;

/**
 * Named values of an AI, laid out from a blackboard asset. Reading a key that is missing or of
 * another type gives that type's unset value; writing one changes nothing.
 */
UCLASS(ClassGroup = AI, meta = (BlueprintSpawnableComponent))
class AIMODULE_API UBlackboardComponent : public UActorComponent
{
	GENERATED_BODY()

public:
	/** Lays out the asset's keys, each holding its type's unset value. */
	bool InitializeBlackboard(UBlackboardData& NewAsset);
	UBlackboardData* GetBlackboardAsset() const { return BlackboardAsset; }

	FBlackboard::FKey GetKeyID(const FName& KeyName) const;
	/** Null for an unknown key. */
	TSubclassOf<UBlackboardKeyType> GetKeyType(FBlackboard::FKey KeyID) const;

	template <class TDataClass>
	typename TDataClass::FDataType GetValue(const FName& KeyName) const
	{
		return GetValue<TDataClass>(GetKeyID(KeyName));
	}
	template <class TDataClass>
	typename TDataClass::FDataType GetValue(FBlackboard::FKey KeyID) const
	{
		const TDataClass* KeyType = Cast<TDataClass>(GetKeyTypeObject(KeyID));
		return KeyType ? TDataClass::GetValue(KeyType, GetKeyRawData(KeyID)) : TDataClass::InvalidValue;
	}

	/** False when the key is missing or of another type. */
	template <class TDataClass>
	bool SetValue(const FName& KeyName, typename TDataClass::FDataType Value)
	{
		return SetValue<TDataClass>(GetKeyID(KeyName), Value);
	}
	template <class TDataClass>
	bool SetValue(FBlackboard::FKey KeyID, typename TDataClass::FDataType Value)
	{
		TDataClass* KeyType = Cast<TDataClass>(GetKeyTypeObject(KeyID));
		if (!KeyType)
		{
			return false;
		}
		TDataClass::SetValue(KeyType, GetKeyRawData(KeyID), Value);
		return true;
	}

	UFUNCTION(BlueprintCallable, Category = "AI|Components|Blackboard")
	FVector GetValueAsVector(const FName& KeyName) const;

	UFUNCTION(BlueprintCallable, Category = "AI|Components|Blackboard")
	void SetValueAsVector(const FName& KeyName, FVector VectorValue);

private:
	/** The type of a key laid out in this blackboard, or null. */
	UBlackboardKeyType* GetKeyTypeObject(FBlackboard::FKey KeyID) const;
	/** Bytes of ValueMemory that a laid-out key owns. */
	int32 GetLaidOutSize(FBlackboard::FKey KeyID) const;
	const uint8* GetKeyRawData(FBlackboard::FKey KeyID) const;
	uint8* GetKeyRawData(FBlackboard::FKey KeyID);

	UPROPERTY(Transient)
	TObjectPtr<UBlackboardData> BlackboardAsset;

	TArray<uint8> ValueMemory;
	/** Per laid-out key, where its value starts in ValueMemory. */
	TArray<int32> ValueOffsets;
};
