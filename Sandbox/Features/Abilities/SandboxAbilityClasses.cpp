/*
 * Turns class declarations from a scenario into runtime ability classes whose default objects hold
 * the declared settings. Load hands the members of the root object to Declare in turn. Declare
 * checks the name, resolves the parent, creates a package with a class in it, then writes the
 * settings to the class's default object. The name is checked first because the package path is
 * built from it. Packages are remembered through weak pointers, which the destructor uses to mark
 * them as garbage.
 */
#include "SandboxAbilityClasses.h"

#include "Abilities/GameplayAbility.h"
#include "SandboxJson.h"
#include "SandboxSettings.h"
#include "UObject/Class.h"
#include "UObject/HostRuntimeClass.h"
#include "UObject/Package.h"
#include "UObject/UObjectGlobals.h"

#include <algorithm>
#include <cctype>

namespace
{
	/** A name that reads back as one name in a path and in a setting's text. */
	bool IsClassName(const std::string& Name)
	{
		// The cast matters: std::isalnum is undefined for a negative char, which a non-ASCII byte
		// may be.
		const auto IsNameCharacter = [](char C)
		{ return std::isalnum(static_cast<unsigned char>(C)) || C == '_'; };
		return !Name.empty() && !std::isdigit(static_cast<unsigned char>(Name[0])) && std::all_of(Name.begin(), Name.end(), IsNameCharacter);
	}

	/** Class settings find classes by name alone, so the name must be no other object's, in any case. */
	void CheckName(const std::string& Name, const FSandboxJson& Declaration)
	{
		if (!IsClassName(Name) || FName(Name.c_str()).IsNone())
		{
			Declaration.Fail("'" + Name + "' is no class name: name it with letters, digits and '_', not starting with a digit, and other than None");
		}
		if (const UObject* Taken = StaticFindObject(nullptr, nullptr, Name.c_str()))
		{
			Declaration.Fail("the name '" + Name + "' is taken by " + Taken->GetClass()->GetName().ToStdString() + " " + Taken->GetPathName().ToStdString() + "; a setting could not tell them apart");
		}
	}
}

FSandboxAbilityClasses::~FSandboxAbilityClasses()
{
	for (const TWeakObjectPtr<UPackage>& Package : Packages)
	{
		// Null once the package has been collected; nothing is left to mark then.
		if (UPackage* Live = Package.Get())
		{
			Live->MarkAsGarbage();
		}
	}
}

void FSandboxAbilityClasses::Load(const FSandboxJson& Declarations)
{
	for (const auto& [Name, Declaration] : Declarations.RequireObject().Members())
	{
		Declare(Name, Declaration);
	}
}

void FSandboxAbilityClasses::Declare(const std::string& Name, const FSandboxJson& Declaration)
{
	Declaration.RequireObject();
	CheckName(Name, Declaration);
	const FSandboxJson ParentJson = Declaration.Require(ParentKey);
	UClass* Parent = SandboxSettings::FindSubclass(ParentJson, UGameplayAbility::StaticClass());
	UPackage* Package = CreatePackage(*(FString("/Game/") + Name.c_str()));
	// Recorded before the class is created, so that the destructor also marks the package of a
	// declaration that fails below.
	Packages.emplace_back(Package);
	FString Error;
	UClass* Class = CreateHostRuntimeClass(Package, FName(Name.c_str()), Parent, Error);
	if (!Class)
	{
		ParentJson.Fail("cannot declare " + Name + ": " + Error.ToStdString());
	}
	UObject* Defaults = Class->GetDefaultObject();
	for (const auto& [Setting, Value] : Declaration.Members())
	{
		if (Setting != ParentKey)
		{
			SandboxSettings::ApplySetting(Defaults, Setting, Value);
		}
	}
}
