/*
 * Counts the calls made to the action. The activation is counted before Finished runs, so whatever
 * that sets off already sees it.
 */
#include "ZRPlaceholderAction.h"

void UZRPlaceholderAction::OnActivate_Implementation()
{
	Super::OnActivate_Implementation();
	++NumActivations;
	if (bFinishOnActivate)
	{
		Finished();
	}
}

void UZRPlaceholderAction::TickAction_Implementation(float DeltaTime)
{
	Super::TickAction_Implementation(DeltaTime);
	++NumTicks;
}

void UZRPlaceholderAction::OnDeactivate_Implementation()
{
	Super::OnDeactivate_Implementation();
	++NumDeactivations;
}

#include UE_INLINE_GENERATED_CPP_BY_NAME(ZRPlaceholderAction)
