#pragma once

#include "AttributeSet.h"
#include "CoreMinimal.h"

#include "ZRTestAttributeSet.generated.h"

/** Health, its maximum and mana, for tests and the sandbox. */
UCLASS()
class ZRTESTTYPES_API UZRTestAttributeSet : public UAttributeSet
{
	GENERATED_BODY()

public:
	UPROPERTY(BlueprintReadOnly, Category = "Test")
	FGameplayAttributeData Health;
	GAMEPLAYATTRIBUTE_PROPERTY_GETTER(UZRTestAttributeSet, Health)

	UPROPERTY(BlueprintReadOnly, Category = "Test")
	FGameplayAttributeData MaxHealth;
	GAMEPLAYATTRIBUTE_PROPERTY_GETTER(UZRTestAttributeSet, MaxHealth)

	UPROPERTY(BlueprintReadOnly, Category = "Test")
	FGameplayAttributeData Mana;
	GAMEPLAYATTRIBUTE_PROPERTY_GETTER(UZRTestAttributeSet, Mana)

	/** Not an attribute: attributes are FGameplayAttributeData members only. */
	UPROPERTY(BlueprintReadOnly, Category = "Test")
	float PlainNumber = 0.0f;
};
