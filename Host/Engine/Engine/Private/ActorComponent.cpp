/*
 * Ties a component's life to the actor found in its outer chain. Creation adds it to that actor,
 * which registers its tick function and calls BeginPlay when play starts. Destruction ends play,
 * leaves the actor and only then marks the object as garbage.
 */
#include "Components/ActorComponent.h"

#include "Engine/World.h"
#include "GameFramework/Actor.h"

UActorComponent::UActorComponent(const FObjectInitializer& ObjectInitializer)
    : Super(ObjectInitializer)
{
}

void UActorComponent::PostInitProperties()
{
	Super::PostInitProperties();
	// The class default object is kept out, as it is a template and not a part of any actor.
	if (AActor* Owner = GetOwner(); Owner && !HasAnyFlags(RF_ClassDefaultObject))
	{
		Owner->AddOwnedComponent(this);
	}
}

UWorld* UActorComponent::GetWorld() const
{
	const AActor* Owner = GetOwner();
	return Owner && !HasAnyFlags(RF_ClassDefaultObject) ? Owner->GetWorld() : nullptr;
}

AActor* UActorComponent::GetOwner() const
{
	return GetTypedOuter<AActor>();
}

void UActorComponent::DestroyComponent(bool /*bPromoteChildren*/)
{
	if (bIsBeingDestroyed)
	{
		return;
	}
	// Set before EndPlay, so that a DestroyComponent call made from there returns at once.
	bIsBeingDestroyed = true;
	if (bHasBegunPlay)
	{
		EndPlay(EEndPlayReason::Destroyed);
	}
	if (AActor* Owner = GetOwner())
	{
		Owner->RemoveOwnedComponent(this);
	}
	OnComponentDestroyed(false);
	MarkAsGarbage();
}

void UActorComponent::OnComponentDestroyed(bool /*bDestroyingHierarchy*/)
{
}

void UActorComponent::BeginPlay()
{
	bHasBegunPlay = true;
}

void UActorComponent::EndPlay(const EEndPlayReason::Type /*EndPlayReason*/)
{
	RegisterAllComponentTickFunctions(false);
	bHasBegunPlay = false;
}

void UActorComponent::TickComponent(float /*DeltaTime*/, ELevelTick /*TickType*/, FActorComponentTickFunction* /*ThisTickFunction*/)
{
}

void UActorComponent::SetComponentTickEnabled(bool bEnabled)
{
	if (PrimaryComponentTick.IsTickFunctionRegistered())
	{
		PrimaryComponentTick.SetTickFunctionEnable(bEnabled);
	}
}

void UActorComponent::RegisterAllComponentTickFunctions(bool bRegister)
{
	PrimaryComponentTick.Target = this;
	const bool bWasRegistered = PrimaryComponentTick.IsTickFunctionRegistered();
	PrimaryComponentTick.SetRegistered(bRegister && !IsTemplate());
	AActor* Owner = GetOwner();
	// The owner is told only when the registration really changed, so a repeated call causes no
	// rebuild of its ticking list.
	if (Owner && bWasRegistered != PrimaryComponentTick.IsTickFunctionRegistered())
	{
		Owner->MarkTickingComponentsStale();
	}
}

#include UE_INLINE_GENERATED_CPP_BY_NAME(ActorComponent)
