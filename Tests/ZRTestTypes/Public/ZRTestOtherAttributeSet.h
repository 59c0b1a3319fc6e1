#pragma once

#include "AttributeSet.h"
#include "CoreMinimal.h"

#include "ZRTestOtherAttributeSet.generated.h"

/** A set that tests leave off a component, to score an attribute the component does not hold. */
UCLASS()
class ZRTESTTYPES_API UZRTestOtherAttributeSet : public UAttributeSet
{
	GENERATED_BODY()

public:
	UPROPERTY(BlueprintReadOnly, Category = "Test")
	FGameplayAttributeData Stamina;
	GAMEPLAYATTRIBUTE_PROPERTY_GETTER(UZRTestOtherAttributeSet, Stamina)

	/** Not an attribute: attributes are FGameplayAttributeData members only. */
	UPROPERTY(BlueprintReadOnly, Category = "Test")
	float PlainNumber = 0.0f;
};
