#pragma once

#include "AITypes.h"
#include "Components/ActorComponent.h"
#include "CoreMinimal.h"
//~ Begin Host Set-up
#include "Navigation/HostNavigationTypes.h"
//~ End Host Set-up

#include "PathFollowingComponent.generated.h"

class APawn;

namespace EPathFollowingStatus
{
	enum Type : int
	{
		/** No request. */
		Idle,
		/** A request whose path is not ready yet; the host finds paths at once and never waits. */
		Waiting,
		/** A request paused; the host never pauses. */
		Paused,
		/** Following a path. */
		Moving,
	};
}

namespace EPathFollowingResult
{
	enum Type : int
	{
		Success,
		Blocked,
		OffPath,
		Aborted,
		Skipped_DEPRECATED,
		Invalid,
	};
}

namespace EPathFollowingRequestResult
{
	enum Type : int
	{
		Failed,
		AlreadyAtGoal,
		RequestSuccessful,
	};
}

namespace FPathFollowingResultFlags
{
	using Type = uint16;

	inline constexpr Type None = 0;
	inline constexpr Type Success = 1 << 0;
	inline constexpr Type Blocked = 1 << 1;
	inline constexpr Type OffPath = 1 << 2;
	/** Aborted by a call, not by the path. */
	inline constexpr Type UserAbort = 1 << 3;
	/** Whoever asked for the move has gone. */
	inline constexpr Type OwnerFinished = 1 << 4;
	inline constexpr Type InvalidPath = 1 << 5;
	inline constexpr Type MovementStop = 1 << 6;
	/** A new request replaced this one. */
	inline constexpr Type NewRequest = 1 << 7;
	inline constexpr Type ForcedScript = 1 << 8;
	inline constexpr Type AlreadyAtGoal = 1 << 9;
}

/** How a move ended: a code and the flags that say why. */
struct AIMODULE_API FPathFollowingResult
{
	FPathFollowingResultFlags::Type Flags = FPathFollowingResultFlags::None;
	EPathFollowingResult::Type Code = EPathFollowingResult::Invalid;

	FPathFollowingResult() = default;
	/** Adds the flag that Code implies to ExtraFlags. */
	FPathFollowingResult(EPathFollowingResult::Type InCode, FPathFollowingResultFlags::Type ExtraFlags);

	bool HasFlag(FPathFollowingResultFlags::Type Flag) const { return (Flags & Flag) != 0; }
	bool IsSuccess() const { return HasFlag(FPathFollowingResultFlags::Success); }
	bool IsFailure() const { return !IsSuccess(); }
	bool IsInterrupted() const { return HasFlag(FPathFollowingResultFlags::UserAbort | FPathFollowingResultFlags::NewRequest); }
};

/** What a move request came to, and its ID when it was made. */
struct FPathFollowingRequestResult
{
	FAIRequestID MoveId = FAIRequestID::InvalidRequest;
	EPathFollowingRequestResult::Type Code = EPathFollowingRequestResult::Failed;

	operator EPathFollowingRequestResult::Type() const { return Code; }
};

/** What a reach test adds to the acceptance radius. */
enum class EPathFollowingReachMode : uint8
{
	ExactLocation,
	/** The agent's radius. */
	OverlapAgent,
	/** The goal actor's radius; a location goal has none. */
	OverlapGoal,
	OverlapAgentAndGoal,
};

DECLARE_MULTICAST_DELEGATE_TwoParams(FRequestCompletedSignature, FAIRequestID /*RequestID*/, const FPathFollowingResult& /*Result*/);

/**
 * Moves the pawn of the controller that owns it along a path, at the pawn's speed, in its own tick.
 * Each tick first tests whether the goal is reached, then moves: a move ends the tick after the
 * pawn came close enough. The reach test is the engine's: the distance in X and Y to the path's end
 * is at most the acceptance radius, plus MinAgentRadiusPct of the agent's radius when the request
 * overlaps the agent, and the agent's feet are at most MinAgentHalfHeightPct of its half height
 * above or below the end (a location goal has no radius or height of its own). On a partial path
 * the pawn also stops within reach of the original goal, and otherwise walks to the path's end,
 * which finishes the move as a success. A new request, an abort, the pawn's loss or the
 * component's end finish the move under way, and OnRequestFinished tells of every end.
 */
