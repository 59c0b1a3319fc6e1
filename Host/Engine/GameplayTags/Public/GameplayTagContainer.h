#pragma once

#include "CoreMinimal.h"
#include "UObject/ObjectMacros.h"

#include "GameplayTagContainer.generated.h"

class FOutputDevice;

/**
 * A hierarchical name such as "Status.Stunned". The host build registers a tag the first time it
 * is requested instead of reading the project's tag tables.
 */
USTRUCT(BlueprintType)
struct GAMEPLAYTAGS_API FGameplayTag
{
	GENERATED_BODY()

	FGameplayTag() = default;

	static const FGameplayTag EmptyTag;

	/** The tag of that name; the empty tag for a name that is not a well-formed tag. */
	static FGameplayTag RequestGameplayTag(FName TagName, bool ErrorIfNotFound = true);

	bool IsValid() const { return !TagName.IsNone(); }
	FName GetTagName() const { return TagName; }
	FString ToString() const { return TagName.ToString(); }
	/** True when this tag is TagToCheck or lies below it ("A.B" matches "A"). */
	bool MatchesTag(const FGameplayTag& TagToCheck) const;
	bool MatchesTagExact(const FGameplayTag& TagToCheck) const { return IsValid() && TagName == TagToCheck.TagName; }
	/** The tag one level up ("A.B" -> "A"), or the empty tag. */
	FGameplayTag RequestDirectParent() const;

	bool operator==(const FGameplayTag& Other) const { return TagName == Other.TagName; }
	bool operator!=(const FGameplayTag& Other) const { return TagName != Other.TagName; }

	bool ExportTextItem(FString& ValueStr, const FGameplayTag& DefaultValue, UObject* Parent, int32 PortFlags, UObject* ExportRootScope) const;
	bool ImportTextItem(const TCHAR*& Buffer, int32 PortFlags, UObject* Parent, FOutputDevice* ErrorText);

protected:
	explicit FGameplayTag(FName InTagName)
	    : TagName(InTagName)
	{
	}

	UPROPERTY(VisibleAnywhere, Category = GameplayTags, SaveGame)
	FName TagName;
};

/** A set of gameplay tags, with the engine's matching: an owned tag also matches its parents. */
USTRUCT(BlueprintType)
struct GAMEPLAYTAGS_API FGameplayTagContainer
{
	GENERATED_BODY()

	FGameplayTagContainer() = default;
	explicit FGameplayTagContainer(const FGameplayTag& Tag) { AddTag(Tag); }

	static const FGameplayTagContainer EmptyContainer;

	int32 Num() const { return GameplayTags.Num(); }
	bool IsEmpty() const { return GameplayTags.IsEmpty(); }
	bool IsValid() const { return !IsEmpty(); }
	FGameplayTag First() const { return IsEmpty() ? FGameplayTag() : GameplayTags[0]; }
	const TArray<FGameplayTag>& GetGameplayTagArray() const { return GameplayTags; }

	void AddTag(const FGameplayTag& TagToAdd);
	bool RemoveTag(const FGameplayTag& TagToRemove);
	void AppendTags(const FGameplayTagContainer& Other);
	void Reset() { GameplayTags.Reset(); }

	/** TagToCheck is one of these tags or a parent of one of them. */
	bool HasTag(const FGameplayTag& TagToCheck) const;
	bool HasTagExact(const FGameplayTag& TagToCheck) const { return GameplayTags.Contains(TagToCheck); }
	/** Every tag of ContainerToCheck is matched; true when it is empty. */
	bool HasAll(const FGameplayTagContainer& ContainerToCheck) const;
	/** At least one tag of ContainerToCheck is matched; false when it is empty. */
	bool HasAny(const FGameplayTagContainer& ContainerToCheck) const;

	bool operator==(const FGameplayTagContainer& Other) const;
	FString ToStringSimple() const;

	bool ExportTextItem(FString& ValueStr, const FGameplayTagContainer& DefaultValue, UObject* Parent, int32 PortFlags, UObject* ExportRootScope) const;
	/** Reads the engine's "(GameplayTags=((TagName="A.B"),...))" form and the short "(A.B,C)" list. */
	bool ImportTextItem(const TCHAR*& Buffer, int32 PortFlags, UObject* Parent, FOutputDevice* ErrorText);

	auto begin() const { return GameplayTags.begin(); }
	auto end() const { return GameplayTags.end(); }

protected:
	UPROPERTY(BlueprintReadOnly, Category = GameplayTags, SaveGame)
	TArray<FGameplayTag> GameplayTags;
};
