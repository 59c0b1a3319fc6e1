/*
 * Turns the engine's reflection data into the JSON behind --describe. DescribeRegistry decides
 * whether the word given means everything, a package, a class or, when empty, the module's
 * package, and hands over to DescribePackage or DescribeOneClass. Those read the types' flags,
 * metadata and default objects, so classes and packages must be loaded before the call.
 * DescribeSandbox adds the names that a scenario may use, with the features' own additions. Lists
 * gathered from the object table are sorted where they reach the output, which keeps it stable
 * between runs.
 */
#include "SandboxDescribe.h"

#include "GameFramework/Actor.h"
#include "SandboxFeature.h"
#include "SandboxSettings.h"
#include "SandboxText.h"
#include "UObject/Class.h"
#include "UObject/Package.h"
#include "UObject/UObjectGlobals.h"
#include "UObject/UnrealType.h"

#include "ZRAction.h"
#include "ZRBrainComponent.h"
#include "ZRConsideration.h"

#include <algorithm>
#include <map>
#include <stdexcept>
#include <vector>

namespace
{
	/** Keys sorted, so the output does not depend on registration order. */
	nlohmann::ordered_json DescribeMetaData(const TMap<FName, FString>& MetaData)
	{
		std::map<std::string, std::string> Sorted;
		for (const auto& [Key, Value] : MetaData)
		{
			Sorted.emplace(Key.ToString().ToStdString(), Value.ToStdString());
		}
		// An ordered_json object keeps the order of insertion, so the sorting has to happen in the
		// map before the keys are copied over.
		nlohmann::ordered_json Object = nlohmann::ordered_json::object();
		for (const auto& [Key, Value] : Sorted)
		{
			Object[Key] = Value;
		}
		return Object;
	}

	nlohmann::ordered_json FlagNames(const TArray<const TCHAR*>& Names)
	{
		// Made an array explicitly: a JSON value left untouched would print as null when there are
		// no flags, instead of an empty list.
		nlohmann::ordered_json Array = nlohmann::ordered_json::array();
		for (const TCHAR* Name : Names)
		{
			Array.push_back(Name);
		}
		return Array;
	}

	// Defaults must be an object of a class that has this property, since the value is read at the
	// property's place inside it. DescribeClass and DescribeOneClass both pass the default object
	// of the class they describe.
	nlohmann::ordered_json DescribeProperty(const FProperty& Property, const UObject* Defaults)
	{
		// The class's own value, also for a property it inherits: what a setting left out holds there.
		FString Default;
		Property.ExportText_InContainer(Default, Defaults, nullptr, PPF_None);
		nlohmann::ordered_json Object;
		Object["name"] = Property.GetName().ToStdString();
		Object["type"] = Property.GetCPPType().ToStdString();
		Object["flags"] = FlagNames(ParsePropertyFlags(Property.GetPropertyFlags()));
		Object["metadata"] = DescribeMetaData(Property.GetMetaDataMap());
		Object["default"] = Default.ToStdString();
		// Left out when there are none, so a reader must treat "choices" as optional.
		if (const std::vector<std::string> Choices = SandboxSettings::ChoicesOf(Property); !Choices.empty())
		{
			Object["choices"] = Choices;
		}
		return Object;
	}

	/** What a class made at run time sets: each setting whose default is not its super class's, as text. */
	nlohmann::ordered_json DescribeOwnDefaults(const UClass& Class)
	{
		// Class must have a super class, as its default object is read without a test. Both
		// callers first check for CLASS_CompiledFromBlueprint.
		nlohmann::ordered_json Defaults = nlohmann::ordered_json::object();
		const UObject* Own = Class.GetDefaultObject();
		const UObject* Inherited = Class.GetSuperClass()->GetDefaultObject();
		// The iterator also visits inherited properties, and these are the ones that matter here.
		// Each is read from both default objects, which works because the class adds no properties
		// of its own: one that it added would have no place in the super class's object. If the
		// super class holds 1 for a setting and this class 5, the setting is written as 5; equal
		// values are left out.
		for (TFieldIterator<FProperty> It(&Class); It; ++It)
		{
			if (!It->Identical(It->ContainerPtrToValuePtr(Own), It->ContainerPtrToValuePtr(Inherited)))
			{
				FString Text;
				It->ExportText_InContainer(Text, Own, nullptr, PPF_None);
				Defaults[It->GetName().ToStdString()] = Text.ToStdString();
			}
		}
		return Defaults;
	}

