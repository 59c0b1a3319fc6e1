/*
 * Keeps the two-way link between a controller and its pawn, each pointing at the other. Possessing
 * clears the old links on both sides before making the new one.
 */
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
	// Possessing null therefore just releases the current pawn.
	if (!IsValid(InPawn) || InPawn->IsActorBeingDestroyed())
	{
		return;
	}
	if (AController* Previous = InPawn->GetController())
	{
		Previous->UnPossess();
	}
	InPawn->PossessedBy(this);
	Pawn = InPawn;
}

void AController::OnUnPossess()
{
	if (Pawn && Pawn->GetController() == this)
	{
		Pawn->UnPossessed();
	}
	Pawn = nullptr;
}

void AController::PawnPendingDestroy(APawn* InPawn)
{
	if (InPawn != Pawn)
	{
		return;
	}
	// Released first, so the UnPossess in Destroyed finds no pawn.
	UnPossess();
	// The host has no player states, so every controller is one without: an AI controller's default.
	Destroy();
}

void AController::Destroyed()
{
	UnPossess();
	Super::Destroyed();
}

#include UE_INLINE_GENERATED_CPP_BY_NAME(Controller)
