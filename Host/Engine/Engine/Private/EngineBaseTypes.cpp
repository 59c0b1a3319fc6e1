/*
 * Tracks a tick function's registration, resetting its enabled state whenever it becomes
 * registered.
 */
#include "Engine/EngineBaseTypes.h"

void FTickFunction::SetRegistered(bool bRegister)
{
	if (bRegister == bRegistered || (bRegister && !bCanEverTick))
	{
		return;
	}
	bRegistered = bRegister;
	if (bRegister)
	{
		bTickEnabled = bStartWithTickEnabled;
	}
}
