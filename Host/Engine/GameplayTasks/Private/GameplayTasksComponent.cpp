#include "GameplayTasksComponent.h"

UGameplayTasksComponent::UGameplayTasksComponent(const FObjectInitializer& ObjectInitializer)
    : Super(ObjectInitializer)
{
}

#include UE_INLINE_GENERATED_CPP_BY_NAME(GameplayTasksComponent)
