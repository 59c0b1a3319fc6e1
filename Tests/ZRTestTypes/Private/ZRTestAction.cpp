/*
 * Counts an action's activations, ticks and deactivations, and can finish the action from within
 * its own activation, after that activation has been counted.
 */
#include "ZRTestAction.h"

void UZRTestAction::OnActivate_Implementation()
{
	Super::OnActivate_Implementation();
	++NumActivations;
	if (bFinishOnActivate)
	{
		Finished();
	}
}

void UZRTestAction::TickAction_Implementation(float DeltaTime)
{
	Super::TickAction_Implementation(DeltaTime);
	++NumTicks;
}

void UZRTestAction::OnDeactivate_Implementation()
{
	Super::OnDeactivate_Implementation();
	++NumDeactivations;
}

#include UE_INLINE_GENERATED_CPP_BY_NAME(ZRTestAction)
