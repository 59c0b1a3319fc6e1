/*
 * Describes reflected data members so that code holding only an address can read, compare and copy
 * a value and convert it to and from text. A property adds its byte offset to a container's
 * address, and the resulting value address goes to virtual methods that typed subclasses
 * implement. The enum, struct and array properties each have a base that works without the C++
 * type and a final template that supplies it. Import reports failure with a null return, and the
 * struct and array templates parse into a temporary so that a failure leaves the stored value as
 * it was.
 */
#pragma once

#include "Containers/Array.h"
#include "Containers/Map.h"
#include "Containers/UnrealString.h"
#include "CoreTypes.h"
#include "UObject/Class.h"
#include "UObject/NameTypes.h"
#include "UObject/ObjectMacros.h"

class FOutputDevice;

/** A reflected member: name, owner and editor metadata. */
class COREUOBJECT_API FField
{
public:
	explicit FField(FName InName)
	    : NamePrivate(InName)
	{
	}
	// Copying is off because a property can own another one: a copied FArrayProperty would share
	// Inner, and both destructors would delete it.
	FField(const FField&) = delete;
	FField& operator=(const FField&) = delete;
	// Virtual so that ~FArrayProperty can delete its Inner through an FProperty pointer. It also
	// makes the class polymorphic, which the downcasts in CastField require.
	virtual ~FField() = default;

	FName GetFName() const { return NamePrivate; }
	FString GetName() const { return NamePrivate.ToString(); }
	UStruct* GetOwnerStruct() const { return Owner; }
	void SetOwnerStruct(UStruct* InOwner) { Owner = InOwner; }

	const FString& GetMetaData(const FName& Key) const;
	bool HasMetaData(const FName& Key) const { return MetaData.Contains(Key); }
	void SetMetaData(const FName& Key, const FString& Value) { MetaData.Add(Key, Value); }
	const TMap<FName, FString>& GetMetaDataMap() const { return MetaData; }

private:
	FName NamePrivate;
	UStruct* Owner = nullptr;
	TMap<FName, FString> MetaData;
};

/**
 * A reflected data member: where it sits in its container, its flags, and the text form of its
 * value, which is how defaults are printed and designer settings are read in.
 */
class COREUOBJECT_API FProperty : public FField
{
public:
	FProperty(FName InName, FString InCppType, EPropertyFlags InFlags, int32 InOffset)
	    : FField(InName)
	    , CppType(std::move(InCppType))
	    , PropertyFlags(InFlags)
	    , Offset(InOffset)
	{
	}

	EPropertyFlags GetPropertyFlags() const { return PropertyFlags; }
	// One shared bit is enough here, while HasAllPropertyFlags needs every bit asked for. With
	// bits 0101 set and 0110 asked, this gives true and the other false; with no bits asked, this
	// gives false and the other true.
	bool HasAnyPropertyFlags(EPropertyFlags Flags) const { return (PropertyFlags & Flags) != CPF_None; }
	bool HasAllPropertyFlags(EPropertyFlags Flags) const { return (PropertyFlags & Flags) == Flags; }
	int32 GetOffset_ForInternal() const { return Offset; }
	/** The member's type as declared. */
	const FString& GetCPPType() const { return CppType; }

	template <typename ValueType = void>
	ValueType* ContainerPtrToValuePtr(void* Container) const
	{
		// The cast to uint8 makes the offset count bytes: a container at 0x1000 and an offset of
		// 0x18 give 0x1018. Nothing checks ValueType against the declared type, so the caller must
		// name the right one and pass the start of the object that the offset was measured from.
		return reinterpret_cast<ValueType*>(static_cast<uint8*>(Container) + Offset);
	}
	template <typename ValueType = void>
	const ValueType* ContainerPtrToValuePtr(const void* Container) const
	{
		return reinterpret_cast<const ValueType*>(static_cast<const uint8*>(Container) + Offset);
	}

	/** Writes the value at Data as text. */
	void ExportText_Direct(FString& ValueStr, const void* Data, const void* Delta, UObject* Parent, int32 PortFlags, UObject* ExportRootScope = nullptr) const;
	/** Reads a value from the start of Buffer into Data; returns what follows it, or null when the text is not a value of this type. */
	const TCHAR* ImportText_Direct(const TCHAR* Buffer, void* Data, UObject* OwnerObject, int32 PortFlags, FOutputDevice* ErrorText = nullptr) const;

