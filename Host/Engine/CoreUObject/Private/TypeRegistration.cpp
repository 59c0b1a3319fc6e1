/*
 * Turns the type descriptions compiled into each module into live class, struct and enum objects.
 * Static registrars queue a function per type, and loading a module drains that queue through
 * ProcessNewlyLoadedUObjects, which then creates the class default objects. Classes and structs
 * are built in two steps, a bare object first and its class, package, super and properties
 * afterwards, because these types refer to one another in circles. The object system's own classes
 * take the same route through a macro at the end.
 */
#include "Modules/ModuleManager.h"
#include "ObjectConstruction.h"
#include "UObject/GeneratedCppIncludes.h"

namespace
{
	struct FPendingRegistration
	{
		FString PackageName;
		UObject* (*RegisterFn)();
	};

	TArray<FPendingRegistration>& GetPendingRegistrations()
	{
		// Registrars run during static initialisation, in no fixed order between source files. A
		// function-local static is built by the first of them, so the list exists whenever one
		// adds to it.
		static TArray<FPendingRegistration> Pending;
		return Pending;
	}

	TMap<FName, FString> ToMetaDataMap(const UECodeGen_Private::FMetaDataPairParam* MetaData, size_t NumMetaData)
	{
		TMap<FName, FString> Map;
		for (size_t Index = 0; Index < NumMetaData; ++Index)
		{
			// When a key occurs twice, the later value replaces the earlier one. A null MetaData
			// is fine with a count of zero, as the intrinsic classes pass it.
			Map.Add(FName(MetaData[Index].NameUTF8), FString(MetaData[Index].ValueUTF8));
		}
		return Map;
	}

	void ApplyMetaData(UField* Field, const UECodeGen_Private::FMetaDataPairParam* MetaData, size_t NumMetaData)
	{
		for (const auto& [Key, Value] : ToMetaDataMap(MetaData, NumMetaData))
		{
			Field->SetMetaData(Key, Value);
		}
	}

	/** Type objects are built directly: their own class may still be under construction. */
	template <class TTypeObject>
	TTypeObject* CreateTypeObject(const char* Name)
	{
		// Class and outer stay null here and are filled in by FObjectBootstrap::SetClassAndOuter.
		// Until then IsA returns false for the object and it is hashed as having no outer.
		const FObjectInitializer Initializer(nullptr, nullptr, nullptr, FName(Name), RF_Public | RF_Standalone | RF_MarkAsNative);
		FScopedObjectConstruction Scope(Initializer);
		TTypeObject* TypeObject = new TTypeObject(Initializer);
		// Type objects are held through plain static pointers, which the collector does not clear,
		// so they are rooted.
		TypeObject->AddToRoot();
		return TypeObject;
	}

	void RegisterModuleTypes(FName /*ModuleName*/)
	{
		// Every library is in the process from the start, as in a statically linked game, so a
		// module's load also registers what the modules it depends on compiled in.
		ProcessNewlyLoadedUObjects();
	}

	struct FInstallModuleLoadHook
	{
		// Runs as a static constructor, so the hook is in place before main starts loading
		// modules.
		FInstallModuleLoadHook() { FModuleManager::Get().SetModuleLoadHook(&RegisterModuleTypes); }
	} InstallModuleLoadHook;
}

namespace UECodeGen_Private
{
	FRegisterCompiledInInfo::FRegisterCompiledInInfo(const char* PackageName, UObject* (*RegisterFn)())
	{
		GetPendingRegistrations().Add(FPendingRegistration{FString(PackageName), RegisterFn});
	}

	UClass* CreateClassObject(const FClassParams& Params, size_t ClassSize, FClassConstructor Constructor)
	{
		UClass* Class = CreateTypeObject<UClass>(Params.NameUTF8);
		// The constructor must be set in this first step. Setting up the class of UPackage calls
		// CreatePackage, which makes a UPackage through that same unfinished class, and
		// StaticConstructObject_Internal returns null for a class without a constructor.
		Class->ClassConstructor = Constructor;
		Class->SetClassFlags(Params.ClassFlags);
		Class->SetStructureSize(static_cast<int32>(ClassSize));
		return Class;
	}

