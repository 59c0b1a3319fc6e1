/*
 * Runs an actor's life: it keeps the component list, starts and ends play for the actor and its
 * components, and ticks the actor before them. BeginPlayState guards the sequence:
 * DispatchBeginPlay moves it forward and EndPlay returns it to the start. Components join through
 * AddOwnedComponent and leave through RemoveOwnedComponent, which also keep the cached list of
 * ticking components current. The play, tick and destruction loops walk a copy, because the calls
 * they make may change OwnedComponents.
 */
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
	// A missing root gives the zero vector, so the result alone does not tell it from an actor at
	// the origin.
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
		// A null class matches nothing, and a component of a subclass matches too; the first in
		// the list wins.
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
	MarkTickingComponentsStale();
	// A component created after the actor began play begins play at once, as a registered one would.
	if ((HasActorBegunPlay() || IsActorBeginningPlay()) && !Component->HasBegunPlay())
	{
		// Registration comes first so that a BeginPlay override can already call
		// SetComponentTickEnabled, which does nothing while the tick function is unregistered.
		Component->RegisterAllComponentTickFunctions(true);
		Component->BeginPlay();
	}
}

void AActor::RemoveOwnedComponent(UActorComponent* Component)
{
	OwnedComponents.Remove(Component);
	TickingComponents.Remove(Component);
	if (RootComponent == Component)
	{
		RootComponent = nullptr;
	}
}

void AActor::DispatchBeginPlay(bool /*bFromLevelStreaming*/)
{
	if (BeginPlayState != EActorBeginPlayState::HasNotBegunPlay || bActorIsBeingDestroyed)
	{
		return;
	}
	// Set before the call, so that a nested dispatch returns early and a component added during
	// BeginPlay is started by AddOwnedComponent.
	BeginPlayState = EActorBeginPlayState::BeginningPlay;
	BeginPlay();
	// EndPlay may have run inside BeginPlay, for instance through Destroyed, and reset the state;
	// the check keeps such an actor from being marked as playing.
	if (BeginPlayState == EActorBeginPlayState::BeginningPlay)
	{
		BeginPlayState = EActorBeginPlayState::HasBegunPlay;
	}
}

void AActor::BeginPlay()
{
	RegisterAllActorTickFunctions(true, false);
	// Copied: a component's begin play may add components.
	const TArray<TObjectPtr<UActorComponent>> Components = OwnedComponents;
	for (UActorComponent* Component : Components)
	{
		if (IsValid(Component) && !Component->HasBegunPlay())
		{
			Component->RegisterAllComponentTickFunctions(true);
			Component->BeginPlay();
		}
	}
}

void AActor::RouteEndPlay(const EEndPlayReason::Type EndPlayReason)
{
	if (BeginPlayState != EActorBeginPlayState::HasNotBegunPlay)
	{
		EndPlay(EndPlayReason);
	}
}

void AActor::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
	// Reset first, so that a RouteEndPlay made from inside an end-play call finds nothing to end.
	BeginPlayState = EActorBeginPlayState::HasNotBegunPlay;
	RegisterAllActorTickFunctions(false, false);
	// Copied: a component's end play may destroy components.
	const TArray<TObjectPtr<UActorComponent>> Components = OwnedComponents;
	for (UActorComponent* Component : Components)
	{
		// Only null is ruled out, not garbage, so a component marked as garbage while still in
		// play gets its EndPlay.
		if (Component && Component->HasBegunPlay())
		{
			Component->EndPlay(EndPlayReason);
		}
	}
}

void AActor::Tick(float /*DeltaSeconds*/)
{
}

void AActor::TickActor(float DeltaTime, ELevelTick /*TickType*/, FActorTickFunction& /*ThisTickFunction*/)
{
	if (!bActorIsBeingDestroyed)
	{
		Tick(DeltaTime);
	}
}

void AActor::SetActorTickEnabled(bool bEnabled)
{
	if (PrimaryActorTick.IsTickFunctionRegistered())
	{
		PrimaryActorTick.SetTickFunctionEnable(bEnabled);
	}
}

void AActor::RegisterAllActorTickFunctions(bool bRegister, bool bDoComponents)
{
	PrimaryActorTick.Target = this;
	PrimaryActorTick.SetRegistered(bRegister && !IsTemplate());
	if (bDoComponents)
	{
		for (UActorComponent* Component : OwnedComponents)
		{
			if (IsValid(Component))
			{
				Component->RegisterAllComponentTickFunctions(bRegister);
			}
		}
	}
}

void AActor::TickActorAndComponents(float DeltaSeconds, ELevelTick TickType)
{
	if (PrimaryActorTick.ShouldTick())
	{
		TickActor(DeltaSeconds, TickType, PrimaryActorTick);
	}
	// The components as the tick found them (a tick may add or destroy some), in one list that every
	// actor's tick refills, so that ticking allocates nothing once warm, as the engine's tick lists do not.
	static TArray<UActorComponent*> ComponentsToTick;
	ComponentsToTick.Reset();
	for (UActorComponent* Component : GetTickingComponents())
	{
		ComponentsToTick.Add(Component);
	}
	for (UActorComponent* Component : ComponentsToTick)
	{
		// Checked again at its turn, since an earlier tick in this pass may have destroyed this
		// component or switched its tick off.
		if (IsValid(Component) && Component->PrimaryComponentTick.ShouldTick())
		{
			Component->TickComponent(DeltaSeconds, TickType, &Component->PrimaryComponentTick);
		}
	}
}

const TArray<TObjectPtr<UActorComponent>>& AActor::GetTickingComponents()
{
	if (bTickingComponentsStale)
	{
		bTickingComponentsStale = false;
		TickingComponents.Reset();
		for (UActorComponent* Component : OwnedComponents)
		{
			if (Component && Component->PrimaryComponentTick.IsTickFunctionRegistered())
			{
				TickingComponents.Add(Component);
			}
		}
	}
	return TickingComponents;
}

USceneComponent* AActor::AddDefaultSceneRoot()
{
	if (!RootComponent)
	{
		// Passing this as the outer is what adds the new component to OwnedComponents, through its
		// PostInitProperties.
		RootComponent = NewObject<USceneComponent>(this, FName("DefaultSceneRoot"));
	}
	return RootComponent;
}

bool AActor::Destroy(bool bNetForce, bool bShouldModifyLevel)
{
	if (bActorIsBeingDestroyed)
	{
		return true;
	}
	UWorld* World = GetWorld();
	return World && World->DestroyActor(this, bNetForce, bShouldModifyLevel);
}

void AActor::DestroyOwnedComponentsAndMarkAsGarbage()
{
	// Copied because DestroyComponent takes the component out of OwnedComponents.
	const TArray<TObjectPtr<UActorComponent>> Components = OwnedComponents;
	for (UActorComponent* Component : Components)
	{
		if (Component)
		{
			Component->DestroyComponent();
		}
	}
	MarkAsGarbage();
}

void AActor::Destroyed()
{
	RouteEndPlay(EEndPlayReason::Destroyed);
}

#include UE_INLINE_GENERATED_CPP_BY_NAME(Actor)
