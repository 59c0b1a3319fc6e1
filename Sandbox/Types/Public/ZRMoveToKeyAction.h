#pragma once

#include "AITypes.h"
#include "CoreMinimal.h"
#include "Navigation/PathFollowingComponent.h"
#include "ZRAction.h"

#include "ZRMoveToKeyAction.generated.h"

class AAIController;
class UBlackboardComponent;

/**
 * Walks the controlled pawn to the location a Vector blackboard key holds, through its AI
 * controller's MoveToLocation, and finishes when the move ends: on arrival, or at once when the key
 * holds no location, the pawn has no AI controller or the request fails. With
 * bObserveBlackboardValue it asks for a new move whenever the key's location drifts past the
 * tolerance, as a behavior tree's move task does. Deactivated while moving, it aborts its own move
 * only. For the sandbox: a consideration writes a place (an influence map's safest cell, a claimed
 * slot) and this walks there.
 */
UCLASS()
class ZRSANDBOXTYPES_API UZRMoveToKeyAction : public UZRAction
{
	GENERATED_BODY()

public:
	UZRMoveToKeyAction();

	/** Vector blackboard key, on the controlled pawn's blackboard, holding where to go. */
	UPROPERTY(EditAnywhere, Category = "Sandbox")
	FName LocationKey;

	/** How close counts as arrived, in cm; -1 takes the path following component's default. */
	UPROPERTY(EditAnywhere, Category = "Sandbox")
	float AcceptanceRadius = 5.0f;

	/** Adds the pawn's radius to AcceptanceRadius. */
	UPROPERTY(EditAnywhere, Category = "Sandbox")
	bool bStopOnOverlap = true;

	/** Follows a path on navigation; without it the pawn walks straight to the location. */
	UPROPERTY(EditAnywhere, Category = "Sandbox")
	bool bUsePathfinding = true;

	/** Accepts a path that ends short of an unreachable location. */
	UPROPERTY(EditAnywhere, Category = "Sandbox")
	bool bAllowPartialPath = true;

	/** Asks for a new move when the key's location moves further than ObservedBlackboardValueTolerance from the goal. */
	UPROPERTY(EditAnywhere, Category = "Sandbox")
	bool bObserveBlackboardValue = false;

	/** In cm; see bObserveBlackboardValue. */
	UPROPERTY(EditAnywhere, Category = "Sandbox", meta = (EditCondition = "bObserveBlackboardValue"))
	float ObservedBlackboardValueTolerance = 4.75f;

	/** What the last move request came to. */
	EPathFollowingRequestResult::Type GetLastRequestResult() const { return LastRequestResult; }
	/** Where the last request went. */
	const FVector& GetGoal() const { return Goal; }
	/** Whether the action's own move is under way. */
	bool IsMoving() const { return MoveRequestId.IsValid(); }

	//~ Begin UZRAction Interface
	void OnActivate_Implementation() override;
	void TickAction_Implementation(float DeltaTime) override;
	void OnDeactivate_Implementation() override;
	//~ End UZRAction Interface

private:
	AAIController* FindController() const;
	UBlackboardComponent* FindBlackboard() const;
	/** Moves toward the key's location; false when there is nothing to move toward or the request ended at once. */
	bool RequestMove(AAIController& Controller, const FVector& Destination);
	void OnMoveFinished(FAIRequestID RequestId, const FPathFollowingResult& Result);
	/** Forgets the action's move, unbinding from the component that tells of its end. */
	void StopListening();

	TWeakObjectPtr<UPathFollowingComponent> PathFollowing;
	FDelegateHandle MoveFinishedHandle;
	FAIRequestID MoveRequestId = FAIRequestID::InvalidRequest;
	EPathFollowingRequestResult::Type LastRequestResult = EPathFollowingRequestResult::Failed;
	FVector Goal = FAISystem::InvalidLocation;
	/** Set while the action itself asks for a move, whose abort of the move before is no end of the action. */
	bool bRequesting = false;
};
