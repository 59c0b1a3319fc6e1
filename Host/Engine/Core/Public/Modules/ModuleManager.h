#pragma once

#include "Containers/Array.h"
#include "CoreTypes.h"
#include "Modules/ModuleInterface.h"
#include "UObject/NameTypes.h"

#include <memory>

using FInitializeModuleFunctionPtr = IModuleInterface* (*)();

/**
 * Loads and unloads modules by name. Factories are registered by IMPLEMENT_MODULE when the
 * module's library is loaded into the process, as in the engine's statically linked builds.
 */
class CORE_API FModuleManager
{
public:
	static FModuleManager& Get();

	/** Creates the module object on first load and starts it; null when no module has that name. */
	IModuleInterface* LoadModule(const FName InModuleName);
	IModuleInterface& LoadModuleChecked(const FName InModuleName);
	template <typename TModuleInterface>
	static TModuleInterface& LoadModuleChecked(const FName InModuleName)
	{
		return static_cast<TModuleInterface&>(Get().LoadModuleChecked(InModuleName));
	}
	bool UnloadModule(const FName InModuleName, bool bIsShutdown = false);
	bool IsModuleLoaded(const FName InModuleName) const;
	IModuleInterface* GetModule(const FName InModuleName) const;
	/** Names that a factory is registered under, loaded or not. */
	TArray<FName> GetRegisteredModuleNames() const;

	void RegisterStaticallyLinkedModule(const FName InModuleName, FInitializeModuleFunctionPtr InInitializer);

	/** Runs after a module object is created, before StartupModule; CoreUObject hooks type registration here. */
	using FModuleLoadHook = void (*)(FName ModuleName);
	void SetModuleLoadHook(FModuleLoadHook Hook) { LoadHook = Hook; }

private:
	struct FModuleInfo
	{
		FName Name;
		FInitializeModuleFunctionPtr Initializer = nullptr;
		std::unique_ptr<IModuleInterface> Module;
	};

	FModuleInfo* FindInfo(FName InModuleName);
	const FModuleInfo* FindInfo(FName InModuleName) const;

	TArray<std::unique_ptr<FModuleInfo>> Modules;
	FModuleLoadHook LoadHook = nullptr;
};

/** The engine's do-nothing module object. */
class FDefaultModuleImpl : public IModuleInterface
{
};

template <class ModuleClass>
class FStaticallyLinkedModuleRegistrant
{
public:
	explicit FStaticallyLinkedModuleRegistrant(const TCHAR* InModuleName)
	{
		FModuleManager::Get().RegisterStaticallyLinkedModule(FName(InModuleName), &InitializeModule);
	}

private:
	static IModuleInterface* InitializeModule() { return new ModuleClass(); }
};

// Registers the module object's factory under the module's name when the library loads.
#define IMPLEMENT_MODULE(ModuleImplClass, ModuleName)  \
	extern "C" void IMPLEMENT_MODULE_##ModuleName() {} \
	static FStaticallyLinkedModuleRegistrant<ModuleImplClass> ModuleRegistrant##ModuleName(TEXT(#ModuleName))
