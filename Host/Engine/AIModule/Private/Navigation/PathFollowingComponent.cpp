/*
 * Walks the owning controller's pawn along a path, one move at a time. RequestMove stores the path
 * and sets the status to Moving; each tick then either ends the move or takes one step with
 * FollowPath. Success, abort and immediate finish all end in OnPathFinished, which clears the
 * shared state and then broadcasts the result under the ID of the finished request.
 */
#include "Navigation/PathFollowingComponent.h"

#include "GameFramework/Controller.h"
#include "GameFramework/Pawn.h"

namespace UE::AIModule::Private
{
	// Gives the flag that matches a result code, so a result can be read either way. An abort with
	// NewRequest, for example, carries both UserAbort and NewRequest.
	FPathFollowingResultFlags::Type FlagOf(EPathFollowingResult::Type Code)
	{
		switch (Code)
		{
			case EPathFollowingResult::Success:
				return FPathFollowingResultFlags::Success;
			case EPathFollowingResult::Blocked:
				return FPathFollowingResultFlags::Blocked;
			case EPathFollowingResult::OffPath:
				return FPathFollowingResultFlags::OffPath;
			case EPathFollowingResult::Aborted:
				return FPathFollowingResultFlags::UserAbort;
			case EPathFollowingResult::Invalid:
				return FPathFollowingResultFlags::InvalidPath;
			case EPathFollowingResult::Skipped_DEPRECATED:
				break;
		}
		return FPathFollowingResultFlags::None;
	}
}

FPathFollowingResult::FPathFollowingResult(EPathFollowingResult::Type InCode, FPathFollowingResultFlags::Type ExtraFlags)
    : Flags(static_cast<FPathFollowingResultFlags::Type>(UE::AIModule::Private::FlagOf(InCode) | ExtraFlags))
    , Code(InCode)
{
}

UPathFollowingComponent::UPathFollowingComponent(const FObjectInitializer& ObjectInitializer)
    : Super(ObjectInitializer)
{
	PrimaryComponentTick.bCanEverTick = true;
}

bool UPathFollowingComponent::HasPartialPath() const
{
	return Status != EPathFollowingStatus::Idle && Path.bIsPartial;
}

bool UPathFollowingComponent::HasReached(const FVector& TestPoint, EPathFollowingReachMode InReachMode, float InAcceptanceRadius) const
{
	const APawn* Pawn = GetPawn();
	// Resolves the radius just as RequestMove does, so a check made before a move agrees with the
	// checks made during it.
	return IsValid(Pawn) && HasReachedInternal(*Pawn, TestPoint, ResolveAcceptanceRadius(InAcceptanceRadius), InReachMode);
}

FAIRequestID UPathFollowingComponent::RequestMoveWithImmediateFinish(EPathFollowingResult::Type Result)
{
	AbortMove(*this, FPathFollowingResultFlags::NewRequest);
	// Leaves the path not partial, so that OnPathFinished counts a Success as having reached the
	// goal.
	ResetPath();
	CurrentRequestId = NextRequestId();
	// Copied because OnPathFinished invalidates CurrentRequestId before this returns.
	const FAIRequestID RequestId = CurrentRequestId;
	OnPathFinished(Result, Result == EPathFollowingResult::Success ? FPathFollowingResultFlags::AlreadyAtGoal : FPathFollowingResultFlags::None);
	return RequestId;
}

void UPathFollowingComponent::AbortMove(const UObject& /*Instigator*/, FPathFollowingResultFlags::Type AbortFlags, FAIRequestID RequestID)
{
	// Does nothing when idle, so callers need not check first. The ID keeps a caller that names an
	// earlier move from ending the one that replaced it.
	if (Status != EPathFollowingStatus::Idle && RequestID.IsEquivalent(CurrentRequestId))
	{
		OnPathFinished(EPathFollowingResult::Aborted, AbortFlags);
	}
}

