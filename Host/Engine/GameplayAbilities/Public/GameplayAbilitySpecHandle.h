#pragma once

#include "CoreMinimal.h"

#include "GameplayAbilitySpecHandle.generated.h"

/** Identifies one granted ability on its component. Default-constructed handles are invalid. */
USTRUCT(BlueprintType)
struct GAMEPLAYABILITIES_API FGameplayAbilitySpecHandle
{
	GENERATED_BODY()

	FGameplayAbilitySpecHandle() = default;

	bool IsValid() const { return Handle != INDEX_NONE; }
	/** Gives this handle a value no other handle of the program has. */
	void GenerateNewHandle();
	FString ToString() const { return IsValid() ? FString::FromInt(Handle) : FString("Invalid"); }

	bool operator==(const FGameplayAbilitySpecHandle& Other) const { return Handle == Other.Handle; }
	bool operator!=(const FGameplayAbilitySpecHandle& Other) const { return Handle != Other.Handle; }

private:
	UPROPERTY()
	int32 Handle = INDEX_NONE;
};
