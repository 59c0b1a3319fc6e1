/*
 * Holds the pawn's end of the controller link, plus collision and speed values clamped to zero or
 * more. On destruction the controller is told before the base class's Destroyed runs.
 */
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

void APawn::DetachFromControllerPendingDestroy()
{
	if (Controller && Controller->GetPawn() == this)
	{
		Controller->PawnPendingDestroy(this);
		// UnPossess normally has cleared this link by now; an override of PawnPendingDestroy may
		// have left it.
		if (Controller)
		{
			Controller->UnPossess();
			Controller = nullptr;
		}
	}
}

FVector APawn::GetNavAgentLocation() const
{
	// With the default half height of 88, an actor at Z 100 gives Z 12.
	return GetActorLocation() - FVector(0.0, 0.0, HostCollisionHalfHeight);
}

void APawn::GetSimpleCollisionCylinder(float& CollisionRadius, float& CollisionHalfHeight) const
{
	CollisionRadius = HostCollisionRadius;
	CollisionHalfHeight = HostCollisionHalfHeight;
}

void APawn::Destroyed()
{
	DetachFromControllerPendingDestroy();
	Super::Destroyed();
}

void APawn::SetHostCollisionCylinder(float Radius, float HalfHeight)
{
	HostCollisionRadius = FMath::Max(Radius, 0.0f);
	HostCollisionHalfHeight = FMath::Max(HalfHeight, 0.0f);
}

void APawn::SetHostMaxSpeed(float Speed)
{
	HostMaxSpeed = FMath::Max(Speed, 0.0f);
}

#include UE_INLINE_GENERATED_CPP_BY_NAME(Pawn)
