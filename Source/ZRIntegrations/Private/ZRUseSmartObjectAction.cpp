// Copyright Zandril. All Rights Reserved.

#include "ZRUseSmartObjectAction.h"

#include "AIController.h"
#include "GameFramework/Actor.h"
#include "Navigation/PathFollowingComponent.h"
#include "SmartObjectBlueprintFunctionLibrary.h"
#include "SmartObjectDefinition.h"
#include "SmartObjectSubsystem.h"
#include "ZRBlackboardAccess.h"
#include "ZRSmartObjectAccess.h"

UZRUseSmartObjectAction::UZRUseSmartObjectAction()
{
	bTickWhileActive = true;
}

void UZRUseSmartObjectAction::OnBeginPlay_Implementation()
{
	Super::OnBeginPlay_Implementation();
	Subsystem = USmartObjectSubsystem::GetCurrent(GetWorld());
	UE::ZRIntegrations::Private::CacheBlackboard(ControlledActor, Blackboard);
}

void UZRUseSmartObjectAction::OnActivate_Implementation()
{
	Super::OnActivate_Implementation();
	bMovingToSlot = false;
	bUsingSlot = false;
	bOwnsClaim = false;
	ClaimHandle = FSmartObjectClaimHandle::InvalidHandle;

	AActor* Actor = ControlledActor;
	if (!IsValid(Subsystem) || !IsValid(Actor) || !AcquireClaim(*Actor))
	{
		Finished();
		return;
	}
	// Without a location there is nowhere to go: the slot is used where the pawn stands.
	if (!Subsystem->GetSlotLocation(ClaimHandle, SlotLocation))
	{
		BeginUsing();
		return;
	}
	MoveToSlot();
}

void UZRUseSmartObjectAction::TickAction_Implementation(float DeltaTime)
{
	Super::TickAction_Implementation(DeltaTime);
	if (bMovingToSlot)
	{
		// Nothing limits the wait: a pawn that stops short keeps the action here until the brain switches away.
		const AActor* Actor = ControlledActor;
		if (IsValid(Actor) && HasArrived(*Actor))
		{
			bMovingToSlot = false;
			BeginUsing();
		}
		return;
	}
	if (bUsingSlot && UseDuration > 0.0f)
	{
		RemainingUseTime -= DeltaTime;
		if (RemainingUseTime <= 0.0f)
		{
			Finished();
		}
	}
}

void UZRUseSmartObjectAction::OnDeactivate_Implementation()
{
	Super::OnDeactivate_Implementation();
	// An adopted claim stays as it is, claimed or occupied, for a release action; a move under way goes on.
	if (UE::ZRIntegrations::Private::FreeOwnClaim(ControlledActor, ClaimHandle, bOwnsClaim))
	{
		UE::ZRIntegrations::Private::WriteClaimKey(Blackboard, ClaimHandleKey, FSmartObjectClaimHandle::InvalidHandle);
	}
	bMovingToSlot = false;
	bUsingSlot = false;
}

bool UZRUseSmartObjectAction::HasBehaviorDefinitionClass() const
{
	const UClass* Class = BehaviorDefinitionClass.Get();
	return Class && Class->IsChildOf(USmartObjectBehaviorDefinition::StaticClass());
}

bool UZRUseSmartObjectAction::AcquireClaim(AActor& Actor)
{
	// Taken at its word: neither is the subsystem asked whether the claim is live, nor the slot whether it offers BehaviorDefinitionClass.
	const FSmartObjectClaimHandle Stored = UE::ZRIntegrations::Private::ReadClaimKey(Blackboard, ClaimHandleKey);
	if (UE::ZRIntegrations::Private::IsValidClaim(Stored))
	{
		ClaimHandle = Stored;
		return true;
	}
	// The radius matters only here, so an adopted claim works with any.
	if (!UE::ZRIntegrations::Private::CanSearch(Subsystem, &Actor, SearchRadius))
	{
		return false;
	}
	TArray<TSubclassOf<USmartObjectBehaviorDefinition>> BehaviorDefinitionClasses;
	if (HasBehaviorDefinitionClass())
	{
		BehaviorDefinitionClasses.Add(BehaviorDefinitionClass);
	}
	const FSmartObjectClaimHandle Claim = UE::ZRIntegrations::Private::FindAndClaimSlot(*Subsystem, Actor, BehaviorDefinitionClasses, ActivityRequirements, UserTags, SearchRadius, ClaimPriority);
	if (!UE::ZRIntegrations::Private::IsValidClaim(Claim))
	{
		return false;
	}
	ClaimHandle = Claim;
	bOwnsClaim = true;
	UE::ZRIntegrations::Private::WriteClaimKey(Blackboard, ClaimHandleKey, ClaimHandle);
	return true;
}

void UZRUseSmartObjectAction::MoveToSlot()
{
	AAIController* Controller = AIController;
	if (!bMoveToSlot || !IsValid(Controller) || !Controller->GetPawn())
	{
		BeginUsing();
		return;
	}
	const EPathFollowingRequestResult::Type Result = Controller->MoveToLocation(SlotLocation, AcceptanceRadius, /*bStopOnOverlap=*/true, /*bUsePathfinding=*/true, /*bProjectDestinationToNavigation=*/false,
	                                                                            /*bCanStrafe=*/true, /*FilterClass=*/{}, /*bAllowPartialPath=*/true);
	switch (Result)
	{
		case EPathFollowingRequestResult::AlreadyAtGoal:
			BeginUsing();
			break;
		case EPathFollowingRequestResult::RequestSuccessful:
			bMovingToSlot = true;
			break;
		default:
			// An own claim is freed at deactivation.
			Finished();
			break;
	}
}

bool UZRUseSmartObjectAction::HasArrived(const AActor& Actor) const
{
	// The root's height counts in full, and a character's root stands half its height above the floor.
	return static_cast<double>(AcceptanceRadius) >= FVector::Dist(SlotLocation, Actor.GetActorLocation());
}

void UZRUseSmartObjectAction::BeginUsing()
{
	if (HasBehaviorDefinitionClass() && UE::ZRIntegrations::Private::IsValidClaim(ClaimHandle))
	{
		// A refused occupation goes unnoticed: the slot stays claimed and the countdown runs all the same.
		USmartObjectBlueprintFunctionLibrary::MarkSmartObjectSlotAsOccupied(ControlledActor, ClaimHandle, BehaviorDefinitionClass);
	}
	RemainingUseTime = UseDuration;
	bUsingSlot = true;
}

#include UE_INLINE_GENERATED_CPP_BY_NAME(ZRUseSmartObjectAction)
