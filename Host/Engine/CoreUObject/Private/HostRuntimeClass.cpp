#include "UObject/HostRuntimeClass.h"

#include "UObject/Class.h"
#include "UObject/Package.h"
#include "UObject/UObjectGlobals.h"
#include "UObjectHash.h"

namespace
{
	/** The class flags a subclass takes from its parent; the rest (Abstract, Native, ...) say something of the parent alone. */
	constexpr EClassFlags InheritedClassFlags = CLASS_Transient | CLASS_Config | CLASS_NotPlaceable | CLASS_EditInlineNew | CLASS_CollapseCategories | CLASS_DefaultToInstanced;

	/** Blueprintable or NotBlueprintable on the class or the nearest class above it that says either. */
	bool IsBlueprintBase(const UClass* Class)
	{
		static const FName Key("IsBlueprintBase");
		for (const UClass* Current = Class; Current; Current = Current->GetSuperClass())
		{
			if (Current->HasMetaData(Key))
			{
				return Current->GetMetaData(Key) == "true";
			}
		}
		return false;
	}

	/** Why the class cannot be made, or empty when it can. */
	FString CheckNewClass(const UPackage* Package, FName Name, const UClass* Parent)
	{
		if (!Package)
		{
			return "no package to hold the class";
		}
		if (Name.IsNone())
		{
			return "a class needs a name";
		}
		if (const UObject* Taken = StaticFindObjectFastInternal(nullptr, Package, Name))
		{
			return "the name '" + Name.ToString() + "' is taken in " + Package->GetName() + " by " + Taken->GetPathName();
		}
		if (!Parent)
		{
			return "no parent class";
		}
		const FString ParentName = Parent->GetName();
		if (!Parent->HasAnyClassFlags(CLASS_Native))
		{
			return ParentName + " is not a native class; a class made at run time derives from one";
		}
		if (!Parent->ClassConstructor)
		{
			return ParentName + " cannot be constructed, so nothing can derive from it";
		}
		if (!IsBlueprintBase(Parent))
		{
			return ParentName + " is not Blueprintable";
		}
		return FString();
	}
}

UClass* CreateHostRuntimeClass(UPackage* Package, FName Name, UClass* Parent, FString& OutError)
{
	OutError = CheckNewClass(Package, Name, Parent);
	if (!OutError.IsEmpty())
	{
		return nullptr;
	}
	UClass* Class = NewObject<UClass>(Package, UClass::StaticClass(), Name, RF_Public | RF_Standalone);
	Class->SetSuperStruct(Parent);
	Class->SetClassFlags((Parent->GetClassFlags() & InheritedClassFlags) | CLASS_CompiledFromBlueprint);
	Class->SetStructureSize(Parent->GetStructureSize());
	// No properties of its own, so the parent's constructor builds the whole object.
	Class->ClassConstructor = Parent->ClassConstructor;
	Class->GetDefaultObject();
	return Class;
}
