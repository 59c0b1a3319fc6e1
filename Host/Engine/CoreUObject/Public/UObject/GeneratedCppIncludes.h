/*
 * Turns parameter blocks and C++ types into reflected classes, structs, enums and properties. The
 * templates supply what only the C++ type can tell, such as its size, how to construct it and
 * which property class fits a member, and pass the rest to ordinary functions. A class or struct
 * is created, stored in the caller's singleton and then initialised, in that order. A member goes
 * through AddProperty, which picks a TPropertyFactory specialisation by type, builds the property
 * and registers it with its owner; arrays recurse for their element.
 */
#pragma once

// What the header tool's generated code builds on: parameter blocks that describe a type, and
// the functions that turn them into registered classes, structs, enums and properties.

#include "Containers/Array.h"
#include "CoreTypes.h"
#include "Templates/SubclassOf.h"
#include "UObject/Class.h"
#include "UObject/Object.h"
#include "UObject/ObjectMacros.h"
#include "UObject/ObjectPtr.h"
#include "UObject/Package.h"
#include "UObject/UnrealType.h"
#include "UObject/WeakObjectPtr.h"

#include <cstddef>
#include <type_traits>

#if defined(__GNUC__) || defined(__clang__)
// offsetof on engine classes is what the engine's generated code does too.
#define ZR_GENERATED_CODE_BEGIN _Pragma("GCC diagnostic push") _Pragma("GCC diagnostic ignored \"-Winvalid-offsetof\"")
// Restores the warning state that ZR_GENERATED_CODE_BEGIN pushed. The two must be paired, or the
// suppression reaches the rest of the translation unit.
#define ZR_GENERATED_CODE_END _Pragma("GCC diagnostic pop")
#else
#define ZR_GENERATED_CODE_BEGIN
#define ZR_GENERATED_CODE_END
#endif

namespace UECodeGen_Private
{
	struct FMetaDataPairParam
	{
		const char* NameUTF8;
		const char* ValueUTF8;
	};

	struct FPropertyParams
	{
		const char* NameUTF8;
		const char* CppType;
		EPropertyFlags PropertyFlags;
		// Byte offset of the member in its owner. The factories narrow it to int32.
		size_t Offset;
		const FMetaDataPairParam* MetaData;
		// Length of the MetaData array, which has no terminator; a null array goes with 0.
		size_t NumMetaData;
	};

	struct FClassParams
	{
		const char* NameUTF8;
		const char* PackageName;
		// A function rather than a class pointer, so the block can be filled in before the super
		// class has been built.
		UClass* (*SuperClassFn)();
		EClassFlags ClassFlags;
		const FMetaDataPairParam* MetaData;
		size_t NumMetaData;
		// Takes a UStruct because classes and script structs both derive from it, which is also
		// what AddProperty expects as Owner.
		void (*AddPropertiesFn)(UStruct*);
	};

	struct FStructParams
	{
		const char* NameUTF8;
		const char* PackageName;
		UScriptStruct* (*SuperStructFn)();
		const FMetaDataPairParam* MetaData;
		size_t NumMetaData;
		void (*AddPropertiesFn)(UStruct*);
	};

	struct FEnumeratorParam
	{
		const char* NameUTF8;
		int64 Value;
		const FMetaDataPairParam* MetaData;
		size_t NumMetaData;
	};

	struct FEnumParams
	{
		const char* NameUTF8;
		const char* PackageName;
		const FEnumeratorParam* Enumerators;
		size_t NumEnumerators;
		const FMetaDataPairParam* MetaData;
		size_t NumMetaData;
	};

	/** Queues a type for registration when its module loads. */
	struct COREUOBJECT_API FRegisterCompiledInInfo
	{
		// Function pointers do not convert by return type, so a function declared to return
		// UClass* cannot be passed here; it has to return UObject* itself.
		FRegisterCompiledInInfo(const char* PackageName, UObject* (*RegisterFn)());
	};

