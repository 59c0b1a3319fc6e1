#include "AbilitySystemComponent.h"

UAbilitySystemComponent::UAbilitySystemComponent(const FObjectInitializer& ObjectInitializer)
	: Super(ObjectInitializer)
{
}

void UAbilitySystemComponent::GetOwnedGameplayTags(FGameplayTagContainer& TagContainer) const
{
	TagContainer.Reset();
	for (const auto& [Tag, Count] : LooseTagCounts)
	{
		if (Count > 0)
		{
			TagContainer.AddTag(Tag);
		}
	}
}

bool UAbilitySystemComponent::HasMatchingGameplayTag(FGameplayTag TagToCheck) const
{
	return IGameplayTagAssetInterface::HasMatchingGameplayTag(TagToCheck);
}

bool UAbilitySystemComponent::HasAllMatchingGameplayTags(const FGameplayTagContainer& TagContainer) const
{
	return IGameplayTagAssetInterface::HasAllMatchingGameplayTags(TagContainer);
}

bool UAbilitySystemComponent::HasAnyMatchingGameplayTags(const FGameplayTagContainer& TagContainer) const
{
	return IGameplayTagAssetInterface::HasAnyMatchingGameplayTags(TagContainer);
}

void UAbilitySystemComponent::AddLooseGameplayTag(const FGameplayTag& GameplayTag, int32 Count)
{
	if (GameplayTag.IsValid())
	{
		LooseTagCounts.FindOrAdd(GameplayTag) += Count;
	}
}

void UAbilitySystemComponent::AddLooseGameplayTags(const FGameplayTagContainer& GameplayTags, int32 Count)
{
	for (const FGameplayTag& Tag : GameplayTags)
	{
		AddLooseGameplayTag(Tag, Count);
	}
}

void UAbilitySystemComponent::RemoveLooseGameplayTag(const FGameplayTag& GameplayTag, int32 Count)
{
	if (int32* Existing = LooseTagCounts.Find(GameplayTag))
	{
		*Existing = FMath::Max(0, *Existing - Count);
	}
}

void UAbilitySystemComponent::RemoveLooseGameplayTags(const FGameplayTagContainer& GameplayTags, int32 Count)
{
	for (const FGameplayTag& Tag : GameplayTags)
	{
		RemoveLooseGameplayTag(Tag, Count);
	}
}

int32 UAbilitySystemComponent::GetTagCount(FGameplayTag TagToCheck) const
{
	return LooseTagCounts.FindRef(TagToCheck);
}

#include UE_INLINE_GENERATED_CPP_BY_NAME(AbilitySystemComponent)
