#pragma once

#include "CoreMinimal.h"
#include "SmartObjectDefinition.h"

#include "ZRSandboxBehaviorDefinition.generated.h"

/** A behaviour a smart object's slot offers and a use action occupies it with: sitting, resting, working. */
UCLASS()
class ZRSANDBOXTYPES_API UZRSandboxBehaviorDefinition : public USmartObjectBehaviorDefinition
{
	GENERATED_BODY()
};
