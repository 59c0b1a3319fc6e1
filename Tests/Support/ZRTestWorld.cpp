#include "ZRTestWorld.h"

#include "AbilitySystemComponent.h"
#include "GameFramework/Actor.h"
#include "Modules/ModuleManager.h"

FZRTestWorld::FZRTestWorld()
{
	FModuleManager::Get().LoadModule("ZRIntegrations");
	World = UWorld::CreateWorld(EWorldType::Game, false);
}

FZRTestWorld::~FZRTestWorld()
{
	World->DestroyWorld(false);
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

void FZRTestWorld::Tick(int32 Frames, float DeltaSeconds)
{
	for (int32 Frame = 0; Frame < Frames; ++Frame)
	{
		World->Tick(LEVELTICK_All, DeltaSeconds);
	}
}
