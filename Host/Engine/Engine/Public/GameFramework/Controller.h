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
	/** Final since UE 4.22, as in the engine: subclasses override OnPossess instead. */
	virtual void Possess(APawn* InPawn) final;
	virtual void UnPossess() final;
	APawn* GetPawn() const { return Pawn; }
	template <class T>
	T* GetPawn() const
	{
		return Cast<T>(Pawn.Get());
	}

protected:
	/** Takes the pawn from its former controller and gives up the former pawn. */
	virtual void OnPossess(APawn* InPawn);
	virtual void OnUnPossess();

private:
	UPROPERTY()
	TObjectPtr<APawn> Pawn;
};
