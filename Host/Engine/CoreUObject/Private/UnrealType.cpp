/*
 * Turns property values into text and back, and gives names to property and class flags. The
 * Direct functions pass on to the ExportValue and ImportValue of the property's type; struct
 * members and array elements go back through the Direct functions with PPF_Delimited, which makes
 * strings inside a list come out quoted. An import returns the position after the text it
 * consumed, or null on failure, and the caller carries on from there. Simple values are stored
 * only after a successful read, while structs and arrays are written piece by piece and can be
 * left partly changed.
 */
#include "UObject/UnrealType.h"

#include "PropertyText.h"
#include "UObject/Package.h"
#include "UObject/UObjectGlobals.h"

#include <cerrno>
#include <cstdlib>
#include <limits>
#include <string>

using namespace PropertyText;

namespace
{
	// GetMetaData returns a reference, so its answer for a missing key has to outlive the call.
	const FString EmptyMetaData;

	// The whole token must be a number: for an integer, "12" passes, but "12abc" and "1.5" stop
	// short of the token's end and give null. Out may have been written even then, so callers must
	// check the result before using it.
	template <typename TNumber>
	const TCHAR* ImportNumber(const TCHAR* Buffer, TNumber& Out)
	{
		FString Token;
		const TCHAR* Next = ReadToken(Buffer, Token, false);
		if (!Next)
		{
			return nullptr;
		}
		char* End = nullptr;
		// The conversion functions set errno on an error but do not clear it on success, so an old
		// error would otherwise reject a good number.
		errno = 0;
		if constexpr (std::is_floating_point_v<TNumber>)
		{
			const double Value = std::strtod(*Token, &End);
			Out = static_cast<TNumber>(Value);
		}
		else
		{
			const long long Value = std::strtoll(*Token, &End, 10);
			// Checked before narrowing: 300 for a uint8 is above 255 and is refused, where the
			// cast alone would store 44.
			if (Value < std::numeric_limits<TNumber>::min() || Value > std::numeric_limits<TNumber>::max())
			{
				return nullptr;
			}
			Out = static_cast<TNumber>(Value);
		}
		return (errno == 0 && End && *End == '\0') ? Next : nullptr;
	}
}

const FString& FField::GetMetaData(const FName& Key) const
{
	const FString* Value = MetaData.Find(Key);
	return Value ? *Value : EmptyMetaData;
}

// Delta is ignored, so the value is written in full and not just where it differs from a default.
void FProperty::ExportText_Direct(FString& ValueStr, const void* Data, const void* /*Delta*/, UObject* /*Parent*/, int32 PortFlags, UObject* /*ExportRootScope*/) const
{
	ExportValue(ValueStr, Data, PortFlags);
}

const TCHAR* FProperty::ImportText_Direct(const TCHAR* Buffer, void* Data, UObject* /*OwnerObject*/, int32 PortFlags, FOutputDevice* /*ErrorText*/) const
{
	// A null buffer stops here, so the ImportValue functions can read from theirs without a test.
	return Buffer ? ImportValue(Buffer, Data, PortFlags) : nullptr;
}

void FBoolProperty::ExportValue(FString& Out, const void* Value, int32) const
{
	Out += GetPropertyValue(Value) ? "True" : "False";
}

const TCHAR* FBoolProperty::ImportValue(const TCHAR* Buffer, void* Value, int32) const
{
	FString Token;
	const TCHAR* Next = ReadToken(Buffer, Token, false);
	if (!Next)
	{
		return nullptr;
	}
	// The property is written only once a word matches; any other token gives null and leaves the
	// old value.
	for (const TCHAR* Word : {"True", "Yes", "1"})
	{
		if (Token.Equals(Word, false))
		{
			SetPropertyValue(Value, true);
			return Next;
		}
	}
	for (const TCHAR* Word : {"False", "No", "0"})
	{
		if (Token.Equals(Word, false))
		{
			SetPropertyValue(Value, false);
			return Next;
		}
	}
	return nullptr;
}

