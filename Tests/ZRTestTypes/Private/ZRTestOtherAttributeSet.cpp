#include "ZRTestOtherAttributeSet.h"

#include UE_INLINE_GENERATED_CPP_BY_NAME(ZRTestOtherAttributeSet)
