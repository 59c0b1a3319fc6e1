/*
 * Finds an actor's ability system component. An actor with the interface gives the answer itself,
 * even a null one; other actors are searched for the component.
 */
#include "AbilitySystemBlueprintLibrary.h"

#include "AbilitySystemComponent.h"
#include "AbilitySystemInterface.h"
#include "GameFramework/Actor.h"
#include "Templates/Casts.h"

UAbilitySystemComponent* UAbilitySystemBlueprintLibrary::GetAbilitySystemComponent(AActor* Actor)
{
	if (!Actor)
	{
		return nullptr;
	}
	if (const IAbilitySystemInterface* Interface = Cast<IAbilitySystemInterface>(Actor))
	{
		return Interface->GetAbilitySystemComponent();
	}
	return Actor->FindComponentByClass<UAbilitySystemComponent>();
}

#include UE_INLINE_GENERATED_CPP_BY_NAME(AbilitySystemBlueprintLibrary)
