/*
 * Owns one game world from construction to destruction and fills it with actors, brains and
 * run-time classes. DeclareClass remembers each package it makes, and the destructor uses that
 * list to clean up after the world is destroyed. Time advances only when Tick is called.
 */
#include "ZRTestWorld.h"

#include "AbilitySystemComponent.h"
#include "GameFramework/Actor.h"
#include "Misc/AssertionMacros.h"
#include "Modules/ModuleManager.h"
#include "UObject/HostRuntimeClass.h"
#include "UObject/Package.h"

FZRTestWorld::FZRTestWorld()
{
	FModuleManager::Get().LoadModule("ZRIntegrations");
	World = UWorld::CreateWorld(EWorldType::Game, false);
}

FZRTestWorld::~FZRTestWorld()
{
	World->DestroyWorld(false);
	// Marked before the collection below, so that a later world declaring the same name does not
	// find the old package.
	for (UPackage* Package : ClassPackages)
	{
		Package->MarkAsGarbage();
	}
	CollectGarbage();
}

AActor* FZRTestWorld::SpawnActor(const FVector& Location)
{
	return Spawn<AActor>(Location);
}

AActor* FZRTestWorld::SpawnActorWithAbilitySystem(UAbilitySystemComponent** OutComponent, const FVector& Location)
{
	AActor* Actor = SpawnActor(Location);
	UAbilitySystemComponent* Component = NewObject<UAbilitySystemComponent>(Actor);
	if (OutComponent)
	{
		*OutComponent = Component;
	}
	return Actor;
}

UZRBrainComponent* FZRTestWorld::AddBrain(AActor* Owner, EZRDeactivationTiming Timing)
{
	UZRBrainComponent* Brain = NewObject<UZRBrainComponent>(Owner);
	Brain->DeactivationTiming = Timing;
	return Brain;
}

UClass* FZRTestWorld::DeclareClass(const TCHAR* Name, UClass* Parent)
{
	UPackage* Package = CreatePackage(*(FString("/Game/") + Name));
	FString Error;
	UClass* Class = CreateHostRuntimeClass(Package, FName(Name), Parent, Error);
	// Stops with the reason in Error, so a failed declaration is never recorded or returned.
	checkf(Class, "cannot declare %s: %s", Name, *Error);
	ClassPackages.Add(Package);
	return Class;
}

void FZRTestWorld::Tick(int32 Frames, float DeltaSeconds)
{
	for (int32 Frame = 0; Frame < Frames; ++Frame)
	{
		// Each frame advances by the full DeltaSeconds: 3 frames of 0.1 make 0.3 seconds.
		World->Tick(LEVELTICK_All, DeltaSeconds);
	}
}