	void InitializeClass(UClass* Class, const FClassParams& Params)
	{
		// StaticClass and CreatePackage can lead back to the very class being set up, for instance
		// when Class is UClass itself. The caller must therefore have stored the object from
		// CreateClassObject before this call, or the recursion would not end.
		FObjectBootstrap::SetClassAndOuter(Class, UClass::StaticClass(), CreatePackage(Params.PackageName));
		// The super arrives as a function, so asking for it builds it first if it does not exist
		// yet.
		Class->SetSuperStruct(Params.SuperClassFn ? Params.SuperClassFn() : nullptr);
		ApplyMetaData(Class, Params.MetaData, Params.NumMetaData);
		if (Params.AddPropertiesFn)
		{
			Params.AddPropertiesFn(Class);
		}
	}

	UScriptStruct* CreateStructObject(const FStructParams& Params, size_t StructSize)
	{
		UScriptStruct* Struct = CreateTypeObject<UScriptStruct>(Params.NameUTF8);
		Struct->SetStructureSize(static_cast<int32>(StructSize));
		return Struct;
	}

	void InitializeStruct(UScriptStruct* Struct, const FStructParams& Params)
	{
		FObjectBootstrap::SetClassAndOuter(Struct, UScriptStruct::StaticClass(), CreatePackage(Params.PackageName));
		Struct->SetSuperStruct(Params.SuperStructFn ? Params.SuperStructFn() : nullptr);
		ApplyMetaData(Struct, Params.MetaData, Params.NumMetaData);
		if (Params.AddPropertiesFn)
		{
			Params.AddPropertiesFn(Struct);
		}
	}

	void ConstructUEnum(UEnum*& OutEnum, const FEnumParams& Params)
	{
		// A second call leaves the enum alone, so its enumerators are not added twice.
		if (OutEnum)
		{
			return;
		}
		// Stored in OutEnum before anything else is set up, so that a nested request for the same
		// enum finds it and returns early.
		OutEnum = CreateTypeObject<UEnum>(Params.NameUTF8);
		FObjectBootstrap::SetClassAndOuter(OutEnum, UEnum::StaticClass(), CreatePackage(Params.PackageName));
		ApplyMetaData(OutEnum, Params.MetaData, Params.NumMetaData);
		for (size_t Index = 0; Index < Params.NumEnumerators; ++Index)
		{
			const FEnumeratorParam& Enumerator = Params.Enumerators[Index];
			OutEnum->AddEnumerator(FName(Enumerator.NameUTF8), Enumerator.Value, ToMetaDataMap(Enumerator.MetaData, Enumerator.NumMetaData));
		}
	}

	void RegisterProperty(UStruct* Owner, FProperty* Property, const FPropertyParams& Params)
	{
		for (const auto& [Key, Value] : ToMetaDataMap(Params.MetaData, Params.NumMetaData))
		{
			Property->SetMetaData(Key, Value);
		}
		// Ownership passes to Owner, whose destructor deletes the property.
		Owner->AddCppProperty(Property);
	}

