// Built against the engine-only headers by a test that expects the build to fail: the second
// statement binds to a hook, a data member in a host set-up block. The first is engine API and compiles.

#include "SmartObjectSubsystem.h"

void UsesHostSetUpHook(USmartObjectSubsystem& Subsystem)
{
	const FSmartObjectClaimHandle InTheEngine;
	(void)Subsystem.IsClaimedSmartObjectValid(InTheEngine);
	Subsystem.OnHostFindSmartObject.Clear();
}
