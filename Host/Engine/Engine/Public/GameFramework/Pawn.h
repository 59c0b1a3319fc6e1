#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"
#include "Templates/Casts.h"

#include "Pawn.generated.h"

class AController;

/** An actor that a controller can possess. */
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

private:
	UPROPERTY()
	TObjectPtr<AController> Controller;
};