void UPathFollowingComponent::TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction)
{
	Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
	if (Status != EPathFollowingStatus::Moving)
	{
		return;
	}
	APawn* Pawn = GetPawn();
	if (!IsValid(Pawn))
	{
		OnPathFinished(EPathFollowingResult::Aborted, FPathFollowingResultFlags::OwnerFinished);
	}
	else if (HasReachedDestination(*Pawn))
	{
		OnPathFinished(EPathFollowingResult::Success, FPathFollowingResultFlags::None);
	}
	else
	{
		// Arrival is tested before the step, so a pawn that steps onto the goal in this tick
		// finishes in the next one.
		FollowPath(*Pawn, DeltaTime);
	}
}

void UPathFollowingComponent::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
	AbortMove(*this, FPathFollowingResultFlags::OwnerFinished);
	Super::EndPlay(EndPlayReason);
}

FAIRequestID UPathFollowingComponent::RequestMove(const FHostNavigationPath& InPath, const FVector& InGoalLocation, float InAcceptanceRadius, EPathFollowingReachMode InReachMode)
{
	// Usually idle by now when called from MoveToLocation, but a listener to that abort may have
	// started another move.
	AbortMove(*this, FPathFollowingResultFlags::NewRequest);
	// Checked after the abort, so an empty path still ends the former move. It also ensures that a
	// moving component has a last point for HasReachedDestination to read.
	if (InPath.PathPoints.IsEmpty())
	{
		return FAIRequestID::InvalidRequest;
	}
	Path = InPath;
	// Point 0 is where the path starts, so the walk heads for point 1.
	NextPathPoint = 1;
	GoalLocation = InGoalLocation;
	AcceptanceRadius = ResolveAcceptanceRadius(InAcceptanceRadius);
	ReachMode = InReachMode;
	Status = EPathFollowingStatus::Moving;
	CurrentRequestId = NextRequestId();
	return CurrentRequestId;
}

APawn* UPathFollowingComponent::GetPawn() const
{
	const AController* Controller = Cast<AController>(GetOwner());
	return Controller ? Controller->GetPawn() : nullptr;
}

float UPathFollowingComponent::ResolveAcceptanceRadius(float InAcceptanceRadius) const
{
	// Only the exact default value selects the component's own radius; other negative values
	// become 0. So -1 gives the default, while -5 gives 0.
	return FMath::Max(InAcceptanceRadius == DefaultAcceptanceRadius ? MyDefaultAcceptanceRadius : InAcceptanceRadius, 0.0f);
}

bool UPathFollowingComponent::HasReachedInternal(const APawn& Pawn, const FVector& InGoalLocation, float RadiusThreshold, EPathFollowingReachMode InReachMode) const
{
	float AgentRadius = 0.0f;
	float AgentHalfHeight = 0.0f;
	Pawn.GetSimpleCollisionCylinder(AgentRadius, AgentHalfHeight);
	const bool bOverlapAgent = InReachMode == EPathFollowingReachMode::OverlapAgent || InReachMode == EPathFollowingReachMode::OverlapAgentAndGoal;
	// Both overlap modes widen the radius by the pawn's scaled radius. With a threshold of 50, a
	// pawn radius of 40 and a factor of 1.1, the pawn has arrived within 50 + 44 = 94 units.
	const double UseRadius = static_cast<double>(RadiusThreshold) + (bOverlapAgent ? AgentRadius * MinAgentRadiusPct : 0.0f);
	const FVector ToGoal = InGoalLocation - Pawn.GetNavAgentLocation();
	if (FMath::Square(ToGoal.X) + FMath::Square(ToGoal.Y) > FMath::Square(UseRadius))
	{
		return false;
	}
	// Height is judged apart from X and Y, so a goal directly above or below on another floor does
	// not count as reached.
	return FMath::Abs(ToGoal.Z) <= static_cast<double>(AgentHalfHeight * MinAgentHalfHeightPct);
}

