#pragma once

#include "CoreMinimal.h"
#include "UObject/Class.h"
#include "UObject/Object.h"

#include "AttributeSet.generated.h"

class AActor;
class FOutputDevice;
class FProperty;
class UAbilitySystemComponent;
class UAttributeSet;

/** One attribute's value: the base, and the current value that modifiers would change on top of it. */
USTRUCT(BlueprintType)
struct GAMEPLAYABILITIES_API FGameplayAttributeData
{
	GENERATED_BODY()

	FGameplayAttributeData() = default;
	FGameplayAttributeData(float DefaultValue)
	    : BaseValue(DefaultValue)
	    , CurrentValue(DefaultValue)
	{
	}

	float GetCurrentValue() const { return CurrentValue; }
	void SetCurrentValue(float NewValue) { CurrentValue = NewValue; }
	float GetBaseValue() const { return BaseValue; }
	void SetBaseValue(float NewValue) { BaseValue = NewValue; }

protected:
	UPROPERTY(BlueprintReadOnly, Category = "Attribute")
	float BaseValue = 0.0f;

	UPROPERTY(BlueprintReadOnly, Category = "Attribute")
	float CurrentValue = 0.0f;
};

/**
 * Names one FGameplayAttributeData member of an attribute set class. Its text is
 * "SetClassName.AttributeName" (the class as registered, without its prefix), or None.
 */
USTRUCT(BlueprintType)
struct GAMEPLAYABILITIES_API FGameplayAttribute
{
	GENERATED_BODY()

	FGameplayAttribute() = default;
	/** Refers to NewProperty when it is an FGameplayAttributeData member of an attribute set; invalid otherwise. */
	FGameplayAttribute(FProperty* NewProperty);

	/** True while the attribute refers to an attribute property of a class that still exists. */
	bool IsValid() const;
	void SetUProperty(FProperty* NewProperty);
	/** The attribute's property, or null when the attribute is not valid. */
	FProperty* GetUProperty() const;
	UClass* GetAttributeSetClass() const;
	FString GetName() const;

	static bool IsGameplayAttributeDataProperty(const FProperty* Property);

	/** The attribute's current value in Src, which must be an instance of the attribute's set class; 0 otherwise. */
	float GetNumericValue(const UAttributeSet* Src) const;
	FGameplayAttributeData* GetGameplayAttributeData(UAttributeSet* Src) const;
	const FGameplayAttributeData* GetGameplayAttributeData(const UAttributeSet* Src) const;

	bool operator==(const FGameplayAttribute& Other) const { return GetUProperty() == Other.GetUProperty(); }
	bool operator!=(const FGameplayAttribute& Other) const { return !(*this == Other); }

	bool ExportTextItem(FString& ValueStr, const FGameplayAttribute& DefaultValue, UObject* Parent, int32 PortFlags, UObject* ExportRootScope) const;
	/** Reads None, "SetClassName.AttributeName" or "/Script/Package.SetClassName.AttributeName". */
	bool ImportTextItem(const TCHAR*& Buffer, int32 PortFlags, UObject* Parent, FOutputDevice* ErrorText);

	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "GameplayAttribute")
	FString AttributeName;

private:
	FProperty* Attribute = nullptr;
	/** The property belongs to its class, so it is only read while the class lives. */
	TWeakObjectPtr<UStruct> AttributeOwner;
};

/** A set of attributes an ability system component owns: its FGameplayAttributeData members. */
UCLASS(DefaultToInstanced, Blueprintable)
class GAMEPLAYABILITIES_API UAttributeSet : public UObject
{
	GENERATED_BODY()

public:
	UAttributeSet();

	AActor* GetOwningActor() const;
	UAbilitySystemComponent* GetOwningAbilitySystemComponent() const;
};

// The engine's helpers for attribute set members, as attribute sets declare them.
#define GAMEPLAYATTRIBUTE_PROPERTY_GETTER(ClassName, PropertyName)                                     \
	static FGameplayAttribute Get##PropertyName##Attribute()                                           \
	{                                                                                                  \
		return FGameplayAttribute(ClassName::StaticClass()->FindPropertyByName(FName(#PropertyName))); \
	}

#define GAMEPLAYATTRIBUTE_VALUE_GETTER(PropertyName) \
	float Get##PropertyName() const                  \
	{                                                \
		return PropertyName.GetCurrentValue();       \
	}

#define GAMEPLAYATTRIBUTE_VALUE_SETTER(PropertyName) \
	void Set##PropertyName(float NewVal)             \
	{                                                \
		PropertyName.SetBaseValue(NewVal);           \
		PropertyName.SetCurrentValue(NewVal);        \
	}

#define GAMEPLAYATTRIBUTE_VALUE_INITTER(PropertyName) \
	void Init##PropertyName(float NewVal)             \
	{                                                 \
		PropertyName.SetBaseValue(NewVal);            \
		PropertyName.SetCurrentValue(NewVal);         \
	}