	nlohmann::ordered_json DescribeClass(const UClass& Class)
	{
		const UClass* Super = Class.GetSuperClass();
		nlohmann::ordered_json Object;
		Object["name"] = Class.GetName().ToStdString();
		// The root class has no super class and gets null, so the member is present either way.
		Object["super"] = Super ? nlohmann::ordered_json(Super->GetName().ToStdString()) : nlohmann::ordered_json();
		Object["flags"] = FlagNames(ParseClassFlags(Class.GetClassFlags()));
		Object["metadata"] = DescribeMetaData(Class.GetMetaDataMap());
		nlohmann::ordered_json Properties = nlohmann::ordered_json::array();
		const UObject* Defaults = Class.GetDefaultObject();
		// Inherited properties are not repeated here; they stand with the class that declares
		// them. DescribeOneClass, which shows a class by itself, does include them.
		for (const FProperty* Property : Class.GetOwnProperties())
		{
			Properties.push_back(DescribeProperty(*Property, Defaults));
		}
		Object["properties"] = std::move(Properties);
		// Such a class has no properties of its own, only its own defaults.
		if (Class.HasAnyClassFlags(CLASS_CompiledFromBlueprint))
		{
			Object["defaults"] = DescribeOwnDefaults(Class);
		}
		return Object;
	}

	nlohmann::ordered_json DescribeEnum(const UEnum& Enum)
	{
		nlohmann::ordered_json Enumerators = nlohmann::ordered_json::array();
		for (int32 Index = 0; Index < Enum.NumEnums(); ++Index)
		{
			nlohmann::ordered_json Enumerator;
			Enumerator["name"] = Enum.GetNameByIndex(Index).ToString().ToStdString();
			// Written beside the name because an enumerator's value need not be its index.
			Enumerator["value"] = Enum.GetValueByIndex(Index);
			Enumerator["metadata"] = DescribeMetaData(Enum.GetEnumeratorMetaData(Index));
			Enumerators.push_back(std::move(Enumerator));
		}
		nlohmann::ordered_json Object;
		Object["name"] = Enum.GetName().ToStdString();
		Object["metadata"] = DescribeMetaData(Enum.GetMetaDataMap());
		Object["enumerators"] = std::move(Enumerators);
		return Object;
	}

	/** The package's objects of exactly TypeClass (not its default objects or structs), by name. */
	template <class TType>
	std::vector<const TType*> TypesInPackage(const UPackage* Package)
	{
		std::vector<const TType*> Types;
		// An unknown package gives an empty list, which DescribePackage writes as empty arrays.
		if (!Package)
		{
			return Types;
		}
		TArray<UObject*> Objects;
		// The last argument leaves out objects nested deeper, so just those directly in the
		// package are looked at.
		GetObjectsWithOuter(Package, Objects, false);
		for (const UObject* Object : Objects)
		{
			// The exact class match is also what makes the unchecked cast below valid.
			if (Object->GetClass() == TType::StaticClass())
			{
				Types.push_back(static_cast<const TType*>(Object));
			}
		}
		std::sort(Types.begin(), Types.end(), [](const TType* A, const TType* B)
		          { return A->GetName() < B->GetName(); });
		return Types;
	}

	constexpr const char* ScriptPrefix = "/Script/";
	constexpr const char* ModulePackage = "/Script/ZRIntegrations";

	/** "ZRSandboxTypes", "/Script/ZRSandboxTypes" or "/Game/Firebolt" as a loaded package's name; empty for none. */
	std::string FindPackageName(const std::string& Name)
	{
		const std::vector<std::string> Packages = GetTypePackageNames();
		// A name that starts with "/" is taken as a full one, otherwise "/Script/" goes in front:
		// "ZRSandboxTypes" becomes "/Script/ZRSandboxTypes". A package outside /Script/, such as
		// "/Game/Firebolt", is therefore found by its full name and not by "Firebolt".
		std::string Full = Name.rfind('/', 0) == 0 ? Name : ScriptPrefix + Name;
		return std::find(Packages.begin(), Packages.end(), Full) == Packages.end() ? std::string() : Full;
	}