bool UPathFollowingComponent::HasReachedDestination(const APawn& Pawn) const
{
	if (!Path.bIsPartial)
	{
		return HasReachedInternal(Pawn, Path.PathPoints.Last(), AcceptanceRadius, ReachMode);
	}
	// A partial path ends short of the goal, so reaching its last point also finishes the move.
	// That point takes the default radius: a request radius of 500 applies to the goal and does
	// not stop the pawn 500 units before the path's end.
	return HasReachedInternal(Pawn, GoalLocation, AcceptanceRadius, ReachMode) || HasReachedInternal(Pawn, Path.PathPoints.Last(), MyDefaultAcceptanceRadius, ReachMode);
}

void UPathFollowingComponent::ResetPath()
{
	Path.PathPoints.Reset();
	Path.bIsPartial = false;
}

void UPathFollowingComponent::FollowPath(APawn& Pawn, float DeltaTime)
{
	// Walks the path in X and Y at the pawn's speed; the height follows the path, and the root
	// stays half the pawn's height above it, as a character's capsule does.
	double Remaining = static_cast<double>(Pawn.GetHostMaxSpeed()) * DeltaTime;
	FVector Feet = Pawn.GetNavAgentLocation();
	// Spends the tick's distance point by point, so a fast pawn can pass several in one tick. At
	// speed 600 and 0.1 s it has 60 units: a point 20 away leaves 40 for the next segment.
	while (NextPathPoint < Path.PathPoints.Num())
	{
		const FVector& From = Path.PathPoints[NextPathPoint - 1];
		const FVector& To = Path.PathPoints[NextPathPoint];
		const double ToGo = FVector::Dist2D(Feet, To);
		// Also takes points at no distance, such as duplicates, which keeps the division by ToGo
		// below from dividing by zero.
		if (ToGo <= Remaining)
		{
			Feet = To;
			Remaining -= ToGo;
			++NextPathPoint;
			continue;
		}
		const double Alpha = Remaining / ToGo;
		Feet.X += (To.X - Feet.X) * Alpha;
		Feet.Y += (To.Y - Feet.Y) * Alpha;
		const double SegmentLength = FVector::Dist2D(From, To);
		// Height comes from the share of the segment already covered: 40 units into a segment of
		// 100 that climbs 50 gives 0.4 and a rise of 20. A segment without length in X and Y takes
		// the height of To, and the clamp holds a pawn that is off the segment between its two
		// heights.
		const double Progress = SegmentLength > 0.0 ? 1.0 - FVector::Dist2D(Feet, To) / SegmentLength : 1.0;
		Feet.Z = From.Z + (To.Z - From.Z) * FMath::Clamp(Progress, 0.0, 1.0);
		break;
	}
	Pawn.SetActorLocation(Feet + FVector(0.0, 0.0, Pawn.GetSimpleCollisionHalfHeight()));
}

void UPathFollowingComponent::OnPathFinished(EPathFollowingResult::Type Code, FPathFollowingResultFlags::Type Flags)
{
	const FAIRequestID FinishedRequestId = CurrentRequestId;
	// Read before ResetPath clears bIsPartial. A Success on a partial path does not count as
	// reaching the goal.
	bLastMoveReachedGoal = Code == EPathFollowingResult::Success && !Path.bIsPartial;
	// Idle before the broadcast, so that a listener may request the next move.
	Status = EPathFollowingStatus::Idle;
	CurrentRequestId = FAIRequestID::InvalidRequest;
	ResetPath();
	NextPathPoint = 0;
	OnRequestFinished.Broadcast(FinishedRequestId, FPathFollowingResult(Code, Flags));
}

FAIRequestID UPathFollowingComponent::NextRequestId()
{
	// Skips the IDs that mean any request or none.
	if (++LastRequestId == FAIRequestID::InvalidRequestID)
	{
		LastRequestId = FAIRequestID::AnyRequestID + 1;
	}
	return FAIRequestID(LastRequestId);
}

#include UE_INLINE_GENERATED_CPP_BY_NAME(PathFollowingComponent)
