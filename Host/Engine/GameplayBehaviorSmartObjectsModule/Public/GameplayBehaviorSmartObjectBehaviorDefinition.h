#pragma once

#include "CoreMinimal.h"
#include "SmartObjectDefinition.h"

#include "GameplayBehaviorSmartObjectBehaviorDefinition.generated.h"

class UGameplayBehaviorConfig;

/** What a slot offers to run as a gameplay behavior: the config that makes and sets up the behavior. */
UCLASS()
class GAMEPLAYBEHAVIORSMARTOBJECTSMODULE_API UGameplayBehaviorSmartObjectBehaviorDefinition : public USmartObjectBehaviorDefinition
{
	GENERATED_BODY()

public:
	UPROPERTY(EditDefaultsOnly, Instanced, Category = "SmartObject")
	TObjectPtr<UGameplayBehaviorConfig> GameplayBehaviorConfig;
};
