#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"
#include "Templates/Casts.h"

#include "Controller.generated.h"

class APawn;

/** An actor that drives a pawn. */
UCLASS(Abstract, BlueprintType, Blueprintable)
class ENGINE_API AController : public AActor
{
	GENERATED_BODY()

public:
	/** Takes InPawn from any controller that has it, after letting go of this controller's own pawn. */
	virtual void Possess(APawn* InPawn) final;
	virtual void UnPossess() final;
	APawn* GetPawn() const { return Pawn; }
	template <class T>
	T* GetPawn() const
	{
		return Cast<T>(Pawn.Get());
	}

	/** Told by the possessed pawn as it is destroyed; a controller without a player state goes with it. */
	virtual void PawnPendingDestroy(APawn* InPawn);

	//~ Begin AActor Interface
	void Destroyed() override;
	//~ End AActor Interface

protected:
	/** Takes the pawn from its former controller and gives up the former pawn. */
	virtual void OnPossess(APawn* InPawn);
	virtual void OnUnPossess();

private:
	UPROPERTY()
	TObjectPtr<APawn> Pawn;
};
