/*
 * Base for module objects, whose callbacks do nothing unless overridden; the virtual destructor
 * lets an owner delete one through this type.
 */
#pragma once

#include "CoreTypes.h"

/** What every module object offers the module manager. */
class IModuleInterface
{
public:
	virtual ~IModuleInterface() = default;

	virtual void StartupModule() {}
	virtual void PreUnloadCallback() {}
	virtual void PostLoadCallback() {}
	virtual void ShutdownModule() {}
	virtual bool SupportsDynamicReloading() { return true; }
	virtual bool SupportsAutomaticShutdown() { return true; }
	virtual bool IsGameModule() const { return false; }
};
