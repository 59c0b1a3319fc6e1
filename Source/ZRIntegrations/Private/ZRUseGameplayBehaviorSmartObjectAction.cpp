// Copyright Zandril. All Rights Reserved.

#include "ZRUseGameplayBehaviorSmartObjectAction.h"

#include "AI/AITask_UseGameplayBehaviorSmartObject.h"
#include "AIController.h"
#include "GameFramework/Actor.h"
#include "GameplayBehaviorSmartObjectBehaviorDefinition.h"
#include "SmartObjectSubsystem.h"
#include "Templates/Casts.h"
#include "ZRSmartObjectAccess.h"

UZRUseGameplayBehaviorSmartObjectAction::UZRUseGameplayBehaviorSmartObjectAction()
{
	bTickWhileActive = true;
	BehaviorDefinitionClasses.Add(UGameplayBehaviorSmartObjectBehaviorDefinition::StaticClass());
}

void UZRUseGameplayBehaviorSmartObjectAction::OnBeginPlay_Implementation()
{
	Super::OnBeginPlay_Implementation();
	Subsystem = USmartObjectSubsystem::GetCurrent(GetWorld());
}

void UZRUseGameplayBehaviorSmartObjectAction::OnActivate_Implementation()
{
	Super::OnActivate_Implementation();
	// A task an earlier activation started is not this one's to touch.
	bOwnsClaim = false;
	ClaimHandle = FSmartObjectClaimHandle::InvalidHandle;
	ActiveTask.Reset();

	// The controller's tests sit between the subsystem's and the rest of the search's.
	AActor* Actor = ControlledActor;
	if (!IsValid(Subsystem) || !IsValid(AIController) || !AIController->GetPawn() || !UE::ZRIntegrations::Private::CanSearch(Subsystem, Actor, SearchRadius))
	{
		Finished();
		return;
	}
	const FSmartObjectClaimHandle Claim = UE::ZRIntegrations::Private::FindAndClaimSlot(*Subsystem, *Actor, BehaviorDefinitionClasses, ActivityRequirements, UserTags, SearchRadius, ClaimPriority);
	if (!UE::ZRIntegrations::Private::IsValidClaim(Claim))
	{
		Finished();
		return;
	}
	ClaimHandle = Claim;
	bOwnsClaim = true;
	StartTask(*Actor);
}

void UZRUseGameplayBehaviorSmartObjectAction::TickAction_Implementation(float DeltaTime)
{
	Super::TickAction_Implementation(DeltaTime);
	// The task's end is learnt only here, so the action finishes at its first tick after it.
	const UAITask_UseGameplayBehaviorSmartObject* Task = GetActiveTask();
	if (!Task || Task->IsFinished())
	{
		Finished();
	}
}

void UZRUseGameplayBehaviorSmartObjectAction::OnDeactivate_Implementation()
{
	Super::OnDeactivate_Implementation();
	// The task frees the claim as it ends; cancelling it is all the action does.
	UAITask_UseGameplayBehaviorSmartObject* Task = GetActiveTask();
	if (Task && !Task->IsFinished())
	{
		Task->ExternalCancel();
	}
	ActiveTask.Reset();
	// A guard only: activation has handed its claim to a task or freed it before returning.
	UE::ZRIntegrations::Private::FreeOwnClaim(ControlledActor, ClaimHandle, bOwnsClaim);
}

void UZRUseGameplayBehaviorSmartObjectAction::StartTask(AActor& Actor)
{
	UAITask_UseGameplayBehaviorSmartObject* Task = bMoveToSlot ? UAITask_UseGameplayBehaviorSmartObject::MoveToAndUseSmartObjectWithGameplayBehavior(AIController, ClaimHandle, bLockAILogic, ClaimPriority)
	                                                           : UAITask_UseGameplayBehaviorSmartObject::UseSmartObjectWithGameplayBehavior(AIController, ClaimHandle, bLockAILogic, ClaimPriority);
	if (!IsValid(Task))
	{
		// No task took the claim, so it is still the action's to free.
		UE::ZRIntegrations::Private::FreeOwnClaim(&Actor, ClaimHandle, bOwnsClaim);
		Finished();
		return;
	}
	// The claim is the task's before the task can end, and so before anything can finish the action.
	ActiveTask = Task;
	bOwnsClaim = false;
	Task->ReadyForActivation();
}

UAITask_UseGameplayBehaviorSmartObject* UZRUseGameplayBehaviorSmartObjectAction::GetActiveTask() const
{
	return Cast<UAITask_UseGameplayBehaviorSmartObject>(ActiveTask.Get());
}

#include UE_INLINE_GENERATED_CPP_BY_NAME(ZRUseGameplayBehaviorSmartObjectAction)
