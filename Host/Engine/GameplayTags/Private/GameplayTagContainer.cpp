#include "GameplayTagContainer.h"

#include <cctype>
#include <cstring>
#include <string>
#include <unordered_map>
#include <unordered_set>

namespace
{
	bool IsWellFormedTagName(const FString& Name)
	{
		const std::string& Text = Name.ToStdString();
		if (Text.empty() || Text.front() == '.' || Text.back() == '.' || Text.find("..") != std::string::npos)
		{
			return false;
		}
		for (const char C : Text)
		{
			if (!(std::isalnum(static_cast<unsigned char>(C)) || C == '_' || C == '.'))
			{
				return false;
			}
		}
		return true;
	}

	const TCHAR* SkipSpaces(const TCHAR* Buffer)
	{
		while (*Buffer && std::isspace(static_cast<unsigned char>(*Buffer)))
		{
			++Buffer;
		}
		return Buffer;
	}

	/** Compares in place: copying the rest of the text at every step made a long list cost the square of its length. */
	bool Consume(const TCHAR*& Buffer, const TCHAR* Expected)
	{
		const TCHAR* Cursor = SkipSpaces(Buffer);
		const size_t Length = std::strlen(Expected);
		if (std::strncmp(Cursor, Expected, Length) != 0)
		{
			return false;
		}
		Buffer = Cursor + Length;
		return true;
	}

	/** A tag name, bare or quoted, with an optional (TagName=...) wrapper. */
	bool ReadTag(const TCHAR*& Buffer, FGameplayTag& OutTag)
	{
		const bool bWrapped = Consume(Buffer, "(");
		if (bWrapped && !(Consume(Buffer, "TagName") && Consume(Buffer, "=")))
		{
			return false;
		}
		Buffer = SkipSpaces(Buffer);
		const bool bQuoted = Consume(Buffer, "\"");
		FString Name;
		while (*Buffer && (bQuoted ? *Buffer != '"' : (std::isalnum(static_cast<unsigned char>(*Buffer)) || *Buffer == '_' || *Buffer == '.')))
		{
			Name += *Buffer++;
		}
		if ((bQuoted && !Consume(Buffer, "\"")) || (bWrapped && !Consume(Buffer, ")")))
		{
			return false;
		}
		OutTag = FGameplayTag::RequestGameplayTag(FName(Name), false);
		return OutTag.IsValid();
	}

	/** The name one level up ("A.B" -> "A"), worked out once per name so that matching walks names instead of building strings. */
	FName GetParentTagName(FName TagName)
	{
		static std::unordered_map<uint32, FName> Parents;
		if (const auto Found = Parents.find(TagName.GetComparisonIndex()); Found != Parents.end())
		{
			return Found->second;
		}
		const std::string Text = TagName.ToString().ToStdString();
		const size_t Dot = Text.rfind('.');
		const FName Parent = Dot == std::string::npos ? FName() : FName(FString(Text.substr(0, Dot)));
		Parents.emplace(TagName.GetComparisonIndex(), Parent);
		return Parent;
	}
}

const FGameplayTag FGameplayTag::EmptyTag;
const FGameplayTagContainer FGameplayTagContainer::EmptyContainer;

FGameplayTag FGameplayTag::RequestGameplayTag(FName InTagName, bool /*ErrorIfNotFound*/)
{
	return IsWellFormedTagName(InTagName.ToString()) ? FGameplayTag(InTagName) : FGameplayTag();
}

bool FGameplayTag::MatchesTag(const FGameplayTag& TagToCheck) const
{
	if (!IsValid() || !TagToCheck.IsValid())
	{
		return false;
	}
	for (FName Current = TagName; !Current.IsNone(); Current = GetParentTagName(Current))
	{
		if (Current == TagToCheck.TagName)
		{
			return true;
		}
	}
	return false;
}

FGameplayTag FGameplayTag::RequestDirectParent() const
{
	const FName Parent = GetParentTagName(TagName);
	return Parent.IsNone() ? FGameplayTag() : FGameplayTag(Parent);
}

bool FGameplayTag::ExportTextItem(FString& ValueStr, const FGameplayTag& /*DefaultValue*/, UObject* /*Parent*/, int32 /*PortFlags*/, UObject* /*ExportRootScope*/) const
{
	ValueStr += FString("(TagName=\"") + TagName.ToString() + "\")";
	return true;
}

