#include "GameplayBehaviorSmartObjectBehaviorDefinition.h"

#include "GameplayBehaviorConfig.h"

#include UE_INLINE_GENERATED_CPP_BY_NAME(GameplayBehaviorSmartObjectBehaviorDefinition)
