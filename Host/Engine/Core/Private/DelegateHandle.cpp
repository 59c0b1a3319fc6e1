/*
 * Gives each generated handle the next number from one process-wide counter, starting at 1.
 */
#include "Delegates/IDelegateInstance.h"

FDelegateHandle::FDelegateHandle(EGenerateNewHandleType)
{
	static uint64 NextID = 0;
	ID = ++NextID;
}
