#include "AI/AITask_UseGameplayBehaviorSmartObject.h"

#include "AIController.h"
#include "Engine/World.h"
#include "GameFramework/Pawn.h"
#include "GameplayBehavior.h"
#include "GameplayBehaviorConfig.h"
#include "GameplayBehaviorSmartObjectBehaviorDefinition.h"
#include "Misc/HostFaults.h"
#include "SmartObjectComponent.h"
#include "SmartObjectSubsystem.h"

UAITask_UseGameplayBehaviorSmartObject::UAITask_UseGameplayBehaviorSmartObject(const FObjectInitializer& ObjectInitializer)
    : Super(ObjectInitializer)
{
}

// The claim is made before the task; its priority would matter only to a claim the task made itself, and this one makes none.
UAITask_UseGameplayBehaviorSmartObject* UAITask_UseGameplayBehaviorSmartObject::MoveToAndUseSmartObjectWithGameplayBehavior(AAIController* Controller, FSmartObjectClaimHandle ClaimHandle, bool bLockAILogic, ESmartObjectClaimPriority /*ClaimPriority*/)
{
	return MakeTask(Controller, ClaimHandle, bLockAILogic, /*bUseMoveTo=*/true);
}

UAITask_UseGameplayBehaviorSmartObject* UAITask_UseGameplayBehaviorSmartObject::UseSmartObjectWithGameplayBehavior(AAIController* Controller, FSmartObjectClaimHandle ClaimHandle, bool bLockAILogic, ESmartObjectClaimPriority /*ClaimPriority*/)
{
	return MakeTask(Controller, ClaimHandle, bLockAILogic, /*bUseMoveTo=*/false);
}

UAITask_UseGameplayBehaviorSmartObject* UAITask_UseGameplayBehaviorSmartObject::UseClaimedSmartObject(AAIController& Controller, FSmartObjectClaimHandle ClaimHandle, bool /*bLockAILogic*/)
{
	if (!ClaimHandle.IsValid() || HostRefuses(EHostFault::TaskFactory))
	{
		return nullptr;
	}
	// bLockAILogic would add the AI logic resource to the task's claimed resources; the host's tasks claim none.
	UAITask_UseGameplayBehaviorSmartObject* Task = NewAITask<UAITask_UseGameplayBehaviorSmartObject>(Controller);
	Task->SetClaimHandle(ClaimHandle);
	return Task;
}

UAITask_UseGameplayBehaviorSmartObject* UAITask_UseGameplayBehaviorSmartObject::MakeTask(AAIController* Controller, const FSmartObjectClaimHandle& ClaimHandle, bool bLockAILogic, bool bUseMoveTo)
{
	// The engine logs each of these and makes no task.
	if (Controller == nullptr || Controller->GetPawn() == nullptr)
	{
		return nullptr;
	}
	UAITask_UseGameplayBehaviorSmartObject* Task = UseClaimedSmartObject(*Controller, ClaimHandle, bLockAILogic);
	if (Task)
	{
		Task->SetShouldReachSlotLocation(bUseMoveTo);
	}
	return Task;
}

void UAITask_UseGameplayBehaviorSmartObject::Activate()
{
	Super::Activate();
	bool bRunsOn = false;
	USmartObjectSubsystem* Subsystem = GetSmartObjectSubsystem();
	if (ClaimedHandle.IsValid() && OwnerController && Subsystem)
	{
		// Registered before the move is requested, so that losing the slot during the walk also
		// ends the task.
		Subsystem->RegisterSlotInvalidationCallback(ClaimedHandle, FOnSlotInvalidated::CreateUObject(this, &UAITask_UseGameplayBehaviorSmartObject::OnSlotInvalidated));
		bRunsOn = bShouldUseMoveTo ? MoveToSlot(*Subsystem) : StartInteraction();
	}
	if (!bRunsOn)
	{
		EndTask();
	}
}

