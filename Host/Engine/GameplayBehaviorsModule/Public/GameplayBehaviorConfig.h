#pragma once

#include "CoreMinimal.h"
#include "Templates/SubclassOf.h"
#include "UObject/Object.h"

#include "GameplayBehaviorConfig.generated.h"

class UGameplayBehavior;
class UWorld;

/** Which behavior to run, and with what settings; subclasses add the settings. */
UCLASS(Blueprintable, BlueprintType, EditInlineNew, CollapseCategories)
class GAMEPLAYBEHAVIORSMODULE_API UGameplayBehaviorConfig : public UObject
{
	GENERATED_BODY()

public:
	/** A new instance of BehaviorClass in World; null without a class that can be instanced. */
	virtual UGameplayBehavior* GetBehavior(UWorld& World) const;

	UPROPERTY(EditDefaultsOnly, Category = "GameplayBehavior")
	TSubclassOf<UGameplayBehavior> BehaviorClass;
};
