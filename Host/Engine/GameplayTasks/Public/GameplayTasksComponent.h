#pragma once

#include "Components/ActorComponent.h"
#include "CoreMinimal.h"

#include "GameplayTasksComponent.generated.h"

/** Runs an actor's gameplay tasks. */
UCLASS(BlueprintType)
class GAMEPLAYTASKS_API UGameplayTasksComponent : public UActorComponent
{
	GENERATED_BODY()

public:
	UGameplayTasksComponent(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());
};
