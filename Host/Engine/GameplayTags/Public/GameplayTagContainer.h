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
	friend uint32 GetTypeHash(const FGameplayTag& Tag) { return ::GetTypeHash(Tag.TagName); }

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
	/** Adds the tag without looking for it first: for callers that know it is not there yet. */
	void AddTagFast(const FGameplayTag& TagToAdd) { GameplayTags.Add(TagToAdd); }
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

// ---------------------------------------------------------------------------------------------
// Tag queries

/** The kinds of expression a tag query is made of. */
enum class EGameplayTagQueryExprType : uint8
{
	Undefined = 0,
	AnyTagsMatch,
	AllTagsMatch,
	NoTagsMatch,
	AnyExprMatch,
	AllExprMatch,
	NoExprMatch,
};

/**
 * A query under construction: one expression over tags (any, all, none of them) or over
 * sub-expressions (any, all, none of them true). FGameplayTagQuery::Build turns it into a query.
 */
struct GAMEPLAYTAGS_API FGameplayTagQueryExpression
{
	FGameplayTagQueryExpression& AnyTagsMatch()
	{
		ExprType = EGameplayTagQueryExprType::AnyTagsMatch;
		return *this;
	}
	FGameplayTagQueryExpression& AllTagsMatch()
	{
		ExprType = EGameplayTagQueryExprType::AllTagsMatch;
		return *this;
	}
	FGameplayTagQueryExpression& NoTagsMatch()
	{
		ExprType = EGameplayTagQueryExprType::NoTagsMatch;
		return *this;
	}
	FGameplayTagQueryExpression& AnyExprMatch()
	{
		ExprType = EGameplayTagQueryExprType::AnyExprMatch;
		return *this;
	}
	FGameplayTagQueryExpression& AllExprMatch()
	{
		ExprType = EGameplayTagQueryExprType::AllExprMatch;
		return *this;
	}
	FGameplayTagQueryExpression& NoExprMatch()
	{
		ExprType = EGameplayTagQueryExprType::NoExprMatch;
		return *this;
	}

	FGameplayTagQueryExpression& AddTag(const TCHAR* TagString) { return AddTag(FName(TagString)); }
	FGameplayTagQueryExpression& AddTag(FName TagName) { return AddTag(FGameplayTag::RequestGameplayTag(TagName)); }
	FGameplayTagQueryExpression& AddTag(FGameplayTag Tag);
	FGameplayTagQueryExpression& AddTags(const FGameplayTagContainer& Tags);
	FGameplayTagQueryExpression& AddExpr(FGameplayTagQueryExpression& Expr);

	bool UsesTagSet() const { return ExprType == EGameplayTagQueryExprType::AnyTagsMatch || ExprType == EGameplayTagQueryExprType::AllTagsMatch || ExprType == EGameplayTagQueryExprType::NoTagsMatch; }
	bool UsesExprSet() const { return ExprType == EGameplayTagQueryExprType::AnyExprMatch || ExprType == EGameplayTagQueryExprType::AllExprMatch || ExprType == EGameplayTagQueryExprType::NoExprMatch; }

	/** Appends this expression's tokens, adding its tags to the dictionary. */
	void EmitTokens(TArray<uint8>& TokenStream, TArray<FGameplayTag>& TagDictionary) const;

	EGameplayTagQueryExprType ExprType = EGameplayTagQueryExprType::Undefined;
	TArray<FGameplayTagQueryExpression> ExprSet;
	TArray<FGameplayTag> TagSet;
};

/**
 * A logical query over a tag container, stored as the engine stores it: a dictionary of the tags
 * it names and a byte stream of expressions that refer to them by index. The empty query matches
 * nothing; users that mean "no requirement" test IsEmpty first. A stream that does not read back
 * as a whole expression (text written by hand, say) matches nothing either.
 */
USTRUCT(BlueprintType)
struct GAMEPLAYTAGS_API FGameplayTagQuery
{
	GENERATED_BODY()

	FGameplayTagQuery() = default;

	static const FGameplayTagQuery EmptyQuery;

	static FGameplayTagQuery BuildQuery(FGameplayTagQueryExpression& RootQueryExpr, FString InDescription = FString());
	static FGameplayTagQuery MakeQuery_MatchAnyTags(const FGameplayTagContainer& InTags);
	static FGameplayTagQuery MakeQuery_MatchAllTags(const FGameplayTagContainer& InTags);
	static FGameplayTagQuery MakeQuery_MatchNoTags(const FGameplayTagContainer& InTags);

	void Build(FGameplayTagQueryExpression& RootQueryExpr, FString InUserDescription = FString());
	/** True when Tags satisfy the query (owned tags match their parents); false for the empty query. */
	bool Matches(const FGameplayTagContainer& Tags) const;
	bool IsEmpty() const { return QueryTokenStream.IsEmpty(); }
	void Clear();
	const FString& GetDescription() const { return UserDescription; }

	bool operator==(const FGameplayTagQuery& Other) const;
	bool operator!=(const FGameplayTagQuery& Other) const { return !(*this == Other); }

	//~ Begin Host Set-up
	/** How many levels below the root expression the evaluator reads; a stream nested deeper matches nothing. */
	static constexpr int32 MaxEvaluatedDepth = 64;
	//~ End Host Set-up

private:
	friend class FQueryEvaluator;

	UPROPERTY()
	int32 TokenStreamVersion = 0;

	UPROPERTY()
	TArray<FGameplayTag> TagDictionary;

	UPROPERTY()
	TArray<uint8> QueryTokenStream;

	UPROPERTY()
	FString UserDescription;

	UPROPERTY()
	FString AutoDescription;
};
