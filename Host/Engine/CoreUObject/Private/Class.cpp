/*
 * Implements the reflection types: metadata lookup, the inheritance walk, property ownership,
 * class default objects and enumerator tables. Structs gain their properties through
 * AddCppProperty during registration, and later lookups read that list. A class builds its default
 * object on first request and caches it. Failed lookups return an empty string, null or
 * INDEX_NONE.
 */
#include "UObject/Class.h"

#include "UObject/UObjectGlobals.h"
#include "UObject/UnrealType.h"

namespace
{
	// GetMetaData returns a reference, so a missing key needs a string that outlives the call.
	const FString EmptyMetaData;
}

const FString& UField::GetMetaData(const FName& Key) const
{
	const FString* Value = MetaData.Find(Key);
	return Value ? *Value : EmptyMetaData;
}

UStruct::~UStruct()
{
	// The struct owns the properties handed to AddCppProperty.
	for (FProperty* Property : Properties)
	{
		delete Property;
	}
}

bool UStruct::IsChildOf(const UStruct* SomeBase) const
{
	// The walk starts at this, so a struct counts as a child of itself; a null SomeBase gives
	// false.
	for (const UStruct* Struct = this; Struct; Struct = Struct->GetSuperStruct())
	{
		if (Struct == SomeBase)
		{
			return true;
		}
	}
	return false;
}

void UStruct::AddCppProperty(FProperty* Property)
{
	Property->SetOwnerStruct(this);
	Properties.Add(Property);
}

FProperty* UStruct::FindPropertyByName(FName Name) const
{
	for (TFieldIterator<FProperty> It(this); It; ++It)
	{
		if (It->GetFName() == Name)
		{
			return *It;
		}
	}
	return nullptr;
}

UObject* UClass::GetDefaultObject(bool bCreateIfNeeded) const
{
	if (!ClassDefaultObject && bCreateIfNeeded && ClassConstructor)
	{
		const FName DefaultName(*(FString("Default__") + GetName()));
		// RF_ClassDefaultObject also lets an abstract class through
		// StaticConstructObject_Internal, which would otherwise return null for it.
		ClassDefaultObject = StaticConstructObject_Internal(this, GetOuter(), DefaultName, RF_ClassDefaultObject | RF_ArchetypeObject | RF_Public);
	}
	return ClassDefaultObject;
}

FString UEnum::GetNameStringByIndex(int32 Index) const
{
	if (!Entries.IsValidIndex(Index))
	{
		return FString();
	}
	FString Qualifier;
	FString ShortName;
	const FString FullName = Entries[Index].Name.ToString();
	// "EColor::Red" gives "Red"; a name without "::" is returned whole.
	return FullName.Split("::", &Qualifier, &ShortName) ? ShortName : FullName;
}

int32 UEnum::GetIndexByValue(int64 Value) const
{
	return Entries.IndexOfByPredicate([Value](const FEntry& Entry)
	                                  { return Entry.Value == Value; });
}

int64 UEnum::GetValueByNameString(const FString& Name) const
{
	for (int32 Index = 0; Index < Entries.Num(); ++Index)
	{
		// Both the full "EColor::Red" and the short "Red" are accepted, and the first entry that
		// matches wins.
		if (Name.Equals(Entries[Index].Name.ToString(), false) || Name.Equals(GetNameStringByIndex(Index), false))
		{
			return Entries[Index].Value;
		}
	}
	return INDEX_NONE;
}

FString UEnum::GetMetaData(const TCHAR* Key, int32 NameIndex) const
{
	// INDEX_NONE addresses the enum's own metadata; other indices address one enumerator.
	if (NameIndex == INDEX_NONE)
	{
		return UField::GetMetaData(FName(Key));
	}
	return Entries.IsValidIndex(NameIndex) ? Entries[NameIndex].MetaData.FindRef(FName(Key)) : FString();
}

bool UEnum::HasMetaData(const TCHAR* Key, int32 NameIndex) const
{
	if (NameIndex == INDEX_NONE)
	{
		return UField::HasMetaData(FName(Key));
	}
	return Entries.IsValidIndex(NameIndex) && Entries[NameIndex].MetaData.Contains(FName(Key));
}

void UEnum::AddEnumerator(FName Name, int64 Value, TMap<FName, FString> EnumeratorMetaData)
{
	Entries.Add(FEntry{Name, Value, std::move(EnumeratorMetaData)});
}
