/*
 * Loads ZRIntegrations first, since its result alone decides the return value; later results are
 * not examined.
 */
#include "SandboxModules.h"

#include "Modules/ModuleManager.h"

bool LoadSandboxModules()
{
	FModuleManager& Modules = FModuleManager::Get();
	if (!Modules.LoadModule("ZRIntegrations"))
	{
		return false;
	}
	for (const FName& Name : Modules.GetRegisteredModuleNames())
	{
		Modules.LoadModule(Name);
	}
	return true;
}
