#pragma once

#include "CoreMinimal.h"
#include "UObject/WeakObjectPtr.h"

#include <string>
#include <vector>

class FSandboxJson;
class UPackage;

/**
 * The ability classes a scenario declares under "abilityClasses", as a designer makes Blueprint
 * subclasses of abilities: each derives from a native ability class, holds its settings in its own
 * default object, and is granted and named in settings like any class. Each lives for the run in a
 * package of its own, "/Game/<Name>"; the packages are marked as garbage when this object goes, so
 * that the run's collection takes the classes with them.
 */
class FSandboxAbilityClasses
{
public:
	FSandboxAbilityClasses() = default;
	~FSandboxAbilityClasses();
	FSandboxAbilityClasses(const FSandboxAbilityClasses&) = delete;
	FSandboxAbilityClasses& operator=(const FSandboxAbilityClasses&) = delete;

	/** The member of a declaration that names the class it derives from; the others are its settings. */
	static constexpr const char* ParentKey = "parent";

	/** Declares every class of the root's "abilityClasses"; FSandboxError at the declaration that cannot be. */
	void Load(const FSandboxJson& Declarations);

private:
	void Declare(const std::string& Name, const FSandboxJson& Declaration);

	std::vector<TWeakObjectPtr<UPackage>> Packages;
};
