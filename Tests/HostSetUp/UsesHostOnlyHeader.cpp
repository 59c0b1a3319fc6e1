// Built against the engine-only headers by a test that expects the build to fail: the host
// navigation's header is host set-up as a whole, so there it is empty and its class undeclared. The
// first call is engine API from the same module and compiles.

#include "Engine/World.h"
#include "NavFilters/NavigationQueryFilter.h"
#include "Navigation/HostNavigationSubsystem.h"

void UsesHostOnlyHeader(const UWorld& World)
{
	(void)UNavigationQueryFilter::StaticClass(); // InTheEngine
	(void)World.GetSubsystem<UHostNavigationSubsystem>();
}
