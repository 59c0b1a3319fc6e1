/*
 * Declares the blackboard key type for vectors, whose static GetValue and SetValue the typed
 * accessors reach through their template argument.
 */
#pragma once

#include "AITypes.h"
#include "BehaviorTree/Blackboard/BlackboardKeyType.h"
#include "CoreMinimal.h"

#include "BlackboardKeyType_Vector.generated.h"

/** A location; unset, it holds FAISystem::InvalidLocation. */
UCLASS(EditInlineNew)
class AIMODULE_API UBlackboardKeyType_Vector : public UBlackboardKeyType
{
	GENERATED_BODY()

public:
	using FDataType = FVector;
	// The blackboard's GetValue also returns this for a missing key, so a caller can't tell that
	// case from an unset value.
	static constexpr FDataType InvalidValue = FAISystem::InvalidLocation;

	UBlackboardKeyType_Vector(const FObjectInitializer& ObjectInitializer);

	static FVector GetValue(const UBlackboardKeyType_Vector* KeyOb, const uint8* RawData);
	static bool SetValue(UBlackboardKeyType_Vector* KeyOb, uint8* RawData, const FVector& Value);

	//~ Begin UBlackboardKeyType Interface
	void InitializeMemory(uint8* RawData) const override;
	//~ End UBlackboardKeyType Interface
};
