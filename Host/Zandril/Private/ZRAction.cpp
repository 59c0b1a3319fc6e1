/*
 * Holds the default behaviour of an action and its side of the finish handshake with the brain.
 * The brain switches the active state; Finished only marks the request and notifies the brain,
 * which decides when to deactivate. The remaining event defaults are empty for subclasses to fill.
 */
#include "ZRAction.h"

#include "AIController.h"
#include "ZRBrainComponent.h"

UZRAction::UZRAction() = default;

UZRBrainComponent* UZRAction::GetBrain() const
{
	// AddAction creates actions with the brain as their outer; an action made elsewhere may get
	// null.
	return GetTypedOuter<UZRBrainComponent>();
}

void UZRAction::OnBeginPlay_Implementation()
{
	if (const UZRBrainComponent* Brain = GetBrain())
	{
		ControlledActor = Brain->GetControlledActor();
		AIController = Brain->GetAIController();
	}
}

void UZRAction::OnPossessionChanged_Implementation()
{
}

void UZRAction::OnActivate_Implementation()
{
}

void UZRAction::TickAction_Implementation(float /*DeltaTime*/)
{
}

void UZRAction::OnDeactivate_Implementation()
{
}

void UZRAction::OnUpdateTargets_Implementation()
{
}

void UZRAction::Finished()
{
	if (!bIsActive || bFinishRequested)
	{
		return;
	}
	// Set before notifying, so a nested call to Finished returns early and the brain hears of it
	// once.
	bFinishRequested = true;
	if (UZRBrainComponent* Brain = GetBrain())
	{
		Brain->NotifyActionFinished(this);
	}
}

void UZRAction::Tick(float DeltaTime)
{
	TickAction(DeltaTime);
}

bool UZRAction::IsTickable() const
{
	// Ticks stop as soon as Finished is called, even if deactivation waits for the end of the
	// frame.
	return bIsActive && !bFinishRequested && bTickWhileActive && !HasAnyFlags(RF_ClassDefaultObject) && IsValid(this);
}

TStatId UZRAction::GetStatId() const
{
	RETURN_QUICK_DECLARE_CYCLE_STAT(UZRAction, STATGROUP_Tickables);
}

#include UE_INLINE_GENERATED_CPP_BY_NAME(ZRAction)
