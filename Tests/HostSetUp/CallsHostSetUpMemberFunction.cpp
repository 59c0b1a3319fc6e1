// Built against the engine-only headers by a test that expects the build to fail: the second call
// is to a member function in a host set-up block. The first is engine API and compiles.

#include "SmartObjectSubsystem.h"

void CallsHostSetUpMemberFunction(const USmartObjectSubsystem& Subsystem)
{
	const FSmartObjectSlotHandle InTheEngine;
	(void)Subsystem.IsSmartObjectSlotValid(InTheEngine);
	(void)Subsystem.GetSlotUserActor(FSmartObjectSlotHandle());
}
