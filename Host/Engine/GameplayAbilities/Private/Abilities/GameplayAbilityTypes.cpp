/*
 * Fills and clears the actor info, whose weak pointers keep neither the actors nor the component
 * alive and read as null once their object is gone.
 */
#include "Abilities/GameplayAbilityTypes.h"

#include "AbilitySystemComponent.h"
#include "GameFramework/Actor.h"

void FGameplayAbilityActorInfo::InitFromActor(AActor* InOwnerActor, AActor* InAvatarActor, UAbilitySystemComponent* InAbilitySystemComponent)
{
	OwnerActor = InOwnerActor;
	AvatarActor = InAvatarActor;
	AbilitySystemComponent = InAbilitySystemComponent;
}

void FGameplayAbilityActorInfo::ClearActorInfo()
{
	OwnerActor.Reset();
	AvatarActor.Reset();
	AbilitySystemComponent.Reset();
}

#include UE_INLINE_GENERATED_CPP_BY_NAME(GameplayAbilityTypes)
