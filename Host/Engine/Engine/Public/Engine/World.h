#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"
#include "Math/Rotator.h"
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

enum ELevelTick
{
	LEVELTICK_TimeOnly = 0,
	LEVELTICK_ViewportsOnly = 1,
	LEVELTICK_All = 2,
	LEVELTICK_PauseTick = 3,
};

class UWorld;

/** World-wide notifications. */
class ENGINE_API FWorldDelegates
{
public:
	DECLARE_MULTICAST_DELEGATE_TwoParams(FWorldEvent, UWorld*, float);
	/** After every actor and tickable object of the world ticked this frame. */
	static FWorldEvent OnWorldTickEnd;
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
	/** Destroys the actors and marks the world and everything in it as garbage. */
	void DestroyWorld(bool bInformEngineOfWorld);

	//~ Begin UObject Interface
	UWorld* GetWorld() const override { return const_cast<UWorld*>(this); }
	//~ End UObject Interface

	EWorldType::Type WorldType = EWorldType::None;

	template <class T>
	T* SpawnActor(UClass* Class, const FVector& Location, const FRotator& Rotation = FRotator::ZeroRotator)
	{
		return static_cast<T*>(SpawnActorOfClass(Class, Location, Rotation));
	}
	template <class T>
	T* SpawnActor()
	{
		return SpawnActor<T>(::StaticClass<T>(), FVector::ZeroVector);
	}
	AActor* SpawnActorOfClass(UClass* Class, const FVector& Location, const FRotator& Rotation);
	void RemoveActor(AActor* Actor);
	const TArray<TObjectPtr<AActor>>& GetActors() const { return Actors; }

	/** Begins play on every actor; actors spawned later begin play when spawned. */
	void BeginPlay();
	bool HasBegunPlay() const { return bBegunPlay; }
	void Tick(ELevelTick TickType, float DeltaSeconds);
	double GetTimeSeconds() const { return TimeSeconds; }
	double GetDeltaSeconds() const { return DeltaTimeSeconds; }

	template <class TSubsystemClass>
	TSubsystemClass* GetSubsystem() const
	{
		return static_cast<TSubsystemClass*>(GetSubsystemBase(::StaticClass<TSubsystemClass>()));
	}
	UWorldSubsystem* GetSubsystemBase(UClass* SubsystemClass) const;

private:
	void InitializeSubsystems();

	UPROPERTY()
	TArray<TObjectPtr<AActor>> Actors;

	UPROPERTY()
	TArray<TObjectPtr<UWorldSubsystem>> Subsystems;

	bool bBegunPlay = false;
	/** Set while DestroyWorld destroys the actors, which then stay in the list until it is emptied. */
	bool bTearingDown = false;
	double TimeSeconds = 0.0;
	double DeltaTimeSeconds = 0.0;
};