void UAITask_UseGameplayBehaviorSmartObject::OnDestroy(bool bInOwnerFinished)
{
	// Every end comes here (a cancel, EndTask, the owner's end), so the behavior is aborted here too.
	StopMoving();
	Abort();
	FreeClaim();
	TellEnd();
	Super::OnDestroy(bInOwnerFinished);
}

bool UAITask_UseGameplayBehaviorSmartObject::MoveToSlot(const USmartObjectSubsystem& Subsystem)
{
	const TOptional<FVector> SlotLocation = Subsystem.GetSlotLocation(ClaimedHandle);
	UPathFollowingComponent* PathFollowing = OwnerController->GetPathFollowingComponent();
	if (!SlotLocation.IsSet() || !IsValid(PathFollowing))
	{
		return false;
	}
	// The whole way to the slot, or no move: a partial path would leave the pawn using it from afar.
	const EPathFollowingRequestResult::Type Result = OwnerController->MoveToLocation(SlotLocation.GetValue(), UPathFollowingComponent::DefaultAcceptanceRadius, /*bStopOnOverlap=*/true, /*bUsePathfinding=*/true,
	                                                                                 /*bProjectDestinationToNavigation=*/true, /*bCanStrafe=*/true, {}, /*bAllowPartialPath=*/false);
	switch (Result)
	{
		case EPathFollowingRequestResult::AlreadyAtGoal:
			return StartInteraction();
		case EPathFollowingRequestResult::RequestSuccessful:
			MoveRequestID = OwnerController->GetCurrentMoveRequestID();
			OnMoveFinishedHandle = PathFollowing->OnRequestFinished.AddUObject(this, &UAITask_UseGameplayBehaviorSmartObject::OnMoveRequestFinished);
			return true;
		case EPathFollowingRequestResult::Failed:
			break;
	}
	TellMoveToFailed();
	return false;
}

bool UAITask_UseGameplayBehaviorSmartObject::StartInteraction()
{
	UWorld* World = GetWorld();
	USmartObjectSubsystem* Subsystem = GetSmartObjectSubsystem();
	APawn* Pawn = OwnerController ? OwnerController->GetPawn() : nullptr;
	if (!World || !Subsystem || !Pawn)
	{
		return false;
	}
	const UGameplayBehaviorSmartObjectBehaviorDefinition* Definition = Subsystem->MarkSlotAsOccupied<UGameplayBehaviorSmartObjectBehaviorDefinition>(ClaimedHandle);
	const UGameplayBehaviorConfig* Config = Definition ? Definition->GameplayBehaviorConfig.Get() : nullptr;
	GameplayBehavior = Config ? Config->GetBehavior(*World) : nullptr;
	if (!GameplayBehavior)
	{
		return false;
	}
	const USmartObjectComponent* SmartObject = Subsystem->GetSmartObjectComponent(ClaimedHandle);
	// A behavior that ends while being triggered tells only by the result, so the task ends with it.
	if (!GameplayBehavior->Trigger(*Pawn, Config, SmartObject ? SmartObject->GetOwner() : nullptr))
	{
		bHostBehaviorEndedInTrigger = true;
		return false;
	}
	OnBehaviorFinishedNotifyHandle = GameplayBehavior->GetOnBehaviorFinishedDelegate().AddUObject(this, &UAITask_UseGameplayBehaviorSmartObject::OnSmartObjectBehaviorFinished);
	return true;
}

void UAITask_UseGameplayBehaviorSmartObject::Abort()
{
	APawn* Pawn = OwnerController ? OwnerController->GetPawn() : nullptr;
	if (!GameplayBehavior || !OnBehaviorFinishedNotifyHandle.IsValid() || !Pawn)
	{
		return;
	}
	GameplayBehavior->GetOnBehaviorFinishedDelegate().Remove(OnBehaviorFinishedNotifyHandle);
	OnBehaviorFinishedNotifyHandle.Reset();
	GameplayBehavior->AbortBehavior(*Pawn);
}

