#pragma once

#include "Containers/Array.h"
#include "Containers/Map.h"
#include "Containers/UnrealString.h"
#include "CoreTypes.h"
#include "UObject/Object.h"

class FProperty;

/** A reflected type or member that carries editor metadata. */
class COREUOBJECT_API UField : public UObject
{
public:
	ZR_DECLARE_CLASS_BODY(UField, UObject)
public:
	using UObject::UObject;

	/** The value under Key, or an empty string. */
	const FString& GetMetaData(const FName& Key) const;
	bool HasMetaData(const FName& Key) const { return MetaData.Contains(Key); }
	void SetMetaData(const FName& Key, const FString& Value) { MetaData.Add(Key, Value); }
	const TMap<FName, FString>& GetMetaDataMap() const { return MetaData; }

private:
	TMap<FName, FString> MetaData;
};

/** A type with properties and a super type. */
class COREUOBJECT_API UStruct : public UField
{
public:
	ZR_DECLARE_CLASS_BODY(UStruct, UField)
public:
	using UField::UField;
	~UStruct() override;

	UStruct* GetSuperStruct() const { return SuperStruct; }
	void SetSuperStruct(UStruct* InSuperStruct) { SuperStruct = InSuperStruct; }
	/** True for this type itself and every type derived from SomeBase. */
	bool IsChildOf(const UStruct* SomeBase) const;
	template <class T>
	bool IsChildOf() const
	{
		return IsChildOf(::StaticClass<T>());
	}

	/** Takes ownership; properties keep their declaration order. */
	void AddCppProperty(FProperty* Property);
	/** Properties declared on this type itself, in declaration order. */
	const TArray<FProperty*>& GetOwnProperties() const { return Properties; }
	/** A property of this type or of a super type. */
	FProperty* FindPropertyByName(FName Name) const;

	int32 GetStructureSize() const { return StructureSize; }
	void SetStructureSize(int32 Size) { StructureSize = Size; }

private:
	UStruct* SuperStruct = nullptr;
	TArray<FProperty*> Properties;
	int32 StructureSize = 0;
};

using FClassConstructor = UObject* (*)(const FObjectInitializer&);

class COREUOBJECT_API UClass : public UStruct
{
public:
	ZR_DECLARE_CLASS_BODY(UClass, UStruct)
public:
	using UStruct::UStruct;

	UClass* GetSuperClass() const { return static_cast<UClass*>(GetSuperStruct()); }
	EClassFlags GetClassFlags() const { return ClassFlags; }
	bool HasAnyClassFlags(EClassFlags Flags) const { return (ClassFlags & Flags) != CLASS_None; }
	void SetClassFlags(EClassFlags Flags) { ClassFlags = Flags; }

	/** The class default object, built on first use. */
	UObject* GetDefaultObject(bool bCreateIfNeeded = true) const;
	template <class T>
	T* GetDefaultObject() const
	{
		return static_cast<T*>(GetDefaultObject());
	}

	FClassConstructor ClassConstructor = nullptr;

private:
	EClassFlags ClassFlags = CLASS_None;
	mutable UObject* ClassDefaultObject = nullptr;
};

class COREUOBJECT_API UScriptStruct : public UStruct
{
public:
	ZR_DECLARE_CLASS_BODY(UScriptStruct, UStruct)
public:
	using UStruct::UStruct;
};

/** A reflected enum: enumerator names (qualified, "EMode::Value"), values and their metadata. */
class COREUOBJECT_API UEnum : public UField
{
public:
	ZR_DECLARE_CLASS_BODY(UEnum, UField)
public:
	using UField::UField;

	int32 NumEnums() const { return Entries.Num(); }
	FName GetNameByIndex(int32 Index) const { return Entries.IsValidIndex(Index) ? Entries[Index].Name : FName(NAME_None); }
	/** The enumerator's name without the enum's qualifier. */
	FString GetNameStringByIndex(int32 Index) const;
	int64 GetValueByIndex(int32 Index) const { return Entries.IsValidIndex(Index) ? Entries[Index].Value : INDEX_NONE; }
	int32 GetIndexByValue(int64 Value) const;
	FString GetNameStringByValue(int64 Value) const { return GetNameStringByIndex(GetIndexByValue(Value)); }
	/** Accepts the short or the qualified name; INDEX_NONE when there is no such enumerator. */
	int64 GetValueByNameString(const FString& Name) const;

	/** Metadata of the enum (NameIndex INDEX_NONE) or of one enumerator. */
	FString GetMetaData(const TCHAR* Key, int32 NameIndex = INDEX_NONE) const;
	bool HasMetaData(const TCHAR* Key, int32 NameIndex = INDEX_NONE) const;
	const TMap<FName, FString>& GetEnumeratorMetaData(int32 NameIndex) const { return Entries[NameIndex].MetaData; }

	void AddEnumerator(FName Name, int64 Value, TMap<FName, FString> MetaData);

private:
	struct FEntry
	{
		FName Name;
		int64 Value = 0;
		TMap<FName, FString> MetaData;
	};
	TArray<FEntry> Entries;
};

template <>
COREUOBJECT_API UClass* StaticClass<UField>();
template <>
COREUOBJECT_API UClass* StaticClass<UStruct>();
template <>
COREUOBJECT_API UClass* StaticClass<UClass>();
template <>
COREUOBJECT_API UClass* StaticClass<UScriptStruct>();
template <>
COREUOBJECT_API UClass* StaticClass<UEnum>();
