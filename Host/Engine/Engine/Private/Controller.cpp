#include "GameFramework/Controller.h"

#include "GameFramework/Pawn.h"

void AController::Possess(APawn* InPawn)
{
	OnPossess(InPawn);
}

void AController::UnPossess()
{
	OnUnPossess();
}

void AController::OnPossess(APawn* InPawn)
{
	if (Pawn && Pawn != InPawn)
	{
		UnPossess();
	}
	if (!InPawn)
	{
		return;
	}
	if (AController* Former = InPawn->GetController(); Former && Former != this)
	{
		Former->UnPossess();
	}
	InPawn->PossessedBy(this);
	Pawn = InPawn;
}

void AController::OnUnPossess()
{
	if (Pawn)
	{
		Pawn->UnPossessed();
	}
	Pawn = nullptr;
}

#include UE_INLINE_GENERATED_CPP_BY_NAME(Controller)
