#pragma once

#include "CoreMinimal.h"
#include "Kismet/BlueprintFunctionLibrary.h"

#include "AbilitySystemBlueprintLibrary.generated.h"

class AActor;
class UAbilitySystemComponent;

/** Blueprint helpers of the ability system. */
UCLASS(meta = (ScriptName = "AbilitySystemLibrary"))
class GAMEPLAYABILITIES_API UAbilitySystemBlueprintLibrary : public UBlueprintFunctionLibrary
{
	GENERATED_BODY()

public:
	/** The actor's own component through IAbilitySystemInterface, else its first such component; null for none. */
	static UAbilitySystemComponent* GetAbilitySystemComponent(AActor* Actor);
};
