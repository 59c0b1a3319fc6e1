// Copyright Zandril. All Rights Reserved.

#include "ZRReleaseSmartObjectAction.h"

#include "GameFramework/Actor.h"
#include "ZRBlackboardAccess.h"
#include "ZRSmartObjectAccess.h"

// Gives back the smart-object claim stored under a blackboard key and then overwrites that key
// with the invalid handle, finishing within the activation whether or not there was a claim to
// free.
UZRReleaseSmartObjectAction::UZRReleaseSmartObjectAction() = default;

void UZRReleaseSmartObjectAction::OnBeginPlay_Implementation()
{
	Super::OnBeginPlay_Implementation();
	UE::ZRIntegrations::Private::CacheBlackboard(ControlledActor, Blackboard);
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
	// FreeClaim takes a reference, so an invalid actor stops here and the key keeps its claim.
	if (!IsValid(Actor))
	{
		return;
	}
	const FSmartObjectClaimHandle Claim = UE::ZRIntegrations::Private::ReadClaimKey(Blackboard, ClaimHandleKey);
	if (!UE::ZRIntegrations::Private::IsValidClaim(Claim))
	{
		return;
	}
	// A claim the engine has already dropped is freed all the same.
	UE::ZRIntegrations::Private::FreeClaim(*Actor, Claim);
	// Cleared after the free, so a second activation reads an invalid handle and stops early.
	UE::ZRIntegrations::Private::WriteClaimKey(Blackboard, ClaimHandleKey, FSmartObjectClaimHandle::InvalidHandle);
}

#include UE_INLINE_GENERATED_CPP_BY_NAME(ZRReleaseSmartObjectAction)
