#pragma once

#include "CoreMinimal.h"
#include "UObject/WeakObjectPtr.h"

#include "GameplayAbilityTypes.generated.h"

class AActor;
class UAbilitySystemComponent;

/** What an ability needs to know about the actors it runs for; the component keeps one and hands out its address. */
USTRUCT(BlueprintType)
struct GAMEPLAYABILITIES_API FGameplayAbilityActorInfo
{
	GENERATED_BODY()

	/** The actor that owns the component. */
	UPROPERTY(BlueprintReadOnly, Category = "ActorInfo")
	TWeakObjectPtr<AActor> OwnerActor;

	/** The actor the abilities act through; often the owner itself. */
	UPROPERTY(BlueprintReadOnly, Category = "ActorInfo")
	TWeakObjectPtr<AActor> AvatarActor;

	UPROPERTY(BlueprintReadOnly, Category = "ActorInfo")
	TWeakObjectPtr<UAbilitySystemComponent> AbilitySystemComponent;

	void InitFromActor(AActor* InOwnerActor, AActor* InAvatarActor, UAbilitySystemComponent* InAbilitySystemComponent);
	void ClearActorInfo();
};

/** How an activation came about. The host build has no network, so every activation is local and authoritative. */
USTRUCT(BlueprintType)
struct GAMEPLAYABILITIES_API FGameplayAbilityActivationInfo
{
	GENERATED_BODY()
};
