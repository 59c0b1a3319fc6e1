#include "GameFramework/Pawn.h"

#include "GameFramework/Controller.h"

void APawn::PossessedBy(AController* NewController)
{
	Controller = NewController;
}

void APawn::UnPossessed()
{
	Controller = nullptr;
}

#include UE_INLINE_GENERATED_CPP_BY_NAME(Pawn)
