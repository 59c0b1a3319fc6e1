#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Controller.h"
#include "GameplayTaskOwnerInterface.h"
#include "Navigation/PathFollowingComponent.h"
#include "Templates/SubclassOf.h"
#include "VisualLogger/VisualLoggerDebugSnapshotInterface.h"

#include "AIController.generated.h"

class UGameplayTasksComponent;
class UNavigationQueryFilter;

/**
 * A controller driven by AI logic. It moves its pawn with its path following component and owns AI
 * tasks, which run on its pawn's gameplay tasks component (made on possession when the pawn has none).
 */
UCLASS(ClassGroup = AI, BlueprintType, Blueprintable)
class AIMODULE_API AAIController : public AController, public IGameplayTaskOwnerInterface, public IVisualLoggerDebugSnapshotInterface
{
	GENERATED_BODY()

public:
	AAIController(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

	/**
	 * Aborts the move under way and moves the pawn toward Dest. AcceptanceRadius -1 takes the path
	 * following component's default; bStopOnOverlap adds the pawn's radius to it, times the
	 * component's MinAgentRadiusPct (1.1). Without pathfinding the pawn walks straight to Dest. With
	 * pathfinding the request fails when the pawn or Dest is off navigation, or when Dest cannot be
	 * reached and partial paths are not allowed. bCanStrafe and FilterClass change nothing in the host.
	 */
	EPathFollowingRequestResult::Type MoveToLocation(const FVector& Dest, float AcceptanceRadius = -1, bool bStopOnOverlap = true, bool bUsePathfinding = true, bool bProjectDestinationToNavigation = false, bool bCanStrafe = true, TSubclassOf<UNavigationQueryFilter> FilterClass = {}, bool bAllowPartialPath = true);
	/** Aborts the move under way. */
	virtual void StopMovement();

	EPathFollowingStatus::Type GetMoveStatus() const;
	bool HasPartialPath() const;
	FAIRequestID GetCurrentMoveRequestID() const;
	UPathFollowingComponent* GetPathFollowingComponent() const { return PathFollowingComponent; }
	UGameplayTasksComponent* GetGameplayTasksComponent() const { return CachedGameplayTasksComponent; }

	//~ Begin IGameplayTaskOwnerInterface
	UGameplayTasksComponent* GetGameplayTasksComponent(const UGameplayTask& Task) const override;
	AActor* GetGameplayTaskOwner(const UGameplayTask* Task) const override;
	AActor* GetGameplayTaskAvatar(const UGameplayTask* Task) const override;
	uint8 GetGameplayTaskDefaultPriority() const override { return FGameplayTasks::DefaultPriority - 1; }
	void OnGameplayTaskInitialized(UGameplayTask& Task) override;
	//~ End IGameplayTaskOwnerInterface

protected:
	//~ Begin AController Interface
	void OnPossess(APawn* InPawn) override;
	void OnUnPossess() override;
	//~ End AController Interface

private:
	UPROPERTY()
	TObjectPtr<UPathFollowingComponent> PathFollowingComponent;

	UPROPERTY()
	TObjectPtr<UGameplayTasksComponent> CachedGameplayTasksComponent;

	//~ Begin Host Set-up
public:
	/** The arguments of one MoveToLocation call, as made. */
	struct FHostMoveToLocationRequest
	{
		FVector Dest = FVector::ZeroVector;
		float AcceptanceRadius = 0.0f;
		bool bStopOnOverlap = false;
		bool bUsePathfinding = false;
		bool bProjectDestinationToNavigation = false;
		bool bCanStrafe = false;
		TSubclassOf<UNavigationQueryFilter> FilterClass;
		bool bAllowPartialPath = false;
	};

	/**
	 * Keeps the arguments of every MoveToLocation call from now on, failed or not, so that tests see
	 * also those the host ignores. Off by default: a long run would keep them all.
	 */
	void RecordHostMoveToLocationRequests() { bRecordsHostMoveToLocationRequests = true; }
	/** The calls recorded, oldest first. */
	const TArray<FHostMoveToLocationRequest>& GetHostMoveToLocationRequests() const { return HostMoveToLocationRequests; }

private:
	TArray<FHostMoveToLocationRequest> HostMoveToLocationRequests;
	bool bRecordsHostMoveToLocationRequests = false;
	//~ End Host Set-up
};