// Defines both text functions of a numeric property. ExportExpression is pasted into the body,
// where it can use the local Number. The import also parses into a local, so a failed read leaves
// the property as it was.
#define ZR_IMPLEMENT_NUMERIC_TEXT(TProperty, TCppType, ExportExpression)               \
	void TProperty::ExportValue(FString& Out, const void* Value, int32) const          \
	{                                                                                  \
		const TCppType Number = GetPropertyValue(Value);                               \
		Out += ExportExpression;                                                       \
	}                                                                                  \
	const TCHAR* TProperty::ImportValue(const TCHAR* Buffer, void* Value, int32) const \
	{                                                                                  \
		TCppType Number{};                                                             \
		const TCHAR* Next = ImportNumber(Buffer, Number);                              \
		if (Next)                                                                      \
		{                                                                              \
			SetPropertyValue(Value, Number);                                           \
		}                                                                              \
		return Next;                                                                   \
	}

// The C++ type picks the branch of ImportNumber: int32 and uint8 take the range-checked integer
// one, float and double the strtod one.
ZR_IMPLEMENT_NUMERIC_TEXT(FIntProperty, int32, FString::FromInt(Number))
ZR_IMPLEMENT_NUMERIC_TEXT(FByteProperty, uint8, FString::FromInt(Number))
ZR_IMPLEMENT_NUMERIC_TEXT(FFloatProperty, float, FString::SanitizeFloat(Number))
ZR_IMPLEMENT_NUMERIC_TEXT(FDoubleProperty, double, FString::SanitizeFloat(Number))

void FNameProperty::ExportValue(FString& Out, const void* Value, int32) const
{
	// Quoted wherever it would not read back as one token, alone as well as in a list.
	Out += QuoteIfNeeded(GetPropertyValue(Value).ToString(), false);
}

const TCHAR* FNameProperty::ImportValue(const TCHAR* Buffer, void* Value, int32) const
{
	FString Token;
	// Quotes are accepted here, unlike for numbers, because the export may have quoted the name.
	const TCHAR* Next = ReadToken(Buffer, Token);
	if (Next)
	{
		SetPropertyValue(Value, FName(Token));
	}
	return Next;
}

void FStrProperty::ExportValue(FString& Out, const void* Value, int32 PortFlags) const
{
	const FString& Text = GetPropertyValue(Value);
	// Alone, text reads back as written unless it starts with a quote or has blanks around it.
	const bool bReadsBackAsWritten = !Text.StartsWith("\"") && Text == Text.TrimStartAndEnd();
	// The condition groups as (delimited or not readable as written) ? quoted : plain. Alone, the
	// text a, b stays bare because the import takes the whole buffer; with a leading blank it is
	// quoted, because the import trims.
	Out += (PortFlags & PPF_Delimited) || !bReadsBackAsWritten ? QuoteIfNeeded(Text, true) : Text;
}

const TCHAR* FStrProperty::ImportValue(const TCHAR* Buffer, void* Value, int32 PortFlags) const
{
	// Alone, an unquoted string is all of the text; inside a list it ends at the next delimiter.
	if (!(PortFlags & PPF_Delimited) && *SkipWhitespace(Buffer) != '"')
	{
		SetPropertyValue(Value, FString(Buffer).TrimStartAndEnd());
		// The end of the buffer, trailing blanks included, so nothing is left over for the caller.
		return Buffer + std::char_traits<TCHAR>::length(Buffer);
	}
	FString Token;
	const TCHAR* Next = ReadToken(Buffer, Token);
	if (Next)
	{
		SetPropertyValue(Value, Token);
	}
	return Next;
}

void FEnumProperty::ExportValue(FString& Out, const void* Value, int32) const
{
	const int64 Number = GetEnumValue(Value);
	const int32 Index = Enum ? Enum->GetIndexByValue(Number) : INDEX_NONE;
	// A value without an enumerator, or a property without an Enum, falls back to digits.
	Out += Index != INDEX_NONE ? Enum->GetNameStringByIndex(Index) : FString::FromInt(Number);
}

const TCHAR* FEnumProperty::ImportValue(const TCHAR* Buffer, void* Value, int32) const
{
	FString Token;
	const TCHAR* Next = ReadToken(Buffer, Token, false);
	if (!Next || !Enum)
	{
		return nullptr;
	}
	// The name gives a value and the value an index; a value that belongs to no enumerator ends
	// the import before the property is written.
	const int32 Index = Enum->GetIndexByValue(Enum->GetValueByNameString(Token));
	if (Index == INDEX_NONE)
	{
		return nullptr;
	}
	SetEnumValue(Value, Enum->GetValueByIndex(Index));
	return Next;
}

