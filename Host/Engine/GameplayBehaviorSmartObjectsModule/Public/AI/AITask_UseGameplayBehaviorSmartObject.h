#pragma once

#include "AITypes.h"
#include "CoreMinimal.h"
#include "Delegates/IDelegateInstance.h"
#include "Navigation/PathFollowingComponent.h"
#include "SmartObjectRuntime.h"
#include "SmartObjectTypes.h"
#include "Tasks/AITask.h"

#include "AITask_UseGameplayBehaviorSmartObject.generated.h"

class AAIController;
class AActor;
class UGameplayBehavior;
class USmartObjectSubsystem;

/**
 * Uses a claimed smart object slot with the controller's pawn: moves the pawn there first when
 * told to, occupies the slot with its gameplay behavior definition, triggers that definition's
 * behavior and ends when the behavior finishes. The task owns the claim and frees it as it ends,
 * however it ends. It fails when the move fails, the slot offers no gameplay behavior, the behavior
 * ends while being triggered, or the slot is lost (its object goes, a higher priority takes it).
 * Ending is OnDestroy's work, as in the engine: a cancel only ends the task, and OnDestroy aborts a
 * behavior still running, then frees the claim. The host moves the pawn with the controller's
 * MoveToLocation where the engine runs a child move task, and claims no resources, so bLockAILogic
 * locks nothing.
 */
UCLASS()
class GAMEPLAYBEHAVIORSMARTOBJECTSMODULE_API UAITask_UseGameplayBehaviorSmartObject : public UAITask
{
	GENERATED_BODY()

public:
	UAITask_UseGameplayBehaviorSmartObject(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

	/** A task that walks the pawn to the claimed slot, then uses it; null without a controller, a pawn or a valid claim. */
	UFUNCTION(BlueprintCallable, Category = "AI|Tasks", meta = (DefaultToSelf = "Controller", BlueprintInternalUseOnly = "TRUE"))
	static UAITask_UseGameplayBehaviorSmartObject* MoveToAndUseSmartObjectWithGameplayBehavior(AAIController* Controller, FSmartObjectClaimHandle ClaimHandle, bool bLockAILogic = true, ESmartObjectClaimPriority ClaimPriority = ESmartObjectClaimPriority::Normal);

	/** A task that uses the claimed slot where the pawn stands; null as above. */
	UFUNCTION(BlueprintCallable, Category = "AI|Tasks", meta = (DefaultToSelf = "Controller", BlueprintInternalUseOnly = "TRUE"))
	static UAITask_UseGameplayBehaviorSmartObject* UseSmartObjectWithGameplayBehavior(AAIController* Controller, FSmartObjectClaimHandle ClaimHandle, bool bLockAILogic = true, ESmartObjectClaimPriority ClaimPriority = ESmartObjectClaimPriority::Normal);

	void SetClaimHandle(const FSmartObjectClaimHandle& Handle)
	{
		ClaimedHandle = Handle;
		//~ Begin Host Set-up
		HostSlotHandle = Handle.SlotHandle;
		//~ End Host Set-up
	}
	void SetShouldReachSlotLocation(const bool bUseMoveTo) { bShouldUseMoveTo = bUseMoveTo; }

protected:
	// Protected, as a listing of the newest engine has them: whether 5.4/5.5 expose them is not known, so nothing outside relies on them.
	/** A task for Controller using the claim where the pawn stands; null for an invalid claim. */
	static UAITask_UseGameplayBehaviorSmartObject* UseClaimedSmartObject(AAIController& Controller, FSmartObjectClaimHandle ClaimHandle, bool bLockAILogic);
	/** The behavior ran and finished. */
	FGenericGameplayTaskDelegate OnSucceeded;
	/** Any other end: a failure, a cancel, the owner's end. */
	FGenericGameplayTaskDelegate OnFailed;
	/** The move to the slot failed or was aborted; OnFailed follows. */
	FGenericGameplayTaskDelegate OnMoveToFailed;

	//~ Begin UGameplayTask Interface
	void Activate() override;
	/** Stops the move, aborts a behavior still running, frees the claim and tells how the task ended. */
	void OnDestroy(bool bInOwnerFinished) override;
	//~ End UGameplayTask Interface

	/** Aborts a behavior still running, without hearing of its end. */
	void Abort();

private:
	static UAITask_UseGameplayBehaviorSmartObject* MakeTask(AAIController* Controller, const FSmartObjectClaimHandle& ClaimHandle, bool bLockAILogic, bool bUseMoveTo);

	/** Asks for the move to the slot; false when there is none to make and the task should end. */
	bool MoveToSlot(const USmartObjectSubsystem& Subsystem);
	/** Occupies the slot and triggers its behavior; false when no behavior runs on. */
	bool StartInteraction();
	/** Aborts the move to the slot while it is under way. */
	void StopMoving();
	/** Forgets the move to the slot; its ID. */
	FAIRequestID StopListeningToMove();
	/** Frees the claim, once, and lets go of its slot's invalidation callback. */
	void FreeClaim();
	void TellMoveToFailed();
	void TellEnd();
	USmartObjectSubsystem* GetSmartObjectSubsystem() const;

	void OnMoveRequestFinished(FAIRequestID RequestID, const FPathFollowingResult& Result);
	void OnSmartObjectBehaviorFinished(UGameplayBehavior& Behavior, AActor& Avatar, const bool bInterrupted);
	void OnSlotInvalidated(const FSmartObjectClaimHandle& ClaimHandle, const ESmartObjectSlotState State);

	UPROPERTY()
	TObjectPtr<UGameplayBehavior> GameplayBehavior;

	FSmartObjectClaimHandle ClaimedHandle;
	/** Bound while the behavior runs; the task listens to nothing else of it. */
	FDelegateHandle OnBehaviorFinishedNotifyHandle;
	/** The move to the slot while it is under way, and the binding that hears of its end. */
	FAIRequestID MoveRequestID = FAIRequestID::InvalidRequest;
	FDelegateHandle OnMoveFinishedHandle;
	bool bBehaviorFinished = false;
	bool bShouldUseMoveTo = false;

	//~ Begin Host Set-up
public:
	/** How often the task broadcast each of its delegates, which tests may not bind. */
	struct FHostBroadcasts
	{
		int32 Succeeded = 0;
		int32 Failed = 0;
		int32 MoveToFailed = 0;
	};

	/** The claim the task holds; invalid once the task has freed it. */
	const FSmartObjectClaimHandle& GetHostClaimHandle() const { return ClaimedHandle; }
	/** The behavior the task triggered, or null before that. */
	UGameplayBehavior* GetHostGameplayBehavior() const { return GameplayBehavior; }
	const FHostBroadcasts& GetHostBroadcasts() const { return HostBroadcasts; }
	/** The slot of the claim the task was made with, kept once the claim is freed. */
	const FSmartObjectSlotHandle& GetHostSlotHandle() const { return HostSlotHandle; }
	/** The behavior ended while being triggered, and so did the task. */
	bool DidHostBehaviorEndInTrigger() const { return bHostBehaviorEndedInTrigger; }

private:
	FHostBroadcasts HostBroadcasts;
	FSmartObjectSlotHandle HostSlotHandle;
	bool bHostBehaviorEndedInTrigger = false;
	//~ End Host Set-up
};