void UAITask_UseGameplayBehaviorSmartObject::StopMoving()
{
	if (!MoveRequestID.IsValid())
	{
		return;
	}
	// Clears the ID and the binding before AbortMove, so that the abort does not come back through
	// OnMoveRequestFinished and broadcast OnMoveToFailed while the task is already being
	// destroyed.
	const FAIRequestID RequestID = StopListeningToMove();
	UPathFollowingComponent* PathFollowing = OwnerController ? OwnerController->GetPathFollowingComponent() : nullptr;
	if (IsValid(PathFollowing))
	{
		PathFollowing->AbortMove(*this, FPathFollowingResultFlags::OwnerFinished, RequestID);
	}
}

FAIRequestID UAITask_UseGameplayBehaviorSmartObject::StopListeningToMove()
{
	// Copied out before the member is cleared, because StopMoving still needs the ID for
	// AbortMove.
	const FAIRequestID RequestID = MoveRequestID;
	MoveRequestID = FAIRequestID::InvalidRequest;
	UPathFollowingComponent* PathFollowing = OwnerController ? OwnerController->GetPathFollowingComponent() : nullptr;
	if (IsValid(PathFollowing))
	{
		PathFollowing->OnRequestFinished.Remove(OnMoveFinishedHandle);
	}
	OnMoveFinishedHandle.Reset();
	return RequestID;
}

void UAITask_UseGameplayBehaviorSmartObject::FreeClaim()
{
	if (!ClaimedHandle.IsValid())
	{
		return;
	}
	if (USmartObjectSubsystem* Subsystem = GetSmartObjectSubsystem())
	{
		Subsystem->UnregisterSlotInvalidationCallback(ClaimedHandle);
		Subsystem->MarkSlotAsFree(ClaimedHandle);
	}
	ClaimedHandle.Invalidate();
}

void UAITask_UseGameplayBehaviorSmartObject::TellMoveToFailed()
{
	++HostBroadcasts.MoveToFailed;
	OnMoveToFailed.Broadcast();
}

void UAITask_UseGameplayBehaviorSmartObject::TellEnd()
{
	if (GameplayBehavior && bBehaviorFinished)
	{
		++HostBroadcasts.Succeeded;
		OnSucceeded.Broadcast();
	}
	else
	{
		++HostBroadcasts.Failed;
		OnFailed.Broadcast();
	}
}

USmartObjectSubsystem* UAITask_UseGameplayBehaviorSmartObject::GetSmartObjectSubsystem() const
{
	// Through the controller: a task that never got a tasks component (its pawn's was destroyed) has no world of its own, and must still free its claim.
	return USmartObjectSubsystem::GetCurrent(OwnerController ? OwnerController->GetWorld() : GetWorld());
}

void UAITask_UseGameplayBehaviorSmartObject::OnMoveRequestFinished(FAIRequestID RequestID, const FPathFollowingResult& Result)
{
	if (RequestID.GetID() != MoveRequestID.GetID())
	{
		return;
	}
	StopListeningToMove();
	if (Result.IsSuccess())
	{
		if (!StartInteraction())
		{
			EndTask();
		}
		return;
	}
	TellMoveToFailed();
	EndTask();
}

void UAITask_UseGameplayBehaviorSmartObject::OnSmartObjectBehaviorFinished(UGameplayBehavior& Behavior, AActor& Avatar, const bool /*bInterrupted*/)
{
	// A behavior that is not instanced tells of every avatar's end; only this pawn's counts.
	if (OwnerController && OwnerController->GetPawn() == &Avatar)
	{
		Behavior.GetOnBehaviorFinishedDelegate().Remove(OnBehaviorFinishedNotifyHandle);
		OnBehaviorFinishedNotifyHandle.Reset();
		bBehaviorFinished = true;
		EndTask();
	}
}

void UAITask_UseGameplayBehaviorSmartObject::OnSlotInvalidated(const FSmartObjectClaimHandle& /*ClaimHandle*/, const ESmartObjectSlotState /*State*/)
{
	EndTask();
}

#include UE_INLINE_GENERATED_CPP_BY_NAME(AITask_UseGameplayBehaviorSmartObject)
