/*
 * Declares the blackboard key type for smart object claims. The blackboard's templated GetValue
 * and SetValue reach it through FDataType, InvalidValue and the static accessors, so those names
 * and signatures have to stay as they are.
 */
#pragma once

#include "BehaviorTree/Blackboard/BlackboardKeyType.h"
#include "CoreMinimal.h"
#include "SmartObjectRuntime.h"

#include "BlackboardKeyType_SOClaimHandle.generated.h"

/** A smart object claim; unset, it holds the invalid handle. */
UCLASS(EditInlineNew, meta = (DisplayName = "SO Claim Handle"))
class SMARTOBJECTSMODULE_API UBlackboardKeyType_SOClaimHandle : public UBlackboardKeyType
{
	GENERATED_BODY()

public:
	using FDataType = FSmartObjectClaimHandle;
	// Also what GetValueAsSOClaimHandle returns when it has no blackboard.
	static const FDataType InvalidValue;

	UBlackboardKeyType_SOClaimHandle(const FObjectInitializer& ObjectInitializer);

	// The claim lives in RawData alone; KeyOb is not used.
	static FSmartObjectClaimHandle GetValue(const UBlackboardKeyType_SOClaimHandle* KeyOb, const uint8* RawData);
	static bool SetValue(UBlackboardKeyType_SOClaimHandle* KeyOb, uint8* RawData, const FSmartObjectClaimHandle& Value);

	//~ Begin UBlackboardKeyType Interface
	void InitializeMemory(uint8* RawData) const override;
	//~ End UBlackboardKeyType Interface
};
