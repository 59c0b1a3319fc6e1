// Copyright Zandril. All Rights Reserved.

#include "ZRHasClaimedSmartObjectConsideration.h"

#include "GameFramework/Actor.h"
#include "SmartObjectSubsystem.h"
#include "ZRBlackboardAccess.h"
#include "ZRSmartObjectAccess.h"

UZRHasClaimedSmartObjectConsideration::UZRHasClaimedSmartObjectConsideration(const FObjectInitializer& ObjectInitializer)
    : Super(ObjectInitializer)
{
}

void UZRHasClaimedSmartObjectConsideration::OnBeginPlay_Implementation()
{
	Subsystem = USmartObjectSubsystem::GetCurrent(GetWorld());
	UE::ZRIntegrations::Private::CacheBlackboard(ControlledActor.Get(), Blackboard);
}

float UZRHasClaimedSmartObjectConsideration::GetValue_Implementation(const AActor* /*Actor*/)
{
	// The inversion covers every outcome, a missing blackboard or key name included.
	return HoldsClaim() != bInvert ? 1.0f : 0.0f;
}

bool UZRHasClaimedSmartObjectConsideration::HoldsClaim() const
{
	const FSmartObjectClaimHandle Claim = UE::ZRIntegrations::Private::ReadClaimKey(Blackboard, ClaimHandleKey);
	if (!UE::ZRIntegrations::Private::IsValidClaim(Claim))
	{
		return false;
	}
	// Without a subsystem the live check is off, and a well-formed handle counts.
	return !bValidateWithSubsystem || !IsValid(Subsystem) || Subsystem->IsClaimedSmartObjectValid(Claim);
}

#include UE_INLINE_GENERATED_CPP_BY_NAME(ZRHasClaimedSmartObjectConsideration)
