#pragma once

#include "AttributeSet.h"
#include "CoreMinimal.h"

#include "ZRSandboxAttributeSet.generated.h"

/** Health, its maximum and mana: what the sandbox's abilities cost, heal and considerations read. */
UCLASS()
class ZRSANDBOXTYPES_API UZRSandboxAttributeSet : public UAttributeSet
{
	GENERATED_BODY()

public:
	UPROPERTY(BlueprintReadOnly, Category = "Attributes")
	FGameplayAttributeData Health;
	GAMEPLAYATTRIBUTE_PROPERTY_GETTER(UZRSandboxAttributeSet, Health)

	UPROPERTY(BlueprintReadOnly, Category = "Attributes")
	FGameplayAttributeData MaxHealth;
	GAMEPLAYATTRIBUTE_PROPERTY_GETTER(UZRSandboxAttributeSet, MaxHealth)

	UPROPERTY(BlueprintReadOnly, Category = "Attributes")
	FGameplayAttributeData Mana;
	GAMEPLAYATTRIBUTE_PROPERTY_GETTER(UZRSandboxAttributeSet, Mana)
};
