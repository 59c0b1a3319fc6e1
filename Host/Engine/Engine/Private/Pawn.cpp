#include "GameFramework/Pawn.h"

#include "GameFramework/Controller.h"

#include UE_INLINE_GENERATED_CPP_BY_NAME(Pawn)
