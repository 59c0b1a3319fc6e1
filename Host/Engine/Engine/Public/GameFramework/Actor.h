#pragma once

#include "CoreMinimal.h"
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

	/** Begins play on the actor and its components; once. */
	void DispatchBeginPlay();
	bool HasActorBegunPlay() const { return bActorHasBegunPlay; }
	virtual void Tick(float DeltaSeconds);
	/** Ticks the actor and then its ticking components. */
	void TickActorAndComponents(float DeltaSeconds);

	/** Ends play, destroys the components and marks the actor as garbage. */
	virtual bool Destroy(bool bNetForce = false, bool bShouldModifyLevel = true);
	bool IsActorBeingDestroyed() const { return bActorIsBeingDestroyed; }
	/** Called once when Destroy begins, before the components go. */
	virtual void Destroyed();

protected:
	virtual void BeginPlay();

private:
	UPROPERTY()
	TObjectPtr<USceneComponent> RootComponent;

	UPROPERTY()
	TArray<TObjectPtr<UActorComponent>> OwnedComponents;

	bool bActorHasBegunPlay = false;
	bool bActorIsBeingDestroyed = false;
};
