#pragma once

#include "CoreMinimal.h"
#include "SmartObjectDefinition.h"

#include "ZRTestBehaviorDefinitions.generated.h"

/** A behaviour a test slot offers. */
UCLASS()
class ZRTESTTYPES_API UZRTestBehaviorDefinition : public USmartObjectBehaviorDefinition
{
	GENERATED_BODY()
};

/** A kind of UZRTestBehaviorDefinition, so that filters and occupations by the base class find it. */
UCLASS()
class ZRTESTTYPES_API UZRTestDerivedBehaviorDefinition : public UZRTestBehaviorDefinition
{
	GENERATED_BODY()
};

/** A behaviour unrelated to the others. */
UCLASS()
class ZRTESTTYPES_API UZRTestOtherBehaviorDefinition : public USmartObjectBehaviorDefinition
{
	GENERATED_BODY()
};
