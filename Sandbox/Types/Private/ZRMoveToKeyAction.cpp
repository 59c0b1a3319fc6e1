/*
 * Walks a pawn to a location kept on its blackboard and ends the action when that walk ends.
 * Activation requests the move and binds to the path following component; ticks may replace the
 * move, and the component's broadcast ends it. MoveRequestId ties these together: it is valid only
 * while the action has a move of its own.
 */
#include "ZRMoveToKeyAction.h"

#include "AIController.h"
#include "BehaviorTree/BlackboardComponent.h"
#include "GameFramework/Pawn.h"
#include "Templates/Casts.h"

UZRMoveToKeyAction::UZRMoveToKeyAction() = default;

void UZRMoveToKeyAction::OnActivate_Implementation()
{
	Super::OnActivate_Implementation();
	bTickWhileActive = bObserveBlackboardValue;
	AAIController* Controller = FindController();
	const UBlackboardComponent* Blackboard = FindBlackboard();
	if (!Controller || !Blackboard || !RequestMove(*Controller, Blackboard->GetValueAsVector(LocationKey)))
	{
		Finished();
	}
}

void UZRMoveToKeyAction::TickAction_Implementation(float DeltaTime)
{
	Super::TickAction_Implementation(DeltaTime);
	AAIController* Controller = FindController();
	const UBlackboardComponent* Blackboard = FindBlackboard();
	if (!bObserveBlackboardValue || !IsMoving() || !Controller || !Blackboard)
	{
		return;
	}
	const FVector Destination = Blackboard->GetValueAsVector(LocationKey);
	// The drift is measured from the last requested goal and not from the last tick, so slow
	// movement adds up: with a tolerance of 4.75, 4 cm keeps the move and 5 cm replaces it.
	if (FVector::Dist(Destination, Goal) > ObservedBlackboardValueTolerance && !RequestMove(*Controller, Destination))
	{
		Finished();
	}
}

void UZRMoveToKeyAction::OnDeactivate_Implementation()
{
	// Both are copied first because StopListening clears them. Unbinding before the abort keeps
	// its broadcast from calling Finished on an action that is already being deactivated.
	UPathFollowingComponent* Component = PathFollowing.Get();
	const FAIRequestID OwnMove = MoveRequestId;
	StopListening();
	if (Component && OwnMove.IsValid())
	{
		Component->AbortMove(*this, FPathFollowingResultFlags::OwnerFinished, OwnMove);
	}
	Super::OnDeactivate_Implementation();
}

AAIController* UZRMoveToKeyAction::FindController() const
{
	const APawn* Pawn = Cast<APawn>(ControlledActor.Get());
	return IsValid(Pawn) ? Cast<AAIController>(Pawn->GetController()) : nullptr;
}

UBlackboardComponent* UZRMoveToKeyAction::FindBlackboard() const
{
	AActor* Actor = ControlledActor.Get();
	return IsValid(Actor) ? Actor->FindComponentByClass<UBlackboardComponent>() : nullptr;
}

bool UZRMoveToKeyAction::RequestMove(AAIController& Controller, const FVector& Destination)
{
	Goal = Destination;
	// A new request can broadcast the end of the old move while MoveRequestId still names it, so
	// comparing ids alone would finish the action.
	bRequesting = true;
	LastRequestResult = Controller.MoveToLocation(Destination, AcceptanceRadius, bStopOnOverlap, bUsePathfinding, false, true, nullptr, bAllowPartialPath);
	bRequesting = false;
	UPathFollowingComponent* Component = Controller.GetPathFollowingComponent();
	if (LastRequestResult != EPathFollowingRequestResult::RequestSuccessful || !Component)
	{
		StopListening();
		return false;
	}
	// A repeated request on the same component keeps its binding. StopListening also clears the
	// id, so the new id is stored after this.
	if (PathFollowing.Get() != Component)
	{
		StopListening();
		PathFollowing = Component;
		MoveFinishedHandle = Component->OnRequestFinished.AddUObject(this, &UZRMoveToKeyAction::OnMoveFinished);
	}
	MoveRequestId = Controller.GetCurrentMoveRequestID();
	return true;
}

void UZRMoveToKeyAction::OnMoveFinished(FAIRequestID RequestId, const FPathFollowingResult& /*Result*/)
{
	if (bRequesting || !MoveRequestId.IsValid() || RequestId != MoveRequestId)
	{
		return;
	}
	StopListening();
	Finished();
}

void UZRMoveToKeyAction::StopListening()
{
	if (UPathFollowingComponent* Component = PathFollowing.Get(); Component && MoveFinishedHandle.IsValid())
	{
		Component->OnRequestFinished.Remove(MoveFinishedHandle);
	}
	MoveFinishedHandle.Reset();
	PathFollowing.Reset();
	MoveRequestId = FAIRequestID::InvalidRequest;
}

#include UE_INLINE_GENERATED_CPP_BY_NAME(ZRMoveToKeyAction)
