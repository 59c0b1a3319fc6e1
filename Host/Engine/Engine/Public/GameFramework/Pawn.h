#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"
#include "Templates/Casts.h"

#include "Pawn.generated.h"

class AController;

/**
 * An actor that a controller can possess. The host pawn stands in for a character: its root is
 * the middle of a collision cylinder whose bottom rests on the floor.
 */
UCLASS(BlueprintType, Blueprintable)
class ENGINE_API APawn : public AActor
{
	GENERATED_BODY()

public:
	AController* GetController() const { return Controller; }
	template <class T>
	T* GetController() const
	{
		return Cast<T>(Controller.Get());
	}

	/** From AController::Possess. */
	virtual void PossessedBy(AController* NewController);
	/** From AController::UnPossess. */
	virtual void UnPossessed();
	/** Lets the controller know this pawn is going, and lets go of it. */
	void DetachFromControllerPendingDestroy();

	/** Where navigation sees the pawn: the bottom of its collision cylinder. */
	virtual FVector GetNavAgentLocation() const;
	void GetSimpleCollisionCylinder(float& CollisionRadius, float& CollisionHalfHeight) const;
	float GetSimpleCollisionRadius() const { return HostCollisionRadius; }
	float GetSimpleCollisionHalfHeight() const { return HostCollisionHalfHeight; }

	//~ Begin AActor Interface
	void Destroyed() override;
	//~ End AActor Interface

	//~ Begin Host Set-up
	/** Stands in for a character's capsule (34 by 88 cm by default, as a character's). */
	void SetHostCollisionCylinder(float Radius, float HalfHeight);
	/** Stands in for the movement component's maximum speed, in cm/s (600 by default, a character's walk). */
	void SetHostMaxSpeed(float Speed);
	float GetHostMaxSpeed() const { return HostMaxSpeed; }
	//~ End Host Set-up

private:
	UPROPERTY()
	TObjectPtr<AController> Controller;

	float HostCollisionRadius = 34.0f;
	float HostCollisionHalfHeight = 88.0f;
	float HostMaxSpeed = 600.0f;
};
