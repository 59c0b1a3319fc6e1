#include "ZRSandboxBehaviorDefinition.h"

#include UE_INLINE_GENERATED_CPP_BY_NAME(ZRSandboxBehaviorDefinition)
