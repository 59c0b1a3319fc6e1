#pragma once

#include "CoreMinimal.h"
#include "Engine/EngineBaseTypes.h"
#include "GameFramework/Actor.h"
#include "Math/Rotator.h"
#include "Templates/Casts.h"
#include "Templates/SubclassOf.h"
#include "UObject/Object.h"

#include "World.generated.h"

class UWorldSubsystem;

namespace EWorldType
{
	enum Type
	{
		None,
		Game,
		Editor,
		PIE,
		EditorPreview,
		GamePreview,
		GameRPC,
		Inactive,
	};
}

class UWorld;

/** World-wide notifications. */
class ENGINE_API FWorldDelegates
{
public:
	DECLARE_MULTICAST_DELEGATE_TwoParams(FWorldEvent, UWorld*, float);
	/** After every actor and tickable object of the world ticked this frame. */
	static FWorldEvent OnWorldTickEnd;
};

/** Optional settings of a spawn; the host reads Name only. */
struct ENGINE_API FActorSpawnParameters
{
	/** None gives a generated name. A name an object of the world has is fatal, as the engine's default name mode is. */
	FName Name;
};

/**
 * The world: its actors, its subsystems and the frame. A frame ticks the actors (and their
 * components), then the tickable objects, then tells FWorldDelegates::OnWorldTickEnd.
 */
UCLASS()
class ENGINE_API UWorld final : public UObject
{
	GENERATED_BODY()

public:
	/** A new world with every world subsystem that wants to exist in it. */
	static UWorld* CreateWorld(const EWorldType::Type InWorldType, bool bInformEngineOfWorld, FName WorldName = NAME_None);
	/** Ends play (LevelTransition) and destroys every actor, then marks the world as garbage. */
	void DestroyWorld(bool bInformEngineOfWorld);

	//~ Begin UObject Interface
	UWorld* GetWorld() const override { return const_cast<UWorld*>(this); }
	//~ End UObject Interface

	EWorldType::Type WorldType = EWorldType::None;

	/**
	 * An actor of Class, or null when Class is null, abstract or not an actor. The location goes to
	 * the root component the actor's constructor made; an actor without one has no location, as in
	 * the engine. Begins play at once in a world that began play.
	 */
	AActor* SpawnActor(UClass* Class, FVector const* Location = nullptr, FRotator const* Rotation = nullptr, const FActorSpawnParameters& SpawnParameters = FActorSpawnParameters());
	template <class T>
	T* SpawnActor(const FActorSpawnParameters& SpawnParameters = FActorSpawnParameters())
	{
		return CastChecked<T>(SpawnActor(::StaticClass<T>(), nullptr, nullptr, SpawnParameters), ECastCheckedType::NullAllowed);
	}
	template <class T>
	T* SpawnActor(FVector const& Location, FRotator const& Rotation, const FActorSpawnParameters& SpawnParameters = FActorSpawnParameters())
	{
		return CastChecked<T>(SpawnActor(::StaticClass<T>(), &Location, &Rotation, SpawnParameters), ECastCheckedType::NullAllowed);
	}
	template <class T>
	T* SpawnActor(UClass* Class, const FActorSpawnParameters& SpawnParameters = FActorSpawnParameters())
	{
		return CastChecked<T>(SpawnActor(Class, nullptr, nullptr, SpawnParameters), ECastCheckedType::NullAllowed);
	}
	template <class T>
	T* SpawnActor(UClass* Class, FVector const& Location, FRotator const& Rotation, const FActorSpawnParameters& SpawnParameters = FActorSpawnParameters())
	{
		return CastChecked<T>(SpawnActor(Class, &Location, &Rotation, SpawnParameters), ECastCheckedType::NullAllowed);
	}
	/** Ends play (Destroyed), destroys the components, leaves the world and marks the actor as garbage. */
	bool DestroyActor(AActor* Actor, bool bNetForce = false, bool bShouldModifyLevel = true);

	/** Begins play on every actor; actors spawned later begin play when spawned. */
	void BeginPlay();
	bool HasBegunPlay() const { return bBegunPlay; }
	void Tick(ELevelTick TickType, float DeltaSeconds);
	double GetTimeSeconds() const { return TimeSeconds; }
	float GetDeltaSeconds() const { return DeltaTimeSeconds; }

	template <class TSubsystemClass>
	TSubsystemClass* GetSubsystem() const
	{
		return static_cast<TSubsystemClass*>(GetSubsystemBase(::StaticClass<TSubsystemClass>()));
	}
	UWorldSubsystem* GetSubsystemBase(TSubclassOf<UWorldSubsystem> SubsystemClass) const;

	//~ Begin Host Set-up
	/** The world's actors, in spawn order. The engine iterates them with TActorIterator instead. */
	const TArray<TObjectPtr<AActor>>& GetActors() const { return Actors; }
	//~ End Host Set-up

private:
	void InitializeSubsystems();

	UPROPERTY()
	TArray<TObjectPtr<AActor>> Actors;

	/** The actors as a tick found them (a tick may spawn or destroy some), kept so that ticking allocates nothing once warm. */
	TArray<AActor*> ActorsToTick;

	UPROPERTY()
	TArray<TObjectPtr<UWorldSubsystem>> Subsystems;

	bool bBegunPlay = false;
	/** Set while DestroyWorld destroys the actors, which then stay in the list until it is emptied. */
	bool bTearingDown = false;
	double TimeSeconds = 0.0;
	float DeltaTimeSeconds = 0.0f;
};
