// Copyright Zandril. All Rights Reserved.

#include "ZRReleaseSmartObjectAction.h"

#include "BehaviorTree/BlackboardComponent.h"
#include "GameFramework/Actor.h"
#include "ZRSmartObjectAccess.h"

using namespace UE::ZRIntegrations::Private;

UZRReleaseSmartObjectAction::UZRReleaseSmartObjectAction() = default;

void UZRReleaseSmartObjectAction::OnBeginPlay_Implementation()
{
	Super::OnBeginPlay_Implementation();
	CacheBlackboard(ControlledActor, Blackboard);
}

void UZRReleaseSmartObjectAction::OnActivate_Implementation()
{
	Super::OnActivate_Implementation();
	ReleaseStoredClaim();
	Finished();
}

void UZRReleaseSmartObjectAction::ReleaseStoredClaim()
{
	AActor* Actor = ControlledActor;
	if (!IsValid(Actor))
	{
		return;
	}
	// Without a blackboard or a key name there is nothing to read, and nothing is read.
	const FSmartObjectClaimHandle Claim = ReadClaimKey(Blackboard, ClaimHandleKey);
	if (!IsValidClaim(Claim))
	{
		return;
	}
	// A claim the engine has already dropped is freed all the same; the key is cleared whatever the engine answers.
	FreeClaim(*Actor, Claim);
	WriteClaimKey(Blackboard, ClaimHandleKey, FSmartObjectClaimHandle::InvalidHandle);
}

#include UE_INLINE_GENERATED_CPP_BY_NAME(ZRReleaseSmartObjectAction)