	void ExportText_InContainer(FString& ValueStr, const void* Container, UObject* Parent, int32 PortFlags) const
	{
		ExportText_Direct(ValueStr, ContainerPtrToValuePtr(Container), nullptr, Parent, PortFlags);
	}
	const TCHAR* ImportText_InContainer(const TCHAR* Buffer, void* Container, UObject* OwnerObject, int32 PortFlags) const
	{
		return ImportText_Direct(Buffer, ContainerPtrToValuePtr(Container), OwnerObject, PortFlags);
	}

	virtual bool Identical(const void* A, const void* B) const = 0;
	/** Makes the value at Dest a copy of the value at Src. */
	virtual void CopyCompleteValue(void* Dest, const void* Src) const = 0;
	void CopyCompleteValue_InContainer(void* Dest, const void* Src) const
	{
		CopyCompleteValue(ContainerPtrToValuePtr(Dest), ContainerPtrToValuePtr(Src));
	}

protected:
	virtual void ExportValue(FString& Out, const void* Value, int32 PortFlags) const = 0;
	virtual const TCHAR* ImportValue(const TCHAR* Buffer, void* Value, int32 PortFlags) const = 0;

private:
	FString CppType;
	EPropertyFlags PropertyFlags;
	int32 Offset;
};

template <typename FieldType>
FieldType* CastField(FField* Field)
{
	// Gives null for a null field or one of another class, and accepts subclasses: asking for
	// FObjectProperty also matches an FClassProperty.
	return dynamic_cast<FieldType*>(Field);
}
template <typename FieldType>
const FieldType* CastField(const FField* Field)
{
	return dynamic_cast<const FieldType*>(Field);
}

/** A property stored as one C++ value that compares with ==. */
template <typename TCppType>
class TPropertyWithValue : public FProperty
{
public:
	using FProperty::FProperty;
	using TCppType_ = TCppType;

	const TCppType& GetPropertyValue(const void* Value) const { return *static_cast<const TCppType*>(Value); }
	// Assigns instead of constructing, so Value must already hold a live TCppType; for an FString,
	// raw memory would be treated as an existing string.
	void SetPropertyValue(void* Value, const TCppType& NewValue) const { *static_cast<TCppType*>(Value) = NewValue; }
	// The type's own == decides, so a float or double holding NaN is not identical even to itself,
	// while 0.0 and -0.0 are identical.
	bool Identical(const void* A, const void* B) const override { return GetPropertyValue(A) == GetPropertyValue(B); }
	void CopyCompleteValue(void* Dest, const void* Src) const override { SetPropertyValue(Dest, GetPropertyValue(Src)); }
};

// The properties of plain values differ only in their C++ type and text form.
#define ZR_DECLARE_VALUE_PROPERTY(TProperty, TCppType)                                              \
	class COREUOBJECT_API TProperty : public TPropertyWithValue<TCppType>                           \
	{                                                                                               \
	public:                                                                                         \
		using TPropertyWithValue::TPropertyWithValue;                                               \
                                                                                                    \
	protected:                                                                                      \
		void ExportValue(FString& Out, const void* Value, int32 PortFlags) const override;          \
		const TCHAR* ImportValue(const TCHAR* Buffer, void* Value, int32 PortFlags) const override; \
	};

// The macro only declares the two text functions, so a new value type needs a definition of both
// as well as a line here.
ZR_DECLARE_VALUE_PROPERTY(FBoolProperty, bool)
ZR_DECLARE_VALUE_PROPERTY(FIntProperty, int32)
ZR_DECLARE_VALUE_PROPERTY(FByteProperty, uint8)
ZR_DECLARE_VALUE_PROPERTY(FFloatProperty, float)
ZR_DECLARE_VALUE_PROPERTY(FDoubleProperty, double)
ZR_DECLARE_VALUE_PROPERTY(FNameProperty, FName)
ZR_DECLARE_VALUE_PROPERTY(FStrProperty, FString)

/** A scoped enum stored in its underlying integer; text is the enumerator's name. */
class COREUOBJECT_API FEnumProperty : public FProperty
{
public:
	FEnumProperty(FName InName, FString InCppType, EPropertyFlags InFlags, int32 InOffset, UEnum* InEnum)
	    : FProperty(InName, std::move(InCppType), InFlags, InOffset)
	    , Enum(InEnum)
	{
	}