UCLASS(ClassGroup = AI)
class AIMODULE_API UPathFollowingComponent : public UActorComponent
{
	GENERATED_BODY()

public:
	UPathFollowingComponent(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

	/** Stands for "the component's default" in a request; not a radius. */
	static constexpr float DefaultAcceptanceRadius = -1.0f;

	FRequestCompletedSignature OnRequestFinished;

	EPathFollowingStatus::Type GetStatus() const { return Status; }
	FAIRequestID GetCurrentRequestId() const { return CurrentRequestId; }
	bool HasPartialPath() const;
	/** Whether the last move ended at its goal: a success on a full path. */
	bool DidMoveReachGoal() const { return bLastMoveReachedGoal && Status == EPathFollowingStatus::Idle; }
	float GetAcceptanceRadius() const { return AcceptanceRadius; }
	float GetDefaultAcceptanceRadius() const { return MyDefaultAcceptanceRadius; }

	/** The reach test for an agent standing still, at TestPoint; MoveToLocation answers "already at goal" by it. */
	bool HasReached(const FVector& TestPoint, EPathFollowingReachMode ReachMode, float InAcceptanceRadius = DefaultAcceptanceRadius) const;
	/** A request that finishes at once with Result, after aborting the one under way. */
	FAIRequestID RequestMoveWithImmediateFinish(EPathFollowingResult::Type Result);
	/** Finishes the move under way as aborted, when RequestID is equivalent to it. */
	virtual void AbortMove(const UObject& Instigator, FPathFollowingResultFlags::Type AbortFlags, FAIRequestID RequestID = FAIRequestID::CurrentRequest);

	//~ Begin UActorComponent Interface
	void TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction) override;
	void EndPlay(const EEndPlayReason::Type EndPlayReason) override;
	//~ End UActorComponent Interface

protected:
	/** The share of the agent's radius that a reach test overlapping the agent adds to the acceptance radius. */
	float MinAgentRadiusPct = 1.1f;
	/** How far the agent's feet may be above or below the goal, as a share of the agent's half height. */
	float MinAgentHalfHeightPct = 1.05f;

private:
	APawn* GetPawn() const;
	float ResolveAcceptanceRadius(float InAcceptanceRadius) const;
	/** The engine's cylinder test against a location goal, from the agent's feet. */
	bool HasReachedInternal(const APawn& Pawn, const FVector& GoalLocation, float RadiusThreshold, EPathFollowingReachMode InReachMode) const;
	bool HasReachedDestination(const APawn& Pawn) const;
	void ResetPath();
	void FollowPath(APawn& Pawn, float DeltaTime);
	void OnPathFinished(EPathFollowingResult::Type Code, FPathFollowingResultFlags::Type Flags);
	FAIRequestID NextRequestId();

	/** The path point walked toward. */
	int32 NextPathPoint = 0;
	FVector GoalLocation = FVector::ZeroVector;
	float AcceptanceRadius = 0.0f;
	EPathFollowingReachMode ReachMode = EPathFollowingReachMode::OverlapAgent;
	EPathFollowingStatus::Type Status = EPathFollowingStatus::Idle;
	FAIRequestID CurrentRequestId = FAIRequestID::InvalidRequest;
	uint32 LastRequestId = FAIRequestID::AnyRequestID;
	bool bLastMoveReachedGoal = false;
	float MyDefaultAcceptanceRadius = 0.0f;

	//~ Begin Host Set-up
public:
	/** Starts following InPath toward GoalLocation, after aborting the move under way; stands in for RequestMove. */
	FAIRequestID RequestMove(const FHostNavigationPath& InPath, const FVector& InGoalLocation, float InAcceptanceRadius, EPathFollowingReachMode InReachMode);
	/** The path being followed; empty when idle. */
	const FHostNavigationPath& GetHostPath() const { return Path; }
	/** MinAgentRadiusPct, with which the sandbox explains where a walk stopped. */
	float GetHostMinAgentRadiusPct() const { return MinAgentRadiusPct; }

private:
	/** Where the engine keeps its navigation path. */
	FHostNavigationPath Path;
	//~ End Host Set-up
};
