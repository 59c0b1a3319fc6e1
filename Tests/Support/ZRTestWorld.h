#pragma once

#include "CoreMinimal.h"
#include "Engine/World.h"
#include "UObject/Class.h"
#include "ZRBrainComponent.h"

#include <string>

class AActor;
class UAbilitySystemComponent;
class UPackage;

/** An actor of class T spawned in World at Location, with a scene root when its class makes none. */
template <class T>
T* SpawnTestActor(UWorld* World, const FVector& Location = FVector::ZeroVector)
{
	T* Actor = World->SpawnActor<T>(Location, FRotator::ZeroRotator);
	Actor->AddDefaultSceneRoot();
	Actor->SetActorLocation(Location);
	return Actor;
}

/**
 * A fresh world for one test case: actors, brains and frames. The module is loaded first, and the
 * world and everything in it is collected when the fixture goes.
 */
class FZRTestWorld
{
public:
	FZRTestWorld();
	~FZRTestWorld();
	FZRTestWorld(const FZRTestWorld&) = delete;
	FZRTestWorld& operator=(const FZRTestWorld&) = delete;

	UWorld* GetWorld() const { return World; }

	/** A plain actor at Location. */
	AActor* SpawnActor(const FVector& Location = FVector::ZeroVector);
	template <class T>
	T* Spawn(const FVector& Location = FVector::ZeroVector)
	{
		return SpawnTestActor<T>(World, Location);
	}
	/** An actor with an ability system component. */
	AActor* SpawnActorWithAbilitySystem(UAbilitySystemComponent** OutComponent = nullptr, const FVector& Location = FVector::ZeroVector);

	UZRBrainComponent* AddBrain(AActor* Owner, EZRDeactivationTiming Timing = EZRDeactivationTiming::EndOfFrame);

	/**
	 * A class made at run time from Parent, as a Blueprint is, in a package of its own
	 * ("/Game/<Name>"); its default object is the caller's to configure. It goes with the world.
	 */
	UClass* DeclareClass(const TCHAR* Name, UClass* Parent);
	template <class T>
	T* DeclareClassDefaults(const TCHAR* Name, UClass* Parent = ::StaticClass<T>())
	{
		return DeclareClass(Name, Parent)->GetDefaultObject<T>();
	}

	void BeginPlay() { World->BeginPlay(); }
	static constexpr float DefaultDeltaSeconds = 1.0f / 30.0f;
	void Tick(int32 Frames = 1, float DeltaSeconds = DefaultDeltaSeconds);

private:
	UWorld* World = nullptr;
	TArray<UPackage*> ClassPackages;
};
