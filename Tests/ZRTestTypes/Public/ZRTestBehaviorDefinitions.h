#pragma once

#include "CoreMinimal.h"
#include "SmartObjectDefinition.h"
#include "ZRSandboxBehaviorDefinition.h"

#include "ZRTestBehaviorDefinitions.generated.h"

/** A kind of UZRSandboxBehaviorDefinition, so that filters and occupations by the base class find it. */
UCLASS()
class ZRTESTTYPES_API UZRTestDerivedBehaviorDefinition : public UZRSandboxBehaviorDefinition
{
	GENERATED_BODY()
};

/** A behaviour unrelated to the others. */
UCLASS()
class ZRTESTTYPES_API UZRTestOtherBehaviorDefinition : public USmartObjectBehaviorDefinition
{
	GENERATED_BODY()
};
