#pragma once

#include "CoreMinimal.h"

#include <nlohmann/json.hpp>

#include <string>

class FProperty;
class UObject;

/** Designer settings set by property name through the registry's text import. */
namespace SandboxSettings
{
	/**
	 * The import text of a JSON value: strings as they are, booleans as True/False, numbers as
	 * written, arrays as "(Item,...)", objects as "(Member=Value,...)" and null as None.
	 */
	FString ToImportText(const nlohmann::json& Value);

	/** Editable in the editor and not shown read-only there: what a designer may set. */
	bool IsDesignerSetting(const FProperty& Property);

	/** Sets every member of Settings on Object; FSandboxError at the setting that is refused. */
	void Apply(UObject* Object, const nlohmann::json& Settings, const std::string& Path);
}
