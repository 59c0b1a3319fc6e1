/*
 * Defines the shared invalid claim handle that refused claims return.
 */
#include "SmartObjectRuntime.h"

const FSmartObjectClaimHandle FSmartObjectClaimHandle::InvalidHandle;

#include UE_INLINE_GENERATED_CPP_BY_NAME(SmartObjectRuntime)
