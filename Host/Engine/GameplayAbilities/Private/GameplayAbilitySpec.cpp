/*
 * Builds the record of a granted ability and gives access to its instance. The class constructor
 * passes the class default object on to the other one, so a handle is drawn once.
 */
#include "GameplayAbilitySpec.h"

#include "Abilities/GameplayAbility.h"

FGameplayAbilitySpec::FGameplayAbilitySpec(TSubclassOf<UGameplayAbility> InAbilityClass, int32 InLevel, int32 InInputID, UObject* InSourceObject)
    : FGameplayAbilitySpec(InAbilityClass.GetDefaultObject(), InLevel, InInputID, InSourceObject)
{
}

FGameplayAbilitySpec::FGameplayAbilitySpec(UGameplayAbility* InAbility, int32 InLevel, int32 InInputID, UObject* InSourceObject)
    : Ability(InAbility)
    , Level(InLevel)
    , InputID(InInputID)
    , SourceObject(InSourceObject)
{
	Handle.GenerateNewHandle();
}

UGameplayAbility* FGameplayAbilitySpec::GetPrimaryInstance() const
{
	// Null until GiveAbility has added the instance.
	return NonReplicatedInstances.IsEmpty() ? nullptr : NonReplicatedInstances[0].Get();
}

#include UE_INLINE_GENERATED_CPP_BY_NAME(GameplayAbilitySpec)
