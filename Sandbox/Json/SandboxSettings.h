#pragma once

#include "CoreMinimal.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

class FProperty;
class FSandboxJson;
class UClass;
class UEnum;
class UObject;

/** Registered classes and their designer settings, named by a scenario as the editor names them. */
namespace SandboxSettings
{
	/**
	 * A registered class ("ZRGameplayTagConsideration" or "/Script/ZRIntegrations.ZRGameplayTagConsideration")
	 * that derives from RequiredBase and can be instantiated; FSandboxError at Place otherwise.
	 */
	UClass* FindClass(const std::string& Name, UClass* RequiredBase, const FSandboxJson& Place);
	/** The class a JSON string names. */
	UClass* FindClass(const FSandboxJson& Name, UClass* RequiredBase);
	/** As FindClass, abstract classes included: a class to derive from. */
	UClass* FindSubclass(const std::string& Name, UClass* RequiredBase, const FSandboxJson& Place);
	UClass* FindSubclass(const FSandboxJson& Name, UClass* RequiredBase);

	/**
	 * The import text of a JSON value: strings as they are, booleans as True/False, numbers as
	 * written, arrays as "(Item,...)", objects as "(Member=Value,...)" and null as None.
	 */
	FString ToImportText(const nlohmann::json& Value);

	/** The registered classes deriving from Base that can be instantiated, Base too when it can, sorted by name. */
	std::vector<const UClass*> ConcreteClasses(const UClass* Base);
	std::vector<std::string> ConcreteClassNames(const UClass* Base);
	/** The attributes of an attribute set class, by property name, in declaration order. */
	std::vector<std::string> AttributeNamesOf(const UClass* SetClass);
	/** The enumerators a setting may name, without the enum's qualifier ("LessThan"); hidden ones left out. */
	std::vector<std::string> EnumValueNames(const UEnum& Enum);
	/**
	 * What a setting of this property may hold, for messages and --describe: an enum's values, a
	 * class reference's classes, the attributes; empty for other kinds. Arrays answer for their items.
	 */
	std::vector<std::string> ChoicesOf(const FProperty& Property);

	/** Editable in the editor and not shown read-only there: what a designer may set. */
	bool IsDesignerSetting(const FProperty& Property);

	/**
	 * Sets every member of Settings on Object by property name through the registry's text import.
	 * Refuses unknown settings, settings that are not editable and values that do not import,
	 * with FSandboxError at the setting.
	 */
	void Apply(UObject* Object, const FSandboxJson& Settings);
	/** Sets one setting, as Apply does each. */
	void ApplySetting(UObject* Object, const std::string& Name, const FSandboxJson& Value);
}
