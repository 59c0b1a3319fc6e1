// Copyright Zandril. All Rights Reserved.

#include "ZRClaimSmartObjectAction.h"

#include "BehaviorTree/BlackboardComponent.h"
#include "GameFramework/Actor.h"
#include "SmartObjectSubsystem.h"
#include "ZRSmartObjectAccess.h"

using namespace UE::ZRIntegrations::Private;

// Claims a smart-object slot near the controlled actor and finishes within the same activation, so
// it needs no tick. Begin play caches the subsystem and the blackboard; activation searches,
// claims, then hands on the claim and the slot's location through blackboard keys.
UZRClaimSmartObjectAction::UZRClaimSmartObjectAction() = default;

void UZRClaimSmartObjectAction::OnBeginPlay_Implementation()
{
	Super::OnBeginPlay_Implementation();
	Subsystem = USmartObjectSubsystem::GetCurrent(GetWorld());
	CacheBlackboard(ControlledActor, Blackboard);
}

void UZRClaimSmartObjectAction::OnActivate_Implementation()
{
	Super::OnActivate_Implementation();
	ClaimNearbySlot();
	// Reached after a failed search too, which leaves both keys as they were, so finishing does
	// not prove that a new claim was made.
	Finished();
}

void UZRClaimSmartObjectAction::ClaimNearbySlot()
{
	AActor* Actor = ControlledActor;
	if (!CanSearch(Subsystem, Actor, SearchRadius))
	{
		return;
	}
	const FSmartObjectClaimHandle Claim = FindAndClaimSlot(*Subsystem, *Actor, BehaviorDefinitionClasses, ActivityRequirements, UserTags, SearchRadius, ClaimPriority);
	if (!IsValidClaim(Claim))
	{
		return;
	}

	// The claim replaces whatever the key held; an earlier claim stays with the engine until someone frees it.
	WriteClaimKey(Blackboard, ClaimHandleKey, Claim);
	FVector SlotLocation;
	if (CanWriteKey(Blackboard, SlotLocationKey) && Subsystem->GetSlotLocation(Claim, SlotLocation))
	{
		Blackboard->SetValueAsVector(SlotLocationKey, SlotLocation);
	}
}

#include UE_INLINE_GENERATED_CPP_BY_NAME(ZRClaimSmartObjectAction)