void FObjectPropertyBase::ExportValue(FString& Out, const void* Value, int32) const
{
	const UObject* Object = GetObjectPropertyValue(Value);
	Out += Object ? Object->GetPathName() : FString("None");
}

bool FObjectPropertyBase::AllowObject(const UObject* Object) const
{
	return Object->IsA(PropertyClass);
}

const TCHAR* FObjectPropertyBase::ImportValue(const TCHAR* Buffer, void* Value, int32) const
{
	FString Token;
	const TCHAR* Next = ReadToken(Buffer, Token);
	if (!Next)
	{
		return nullptr;
	}
	// None clears the reference and counts as success, whereas a path that finds nothing is a
	// failure and keeps the old reference.
	if (Token.Equals("None", false))
	{
		SetObjectPropertyValue(Value, nullptr);
		return Next;
	}
	// The search is not narrowed by class; AllowObject judges the type of what was found.
	UObject* Object = StaticFindObject(nullptr, nullptr, *Token);
	if (!Object || !AllowObject(Object))
	{
		return nullptr;
	}
	SetObjectPropertyValue(Value, Object);
	return Next;
}

bool FClassProperty::AllowObject(const UObject* Object) const
{
	// The value here is itself a class, so it is judged by what it derives from. The IsA test must
	// come first, as the cast is valid only for a UClass.
	return Object->IsA(UClass::StaticClass()) && static_cast<const UClass*>(Object)->IsChildOf(MetaClass);
}

// Members X = 1 and Y = 2 come out as (X=1,Y=2), the form ImportMembers reads; a struct without
// properties gives ().
void FStructProperty::ExportMembers(FString& Out, const void* Value) const
{
	Out += "(";
	bool bFirst = true;
	for (TFieldIterator<FProperty> It(Struct); It; ++It)
	{
		Out += bFirst ? "" : ",";
		Out += It->GetName() + "=";
		It->ExportText_Direct(Out, It->ContainerPtrToValuePtr(Value), nullptr, nullptr, PPF_Delimited);
		bFirst = false;
	}
	Out += ")";
}

// Members are matched by name, so they may come in any order, and those left out keep their
// values. An unknown name fails the import, but members read before it stay written. Once a step
// fails, Buffer is null, which skips the steps after it and ends the loop; text that stops before
// the closing parenthesis ends the same way, since there is no token to read.
const TCHAR* FStructProperty::ImportMembers(const TCHAR* Buffer, void* Value) const
{
	Buffer = Expect(Buffer, '(');
	while (Buffer && *SkipWhitespace(Buffer) != ')')
	{
		FString MemberName;
		Buffer = ReadToken(Buffer, MemberName, false);
		const FProperty* Member = Buffer ? Struct->FindPropertyByName(FName(MemberName)) : nullptr;
		Buffer = Member ? Expect(Buffer, '=') : nullptr;
		Buffer = Buffer ? Member->ImportText_Direct(Buffer, Member->ContainerPtrToValuePtr(Value), nullptr, PPF_Delimited) : nullptr;
		// The comma is consumed only if present, so a trailing one, as in (X=1,), is accepted.
		if (Buffer && *SkipWhitespace(Buffer) == ',')
		{
			Buffer = Expect(Buffer, ',');
		}
	}
	return Buffer ? Expect(Buffer, ')') : nullptr;
}

bool FArrayProperty::Identical(const void* A, const void* B) const
{
	// Equal lengths also keep the index within B in the loop below.
	if (Num(A) != Num(B))
	{
		return false;
	}
	for (int32 Index = 0; Index < Num(A); ++Index)
	{
		if (!Inner->Identical(GetElement(A, Index), GetElement(B, Index)))
		{
			return false;
		}
	}
	return true;
}

void FArrayProperty::ExportValue(FString& Out, const void* Value, int32) const
{
	Out += "(";
	for (int32 Index = 0; Index < Num(Value); ++Index)
	{
		Out += Index > 0 ? "," : "";
		Inner->ExportText_Direct(Out, GetElement(Value, Index), nullptr, nullptr, PPF_Delimited);
	}
	Out += ")";
}

