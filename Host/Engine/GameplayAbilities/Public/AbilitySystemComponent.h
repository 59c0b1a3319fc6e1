#pragma once

#include "CoreMinimal.h"
#include "GameplayTagAssetInterface.h"
#include "GameplayTagContainer.h"
#include "GameplayTasksComponent.h"

#include "AbilitySystemComponent.generated.h"

/** The actor's abilities, attributes and owned tags. */
UCLASS(ClassGroup = AbilitySystem, HideCategories = (Object, LOD, Lighting, Transform, Sockets, TextureStreaming), EditInlineNew, meta = (BlueprintSpawnableComponent))
class GAMEPLAYABILITIES_API UAbilitySystemComponent : public UGameplayTasksComponent, public IGameplayTagAssetInterface
{
	GENERATED_BODY()

public:
	UAbilitySystemComponent(const FObjectInitializer& ObjectInitializer);

	//~ Begin IGameplayTagAssetInterface
	void GetOwnedGameplayTags(FGameplayTagContainer& TagContainer) const override;
	bool HasMatchingGameplayTag(FGameplayTag TagToCheck) const override;
	bool HasAllMatchingGameplayTags(const FGameplayTagContainer& TagContainer) const override;
	bool HasAnyMatchingGameplayTags(const FGameplayTagContainer& TagContainer) const override;
	//~ End IGameplayTagAssetInterface

	/** Loose tags are counted: a tag is owned while its count is above zero. */
	void AddLooseGameplayTag(const FGameplayTag& GameplayTag, int32 Count = 1);
	void AddLooseGameplayTags(const FGameplayTagContainer& GameplayTags, int32 Count = 1);
	void RemoveLooseGameplayTag(const FGameplayTag& GameplayTag, int32 Count = 1);
	void RemoveLooseGameplayTags(const FGameplayTagContainer& GameplayTags, int32 Count = 1);
	int32 GetTagCount(FGameplayTag TagToCheck) const;

private:
	TMap<FGameplayTag, int32> LooseTagCounts;
};
