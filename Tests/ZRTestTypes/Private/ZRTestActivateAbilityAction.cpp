#include "ZRTestActivateAbilityAction.h"

#include "AbilitySystemComponent.h"

#include UE_INLINE_GENERATED_CPP_BY_NAME(ZRTestActivateAbilityAction)