	/** The classes named so ("ZRActivateAbilityAction") or with this path ("/Script/ZRIntegrations.ZRActivateAbilityAction"). */
	std::vector<const UClass*> FindClassesNamed(const std::string& Name)
	{
		// Classes in different packages may share a short name, so there can be several matches;
		// DescribeRegistry refuses those and asks for a path.
		TArray<UObject*> Classes;
		GetObjectsOfClass(UClass::StaticClass(), Classes);
		std::vector<const UClass*> Found;
		for (const UObject* Class : Classes)
		{
			if (Class->GetName().ToStdString() == Name || Class->GetPathName().ToStdString() == Name)
			{
				Found.push_back(static_cast<const UClass*>(Class));
			}
		}
		return Found;
	}

	std::string NoPackageOrClass(const std::string& Name)
	{
		// The scenario's classes are in packages outside /Script/, so the hint would not help
		// someone who asked for a name under that prefix.
		const std::string ScenarioHint = Name.rfind(ScriptPrefix, 0) == 0 ? "" : " (a scenario's own classes are there when the command line names the scenario)";
		return "--describe: no package or class is named '" + Name + "'; name all, a class, or one of the packages: " + SandboxText::Join(GetTypePackageNames()) + ScenarioHint;
	}

	/** Every super class from the nearest, "Object" last. */
	nlohmann::ordered_json SuperClasses(const UClass& Class)
	{
		nlohmann::ordered_json Names = nlohmann::ordered_json::array();
		// Ends at the root class, whose super class is null; for the root itself the list is
		// empty.
		for (const UClass* Super = Class.GetSuperClass(); Super; Super = Super->GetSuperClass())
		{
			Names.push_back(Super->GetName().ToStdString());
		}
		return Names;
	}

	bool IsListedSetting(const FProperty& Property)
	{
		// Used by DescribeOneClass alone. DescribeClass lists a class's own properties without
		// this filter, so transient ones can appear there.
		return SandboxSettings::IsDesignerSetting(Property) && !Property.HasAnyPropertyFlags(CPF_Transient);
	}
}

std::vector<std::string> GetTypePackageNames()
{
	// Packages come from two sources: those whose name starts with "/Script/", and those that hold
	// a class made at run time, reached through the class's outer. Other packages are left out.
	TArray<UObject*> Packages;
	GetObjectsOfClass(UPackage::StaticClass(), Packages);
	std::vector<std::string> Names;
	for (const UObject* Package : Packages)
	{
		std::string Name = Package->GetName().ToStdString();
		if (Name.rfind(ScriptPrefix, 0) == 0)
		{
			Names.push_back(std::move(Name));
		}
	}
	TArray<UObject*> Classes;
	GetObjectsOfClass(UClass::StaticClass(), Classes);
	for (const UObject* Class : Classes)
	{
		if (static_cast<const UClass*>(Class)->HasAnyClassFlags(CLASS_CompiledFromBlueprint))
		{
			Names.push_back(Class->GetOuter()->GetName().ToStdString());
		}
	}
	// Two run-time classes in one package add its name twice. std::unique drops only neighbouring
	// repeats, so the sort has to come first.
	std::sort(Names.begin(), Names.end());
	Names.erase(std::unique(Names.begin(), Names.end()), Names.end());
	return Names;
}

nlohmann::ordered_json DescribeSandbox(const std::vector<std::unique_ptr<ISandboxFeature>>& Features)
{
	nlohmann::ordered_json Sandbox;
	Sandbox["actorClasses"] = SandboxSettings::ConcreteClassNames(AActor::StaticClass());
	Sandbox["actionClasses"] = SandboxSettings::ConcreteClassNames(UZRAction::StaticClass());
	Sandbox["considerationClasses"] = SandboxSettings::ConcreteClassNames(UZRConsideration::StaticClass());
	Sandbox["deactivations"] = SandboxSettings::EnumValueNames(*StaticEnum<EZRDeactivationTiming>());
	for (const std::unique_ptr<ISandboxFeature>& Feature : Features)
	{
		// Features write into the same object, in list order and after the members above, so a
		// feature that uses one of those keys would change it.
		Feature->Describe(Sandbox);
	}
	return Sandbox;
}

