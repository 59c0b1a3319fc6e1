#pragma once

#include "BehaviorTree/BehaviorTreeTypes.h"
#include "BehaviorTree/Blackboard/BlackboardKeyType.h"
#include "CoreMinimal.h"
#include "Templates/Casts.h"
#include "UObject/Object.h"

#include "BlackboardData.generated.h"

/** One key of a blackboard asset: its name and its type. */
USTRUCT()
struct AIMODULE_API FBlackboardEntry
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, Category = "Blackboard")
	FName EntryName;

	UPROPERTY(EditAnywhere, Instanced, Category = "Blackboard")
	TObjectPtr<UBlackboardKeyType> KeyType;
};

/** The keys a blackboard holds, declared by name and type; a key's ID is its index. */
UCLASS(BlueprintType)
class AIMODULE_API UBlackboardData : public UObject
{
	GENERATED_BODY()

public:
	UPROPERTY(EditAnywhere, Category = "Blackboard")
	TArray<FBlackboardEntry> Keys;

	/** FBlackboard::InvalidKey when no key has that name. */
	FBlackboard::FKey GetKeyID(const FName& KeyName) const;
	const FBlackboardEntry* GetKey(FBlackboard::FKey KeyID) const;
	int32 GetNumKeys() const { return Keys.Num(); }

	//~ Begin Host Set-up
	/**
	 * Declares a key of type TKeyType under KeyName, as the editor does in the engine. A key
	 * already declared under that name is kept; the result is its type when that is a TKeyType, else null.
	 */
	template <class TKeyType>
	TKeyType* AddKey(FName KeyName)
	{
		const FBlackboard::FKey Existing = GetKeyID(KeyName);
		if (Existing != FBlackboard::InvalidKey)
		{
			return Cast<TKeyType>(Keys[Existing].KeyType.Get());
		}
		if (KeyName.IsNone() || Keys.Num() >= FBlackboard::InvalidKey)
		{
			return nullptr;
		}
		TKeyType* KeyType = NewObject<TKeyType>(this);
		Keys.Add(FBlackboardEntry{KeyName, KeyType});
		return KeyType;
	}
	//~ End Host Set-up
};