bool FGameplayTag::ImportTextItem(const TCHAR*& Buffer, int32 /*PortFlags*/, UObject* /*Parent*/, FOutputDevice* /*ErrorText*/)
{
	return ReadTag(Buffer, *this);
}

void FGameplayTagContainer::AddTag(const FGameplayTag& TagToAdd)
{
	if (TagToAdd.IsValid())
	{
		GameplayTags.AddUnique(TagToAdd);
	}
}

bool FGameplayTagContainer::RemoveTag(const FGameplayTag& TagToRemove)
{
	return GameplayTags.Remove(TagToRemove) > 0;
}

void FGameplayTagContainer::AppendTags(const FGameplayTagContainer& Other)
{
	// As in the engine, only the tags held before are searched: Other's own are distinct already,
	// so appending to an empty container costs the length of Other.
	const int32 NumBefore = GameplayTags.Num();
	for (const FGameplayTag& Tag : Other.GameplayTags)
	{
		bool bHeld = false;
		for (int32 Index = 0; Index < NumBefore && !bHeld; ++Index)
		{
			bHeld = GameplayTags[Index] == Tag;
		}
		if (!bHeld)
		{
			GameplayTags.Add(Tag);
		}
	}
}

bool FGameplayTagContainer::HasTag(const FGameplayTag& TagToCheck) const
{
	// The tag itself is the common match and costs a comparison; only then are parents walked.
	return HasTagExact(TagToCheck) || GameplayTags.ContainsByPredicate([&TagToCheck](const FGameplayTag& Owned)
	                                                                   { return Owned.MatchesTag(TagToCheck); });
}

bool FGameplayTagContainer::HasAll(const FGameplayTagContainer& ContainerToCheck) const
{
	for (const FGameplayTag& Tag : ContainerToCheck.GameplayTags)
	{
		if (!HasTag(Tag))
		{
			return false;
		}
	}
	return true;
}

bool FGameplayTagContainer::HasAny(const FGameplayTagContainer& ContainerToCheck) const
{
	for (const FGameplayTag& Tag : ContainerToCheck.GameplayTags)
	{
		if (HasTag(Tag))
		{
			return true;
		}
	}
	return false;
}

bool FGameplayTagContainer::operator==(const FGameplayTagContainer& Other) const
{
	return Num() == Other.Num() && !Other.GameplayTags.ContainsByPredicate([this](const FGameplayTag& Tag)
	                                                                       { return !HasTagExact(Tag); });
}

FString FGameplayTagContainer::ToStringSimple() const
{
	TArray<FString> Names;
	for (const FGameplayTag& Tag : GameplayTags)
	{
		Names.Add(Tag.ToString());
	}
	return FString::Join(Names, ", ");
}

bool FGameplayTagContainer::ExportTextItem(FString& ValueStr, const FGameplayTagContainer& /*DefaultValue*/, UObject* /*Parent*/, int32 /*PortFlags*/, UObject* /*ExportRootScope*/) const
{
	ValueStr += "(GameplayTags=(";
	for (int32 Index = 0; Index < GameplayTags.Num(); ++Index)
	{
		ValueStr += Index > 0 ? "," : "";
		GameplayTags[Index].ExportTextItem(ValueStr, FGameplayTag(), nullptr, 0, nullptr);
	}
	ValueStr += "))";
	return true;
}

bool FGameplayTagContainer::ImportTextItem(const TCHAR*& Buffer, int32 /*PortFlags*/, UObject* /*Parent*/, FOutputDevice* /*ErrorText*/)
{
	const TCHAR* Cursor = Buffer;
	if (!Consume(Cursor, "("))
	{
		return false;
	}
	const bool bLongForm = Consume(Cursor, "GameplayTags");
	if (bLongForm && !(Consume(Cursor, "=") && Consume(Cursor, "(")))
	{
		return false;
	}
	FGameplayTagContainer Parsed;
	// A tag written twice is held once; a set finds it, so a long list costs its length.
	std::unordered_set<uint32> Seen;
	bool bFirst = true;
	while (!Consume(Cursor, ")"))
	{
		if (!bFirst && !Consume(Cursor, ","))
		{
			return false;
		}
		bFirst = false;
		FGameplayTag Tag;
		if (!ReadTag(Cursor, Tag))
		{
			return false;
		}
		if (Seen.insert(Tag.GetTagName().GetComparisonIndex()).second)
		{
			Parsed.AddTagFast(Tag);
		}
	}
	if (bLongForm && !Consume(Cursor, ")"))
	{
		return false;
	}
	*this = Parsed;
	Buffer = Cursor;
	return true;
}