	UEnum* GetEnum() const { return Enum; }
	virtual int64 GetEnumValue(const void* Value) const = 0;
	virtual void SetEnumValue(void* Value, int64 NewValue) const = 0;
	bool Identical(const void* A, const void* B) const override { return GetEnumValue(A) == GetEnumValue(B); }
	void CopyCompleteValue(void* Dest, const void* Src) const override { SetEnumValue(Dest, GetEnumValue(Src)); }

protected:
	void ExportValue(FString& Out, const void* Value, int32 PortFlags) const override;
	const TCHAR* ImportValue(const TCHAR* Buffer, void* Value, int32 PortFlags) const override;

private:
	UEnum* Enum;
};

template <typename TEnum>
class TEnumProperty final : public FEnumProperty
{
public:
	using FEnumProperty::FEnumProperty;

	int64 GetEnumValue(const void* Value) const override { return static_cast<int64>(*static_cast<const TEnum*>(Value)); }
	// Narrows to the enum's own width without a range check: 300 written to an enum stored in
	// uint8 becomes 44.
	void SetEnumValue(void* Value, int64 NewValue) const override { *static_cast<TEnum*>(Value) = static_cast<TEnum>(NewValue); }
};

/** Object references: text is the object's path name, or None. */
class COREUOBJECT_API FObjectPropertyBase : public FProperty
{
public:
	FObjectPropertyBase(FName InName, FString InCppType, EPropertyFlags InFlags, int32 InOffset, UClass* InPropertyClass)
	    : FProperty(InName, std::move(InCppType), InFlags, InOffset)
	    , PropertyClass(InPropertyClass)
	{
	}

	UClass* PropertyClass;

	virtual UObject* GetObjectPropertyValue(const void* Value) const = 0;
	virtual void SetObjectPropertyValue(void* Value, UObject* NewValue) const = 0;
	// Compares which object is referenced, not its contents. Weak references are resolved first,
	// so two that pointed to different objects, both now gone, count as identical because each
	// gives null.
	bool Identical(const void* A, const void* B) const override { return GetObjectPropertyValue(A) == GetObjectPropertyValue(B); }
	// Copies through the resolved pointer, so a stale weak reference is assigned as null and does
	// not pass on its old index and serial number.
	void CopyCompleteValue(void* Dest, const void* Src) const override { SetObjectPropertyValue(Dest, GetObjectPropertyValue(Src)); }

protected:
	void ExportValue(FString& Out, const void* Value, int32 PortFlags) const override;
	const TCHAR* ImportValue(const TCHAR* Buffer, void* Value, int32 PortFlags) const override;
	/** Whether an object found by name may be stored here. */
	virtual bool AllowObject(const UObject* Object) const;
};

/** A strong reference, held as TObjectPtr or as a plain pointer (both one pointer wide). */
class COREUOBJECT_API FObjectProperty : public FObjectPropertyBase
{
public:
	using FObjectPropertyBase::FObjectPropertyBase;

	UObject* GetObjectPropertyValue(const void* Value) const override { return *static_cast<UObject* const*>(Value); }
	void SetObjectPropertyValue(void* Value, UObject* NewValue) const override { *static_cast<UObject**>(Value) = NewValue; }
};

/** A TSubclassOf: a class reference limited to MetaClass and its subclasses. */
class COREUOBJECT_API FClassProperty : public FObjectProperty
{
public:
	// The stored object is itself a UClass, so PropertyClass is UClass's own class, and the limit
	// on which classes fit is kept apart in MetaClass.
	FClassProperty(FName InName, FString InCppType, EPropertyFlags InFlags, int32 InOffset, UClass* InMetaClass)
	    : FObjectProperty(InName, std::move(InCppType), InFlags, InOffset, UClass::StaticClass())
	    , MetaClass(InMetaClass)
	{
	}

	UClass* MetaClass;

protected:
	bool AllowObject(const UObject* Object) const override;
};

class COREUOBJECT_API FWeakObjectProperty : public FObjectPropertyBase
{
public:
	using FObjectPropertyBase::FObjectPropertyBase;

