#pragma once

#include "Components/ActorComponent.h"
#include "CoreMinimal.h"

#include "SceneComponent.generated.h"

/** A component with a place in the world. The host build keeps world locations only, unattached. */
UCLASS(BlueprintType, Blueprintable)
class ENGINE_API USceneComponent : public UActorComponent
{
	GENERATED_BODY()

public:
	FVector GetComponentLocation() const { return ComponentLocation; }
	void SetWorldLocation(const FVector& NewLocation) { ComponentLocation = NewLocation; }

private:
	FVector ComponentLocation = FVector::ZeroVector;
};
