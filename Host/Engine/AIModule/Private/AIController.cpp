/*
 * Turns a request to move into work for the path following component, and links AI tasks to the
 * possessed pawn's gameplay tasks component. MoveToLocation ends the move under way, checks and
 * projects the destination, then either finishes at once or hands a path over; the walking itself
 * happens in the component's tick. OnPossess finds or makes the tasks component and OnUnPossess
 * drops it, so tasks can be given one only between the two.
 */
#include "AIController.h"

#include "AITypes.h"
#include "Engine/World.h"
#include "GameFramework/Pawn.h"
#include "GameplayTasksComponent.h"
#include "Misc/HostFaults.h"
#include "Navigation/HostNavigationSubsystem.h"
#include "Tasks/AITask.h"

AAIController::AAIController(const FObjectInitializer& /*ObjectInitializer*/)
{
	// The class default object gets no component, which is one reason the other methods check
	// PathFollowingComponent before use.
	if (!HasAnyFlags(RF_ClassDefaultObject))
	{
		PathFollowingComponent = CreateDefaultSubobject<UPathFollowingComponent>(TEXT("PathFollowingComponent"));
	}
}

EPathFollowingRequestResult::Type AAIController::MoveToLocation(const FVector& Dest, float AcceptanceRadius, bool bStopOnOverlap, bool bUsePathfinding, bool bProjectDestinationToNavigation, bool bCanStrafe, TSubclassOf<UNavigationQueryFilter> FilterClass, bool bAllowPartialPath)
{
	if (bRecordsHostMoveToLocationRequests)
	{
		HostMoveToLocationRequests.Add({Dest, AcceptanceRadius, bStopOnOverlap, bUsePathfinding, bProjectDestinationToNavigation, bCanStrafe, FilterClass, bAllowPartialPath});
	}
	// One request at a time: the one under way ends even when this one fails.
	if (IsValid(PathFollowingComponent))
	{
		PathFollowingComponent->AbortMove(*this, FPathFollowingResultFlags::ForcedScript | FPathFollowingResultFlags::NewRequest);
	}
	// Read after the abort, because the abort's broadcast runs listeners before it returns.
	APawn* const MyPawn = GetPawn();
	// HostRefuses comes last, so it is asked only about requests that pass the other checks.
	if (!IsValid(PathFollowingComponent) || !IsValid(MyPawn) || !FAISystem::IsValidLocation(Dest) || HostRefuses(EHostFault::MoveRequest))
	{
		return EPathFollowingRequestResult::Failed;
	}
	const UWorld* World = GetWorld();
	const UHostNavigationSubsystem* Navigation = World ? World->GetSubsystem<UHostNavigationSubsystem>() : nullptr;
	FVector Goal = Dest;
	// Goal stays Dest unless projection is asked for; without a navigation subsystem a request for
	// projection fails.
	if (bProjectDestinationToNavigation && !(Navigation && Navigation->ProjectPointToNavigation(Dest, Goal)))
	{
		return EPathFollowingRequestResult::Failed;
	}

	const EPathFollowingReachMode ReachMode = bStopOnOverlap ? EPathFollowingReachMode::OverlapAgent : EPathFollowingReachMode::ExactLocation;
	if (PathFollowingComponent->HasReached(Goal, ReachMode, AcceptanceRadius))
	{
		// Even with nothing to walk, the request gets an ID and listeners are told of success
		// before this method returns.
		PathFollowingComponent->RequestMoveWithImmediateFinish(EPathFollowingResult::Success);
		return EPathFollowingRequestResult::AlreadyAtGoal;
	}

	FHostNavigationPath Path;
	if (!bUsePathfinding)
	{
		// A straight walk is a path of two points, so it needs no navigation subsystem.
		Path.PathPoints = {MyPawn->GetNavAgentLocation(), Goal};
	}
	else if (!Navigation || !Navigation->FindPathToLocation(MyPawn->GetNavAgentLocation(), Goal, bAllowPartialPath, Path))
	{
		return EPathFollowingRequestResult::Failed;
	}
	// An empty path yields an invalid ID, which is reported as a failure.
	const FAIRequestID RequestId = PathFollowingComponent->RequestMove(Path, Goal, AcceptanceRadius, ReachMode);
	return RequestId.IsValid() ? EPathFollowingRequestResult::RequestSuccessful : EPathFollowingRequestResult::Failed;
}

void AAIController::StopMovement()
{
	if (IsValid(PathFollowingComponent))
	{
		PathFollowingComponent->AbortMove(*this, FPathFollowingResultFlags::MovementStop | FPathFollowingResultFlags::ForcedScript);
	}
}

EPathFollowingStatus::Type AAIController::GetMoveStatus() const
{
	return IsValid(PathFollowingComponent) ? PathFollowingComponent->GetStatus() : EPathFollowingStatus::Idle;
}

bool AAIController::HasPartialPath() const
{
	return IsValid(PathFollowingComponent) && PathFollowingComponent->HasPartialPath();
}

FAIRequestID AAIController::GetCurrentMoveRequestID() const
{
	return IsValid(PathFollowingComponent) ? PathFollowingComponent->GetCurrentRequestId() : FAIRequestID::InvalidRequest;
}

UGameplayTasksComponent* AAIController::GetGameplayTasksComponent(const UGameplayTask& /*Task*/) const
{
	// Null while no pawn is possessed.
	return CachedGameplayTasksComponent;
}

AActor* AAIController::GetGameplayTaskOwner(const UGameplayTask* /*Task*/) const
{
	return const_cast<AAIController*>(this);
}

AActor* AAIController::GetGameplayTaskAvatar(const UGameplayTask* /*Task*/) const
{
	return GetPawn();
}

void AAIController::OnGameplayTaskInitialized(UGameplayTask& Task)
{
	UAITask* AITask = Cast<UAITask>(&Task);
	// A task that already has a controller keeps it.
	if (AITask && !AITask->GetAIController())
	{
		AITask->InitAIController(*this);
	}
}

void AAIController::OnPossess(APawn* InPawn)
{
	Super::OnPossess(InPawn);
	APawn* MyPawn = GetPawn();
	// Asks for the pawn actually held rather than relying on InPawn.
	if (!MyPawn)
	{
		return;
	}
	// A pawn controlled by AI needs a gameplay tasks component; one is made if it has none.
	CachedGameplayTasksComponent = MyPawn->FindComponentByClass<UGameplayTasksComponent>();
	if (!CachedGameplayTasksComponent)
	{
		// The pawn is the outer, so the component belongs to the pawn and not to this controller.
		CachedGameplayTasksComponent = NewObject<UGameplayTasksComponent>(MyPawn, TEXT("GameplayTasksComponent"));
	}
}

void AAIController::OnUnPossess()
{
	// The move belonged to the pawn that is let go; its tasks keep running on its component.
	if (IsValid(PathFollowingComponent))
	{
		// Done before the base class lets the pawn go, so that listeners to the abort can still
		// reach it through GetPawn.
		PathFollowingComponent->AbortMove(*this, FPathFollowingResultFlags::OwnerFinished);
	}
	CachedGameplayTasksComponent = nullptr;
	Super::OnUnPossess();
}

#include UE_INLINE_GENERATED_CPP_BY_NAME(AIController)