	UObject* GetObjectPropertyValue(const void* Value) const override { return static_cast<const FWeakObjectPtr*>(Value)->Get(); }
	void SetObjectPropertyValue(void* Value, UObject* NewValue) const override { *static_cast<FWeakObjectPtr*>(Value) = NewValue; }
};

/** A reflected struct member. */
class COREUOBJECT_API FStructProperty : public FProperty
{
public:
	FStructProperty(FName InName, FString InCppType, EPropertyFlags InFlags, int32 InOffset, UScriptStruct* InStruct)
	    : FProperty(InName, std::move(InCppType), InFlags, InOffset)
	    , Struct(InStruct)
	{
	}

	UScriptStruct* Struct;

protected:
	/** "(Member=Value,...)" over the struct's reflected members, for structs without text of their own. */
	void ExportMembers(FString& Out, const void* Value) const;
	const TCHAR* ImportMembers(const TCHAR* Buffer, void* Value) const;
};

// Holds when this call compiles; the return type is not constrained. A struct whose ExportTextItem
// does not accept these arguments causes no error and is written member by member instead.
template <typename T>
concept CStructWithExportText = requires(const T& Value, FString& Out)
{
	Value.ExportTextItem(Out, Value, nullptr, 0, nullptr);
};

// Buffer is a reference to the pointer so that ImportTextItem can move it past what it read. The
// concept does not check the result, but ImportValue tests it, so it must convert to bool.
template <typename T>
concept CStructWithImportText = requires(T& Value, const TCHAR*& Buffer)
{
	Value.ImportTextItem(Buffer, 0, nullptr, nullptr);
};

template <typename TStruct>
class TStructProperty final : public FStructProperty
{
public:
	using FStructProperty::FStructProperty;

	bool Identical(const void* A, const void* B) const override
	{
		// Chosen at compile time: a struct with == uses it, and one without is compared by its
		// exported text. In the second case a difference that the text does not show, such as one
		// in an unreflected member, does not count.
		if constexpr (requires(const TStruct& Lhs, const TStruct& Rhs) { Lhs == Rhs; })
		{
			return *static_cast<const TStruct*>(A) == *static_cast<const TStruct*>(B);
		}
		else
		{
			FString TextA;
			FString TextB;
			ExportValue(TextA, A, PPF_None);
			ExportValue(TextB, B, PPF_None);
			return TextA == TextB;
		}
	}
	void CopyCompleteValue(void* Dest, const void* Src) const override { *static_cast<TStruct*>(Dest) = *static_cast<const TStruct*>(Src); }

protected:
	void ExportValue(FString& Out, const void* Value, int32 PortFlags) const override
	{
		const TStruct& Typed = *static_cast<const TStruct*>(Value);
		if constexpr (CStructWithExportText<TStruct>)
		{
			// The value is passed as its own default, and the parent and root scope are null, so
			// an ExportTextItem used here must not depend on those three.
			Typed.ExportTextItem(Out, Typed, nullptr, PortFlags, nullptr);
		}
		else
		{
			ExportMembers(Out, Value);
		}
	}
	const TCHAR* ImportValue(const TCHAR* Buffer, void* Value, int32 PortFlags) const override
	{
		if constexpr (CStructWithImportText<TStruct>)
		{
			// Starts from a default-constructed struct, so whatever ImportTextItem leaves unset
			// ends up with its default and not the old value. Failure returns before the
			// assignment, and Value stays as it was.
			TStruct Parsed;
			const TCHAR* Cursor = Buffer;
			if (!Parsed.ImportTextItem(Cursor, PortFlags, nullptr, nullptr))
			{
				return nullptr;
			}
			*static_cast<TStruct*>(Value) = Parsed;
			return Cursor;
		}
		else
		{
			// Starts from the current value, unlike the branch above, so members that
			// ImportMembers does not write survive: with X=1 and Y=2, writing only X=5 gives X=5
			// and Y=2. Working on a copy also keeps a half-read struct out of Value.
			TStruct Scratch = *static_cast<const TStruct*>(Value);
			const TCHAR* Next = ImportMembers(Buffer, &Scratch);
			if (Next)
			{
				*static_cast<TStruct*>(Value) = Scratch;
			}
			return Next;
		}
	}
};

