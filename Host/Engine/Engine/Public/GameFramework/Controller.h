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
	virtual void Possess(APawn* InPawn);
	virtual void UnPossess();
	APawn* GetPawn() const { return Pawn; }
	template <class T>
	T* GetPawn() const
	{
		return Cast<T>(Pawn.Get());
	}

private:
	UPROPERTY()
	TObjectPtr<APawn> Pawn;
};