// ---------------------------------------------------------------------------------------------
// Tag queries
//
// Stream: the version, 1 when a root expression follows (0 for none), then the expression. An
// expression is its type, a count, and that many dictionary indices (tag expressions) or
// sub-expressions (expression expressions). Counts and indices are one byte each, as in the engine.

namespace
{
	uint8 ToToken(int32 Value)
	{
		check(Value >= 0 && Value <= 0xFF);
		return static_cast<uint8>(Value);
	}
}

/** Reads a query's stream once, evaluating as it goes; any read past the end or unknown token fails the query. */
class FQueryEvaluator
{
public:
	FQueryEvaluator(const FGameplayTagQuery& InQuery, const FGameplayTagContainer& InTags)
	    : Query(InQuery)
	    , Tags(InTags)
	{
	}

	bool Eval()
	{
		ReadToken(); // version
		const bool bHasRoot = ReadToken() == 1;
		const bool bResult = bHasRoot && EvalExpr(false, 0);
		return bResult && !bReadError && Cursor == Query.QueryTokenStream.Num();
	}

private:
	uint8 ReadToken()
	{
		if (!Query.QueryTokenStream.IsValidIndex(Cursor))
		{
			bReadError = true;
			return 0;
		}
		return Query.QueryTokenStream[Cursor++];
	}

	/** Reads one expression; with bSkip it is only read, so that a decided set can be stepped over. */
	bool EvalExpr(bool bSkip, int32 Depth)
	{
		// Deeper nesting is a malformed stream, not a query anyone built.
		if (Depth > FGameplayTagQuery::MaxEvaluatedDepth)
		{
			bReadError = true;
			return false;
		}
		const EGameplayTagQueryExprType Type = static_cast<EGameplayTagQueryExprType>(ReadToken());
		switch (Type)
		{
			case EGameplayTagQueryExprType::AnyTagsMatch:
				return EvalTagSet(bSkip, true);
			case EGameplayTagQueryExprType::AllTagsMatch:
				return EvalTagSet(bSkip, false);
			case EGameplayTagQueryExprType::NoTagsMatch:
				return !EvalTagSet(bSkip, true);
			case EGameplayTagQueryExprType::AnyExprMatch:
				return EvalExprSet(bSkip, true, Depth);
			case EGameplayTagQueryExprType::AllExprMatch:
				return EvalExprSet(bSkip, false, Depth);
			case EGameplayTagQueryExprType::NoExprMatch:
				return !EvalExprSet(bSkip, true, Depth);
			default:
				bReadError = true;
				return false;
		}
	}

	/**
	 * "Any" sets (bDecidingMatch true) are true at the first tag matched, "all" sets (false) are false
	 * at the first one missed; a set that runs out is the opposite, so an empty "any" is false and an
	 * empty "all" true.
	 */
	bool EvalTagSet(bool bSkip, bool bDecidingMatch)
	{
		const int32 Num = ReadToken();
		bool bDecided = bSkip;
		for (int32 Index = 0; Index < Num && !bReadError; ++Index)
		{
			const uint8 TagIndex = ReadToken();
			if (bDecided)
			{
				continue;
			}
			if (!Query.TagDictionary.IsValidIndex(TagIndex))
			{
				bReadError = true;
				return false;
			}
			bDecided = Tags.HasTag(Query.TagDictionary[TagIndex]) == bDecidingMatch;
		}
		return bDecided && !bSkip ? bDecidingMatch : !bDecidingMatch;
	}

	/** As EvalTagSet, over sub-expressions; the ones after the deciding one are read without evaluating. */
	bool EvalExprSet(bool bSkip, bool bDecidingMatch, int32 Depth)
	{
		const int32 Num = ReadToken();
		bool bDecided = bSkip;
		for (int32 Index = 0; Index < Num && !bReadError; ++Index)
		{
			const bool bExprResult = EvalExpr(bDecided, Depth + 1);
			bDecided = bDecided || bExprResult == bDecidingMatch;
		}
		return bDecided && !bSkip ? bDecidingMatch : !bDecidingMatch;
	}

