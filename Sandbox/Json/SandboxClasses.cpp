#include "SandboxClasses.h"

#include "SandboxJson.h"
#include "SandboxScenario.h"
#include "UObject/Class.h"
#include "UObject/UObjectGlobals.h"

namespace
{
	UClass* FindRegisteredClass(const std::string& Name)
	{
		return static_cast<UClass*>(StaticFindObject(UClass::StaticClass(), nullptr, Name.c_str()));
	}

	/** Designers often write the C++ name; the registry drops the prefix. */
	std::string PrefixHint(const std::string& Name)
	{
		if (Name.size() > 1 && (Name[0] == 'U' || Name[0] == 'A') && FindRegisteredClass(Name.substr(1)))
		{
			return "; classes are named without their prefix: '" + Name.substr(1) + "'";
		}
		return "";
	}

	/** The object name of a "/Script/Package.Name" path, or the name itself. */
	std::string LeafName(const std::string& Name)
	{
		const size_t Dot = Name.rfind('.');
		return Name.rfind('/', 0) == 0 && Dot != std::string::npos ? Name.substr(Dot + 1) : Name;
	}
}

UClass* FindSandboxClass(const nlohmann::json& Name, UClass* RequiredBase, const std::string& Path)
{
	const std::string ClassName = SandboxJson::RequireString(Name, Path);
	UClass* Class = FindRegisteredClass(ClassName);
	if (!Class)
	{
		throw FSandboxError(Path, "unknown class '" + ClassName + "'" + PrefixHint(ClassName));
	}
	// Object names ignore case, as in the engine; a scenario must spell the class as registered.
	const std::string Registered = Class->GetName().ToStdString();
	if (Registered != LeafName(ClassName))
	{
		throw FSandboxError(Path, "unknown class '" + ClassName + "'; did you mean '" + Registered + "'?");
	}
	if (!Class->IsChildOf(RequiredBase))
	{
		throw FSandboxError(Path, "class '" + ClassName + "' is not a " + RequiredBase->GetName().ToStdString());
	}
	if (Class->HasAnyClassFlags(CLASS_Abstract))
	{
		throw FSandboxError(Path, "class '" + ClassName + "' is abstract; name one of its concrete subclasses");
	}
	return Class;
}
