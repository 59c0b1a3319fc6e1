#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Controller.h"
#include "Navigation/PathFollowingComponent.h"
#include "Templates/SubclassOf.h"
#include "VisualLogger/VisualLoggerDebugSnapshotInterface.h"

#include "AIController.generated.h"

class UNavigationQueryFilter;

/** A controller driven by AI logic; it moves its pawn with its path following component. */
UCLASS(ClassGroup = AI, BlueprintType, Blueprintable)
class AIMODULE_API AAIController : public AController, public IVisualLoggerDebugSnapshotInterface
{
	GENERATED_BODY()

public:
	AAIController(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

	/**
	 * Aborts the move under way and moves the pawn toward Dest. AcceptanceRadius -1 takes the path
	 * following component's default; bStopOnOverlap adds the pawn's radius to it. Without
	 * pathfinding the pawn walks straight to Dest. With pathfinding the request fails when the pawn
	 * or Dest is off navigation, or when Dest cannot be reached and partial paths are not allowed.
	 * bCanStrafe and FilterClass change nothing in the host.
	 */
	EPathFollowingRequestResult::Type MoveToLocation(const FVector& Dest, float AcceptanceRadius = -1, bool bStopOnOverlap = true, bool bUsePathfinding = true, bool bProjectDestinationToNavigation = false, bool bCanStrafe = true, TSubclassOf<UNavigationQueryFilter> FilterClass = {}, bool bAllowPartialPath = true);
	/** Aborts the move under way. */
	virtual void StopMovement();

	EPathFollowingStatus::Type GetMoveStatus() const;
	bool HasPartialPath() const;
	FAIRequestID GetCurrentMoveRequestID() const;
	UPathFollowingComponent* GetPathFollowingComponent() const { return PathFollowingComponent; }

protected:
	//~ Begin AController Interface
	void OnUnPossess() override;
	//~ End AController Interface

private:
	UPROPERTY()
	TObjectPtr<UPathFollowingComponent> PathFollowingComponent;
};
