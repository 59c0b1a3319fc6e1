#pragma once

#include "CoreMinimal.h"
#include "GameplayAbilitySpecHandle.h"
#include "Templates/SubclassOf.h"
#include "UObject/ObjectPtr.h"
#include "UObject/WeakObjectPtr.h"

#include "GameplayAbilitySpec.generated.h"

class UGameplayAbility;

/**
 * An ability as granted to a component. Ability is the class default object; the engine's
 * constructor from an object takes one for backward compatibility, since designers configure an
 * ability as a class of its own (a Blueprint). A spec granted from another object of the class is
 * found by class but not activated by class. The object that runs the ability's activations is the
 * ability spec's one instance, made from Ability (the host build instances every ability once per
 * actor).
 */
USTRUCT(BlueprintType)
struct GAMEPLAYABILITIES_API FGameplayAbilitySpec
{
	GENERATED_BODY()

	FGameplayAbilitySpec() = default;
	/** A spec of the class's default object, with a new handle. */
	FGameplayAbilitySpec(TSubclassOf<UGameplayAbility> InAbilityClass, int32 InLevel = 1, int32 InInputID = INDEX_NONE, UObject* InSourceObject = nullptr);
	FGameplayAbilitySpec(UGameplayAbility* InAbility, int32 InLevel = 1, int32 InInputID = INDEX_NONE, UObject* InSourceObject = nullptr);

	/** True while at least one activation has not ended. */
	bool IsActive() const { return ActiveCount > 0; }
	/** The instance that runs the activations, or null. */
	UGameplayAbility* GetPrimaryInstance() const;
	const TArray<TObjectPtr<UGameplayAbility>>& GetAbilityInstances() const { return NonReplicatedInstances; }

	UPROPERTY()
	FGameplayAbilitySpecHandle Handle;

	UPROPERTY()
	TObjectPtr<UGameplayAbility> Ability;

	UPROPERTY()
	int32 Level = 1;

	UPROPERTY()
	int32 InputID = INDEX_NONE;

	UPROPERTY()
	TWeakObjectPtr<UObject> SourceObject;

	/** Activations minus ends. */
	UPROPERTY()
	uint8 ActiveCount = 0;

	UPROPERTY()
	TArray<TObjectPtr<UGameplayAbility>> NonReplicatedInstances;
};

/** The abilities a component has been given. */
USTRUCT(BlueprintType)
struct GAMEPLAYABILITIES_API FGameplayAbilitySpecContainer
{
	GENERATED_BODY()

	UPROPERTY()
	TArray<FGameplayAbilitySpec> Items;
};