/** A TArray member; text is "(Item,Item,...)". */
class COREUOBJECT_API FArrayProperty : public FProperty
{
public:
	// Takes ownership of InInner, which must come from new and belong to no other property,
	// because the destructor deletes it.
	FArrayProperty(FName InName, FString InCppType, EPropertyFlags InFlags, int32 InOffset, FProperty* InInner)
	    : FProperty(InName, std::move(InCppType), InFlags, InOffset)
	    , Inner(InInner)
	{
	}
	~FArrayProperty() override { delete Inner; }

	FProperty* Inner;

	virtual int32 Num(const void* Value) const = 0;
	virtual void* GetElement(void* Value, int32 Index) const = 0;
	virtual const void* GetElement(const void* Value, int32 Index) const = 0;
	// May move the elements in memory, so pointers obtained from GetElement before the call must
	// be fetched again.
	virtual void Resize(void* Value, int32 NewNum) const = 0;
	bool Identical(const void* A, const void* B) const override;

protected:
	void ExportValue(FString& Out, const void* Value, int32 PortFlags) const override;
	const TCHAR* ImportValue(const TCHAR* Buffer, void* Value, int32 PortFlags) const override;
};

template <typename TElement>
class TArrayProperty final : public FArrayProperty
{
public:
	using FArrayProperty::FArrayProperty;

	int32 Num(const void* Value) const override { return static_cast<const TArray<TElement>*>(Value)->Num(); }
	void* GetElement(void* Value, int32 Index) const override { return &(*static_cast<TArray<TElement>*>(Value))[Index]; }
	const void* GetElement(const void* Value, int32 Index) const override { return &(*static_cast<const TArray<TElement>*>(Value))[Index]; }
	void Resize(void* Value, int32 NewNum) const override { static_cast<TArray<TElement>*>(Value)->SetNum(NewNum); }
	void CopyCompleteValue(void* Dest, const void* Src) const override { *static_cast<TArray<TElement>*>(Dest) = *static_cast<const TArray<TElement>*>(Src); }

protected:
	/** Reads into a scratch array, so that text which fails part-way leaves the value alone. */
	const TCHAR* ImportValue(const TCHAR* Buffer, void* Value, int32 PortFlags) const override
	{
		TArray<TElement> Scratch;
		// The qualified name runs the base parser; a plain call would come back to this override
		// without end.
		const TCHAR* Next = FArrayProperty::ImportValue(Buffer, &Scratch, PortFlags);
		if (Next)
		{
			*static_cast<TArray<TElement>*>(Value) = Scratch;
		}
		return Next;
	}
};

enum class EFieldIteratorFlags
{
	ExcludeSuper,
	IncludeSuper,
};

/** The properties of a type: its own in declaration order, then (optionally) its super types'. */
template <class T>
class TFieldIterator
{
public:
	// Collects the matches at once, so properties added to the type later are not seen. If B
	// declares b1 and b2 and its super A declares a1, the order is b1, b2, a1, and ExcludeSuper
	// stops after b2. A null struct gives an empty iterator.
	explicit TFieldIterator(const UStruct* InStruct, EFieldIteratorFlags SuperFlags = EFieldIteratorFlags::IncludeSuper)
	{
		for (const UStruct* Struct = InStruct; Struct; Struct = Struct->GetSuperStruct())
		{
			for (FProperty* Property : Struct->GetOwnProperties())
			{
				if (T* Typed = CastField<T>(Property))
				{
					Fields.Add(Typed);
				}
			}
			if (SuperFlags == EFieldIteratorFlags::ExcludeSuper)
			{
				break;
			}
		}
	}

	explicit operator bool() const { return Fields.IsValidIndex(Index); }
	TFieldIterator& operator++()
	{
		++Index;
		return *this;
	}
	// Valid only while the iterator converts to true; past the end, Index is outside Fields.
	T* operator*() const { return Fields[Index]; }
	T* operator->() const { return Fields[Index]; }

private:
	TArray<T*> Fields;
	int32 Index = 0;
};

/** The names of the set flags, without their CPF_ prefix, lowest bit first. */
COREUOBJECT_API TArray<const TCHAR*> ParsePropertyFlags(EPropertyFlags InFlags);
/** The names of the set class flags, without their CLASS_ prefix, lowest bit first. */
COREUOBJECT_API TArray<const TCHAR*> ParseClassFlags(EClassFlags InFlags);