// Replaces the contents instead of adding to them. For (4,5), the first pass reads 4 with no comma
// expected, the second takes the comma and reads 5, and the closing parenthesis ends the loop. The
// old elements are dropped even when the import fails, and those read so far remain.
const TCHAR* FArrayProperty::ImportValue(const TCHAR* Buffer, void* Value, int32) const
{
	Buffer = Expect(Buffer, '(');
	int32 Count = 0;
	Resize(Value, 0);
	while (Buffer && *SkipWhitespace(Buffer) != ')')
	{
		if (Count > 0)
		{
			Buffer = Expect(Buffer, ',');
			if (!Buffer)
			{
				break;
			}
		}
		// The slot must exist before the import, which writes straight into it, and its address is
		// taken after the resize.
		Resize(Value, Count + 1);
		Buffer = Inner->ImportText_Direct(Buffer, GetElement(Value, Count), nullptr, PPF_Delimited);
		++Count;
	}
	return Buffer ? Expect(Buffer, ')') : nullptr;
}

namespace
{
	template <typename TFlags>
	struct TFlagName
	{
		TFlags Flag;
		const TCHAR* Name;
	};

	// Names come out in table order. The comparison is with the entry's flag and not with zero, so
	// an entry of several bits would need all of them set. The results point at the table's string
	// literals and stay valid after the call.
	template <typename TFlags, size_t NumNames>
	TArray<const TCHAR*> NamesOfSetFlags(TFlags Flags, const TFlagName<TFlags> (&Names)[NumNames])
	{
		TArray<const TCHAR*> Result;
		for (const TFlagName<TFlags>& Entry : Names)
		{
			if ((Flags & Entry.Flag) == Entry.Flag)
			{
				Result.Add(Entry.Name);
			}
		}
		return Result;
	}
}

TArray<const TCHAR*> ParsePropertyFlags(EPropertyFlags InFlags)
{
	// A set bit without an entry here is left out of the result without any sign, so a new flag
	// needs its own line.
	static constexpr TFlagName<EPropertyFlags> Names[] = {
	    {CPF_Edit, "Edit"},
	    {CPF_BlueprintVisible, "BlueprintVisible"},
	    {CPF_BlueprintReadOnly, "BlueprintReadOnly"},
	    {CPF_ZeroConstructor, "ZeroConstructor"},
	    {CPF_DisableEditOnTemplate, "DisableEditOnTemplate"},
	    {CPF_Transient, "Transient"},
	    {CPF_Config, "Config"},
	    {CPF_DisableEditOnInstance, "DisableEditOnInstance"},
	    {CPF_EditConst, "EditConst"},
	    {CPF_InstancedReference, "InstancedReference"},
	    {CPF_SaveGame, "SaveGame"},
	    {CPF_AdvancedDisplay, "AdvancedDisplay"},
	    {CPF_Protected, "Protected"},
	    {CPF_NativeAccessSpecifierPublic, "NativeAccessSpecifierPublic"},
	    {CPF_NativeAccessSpecifierProtected, "NativeAccessSpecifierProtected"},
	    {CPF_NativeAccessSpecifierPrivate, "NativeAccessSpecifierPrivate"},
	};
	return NamesOfSetFlags(InFlags, Names);
}

TArray<const TCHAR*> ParseClassFlags(EClassFlags InFlags)
{
	// The order here is the order of the result: CLASS_Native | CLASS_Abstract gives Abstract,
	// then Native.
	static constexpr TFlagName<EClassFlags> Names[] = {
	    {CLASS_Abstract, "Abstract"},
	    {CLASS_Config, "Config"},
	    {CLASS_Transient, "Transient"},
	    {CLASS_Native, "Native"},
	    {CLASS_NotPlaceable, "NotPlaceable"},
	    {CLASS_EditInlineNew, "EditInlineNew"},
	    {CLASS_CollapseCategories, "CollapseCategories"},
	    {CLASS_Interface, "Interface"},
	    {CLASS_CompiledFromBlueprint, "CompiledFromBlueprint"},
	    {CLASS_MinimalAPI, "MinimalAPI"},
	    {CLASS_RequiredAPI, "RequiredAPI"},
	    {CLASS_DefaultToInstanced, "DefaultToInstanced"},
	    {CLASS_HideDropDown, "HideDropDown"},
	    {CLASS_Intrinsic, "Intrinsic"},
	};
	return NamesOfSetFlags(InFlags, Names);
}
