#pragma once

#include "GameplayTagContainer.h"

/** Implemented by objects that own gameplay tags; matching follows the engine's parent rule. */
class IGameplayTagAssetInterface
{
public:
	virtual ~IGameplayTagAssetInterface() = default;

	virtual void GetOwnedGameplayTags(FGameplayTagContainer& TagContainer) const = 0;

	virtual bool HasMatchingGameplayTag(FGameplayTag TagToCheck) const
	{
		FGameplayTagContainer Owned;
		GetOwnedGameplayTags(Owned);
		return Owned.HasTag(TagToCheck);
	}
	/** True when every tag is owned (an owned "A.B" matches "A"); true for an empty container. */
	virtual bool HasAllMatchingGameplayTags(const FGameplayTagContainer& TagContainer) const
	{
		FGameplayTagContainer Owned;
		GetOwnedGameplayTags(Owned);
		return Owned.HasAll(TagContainer);
	}
	/** True when at least one tag is owned; false for an empty container. */
	virtual bool HasAnyMatchingGameplayTags(const FGameplayTagContainer& TagContainer) const
	{
		FGameplayTagContainer Owned;
		GetOwnedGameplayTags(Owned);
		return Owned.HasAny(TagContainer);
	}
};
