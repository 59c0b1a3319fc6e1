/*
 * Runs a world from creation to teardown: it builds the subsystems, spawns and destroys actors,
 * and drives each frame. Actors sit in one list in spawn order, and loops that run actor code walk
 * a copy or a count fixed at the start, since that code may change the list. An actor spawned
 * before BeginPlay starts with the world; a later one starts inside SpawnActor. DestroyWorld takes
 * down the actors before the subsystems, so ending play can still reach them.
 */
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
			// Added before Initialize, so GetSubsystemBase can find it during that call;
			// subsystems for classes later in the list do not exist yet.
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
			// Play ends here with LevelTransition, so it is already over when DestroyActor runs.
			Actor->RouteEndPlay(EEndPlayReason::LevelTransition);
			DestroyActor(Actor);
		}
	}
	Actors.Empty();
	for (UWorldSubsystem* Subsystem : Subsystems)
	{
		Subsystem->Deinitialize();
	}
	MarkAsGarbage();
}

AActor* UWorld::SpawnActor(UClass* Class, FVector const* Location, FRotator const* /*Rotation*/, const FActorSpawnParameters& SpawnParameters)
{
	if (!Class || !Class->IsChildOf(AActor::StaticClass()) || Class->HasAnyClassFlags(CLASS_Abstract))
	{
		return nullptr;
	}
	if (!SpawnParameters.Name.IsNone())
	{
		checkf(!StaticFindObject(nullptr, this, *SpawnParameters.Name.ToString()), "An actor named %s already exists in world %s", *SpawnParameters.Name.ToString(), *GetName());
	}
	AActor* Actor = NewObject<AActor>(this, Class, SpawnParameters.Name);
	if (USceneComponent* Root = Actor->GetRootComponent(); Root && Location)
	{
		Root->SetWorldLocation(*Location);
	}
	Actors.Add(Actor);
	if (bBegunPlay)
	{
		Actor->DispatchBeginPlay();
	}
	return Actor;
}

bool UWorld::DestroyActor(AActor* Actor, bool /*bNetForce*/, bool /*bShouldModifyLevel*/)
{
	check(Actor);
	if (Actor->IsActorBeingDestroyed())
	{
		return true;
	}
	// Set before Destroyed, so a nested destroy of the same actor returns true at the check above.
	Actor->bActorIsBeingDestroyed = true;
	// As the engine's: Destroyed routes end of play (a pawn first lets its controller know).
	Actor->Destroyed();
	if (!bTearingDown)
	{
		Actors.Remove(Actor);
	}
	Actor->DestroyOwnedComponentsAndMarkAsGarbage();
	return true;
}

UWorldSubsystem* UWorld::GetSubsystemBase(TSubclassOf<UWorldSubsystem> SubsystemClass) const
{
	for (UWorldSubsystem* Subsystem : Subsystems)
	{
		// IsA accepts subclasses too, so asking for a base class gives the first match in creation
		// order.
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
	// Set before the walk, so an actor spawned by another's BeginPlay starts at once in
	// SpawnActor; the snapshot does not hold it.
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

void UWorld::Tick(ELevelTick TickType, float DeltaSeconds)
{
	DeltaTimeSeconds = DeltaSeconds;
	TimeSeconds += DeltaSeconds;
	ActorsToTick.Reset();
	for (AActor* Actor : Actors)
	{
		ActorsToTick.Add(Actor);
	}
	for (AActor* Actor : ActorsToTick)
	{
		// An actor destroyed earlier in this frame is still in ActorsToTick, but is marked as
		// garbage and fails IsValid.
		if (IsValid(Actor) && Actor->HasActorBegunPlay())
		{
			Actor->TickActorAndComponents(DeltaSeconds, TickType);
		}
	}
	FTickableGameObject::TickObjects(this, DeltaSeconds);
	FWorldDelegates::OnWorldTickEnd.Broadcast(this, DeltaSeconds);
}

#include UE_INLINE_GENERATED_CPP_BY_NAME(World)
