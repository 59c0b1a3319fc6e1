// Copyright Zandril. All Rights Reserved.

#include "ZRSmartObjectAccess.h"

#include "BehaviorTree/BlackboardComponent.h"
#include "GameFramework/Actor.h"
#include "GameplayTagContainer.h"
#include "Math/Box.h"
#include "SmartObjectBlueprintFunctionLibrary.h"

namespace UE::ZRIntegrations::Private
{
	// Carries a smart-object claim from search to release, and in and out of the blackboard. A
	// search result has to pass IsFound before its slot is claimed, and the returned handle is
	// then judged by IsValidClaim. Absence travels as the invalid handle rather than as an error,
	// so a search without a result and a read without a blackboard look alike to the caller. No
	// state is kept here: the caller holds the cached pointers and the claim.
	void CacheBlackboard(AActor* Actor, TObjectPtr<UBlackboardComponent>& Cache)
	{
		if (IsValid(Actor))
		{
			Cache = Actor->FindComponentByClass<UBlackboardComponent>();
		}
	}

	bool CanSearch(const USmartObjectSubsystem* Subsystem, const AActor* ControlledActor, float SearchRadius)
	{
		// Callers dereference the subsystem and the actor once this passes, so both tests must
		// stay. A NaN radius fails the comparison just as zero and negative ones do.
		return IsValid(Subsystem) && IsValid(ControlledActor) && SearchRadius > 0.0f;
	}

	FSmartObjectRequestResult FindSmartObject(const USmartObjectSubsystem& Subsystem, const AActor& ControlledActor, const FVector& Location, const TArray<TSubclassOf<USmartObjectBehaviorDefinition>>& BehaviorDefinitionClasses, const FGameplayTagQuery& ActivityRequirements, const FGameplayTagContainer& UserTags, float SearchRadius)
	{
		FSmartObjectRequestFilter Filter;
		Filter.BehaviorDefinitionClasses = BehaviorDefinitionClasses;
		Filter.ActivityRequirements = ActivityRequirements;
		Filter.UserTags = UserTags;

		// The vertical half-extent is the horizontal one.
		const double Radius = SearchRadius;
		// With Location (100, 200, 50) and a radius of 300 the box runs from (-200, -100, -250) to
		// (400, 500, 350). Its corners lie about 1.73 radii from the centre, so a slot can be
		// found farther away than SearchRadius.
		const FBox QueryBox(FVector(Location.X - Radius, Location.Y - Radius, Location.Z - Radius), FVector(Location.X + Radius, Location.Y + Radius, Location.Z + Radius));
		return Subsystem.FindSmartObject(FSmartObjectRequest(QueryBox, Filter), &ControlledActor);
	}

	bool IsFound(const FSmartObjectRequestResult& Result)
	{
		return Result.SmartObjectHandle != FSmartObjectHandle::Invalid && Result.SlotHandle.GetSmartObjectHandle() != FSmartObjectHandle::Invalid;
	}

	FSmartObjectClaimHandle ClaimSlot(AActor& ControlledActor, const FSmartObjectSlotHandle SlotHandle, ESmartObjectClaimPriority Priority)
	{
		// The actor is passed twice: first as the world context that leads to the subsystem, then
		// as the user the claim is made for.
		return USmartObjectBlueprintFunctionLibrary::MarkSmartObjectSlotAsClaimed(&ControlledActor, SlotHandle, &ControlledActor, Priority);
	}

	FSmartObjectClaimHandle FindAndClaimSlot(const USmartObjectSubsystem& Subsystem, AActor& ControlledActor, const TArray<TSubclassOf<USmartObjectBehaviorDefinition>>& BehaviorDefinitionClasses, const FGameplayTagQuery& ActivityRequirements, const FGameplayTagContainer& UserTags, float SearchRadius, ESmartObjectClaimPriority Priority)
	{
		const FSmartObjectRequestResult Result = FindSmartObject(Subsystem, ControlledActor, ControlledActor.GetActorLocation(), BehaviorDefinitionClasses, ActivityRequirements, UserTags, SearchRadius);
		return IsFound(Result) ? ClaimSlot(ControlledActor, Result.SlotHandle, Priority) : FSmartObjectClaimHandle::InvalidHandle;
	}

	bool IsValidClaim(const FSmartObjectClaimHandle& Claim)
	{
		// The user is tested as well, because a slot handle alone names a place and not who holds
		// it.
		return Claim.SmartObjectHandle != FSmartObjectHandle::Invalid && Claim.SlotHandle.GetSmartObjectHandle() != FSmartObjectHandle::Invalid && Claim.UserHandle != FSmartObjectUserHandle::Invalid;
	}

	void FreeClaim(AActor& ControlledActor, const FSmartObjectClaimHandle& Claim)
	{
		USmartObjectBlueprintFunctionLibrary::MarkSmartObjectSlotAsFree(&ControlledActor, Claim);
	}

	bool CanWriteKey(const UBlackboardComponent* Blackboard, FName KeyName)
	{
		return !KeyName.IsNone() && IsValid(Blackboard);
	}

	void WriteClaimKey(UBlackboardComponent* Blackboard, FName KeyName, const FSmartObjectClaimHandle& Claim)
	{
		if (CanWriteKey(Blackboard, KeyName))
		{
			USmartObjectBlueprintFunctionLibrary::SetValueAsSOClaimHandle(Blackboard, KeyName, Claim);
		}
	}

	FSmartObjectClaimHandle ReadClaimKey(UBlackboardComponent* Blackboard, FName KeyName)
	{
		if (!IsValid(Blackboard) || KeyName.IsNone())
		{
			return FSmartObjectClaimHandle::InvalidHandle;
		}
		return USmartObjectBlueprintFunctionLibrary::GetValueAsSOClaimHandle(Blackboard, KeyName);
	}

	void WriteVectorKey(UBlackboardComponent* Blackboard, FName KeyName, const FVector& Location)
	{
		if (CanWriteKey(Blackboard, KeyName))
		{
			Blackboard->SetValueAsVector(KeyName, Location);
		}
	}
}