nlohmann::ordered_json DescribeRegistry(const std::string& What, const std::vector<std::unique_ptr<ISandboxFeature>>& Features)
{
	// Tested before the lookups, so "all" does not reach a package or class of that name.
	if (What == "all")
	{
		nlohmann::ordered_json Packages = nlohmann::ordered_json::array();
		for (const std::string& Name : GetTypePackageNames())
		{
			Packages.push_back(DescribePackage(Name));
		}
		nlohmann::ordered_json Registry;
		Registry["packages"] = std::move(Packages);
		Registry["sandbox"] = DescribeSandbox(Features);
		return Registry;
	}
	if (!What.empty())
	{
		// Both lookups run before either result is used, so that a word with two meanings is
		// refused rather than settled by order.
		const std::string Package = FindPackageName(What);
		const std::vector<const UClass*> Classes = FindClassesNamed(What);
		// A plain word can match twice, as FindPackageName tries it under /Script/ while
		// FindClassesNamed compares it with short class names. The message gives the full names,
		// which tell the two apart.
		if (!Package.empty() && !Classes.empty())
		{
			throw std::invalid_argument("--describe: '" + What + "' names both the package " + Package + " and the class " + Classes.front()->GetPathName().ToStdString() + "; name the package as " + Package + " or the class as " + Classes.front()->GetPathName().ToStdString());
		}
		// No package matched if control gets here with a class found, so the remaining doubt is
		// between the classes.
		if (Classes.size() > 1)
		{
			std::vector<std::string> Paths;
			for (const UClass* Class : Classes)
			{
				Paths.push_back(Class->GetPathName().ToStdString());
			}
			throw std::invalid_argument("--describe: '" + What + "' names " + std::to_string(Classes.size()) + " classes; name one by its path: " + SandboxText::Join(Paths));
		}
		if (Classes.size() == 1)
		{
			// A class or package asked for by name is returned without the "sandbox" member, which
			// comes with "all" and with no word.
			return DescribeOneClass(*Classes.front());
		}
		if (Package.empty())
		{
			throw std::invalid_argument(NoPackageOrClass(What));
		}
		return DescribePackage(Package);
	}
	nlohmann::ordered_json Registry = DescribePackage(ModulePackage);
	Registry["sandbox"] = DescribeSandbox(Features);
	return Registry;
}

nlohmann::ordered_json DescribeOneClass(const UClass& Class)
{
	nlohmann::ordered_json Object;
	Object["class"] = Class.GetName().ToStdString();
	Object["path"] = Class.GetPathName().ToStdString();
	Object["superClasses"] = SuperClasses(Class);
	Object["flags"] = FlagNames(ParseClassFlags(Class.GetClassFlags()));
	Object["metadata"] = DescribeMetaData(Class.GetMetaDataMap());
	nlohmann::ordered_json Settings = nlohmann::ordered_json::array();
	const UObject* Defaults = Class.GetDefaultObject();
	// Visits inherited properties too, so the result shows the class's listed settings without a
	// look at its super classes.
	for (TFieldIterator<FProperty> It(&Class); It; ++It)
	{
		if (IsListedSetting(**It))
		{
			// The default is this class's, even for an inherited setting. If a base class declares
			// a setting as 1 and this class sets it to 5, the entry says 5 and "declaredIn" names
			// the base class.
			nlohmann::ordered_json Setting = DescribeProperty(**It, Defaults);
			Setting["declaredIn"] = It->GetOwnerStruct()->GetName().ToStdString();
			Settings.push_back(std::move(Setting));
		}
	}
	Object["settings"] = std::move(Settings);
	if (Class.HasAnyClassFlags(CLASS_CompiledFromBlueprint))
	{
		Object["defaults"] = DescribeOwnDefaults(Class);
	}
	return Object;
}

// Does not fail for a package that is not loaded: the lookup gives null and both lists stay empty.
// DescribeRegistry therefore checks a name from the command line through FindPackageName before
// calling this.
nlohmann::ordered_json DescribePackage(const std::string& PackageName)
{
	const UPackage* Package = FindPackage(nullptr, PackageName.c_str());
	nlohmann::ordered_json Classes = nlohmann::ordered_json::array();
	for (const UClass* Class : TypesInPackage<UClass>(Package))
	{
		Classes.push_back(DescribeClass(*Class));
	}
	nlohmann::ordered_json Enums = nlohmann::ordered_json::array();
	for (const UEnum* Enum : TypesInPackage<UEnum>(Package))
	{
		Enums.push_back(DescribeEnum(*Enum));
	}
	nlohmann::ordered_json Registry;
	Registry["package"] = PackageName;
	Registry["classes"] = std::move(Classes);
	Registry["enums"] = std::move(Enums);
	return Registry;
}
