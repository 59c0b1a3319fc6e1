// Fuzzes the registry's text import through the reflected properties of registered classes, as
// the sandbox and the editor set designer settings. An input is "Class.Property" on its first line
// and the text to import after it. Besides a crash or a sanitizer report, a finding is a failed
// import that changed the value, or an exported value that does not read back whole, as the same
// value and as the same text. An imported tag query is also evaluated, as the module evaluates
// the queries designers write.

#include "GameplayTagContainer.h"
#include "Modules/ModuleManager.h"
#include "UObject/Class.h"
#include "UObject/Package.h"
#include "UObject/UObjectGlobals.h"
#include "UObject/UnrealType.h"
#include "ZRFuzzTarget.h"

#include <string>

namespace
{
	/** Where the classes with designer settings live: the module, the framework and the test types. */
	const char* const FuzzedPackages[] = {"/Script/ZRIntegrations", "/Script/Zandril", "/Script/ZandrilInfluenceMaps", "/Script/ZRTestTypes", "/Script/ZRSandboxTypes"};

	struct FTarget
	{
		UClass* Class = nullptr;
		const FProperty* Property = nullptr;
		std::string Name;
	};

	bool IsFuzzedClass(const UClass* Class)
	{
		if (!Class || Class->HasAnyClassFlags(CLASS_Abstract))
		{
			return false;
		}
		const FString Package = Class->GetPackage()->GetName();
		for (const char* Name : FuzzedPackages)
		{
			if (Package == Name)
			{
				return true;
			}
		}
		return false;
	}

	/** The property a "Class.Property" header names, the class as registered (without its prefix). */
	FTarget FindTarget(const std::string& Header)
	{
		const size_t Dot = Header.find('.');
		if (Dot == std::string::npos)
		{
			return {};
		}
		UClass* Class = FindObject<UClass>(nullptr, Header.substr(0, Dot).c_str());
		const FProperty* Property = IsFuzzedClass(Class) ? Class->FindPropertyByName(FName(Header.substr(Dot + 1).c_str())) : nullptr;
		return Property ? FTarget{Class, Property, Header} : FTarget{};
	}

	FString Export(const FTarget& Target, const UObject* Object)
	{
		FString Text;
		Target.Property->ExportText_InContainer(Text, Object, nullptr, PPF_None);
		return Text;
	}

	const TCHAR* Import(const FTarget& Target, const TCHAR* Text, UObject* Object)
	{
		return Target.Property->ImportText_InContainer(Text, Object, Object, PPF_None);
	}

	/** Fresh instances under fixed names, so that an input naming one finds the same object every run. */
	class FInstances
	{
	public:
		explicit FInstances(UClass* Class)
		    : First(NewObject<UObject>(GetTransientPackage(), Class, FName("FuzzFirst")))
		    , Second(NewObject<UObject>(GetTransientPackage(), Class, FName("FuzzSecond")))
		{
		}
		~FInstances()
		{
			First->MarkAsGarbage();
			Second->MarkAsGarbage();
			CollectGarbage();
		}
		FInstances(const FInstances&) = delete;
		FInstances& operator=(const FInstances&) = delete;

		UObject* const First;
		UObject* const Second;
	};

	/** A query's token stream is read only when it is evaluated: against no tags and against some. */
	void EvaluateIfTagQuery(const FTarget& Target, const UObject* Object)
	{
		const FStructProperty* StructProperty = CastField<FStructProperty>(Target.Property);
		if (!StructProperty || StructProperty->Struct != FGameplayTagQuery::StaticStruct())
		{
			return;
		}
		const FGameplayTagQuery& Query = *StructProperty->ContainerPtrToValuePtr<FGameplayTagQuery>(Object);
		FGameplayTagContainer Tags;
		Query.Matches(Tags);
		for (const TCHAR* Name : {"A.B", "C", "Status.Stunned", "State.Alert"})
		{
			Tags.AddTag(FGameplayTag::RequestGameplayTag(FName(Name)));
		}
		Query.Matches(Tags);
	}

	/** Exported from Source, the text must import whole into Copy, export the same and hold the same value. */
	void CheckReadsBack(const FTarget& Target, const FString& Exported, const UObject* Source, UObject* Copy)
	{
		const char* const Name = Target.Name.c_str();
		const TCHAR* ReadBack = Import(Target, *Exported, Copy);
		if (!ReadBack)
		{
			ZRFuzzFail("%s: the exported value %s does not import", Name, *Exported);
		}
		if (!FString(ReadBack).TrimStartAndEnd().IsEmpty())
		{
			ZRFuzzFail("%s: the exported value %s imports only up to '%s'", Name, *Exported, ReadBack);
		}
		const FString Reexported = Export(Target, Copy);
		if (Reexported != Exported)
		{
			ZRFuzzFail("%s: the exported value %s reads back as %s", Name, *Exported, *Reexported);
		}
		// A value unequal to itself (a NaN) has no equal copy to compare with.
		const void* Value = Target.Property->ContainerPtrToValuePtr(Source);
		if (Target.Property->Identical(Value, Value) && !Target.Property->Identical(Value, Target.Property->ContainerPtrToValuePtr(Copy)))
		{
			ZRFuzzFail("%s: the exported value %s reads back as another value with the same text", Name, *Exported);
		}
	}

	void CheckImport(const FTarget& Target, const std::string& Text)
	{
		const char* const Name = Target.Name.c_str();
		const FInstances Instances(Target.Class);
		// The value an instance starts with is text designers see, and must read back as well.
		const FString Before = Export(Target, Instances.First);
		CheckReadsBack(Target, Before, Instances.First, Instances.Second);
		const TCHAR* Rest = Import(Target, Text.c_str(), Instances.First);
		const FString Imported = Export(Target, Instances.First);
		if (!Rest)
		{
			if (Imported != Before)
			{
				ZRFuzzFail("%s: a failed import changed the value from %s to %s", Name, *Before, *Imported);
			}
			return;
		}
		if (Rest < Text.c_str() || Rest > Text.c_str() + Text.size())
		{
			ZRFuzzFail("%s: the import returned a position outside its text", Name);
		}
		EvaluateIfTagQuery(Target, Instances.First);
		CheckReadsBack(Target, Imported, Instances.First, Instances.Second);
	}
}

extern "C" int LLVMFuzzerInitialize(int* /*ArgC*/, char*** /*ArgV*/)
{
	FModuleManager& Modules = FModuleManager::Get();
	for (const FName& Name : Modules.GetRegisteredModuleNames())
	{
		Modules.LoadModule(Name);
	}
	return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
	const std::string Input(reinterpret_cast<const char*>(Data), Size);
	const size_t LineEnd = Input.find('\n');
	// Import text is a C string: a NUL ends it.
	if (LineEnd == std::string::npos || Input.find('\0') != std::string::npos)
	{
		return 0;
	}
	const FTarget Target = FindTarget(Input.substr(0, LineEnd));
	if (Target.Property)
	{
		CheckImport(Target, Input.substr(LineEnd + 1));
	}
	return 0;
}
