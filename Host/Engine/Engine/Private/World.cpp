#include "Engine/World.h"

#include "Components/SceneComponent.h"
#include "Subsystems/WorldSubsystem.h"
#include "Tickable.h"
#include "UObject/Package.h"

FWorldDelegates::FWorldEvent FWorldDelegates::OnWorldTickEnd;

UWorld* UWorld::CreateWorld(const EWorldType::Type InWorldType, bool /*bInformEngineOfWorld*/, FName WorldName)
{
	UWorld* World = NewObject<UWorld>(GetTransientPackage(), UWorld::StaticClass(), WorldName);
	World->WorldType = InWorldType;
	World->InitializeSubsystems();
	return World;
}

void UWorld::InitializeSubsystems()
{
	TArray<UObject*> Classes;
	GetObjectsOfClass(UClass::StaticClass(), Classes);
	for (UObject* Object : Classes)
	{
		UClass* Class = static_cast<UClass*>(Object);
		if (Class == UWorldSubsystem::StaticClass() || !Class->IsChildOf(UWorldSubsystem::StaticClass()) || Class->HasAnyClassFlags(CLASS_Abstract))
		{
			continue;
		}
		const UWorldSubsystem* Defaults = Class->GetDefaultObject<UWorldSubsystem>();
		if (Defaults && Defaults->ShouldCreateSubsystem(this))
		{
			UWorldSubsystem* Subsystem = NewObject<UWorldSubsystem>(this, Class);
			Subsystems.Add(Subsystem);
			Subsystem->Initialize();
		}
	}
}

void UWorld::DestroyWorld(bool /*bInformEngineOfWorld*/)
{
	// As in the engine's clean-up, the actors go where they stand and the list is emptied once at
	// the end: taking each out on its own would cost the length of the list per actor.
	bTearingDown = true;
	const int32 NumToDestroy = Actors.Num();
	for (int32 Index = 0; Index < NumToDestroy; ++Index)
	{
		if (AActor* Actor = Actors[Index])
		{
			Actor->Destroy();
		}
	}
	Actors.Empty();
	for (UWorldSubsystem* Subsystem : Subsystems)
	{
		Subsystem->Deinitialize();
	}
	MarkAsGarbage();
}

AActor* UWorld::SpawnActorOfClass(UClass* Class, const FVector& Location, const FRotator& /*Rotation*/)
{
	if (!Class || !Class->IsChildOf(AActor::StaticClass()) || Class->HasAnyClassFlags(CLASS_Abstract))
	{
		return nullptr;
	}
	AActor* Actor = NewObject<AActor>(this, Class);
	if (!Actor->GetRootComponent())
	{
		Actor->SetRootComponent(NewObject<USceneComponent>(Actor, FName("DefaultSceneRoot")));
	}
	Actor->SetActorLocation(Location);
	Actors.Add(Actor);
	if (bBegunPlay)
	{
		Actor->DispatchBeginPlay();
	}
	return Actor;
}

void UWorld::RemoveActor(AActor* Actor)
{
	if (!bTearingDown)
	{
		Actors.Remove(Actor);
	}
}

UWorldSubsystem* UWorld::GetSubsystemBase(UClass* SubsystemClass) const
{
	for (UWorldSubsystem* Subsystem : Subsystems)
	{
		if (Subsystem && Subsystem->IsA(SubsystemClass))
		{
			return Subsystem;
		}
	}
	return nullptr;
}

void UWorld::BeginPlay()
{
	if (bBegunPlay)
	{
		return;
	}
	bBegunPlay = true;
	const TArray<TObjectPtr<AActor>> Snapshot = Actors;
	for (AActor* Actor : Snapshot)
	{
		if (IsValid(Actor))
		{
			Actor->DispatchBeginPlay();
		}
	}
}

void UWorld::Tick(ELevelTick /*TickType*/, float DeltaSeconds)
{
	DeltaTimeSeconds = DeltaSeconds;
	TimeSeconds += DeltaSeconds;
	const TArray<TObjectPtr<AActor>> Snapshot = Actors;
	for (AActor* Actor : Snapshot)
	{
		if (IsValid(Actor) && Actor->HasActorBegunPlay())
		{
			Actor->TickActorAndComponents(DeltaSeconds);
		}
	}
	FTickableGameObject::TickObjects(this, DeltaSeconds);
	FWorldDelegates::OnWorldTickEnd.Broadcast(this, DeltaSeconds);
}

#include UE_INLINE_GENERATED_CPP_BY_NAME(World)
