#include "GameplayTagContainer.h"

#include <cctype>
#include <string>
#include <unordered_map>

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

	bool Consume(const TCHAR*& Buffer, const TCHAR* Expected)
	{
		const TCHAR* Cursor = SkipSpaces(Buffer);
		const std::string Word(Expected);
		if (std::string(Cursor).compare(0, Word.size(), Word) != 0)
		{
			return false;
		}
		Buffer = Cursor + Word.size();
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
	for (const FGameplayTag& Tag : Other.GameplayTags)
	{
		AddTag(Tag);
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
	while (!Consume(Cursor, ")"))
	{
		if (!Parsed.IsEmpty() && !Consume(Cursor, ","))
		{
			return false;
		}
		FGameplayTag Tag;
		if (!ReadTag(Cursor, Tag))
		{
			return false;
		}
		Parsed.AddTag(Tag);
	}
	if (bLongForm && !Consume(Cursor, ")"))
	{
		return false;
	}
	*this = Parsed;
	Buffer = Cursor;
	return true;
}

#include UE_INLINE_GENERATED_CPP_BY_NAME(GameplayTagContainer)
