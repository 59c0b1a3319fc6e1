#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"

#include "WorldSubsystem.generated.h"

class UWorld;

/** A per-world singleton, created with the world for each subclass that wants to exist in it. */
UCLASS(Abstract)
class ENGINE_API UWorldSubsystem : public UObject
{
	GENERATED_BODY()

public:
	/** Asked of the class default object before a world creates the subsystem. */
	virtual bool ShouldCreateSubsystem(UObject* /*Outer*/) const { return true; }
	virtual void Initialize() {}
	virtual void Deinitialize() {}
	UWorld* GetWorld() const override;
};
