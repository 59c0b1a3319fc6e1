#pragma once

#include "CoreMinimal.h"

class FSandboxJson;
class UClass;
class UObject;

/** Objects a scenario makes by class, with settings of their own, as the editor makes instanced objects. */
namespace SandboxInstances
{
	/**
	 * {"class": "...", "settings": {...}}: a new object of a registered, concrete class deriving from
	 * RequiredBase, inside Outer. Settings are set as SandboxSettings::Apply sets them, except that an
	 * Instanced object setting given as such an object gets a new instance of its own, and so on down.
	 */
	UObject* Make(const FSandboxJson& Entry, UClass* RequiredBase, UObject* Outer);
}