	TArray<FString> InnerTypesOf(const char* CppType)
	{
		// "TArray<TSubclassOf<UFoo>>" -> {"TSubclassOf<UFoo>"}: split the outermost <...> at top-level commas.
		TArray<FString> Inner;
		const std::string Text(CppType);
		const size_t Open = Text.find('<');
		const size_t Close = Text.rfind('>');
		if (Open == std::string::npos || Close == std::string::npos || Close <= Open)
		{
			return Inner;
		}
		// Depth counts the brackets opened inside the outermost pair. "TMap<FName, TArray<int32>>"
		// is cut at the comma at depth 0 and again at Close, giving "FName" and "TArray<int32>"; a
		// comma inside the nested brackets would be at depth 1 and skipped. A type without
		// brackets gives an empty array.
		int Depth = 0;
		size_t Start = Open + 1;
		for (size_t Index = Open + 1; Index <= Close; ++Index)
		{
			const char C = Text[Index];
			if ((C == ',' && Depth == 0) || Index == Close)
			{
				Inner.Add(FString(Text.substr(Start, Index - Start)).TrimStartAndEnd());
				Start = Index + 1;
			}
			else if (C == '<')
			{
				++Depth;
			}
			else if (C == '>')
			{
				--Depth;
			}
		}
		return Inner;
	}
}

void ProcessNewlyLoadedUObjects(FName ModuleName)
{
	const FString WantedPackage = FString("/Script/") + ModuleName.ToString();
	// Registering a type can queue others (none do today), so the list is walked by index.
	TArray<FPendingRegistration>& Pending = GetPendingRegistrations();
	TArray<UClass*> NewClasses;
	for (int32 Index = 0; Index < Pending.Num();)
	{
		// A module named Foo takes the entries of "/Script/Foo"; the name None takes every entry.
		if (ModuleName.IsNone() || Pending[Index].PackageName == WantedPackage)
		{
			// The function is copied and its entry removed before the call, since registration may
			// grow the list and move its storage, or enter this function again. Removal shifts the
			// next entry into Index, which is why only the other branch advances.
			UObject* (*RegisterFn)() = Pending[Index].RegisterFn;
			Pending.RemoveAt(Index);
			UObject* Type = RegisterFn();
			if (Type->IsA(UClass::StaticClass()))
			{
				NewClasses.Add(static_cast<UClass*>(Type));
			}
		}
		else
		{
			++Index;
		}
	}
	// Defaults come last, once every class of the module exists.
	for (UClass* Class : NewClasses)
	{
		Class->GetDefaultObject();
	}
}

// The object system's own classes are written by hand, as the engine's intrinsic classes are.
#define ZR_IMPLEMENT_INTRINSIC_CLASS(TClass, SuperFn, Name)                                                                                                    \
	UClass* TClass::StaticClass()                                                                                                                              \
	{                                                                                                                                                          \
		static constexpr UECodeGen_Private::FClassParams Params = {Name, "/Script/CoreUObject", SuperFn, CLASS_Native | CLASS_Intrinsic, nullptr, 0, nullptr}; \
		static UClass* Singleton = nullptr;                                                                                                                    \
		UECodeGen_Private::ConstructUClass<TClass>(Singleton, Params);                                                                                         \
		return Singleton;                                                                                                                                      \
	}                                                                                                                                                          \
	template <>                                                                                                                                                \
	UClass* StaticClass<TClass>()                                                                                                                              \
	{                                                                                                                                                          \
		return TClass::StaticClass();                                                                                                                          \
	}

// The order of these lines does not matter: each super is named by function and resolved when the
// class is first asked for.
ZR_IMPLEMENT_INTRINSIC_CLASS(UObject, nullptr, "Object")
ZR_IMPLEMENT_INTRINSIC_CLASS(UField, &UObject::StaticClass, "Field")
ZR_IMPLEMENT_INTRINSIC_CLASS(UStruct, &UField::StaticClass, "Struct")
ZR_IMPLEMENT_INTRINSIC_CLASS(UClass, &UStruct::StaticClass, "Class")
ZR_IMPLEMENT_INTRINSIC_CLASS(UScriptStruct, &UStruct::StaticClass, "ScriptStruct")
ZR_IMPLEMENT_INTRINSIC_CLASS(UEnum, &UField::StaticClass, "Enum")
ZR_IMPLEMENT_INTRINSIC_CLASS(UPackage, &UObject::StaticClass, "Package")

IMPLEMENT_MODULE(FDefaultModuleImpl, CoreUObject);
