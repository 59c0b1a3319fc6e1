/*
 * Keeps a registry of modules by name and creates each one on demand. Registration stores only an
 * initializer; LoadModule runs it once and starts the module, and later loads return the same
 * instance. Unloading destroys the instance but keeps the entry, so the module can be loaded
 * again.
 */
#include "Modules/ModuleManager.h"

#include "Misc/AssertionMacros.h"

FModuleManager& FModuleManager::Get()
{
	static FModuleManager Manager;
	return Manager;
}

FModuleManager::FModuleInfo* FModuleManager::FindInfo(FName InModuleName)
{
	for (const std::unique_ptr<FModuleInfo>& Info : Modules)
	{
		if (Info->Name == InModuleName)
		{
			return Info.get();
		}
	}
	return nullptr;
}

const FModuleManager::FModuleInfo* FModuleManager::FindInfo(FName InModuleName) const
{
	return const_cast<FModuleManager*>(this)->FindInfo(InModuleName);
}

void FModuleManager::RegisterStaticallyLinkedModule(const FName InModuleName, FInitializeModuleFunctionPtr InInitializer)
{
	if (FModuleInfo* Existing = FindInfo(InModuleName))
	{
		// Only the initializer is replaced: an instance already loaded stays, and the new
		// initializer takes effect at the next load after an unload.
		Existing->Initializer = InInitializer;
		return;
	}
	auto Info = std::make_unique<FModuleInfo>();
	Info->Name = InModuleName;
	Info->Initializer = InInitializer;
	Modules.Add(std::move(Info));
}

IModuleInterface* FModuleManager::LoadModule(const FName InModuleName)
{
	FModuleInfo* Info = FindInfo(InModuleName);
	if (!Info || !Info->Initializer)
	{
		return nullptr;
	}
	if (!Info->Module)
	{
		// The instance is stored before the hook and StartupModule run, so a nested LoadModule for
		// the same name returns it instead of starting it twice. Entries are held by pointer, so
		// Info stays valid if those calls register more modules.
		Info->Module.reset(Info->Initializer());
		if (LoadHook)
		{
			LoadHook(InModuleName);
		}
		Info->Module->StartupModule();
	}
	return Info->Module.get();
}

IModuleInterface& FModuleManager::LoadModuleChecked(const FName InModuleName)
{
	IModuleInterface* Module = LoadModule(InModuleName);
	check(Module);
	return *Module;
}

bool FModuleManager::UnloadModule(const FName InModuleName, bool /*bIsShutdown*/)
{
	FModuleInfo* Info = FindInfo(InModuleName);
	if (!Info || !Info->Module)
	{
		return false;
	}
	// Shutdown runs while the module still counts as loaded; lookups find null only after the
	// reset.
	Info->Module->ShutdownModule();
	Info->Module.reset();
	return true;
}

bool FModuleManager::IsModuleLoaded(const FName InModuleName) const
{
	const FModuleInfo* Info = FindInfo(InModuleName);
	return Info && Info->Module;
}

IModuleInterface* FModuleManager::GetModule(const FName InModuleName) const
{
	const FModuleInfo* Info = FindInfo(InModuleName);
	return Info ? Info->Module.get() : nullptr;
}

TArray<FName> FModuleManager::GetRegisteredModuleNames() const
{
	TArray<FName> Names;
	for (const std::unique_ptr<FModuleInfo>& Info : Modules)
	{
		Names.Add(Info->Name);
	}
	return Names;
}
