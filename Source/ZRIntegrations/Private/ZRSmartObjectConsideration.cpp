// Copyright Zandril. All Rights Reserved.

#include "ZRSmartObjectConsideration.h"

#include "GameFramework/Actor.h"
#include "SmartObjectSubsystem.h"
#include "ZRBlackboardAccess.h"
#include "ZRSmartObjectAccess.h"

// Searches for a smart object around the controlled actor and turns the outcome into a score.
// OnBeginPlay caches the subsystem and blackboard that GetValue uses, so it has to run first. An
// evaluation that finds a slot with a known location also hands that location to the blackboard,
// whatever the score.
UZRSmartObjectConsideration::UZRSmartObjectConsideration(const FObjectInitializer& ObjectInitializer)
    : Super(ObjectInitializer)
{
}

void UZRSmartObjectConsideration::OnBeginPlay_Implementation()
{
	Subsystem = USmartObjectSubsystem::GetCurrent(GetWorld());
	UE::ZRIntegrations::Private::CacheBlackboard(ControlledActor.Get(), Blackboard);
}

float UZRSmartObjectConsideration::GetValue_Implementation(const AActor* /*Actor*/)
{
	const AActor* Actor = ControlledActor.Get();
	if (!UE::ZRIntegrations::Private::CanSearch(Subsystem, Actor, SearchRadius))
	{
		return 0.0f;
	}
	// The box's centre is also the point distances are measured from.
	const FVector Center = Actor->GetActorLocation();
	const FSmartObjectRequestResult Result = UE::ZRIntegrations::Private::FindSmartObject(*Subsystem, *Actor, Center, BehaviorDefinitionClasses, ActivityRequirements, UserTags, SearchRadius);
	if (!UE::ZRIntegrations::Private::IsFound(Result))
	{
		return 0.0f;
	}

	const TOptional<FVector> SlotLocation = Subsystem->GetSlotLocation(Result);
	if (SlotLocation.IsSet())
	{
		// Failed searches return before this, so a score of 0 doesn't clear a location written by
		// an earlier evaluation.
		UE::ZRIntegrations::Private::WriteVectorKey(Blackboard, ResultLocationKey, SlotLocation.GetValue());
	}
	// Found without a location still counts as found.
	return bScoreByDistance && SlotLocation.IsSet() ? ScoreDistance(SlotLocation.GetValue(), Center) : 1.0f;
}

float UZRSmartObjectConsideration::ScoreDistance(const FVector& SlotLocation, const FVector& Center) const
{
	const float Distance = static_cast<float>(FVector::Dist(SlotLocation, Center));
	// With a SearchRadius of 1000, a slot 250 away scores 0.75. A slot near a corner of the search
	// box can lie beyond the radius: 1400 away gives -0.4, raised to 0, the same score as finding
	// nothing.
	return FMath::Max(FMath::Min(1.0f - Distance / SearchRadius, 1.0f), 0.0f);
}

#include UE_INLINE_GENERATED_CPP_BY_NAME(ZRSmartObjectConsideration)