	const FGameplayTagQuery& Query;
	const FGameplayTagContainer& Tags;
	int32 Cursor = 0;
	bool bReadError = false;
};

const FGameplayTagQuery FGameplayTagQuery::EmptyQuery;

FGameplayTagQueryExpression& FGameplayTagQueryExpression::AddTag(FGameplayTag Tag)
{
	check(UsesTagSet());
	TagSet.Add(Tag);
	return *this;
}

FGameplayTagQueryExpression& FGameplayTagQueryExpression::AddTags(const FGameplayTagContainer& Tags)
{
	check(UsesTagSet());
	for (const FGameplayTag& Tag : Tags)
	{
		TagSet.Add(Tag);
	}
	return *this;
}

FGameplayTagQueryExpression& FGameplayTagQueryExpression::AddExpr(FGameplayTagQueryExpression& Expr)
{
	check(UsesExprSet());
	ExprSet.Add(Expr);
	return *this;
}

void FGameplayTagQueryExpression::EmitTokens(TArray<uint8>& TokenStream, TArray<FGameplayTag>& TagDictionary) const
{
	TokenStream.Add(static_cast<uint8>(ExprType));
	if (UsesTagSet())
	{
		TokenStream.Add(ToToken(TagSet.Num()));
		for (const FGameplayTag& Tag : TagSet)
		{
			TokenStream.Add(ToToken(TagDictionary.AddUnique(Tag)));
		}
	}
	else if (UsesExprSet())
	{
		TokenStream.Add(ToToken(ExprSet.Num()));
		for (const FGameplayTagQueryExpression& Expr : ExprSet)
		{
			Expr.EmitTokens(TokenStream, TagDictionary);
		}
	}
}

FGameplayTagQuery FGameplayTagQuery::BuildQuery(FGameplayTagQueryExpression& RootQueryExpr, FString InDescription)
{
	FGameplayTagQuery Query;
	Query.Build(RootQueryExpr, std::move(InDescription));
	return Query;
}

FGameplayTagQuery FGameplayTagQuery::MakeQuery_MatchAnyTags(const FGameplayTagContainer& InTags)
{
	FGameplayTagQueryExpression Expr;
	return BuildQuery(Expr.AnyTagsMatch().AddTags(InTags));
}

FGameplayTagQuery FGameplayTagQuery::MakeQuery_MatchAllTags(const FGameplayTagContainer& InTags)
{
	FGameplayTagQueryExpression Expr;
	return BuildQuery(Expr.AllTagsMatch().AddTags(InTags));
}

FGameplayTagQuery FGameplayTagQuery::MakeQuery_MatchNoTags(const FGameplayTagContainer& InTags)
{
	FGameplayTagQueryExpression Expr;
	return BuildQuery(Expr.NoTagsMatch().AddTags(InTags));
}

void FGameplayTagQuery::Build(FGameplayTagQueryExpression& RootQueryExpr, FString InUserDescription)
{
	Clear();
	UserDescription = std::move(InUserDescription);
	QueryTokenStream.Add(ToToken(TokenStreamVersion));
	QueryTokenStream.Add(1);
	RootQueryExpr.EmitTokens(QueryTokenStream, TagDictionary);
}

bool FGameplayTagQuery::Matches(const FGameplayTagContainer& Tags) const
{
	return !IsEmpty() && FQueryEvaluator(*this, Tags).Eval();
}

void FGameplayTagQuery::Clear()
{
	TagDictionary.Reset();
	QueryTokenStream.Reset();
	UserDescription.Empty();
	AutoDescription.Empty();
}

bool FGameplayTagQuery::operator==(const FGameplayTagQuery& Other) const
{
	return TokenStreamVersion == Other.TokenStreamVersion && TagDictionary == Other.TagDictionary && QueryTokenStream == Other.QueryTokenStream && UserDescription == Other.UserDescription && AutoDescription == Other.AutoDescription;
}

#include UE_INLINE_GENERATED_CPP_BY_NAME(GameplayTagContainer)
