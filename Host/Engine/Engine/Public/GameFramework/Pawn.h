#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"

#include "Pawn.generated.h"

class AController;

/** An actor that a controller can possess. */
UCLASS(BlueprintType, Blueprintable)
class ENGINE_API APawn : public AActor
{
	GENERATED_BODY()

public:
	AController* GetController() const { return Controller; }

private:
	friend class AController;

	UPROPERTY()
	TObjectPtr<AController> Controller;
};
