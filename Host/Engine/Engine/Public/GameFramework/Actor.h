#pragma once

#include "CoreMinimal.h"
#include "Engine/EngineBaseTypes.h"
#include "Engine/EngineTypes.h"
#include "Math/Rotator.h"
#include "Templates/SubclassOf.h"
#include "UObject/Object.h"

#include "Actor.generated.h"

class UActorComponent;
class USceneComponent;

/** Something placed in a world, made of components; its location is its root component's. */
UCLASS(BlueprintType, Blueprintable)
class ENGINE_API AActor : public UObject
{
	GENERATED_BODY()

public:
	AActor();

	USceneComponent* GetRootComponent() const { return RootComponent; }
	bool SetRootComponent(USceneComponent* NewRootComponent);
	/** The root component's world location, or the zero vector without one. */
	FVector GetActorLocation() const;
	/** False, and nothing moves, without a root component. */
	bool SetActorLocation(const FVector& NewLocation);

	/** The first live component of that class, or null. */
	virtual UActorComponent* FindComponentByClass(const TSubclassOf<UActorComponent> ComponentClass) const;
	template <class T>
	T* FindComponentByClass() const
	{
		return static_cast<T*>(FindComponentByClass(::StaticClass<T>()));
	}
	UActorComponent* GetComponentByClass(TSubclassOf<UActorComponent> ComponentClass) const { return FindComponentByClass(ComponentClass); }
	void GetComponents(TArray<UActorComponent*>& OutComponents) const;

	void AddOwnedComponent(UActorComponent* Component);
	void RemoveOwnedComponent(UActorComponent* Component);

	/** Begins play on the actor, then on its components; not again until it ended play. */
	void DispatchBeginPlay(bool bFromLevelStreaming = false);
	bool HasActorBegunPlay() const { return BeginPlayState == EActorBeginPlayState::HasBegunPlay; }
	bool IsActorBeginningPlay() const { return BeginPlayState == EActorBeginPlayState::BeginningPlay; }
	/** Ends play on the actor and its components if it began play. */
	void RouteEndPlay(const EEndPlayReason::Type EndPlayReason);

	/** Every frame, before the components tick, while PrimaryActorTick can tick. */
	virtual void Tick(float DeltaSeconds);
	virtual void TickActor(float DeltaTime, enum ELevelTick TickType, FActorTickFunction& ThisTickFunction);
	/** Only has an effect while the tick function is registered (from begin play to end of play). */
	virtual void SetActorTickEnabled(bool bEnabled);
	bool IsActorTickEnabled() const { return PrimaryActorTick.IsTickFunctionEnabled(); }
	void RegisterAllActorTickFunctions(bool bRegister, bool bDoComponents);

	/** UWorld::DestroyActor: false, and nothing happens, for an actor outside a world. */
	bool Destroy(bool bNetForce = false, bool bShouldModifyLevel = true);
	bool IsActorBeingDestroyed() const { return bActorIsBeingDestroyed; }
	/** Called once when Destroy begins, before the components go. */
	virtual void Destroyed();

	/** Set PrimaryActorTick.bCanEverTick in the constructor for Tick to be called. */
	FActorTickFunction PrimaryActorTick;

	//~ Begin Host Set-up
	/**
	 * Gives an actor without a root component a scene component named DefaultSceneRoot as its
	 * root, as the construction of a Blueprint actor does in the engine; the root either way.
	 */
	USceneComponent* AddDefaultSceneRoot();
	//~ End Host Set-up

protected:
	/** Registers the tick functions and begins play on the components. */
	virtual void BeginPlay();
	/** Unregisters the tick functions and ends play on the components, with the same reason. */
	virtual void EndPlay(const EEndPlayReason::Type EndPlayReason);

private:
	friend class UActorComponent;
	friend class UWorld;

	enum class EActorBeginPlayState : uint8
	{
		HasNotBegunPlay,
		BeginningPlay,
		HasBegunPlay,
	};

	/** The world's frame for this actor: its tick, then its components'. */
	void TickActorAndComponents(float DeltaSeconds, ELevelTick TickType);
	/** Called when an owned component's tick is registered or unregistered. */
	void MarkTickingComponentsStale() { bTickingComponentsStale = true; }
	/** The owned components whose tick is registered, in their order, remade if stale. */
	const TArray<TObjectPtr<UActorComponent>>& GetTickingComponents();
	/** What UWorld::DestroyActor does to the actor once its play ended. */
	void DestroyOwnedComponentsAndMarkAsGarbage();

	UPROPERTY()
	TObjectPtr<USceneComponent> RootComponent;

	UPROPERTY()
	TArray<TObjectPtr<UActorComponent>> OwnedComponents;

	/**
	 * The frame visits only these, as the engine's tick lists hold only registered tick functions.
	 * Reflected, so that collection clears a collected component from it as from OwnedComponents.
	 */
	UPROPERTY()
	TArray<TObjectPtr<UActorComponent>> TickingComponents;
	bool bTickingComponentsStale = true;

	EActorBeginPlayState BeginPlayState = EActorBeginPlayState::HasNotBegunPlay;
	bool bActorIsBeingDestroyed = false;
};