	// Type-independent halves of the construction, defined in CoreUObject.
	COREUOBJECT_API UClass* CreateClassObject(const FClassParams& Params, size_t ClassSize, FClassConstructor Constructor);
	COREUOBJECT_API void InitializeClass(UClass* Class, const FClassParams& Params);
	COREUOBJECT_API UScriptStruct* CreateStructObject(const FStructParams& Params, size_t StructSize);
	COREUOBJECT_API void InitializeStruct(UScriptStruct* Struct, const FStructParams& Params);
	// Needs no template wrapper, since no size or constructor of the C++ enum is involved; it
	// takes the singleton by reference itself.
	COREUOBJECT_API void ConstructUEnum(UEnum*& OutEnum, const FEnumParams& Params);
	COREUOBJECT_API void RegisterProperty(UStruct* Owner, FProperty* Property, const FPropertyParams& Params);
	COREUOBJECT_API TArray<FString> InnerTypesOf(const char* CppType);

	template <class TClass>
	UObject* ConstructObjectOfClass(const FObjectInitializer& ObjectInitializer)
	{
		// Decided at compile time, so a class needs only one of the two constructor forms. The
		// default form still gets its identity, because UObject() reads the initializer of the
		// construction under way; calling this outside such a construction would leave it none to
		// read.
		if constexpr (std::is_constructible_v<TClass, const FObjectInitializer&>)
		{
			return new TClass(ObjectInitializer);
		}
		else
		{
			return new TClass();
		}
	}

	/** Builds the class once; the singleton is set before the class refers to others, so cycles resolve. */
	template <class TClass>
	void ConstructUClass(UClass*& OutClass, const FClassParams& Params)
	{
		// Also ends a nested call made while InitializeClass runs; that caller gets a class that
		// exists but may not be fully initialised yet.
		if (OutClass)
		{
			return;
		}
		FClassConstructor Constructor = nullptr;
		// Naming ConstructObjectOfClass for an abstract class would instantiate a new expression
		// that cannot compile, so such classes pass a null constructor.
		if constexpr (!std::is_abstract_v<TClass>)
		{
			Constructor = &ConstructObjectOfClass<TClass>;
		}
		OutClass = CreateClassObject(Params, sizeof(TClass), Constructor);
		InitializeClass(OutClass, Params);
	}

	template <class TStruct>
	void ConstructUScriptStruct(UScriptStruct*& OutStruct, const FStructParams& Params)
	{
		if (OutStruct)
		{
			return;
		}
		// Assigned before InitializeStruct for the same reason as with classes: a struct holding
		// an array of itself asks for its own StaticStruct while its properties are added.
		OutStruct = CreateStructObject(Params, sizeof(TStruct));
		InitializeStruct(OutStruct, Params);
	}

	/** Chooses the property class for a member's C++ type. */
	template <typename TCppType, typename = void>
	struct TPropertyFactory
	{
		// The condition depends on TCppType, so it fails only when an unsupported type such as
		// int64 actually selects this primary template, not when the header is parsed.
		static_assert(sizeof(TCppType) == 0, "this member type cannot be reflected");
	};

	template <typename TCppType>
	FProperty* CreateProperty(const FPropertyParams& Params)
	{
		// The factory is looked up when this is instantiated, so specialisations declared further
		// down are found. A new one must be declared before its type is first used here.
		return TPropertyFactory<TCppType>::Create(Params);
	}

	template <typename TPropertyClass>
	struct TSimplePropertyFactory
	{
		static FProperty* Create(const FPropertyParams& Params)
		{
			// The name and type text are turned into FName and FString here. The metadata is not
			// read; RegisterProperty receives the same Params for that.
			return new TPropertyClass(FName(Params.NameUTF8), FString(Params.CppType), Params.PropertyFlags, static_cast<int32>(Params.Offset));
		}
	};

	// clang-format off
	template <> struct TPropertyFactory<bool> : TSimplePropertyFactory<FBoolProperty> {};
	template <> struct TPropertyFactory<int32> : TSimplePropertyFactory<FIntProperty> {};
	template <> struct TPropertyFactory<uint8> : TSimplePropertyFactory<FByteProperty> {};
	template <> struct TPropertyFactory<float> : TSimplePropertyFactory<FFloatProperty> {};
	template <> struct TPropertyFactory<double> : TSimplePropertyFactory<FDoubleProperty> {};
	template <> struct TPropertyFactory<FName> : TSimplePropertyFactory<FNameProperty> {};
	template <> struct TPropertyFactory<FString> : TSimplePropertyFactory<FStrProperty> {};
	// clang-format on

