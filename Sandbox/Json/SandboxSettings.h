#pragma once

#include "CoreMinimal.h"

#include <nlohmann/json.hpp>

#include <string>

class FProperty;
class FSandboxJson;
class UClass;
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

	/**
	 * The import text of a JSON value: strings as they are, booleans as True/False, numbers as
	 * written, arrays as "(Item,...)", objects as "(Member=Value,...)" and null as None.
	 */
	FString ToImportText(const nlohmann::json& Value);

	/** Editable in the editor and not shown read-only there: what a designer may set. */
	bool IsDesignerSetting(const FProperty& Property);

	/**
	 * Sets every member of Settings on Object by property name through the registry's text import.
	 * Refuses unknown settings, settings that are not editable and values that do not import,
	 * with FSandboxError at the setting.
	 */
	void Apply(UObject* Object, const FSandboxJson& Settings);
}
