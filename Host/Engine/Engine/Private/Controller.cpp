#include "GameFramework/Controller.h"

#include "GameFramework/Pawn.h"

void AController::Possess(APawn* InPawn)
{
	UnPossess();
	Pawn = InPawn;
	if (InPawn)
	{
		InPawn->Controller = this;
	}
}

void AController::UnPossess()
{
	if (Pawn && Pawn->Controller == this)
	{
		Pawn->Controller = nullptr;
	}
	Pawn = nullptr;
}

#include UE_INLINE_GENERATED_CPP_BY_NAME(Controller)