	template <typename TObject>
	struct TObjectPropertyFactory
	{
		static FProperty* Create(const FPropertyParams& Params)
		{
			return new FObjectProperty(FName(Params.NameUTF8), FString(Params.CppType), Params.PropertyFlags, static_cast<int32>(Params.Offset), ::StaticClass<TObject>());
		}
	};
	template <typename TObject>
	struct TPropertyFactory<TObjectPtr<TObject>> : TObjectPropertyFactory<TObject>
	{
	};
	template <typename TObject>
	struct TPropertyFactory<TObject*> : TObjectPropertyFactory<TObject>
	{
	};

	template <typename TObject>
	struct TPropertyFactory<TSubclassOf<TObject>>
	{
		static FProperty* Create(const FPropertyParams& Params)
		{
			// Passes the class that bounds the TSubclassOf, so a TSubclassOf<UField> member is
			// built with UField's class.
			return new FClassProperty(FName(Params.NameUTF8), FString(Params.CppType), Params.PropertyFlags, static_cast<int32>(Params.Offset), ::StaticClass<TObject>());
		}
	};

	template <typename TObject>
	struct TPropertyFactory<TWeakObjectPtr<TObject>>
	{
		static FProperty* Create(const FPropertyParams& Params)
		{
			// A weak reference to a const object (the engine's user data holds one) is of the object's class.
			return new FWeakObjectProperty(FName(Params.NameUTF8), FString(Params.CppType), Params.PropertyFlags, static_cast<int32>(Params.Offset), ::StaticClass<std::remove_const_t<TObject>>());
		}
	};

	// enable_if_t yields void for an enum, matching the defaulted second parameter; for other
	// types substitution fails and this specialisation drops out.
	template <typename TEnum>
	struct TPropertyFactory<TEnum, std::enable_if_t<std::is_enum_v<TEnum>>>
	{
		static FProperty* Create(const FPropertyParams& Params)
		{
			return new TEnumProperty<TEnum>(FName(Params.NameUTF8), FString(Params.CppType), Params.PropertyFlags, static_cast<int32>(Params.Offset), ::StaticEnum<TEnum>());
		}
	};

	/** A reflected struct: a class type with the StaticStruct the header tool generates. */
	template <typename TStruct>
	concept CReflectedStruct = std::is_class_v<TStruct> && requires
	{
		TStruct::StaticStruct();
	};

	template <CReflectedStruct TStruct>
	struct TPropertyFactory<TStruct>
	{
		static FProperty* Create(const FPropertyParams& Params)
		{
			return new TStructProperty<TStruct>(FName(Params.NameUTF8), FString(Params.CppType), Params.PropertyFlags, static_cast<int32>(Params.Offset), TStruct::StaticStruct());
		}
	};

	template <typename TElement>
	struct TPropertyFactory<TArray<TElement>>
	{
		static FProperty* Create(const FPropertyParams& Params)
		{
			// The element's C++ type comes from TElement, but its spelling exists only inside the
			// array's type text.
			const TArray<FString> Inner = InnerTypesOf(Params.CppType);
			const FString InnerType = Inner.IsEmpty() ? FString() : Inner[0];
			// The element has no place of its own in the owner, so it takes the array's name,
			// offset 0, no flags and no metadata. InnerParams borrows InnerType's characters, so
			// InnerType must outlive the CreateProperty call.
			const FPropertyParams InnerParams{Params.NameUTF8, *InnerType, CPF_None, 0, nullptr, 0};
			// TArray<float> becomes a TArrayProperty<float> around an FFloatProperty. Only the
			// outer property is registered with the owner.
			return new TArrayProperty<TElement>(FName(Params.NameUTF8), FString(Params.CppType), Params.PropertyFlags, static_cast<int32>(Params.Offset), CreateProperty<TElement>(InnerParams));
		}
	};

	template <typename TCppType>
	void AddProperty(UStruct* Owner, const FPropertyParams& Params)
	{
		RegisterProperty(Owner, CreateProperty<TCppType>(Params), Params);
	}
}
