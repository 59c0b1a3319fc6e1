#pragma once

#include "CoreMinimal.h"
#include "Engine/EngineBaseTypes.h"
#include "Engine/EngineTypes.h"
#include "Templates/Casts.h"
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
	template <class T>
	T* GetOwner() const
	{
		return Cast<T>(GetOwner());
	}
	/** Kept for engine-shaped set-up code; components register on creation here. */
	void RegisterComponent() {}
	/** Ends play (Destroyed) if it began, leaves the owner and marks the component as garbage. */
	virtual void DestroyComponent(bool bPromoteChildren = false);
	/** Called while the component is destroyed, after it has left its owner and before it is marked as garbage. */
	virtual void OnComponentDestroyed(bool bDestroyingHierarchy);
	bool IsBeingDestroyed() const { return bIsBeingDestroyed; }

	/** Once, after its tick function was registered: when the owner begins play, or on creation after that. */
	virtual void BeginPlay();
	/** When the component is destroyed or its owner ends play; unregisters the tick function. */
	virtual void EndPlay(const EEndPlayReason::Type EndPlayReason);
	bool HasBegunPlay() const { return bHasBegunPlay; }

	/** Every frame, after the owner's tick, while PrimaryComponentTick can tick. */
	virtual void TickComponent(float DeltaTime, enum ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction);
	/** Only has an effect while the tick function is registered (from begin play to end of play). */
	virtual void SetComponentTickEnabled(bool bEnabled);
	bool IsComponentTickEnabled() const { return PrimaryComponentTick.IsTickFunctionEnabled(); }
	void RegisterAllComponentTickFunctions(bool bRegister);

	/** Set PrimaryComponentTick.bCanEverTick in the constructor for TickComponent to be called. */
	FActorComponentTickFunction PrimaryComponentTick;

private:
	bool bHasBegunPlay = false;
	bool bIsBeingDestroyed = false;
};
