#pragma once

#include "BehaviorTree/Blackboard/BlackboardKeyType.h"
#include "CoreMinimal.h"

#include "ZRTestBlackboardKeyType.generated.h"

/** An integer key: a key type other than Vector, and one added from outside the AI module. */
UCLASS(EditInlineNew)
class ZRTESTTYPES_API UZRTestBlackboardKeyType : public UBlackboardKeyType
{
	GENERATED_BODY()

public:
	using FDataType = int32;
	static constexpr FDataType InvalidValue = -1;

	UZRTestBlackboardKeyType(const FObjectInitializer& ObjectInitializer);

	static int32 GetValue(const UZRTestBlackboardKeyType* KeyOb, const uint8* RawData);
	static bool SetValue(UZRTestBlackboardKeyType* KeyOb, uint8* RawData, int32 Value);

	//~ Begin UBlackboardKeyType Interface
	void InitializeMemory(uint8* RawData) const override;
	//~ End UBlackboardKeyType Interface
};
