#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"

#include "ActorComponent.generated.h"

class AActor;

/** A reusable piece of an actor. Created with the actor as its outer, it joins the actor's components. */
UCLASS(Abstract, BlueprintType, Blueprintable)
class ENGINE_API UActorComponent : public UObject
{
	GENERATED_BODY()

public:
	UActorComponent(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

	//~ Begin UObject Interface
	void PostInitProperties() override;
	UWorld* GetWorld() const override;
	//~ End UObject Interface

	AActor* GetOwner() const;
	/** Kept for engine-shaped set-up code; components register on creation here. */
	void RegisterComponent() {}
	/** Leaves the owner and marks the component as garbage. */
	virtual void DestroyComponent(bool bPromoteChildren = false);
	/** Called while the component is destroyed, after it has left its owner and before it is marked as garbage. */
	virtual void OnComponentDestroyed(bool bDestroyingHierarchy);
	bool IsBeingDestroyed() const { return bIsBeingDestroyed; }

	virtual void BeginPlay();
	virtual void EndPlay();
	virtual void TickComponent(float DeltaTime);
	bool HasBegunPlay() const { return bHasBegunPlay; }

	/** Components tick only when this is set, as in the engine. */
	bool bCanEverTick = false;

private:
	bool bHasBegunPlay = false;
	bool bIsBeingDestroyed = false;
};
