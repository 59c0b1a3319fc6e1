#include "GameFramework/Actor.h"

#include "Components/SceneComponent.h"
#include "Engine/World.h"

AActor::AActor() = default;

bool AActor::SetRootComponent(USceneComponent* NewRootComponent)
{
	RootComponent = NewRootComponent;
	return true;
}

FVector AActor::GetActorLocation() const
{
	return IsValid(RootComponent) ? RootComponent->GetComponentLocation() : FVector::ZeroVector;
}

bool AActor::SetActorLocation(const FVector& NewLocation)
{
	if (!IsValid(RootComponent))
	{
		return false;
	}
	RootComponent->SetWorldLocation(NewLocation);
	return true;
}

UActorComponent* AActor::FindComponentByClass(const TSubclassOf<UActorComponent> ComponentClass) const
{
	UClass* Wanted = ComponentClass.Get();
	for (UActorComponent* Component : OwnedComponents)
	{
		if (Wanted && IsValid(Component) && Component->IsA(Wanted))
		{
			return Component;
		}
	}
	return nullptr;
}

void AActor::GetComponents(TArray<UActorComponent*>& OutComponents) const
{
	OutComponents.Reset();
	for (UActorComponent* Component : OwnedComponents)
	{
		if (IsValid(Component))
		{
			OutComponents.Add(Component);
		}
	}
}

void AActor::AddOwnedComponent(UActorComponent* Component)
{
	OwnedComponents.AddUnique(Component);
	// A component created after the actor began play begins play at once, as a registered one would.
	if (bActorHasBegunPlay && !Component->HasBegunPlay())
	{
		Component->BeginPlay();
	}
}

void AActor::RemoveOwnedComponent(UActorComponent* Component)
{
	OwnedComponents.Remove(Component);
	if (RootComponent == Component)
	{
		RootComponent = nullptr;
	}
}

void AActor::DispatchBeginPlay()
{
	if (bActorHasBegunPlay || bActorIsBeingDestroyed)
	{
		return;
	}
	bActorHasBegunPlay = true;
	BeginPlay();
}

void AActor::BeginPlay()
{
	// Copied: a component's begin play may add components.
	const TArray<TObjectPtr<UActorComponent>> Components = OwnedComponents;
	for (UActorComponent* Component : Components)
	{
		if (IsValid(Component) && !Component->HasBegunPlay())
		{
			Component->BeginPlay();
		}
	}
}

void AActor::Tick(float /*DeltaSeconds*/)
{
}

void AActor::TickActorAndComponents(float DeltaSeconds)
{
	Tick(DeltaSeconds);
	const TArray<TObjectPtr<UActorComponent>> Components = OwnedComponents;
	for (UActorComponent* Component : Components)
	{
		if (IsValid(Component) && Component->bCanEverTick && Component->HasBegunPlay())
		{
			Component->TickComponent(DeltaSeconds);
		}
	}
}

bool AActor::Destroy(bool /*bNetForce*/, bool /*bShouldModifyLevel*/)
{
	if (bActorIsBeingDestroyed)
	{
		return true;
	}
	bActorIsBeingDestroyed = true;
	Destroyed();
	const TArray<TObjectPtr<UActorComponent>> Components = OwnedComponents;
	for (UActorComponent* Component : Components)
	{
		if (Component)
		{
			Component->DestroyComponent();
		}
	}
	if (UWorld* World = GetWorld())
	{
		World->RemoveActor(this);
	}
	MarkAsGarbage();
	return true;
}

void AActor::Destroyed()
{
}

#include UE_INLINE_GENERATED_CPP_BY_NAME(Actor)
