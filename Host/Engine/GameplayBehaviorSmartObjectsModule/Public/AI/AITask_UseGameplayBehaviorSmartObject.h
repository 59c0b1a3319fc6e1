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
 * ends while being triggered, or the slot is lost (its object goes, a higher priority takes it); a
 * cancel aborts the behavior first. The host moves the pawn with the controller's MoveToLocation
 * where the engine runs a move task, and claims no resources, so bLockAILogic locks nothing.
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

	/** A task for Controller using the claim where the pawn stands; null for an invalid claim. */
	static UAITask_UseGameplayBehaviorSmartObject* UseClaimedSmartObject(AAIController& Controller, FSmartObjectClaimHandle ClaimHandle, bool bLockAILogic);

	void SetClaimHandle(const FSmartObjectClaimHandle& Handle) { ClaimedHandle = Handle; }
	void SetShouldReachSlotLocation(const bool bUseMoveTo) { bShouldUseMoveTo = bUseMoveTo; }

	/** The claim the task holds; invalid once the task has freed it. */
	const FSmartObjectClaimHandle& GetClaimHandle() const { return ClaimedHandle; }
	/** The behavior the task triggered, or null before that. */
	UGameplayBehavior* GetGameplayBehavior() const { return GameplayBehavior; }

	//~ Begin UGameplayTask Interface
	/** Aborts a behavior still running, then ends the task. */
	void ExternalCancel() override;
	//~ End UGameplayTask Interface

	/** The behavior ran and finished. */
	FGenericGameplayTaskDelegate OnSucceeded;
	/** Any other end: a failure, a cancel, the owner's end. */
	FGenericGameplayTaskDelegate OnFailed;
	/** The move to the slot failed or was aborted; OnFailed follows. */
	FGenericGameplayTaskDelegate OnMoveToFailed;

protected:
	//~ Begin UGameplayTask Interface
	void Activate() override;
	void OnDestroy(bool bInOwnerFinished) override;
	//~ End UGameplayTask Interface

	/** Asks for the move to the slot; false when there is none to make and the task should end. */
	bool MoveToSlot(const USmartObjectSubsystem& Subsystem);
	/** Occupies the slot and triggers its behavior; false when no behavior runs on. */
	bool StartInteraction();
	/** Aborts a behavior still running, without hearing of its end. */
	void Abort();
	/** Aborts the move to the slot while it is under way. */
	void StopMoving();
	/** Forgets the move to the slot; its ID. */
	FAIRequestID StopListeningToMove();
	USmartObjectSubsystem* GetSmartObjectSubsystem() const;

	void OnMoveRequestFinished(FAIRequestID RequestID, const FPathFollowingResult& Result);
	void OnSmartObjectBehaviorFinished(UGameplayBehavior& Behavior, AActor& Avatar, const bool bInterrupted);
	void OnSlotInvalidated(const FSmartObjectClaimHandle& ClaimHandle, const ESmartObjectSlotState State);

	UPROPERTY()
	TObjectPtr<UGameplayBehavior> GameplayBehavior;

	FSmartObjectClaimHandle ClaimedHandle;
	FDelegateHandle OnBehaviorFinishedNotifyHandle;
	/** The move to the slot while it is under way, and the binding that hears of its end. */
	FAIRequestID MoveRequestID = FAIRequestID::InvalidRequest;
	FDelegateHandle OnMoveFinishedHandle;
	bool bBehaviorFinished = false;
	bool bShouldUseMoveTo = false;
};
