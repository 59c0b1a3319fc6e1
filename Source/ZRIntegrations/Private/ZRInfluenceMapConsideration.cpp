// Copyright Zandril. All Rights Reserved.

#include "ZRInfluenceMapConsideration.h"

#include "BehaviorTree/BlackboardComponent.h"
#include "Engine/World.h"
#include "GameFramework/Actor.h"
#include "ZRBlackboardAccess.h"
#include "ZRInfluenceMap.h"
#include "ZRInfluenceMapsSubsystem.h"

namespace UE::ZRIntegrations::Private
{
	/** The relation by the condition's value, so that only its numbering is relied on; unknown values fail. */
	bool MeetsSearchCondition(float Value, ESearchCondition Condition, float SearchValue)
	{
		switch (static_cast<uint8>(Condition))
		{
			case 0:
				return Value == SearchValue;
			case 1:
				return Value > SearchValue;
			case 2:
				return Value < SearchValue;
			case 3:
				return Value != SearchValue;
			case 4:
				return Value >= SearchValue;
			case 5:
				return Value <= SearchValue;
			default:
				return false;
		}
	}

	/** The extreme searches report "no cell" with a value at or beyond the float range, or NaN. */
	bool IsFoundSearchValue(float Value)
	{
		return Value > -FLT_MAX && Value < FLT_MAX;
	}
}

UZRInfluenceMapConsideration::UZRInfluenceMapConsideration(const FObjectInitializer& ObjectInitializer)
    : Super(ObjectInitializer)
{
}

void UZRInfluenceMapConsideration::OnBeginPlay_Implementation()
{
	Subsystem = UZRInfluenceMapsSubsystem::Get(GetWorld());
	UE::ZRIntegrations::Private::CacheBlackboard(ControlledActor.Get(), Blackboard);
}

float UZRInfluenceMapConsideration::GetValue_Implementation(const AActor* /*Actor*/)
{
	if (!IsValid(Subsystem))
	{
		return 0.0f;
	}
	AZRInfluenceMap* Map = Subsystem->GetMap(MapName);
	if (!IsValid(Map))
	{
		return 0.0f;
	}
	FVector Center = FVector::ZeroVector;
	if (!GetSearchCenter(Center))
	{
		return 0.0f;
	}
	FVector Found = FVector::ZeroVector;
	if (!SearchMap(*Map, Center, Found))
	{
		return 0.0f;
	}
	// Without a blackboard the search still counts; there is only nowhere to put the cell.
	UE::ZRIntegrations::Private::WriteVectorKey(Blackboard, KeyNameForResult, Found);
	return 1.0f;
}

bool UZRInfluenceMapConsideration::GetSearchCenter(FVector& OutCenter) const
{
	if (SearchCenterMode == ECenterMode::ControlledActorLocation)
	{
		const AActor* Actor = ControlledActor.Get();
		if (!IsValid(Actor))
		{
			return false;
		}
		OutCenter = Actor->GetActorLocation();
		return true;
	}
	if (!IsValid(Blackboard))
	{
		return false;
	}
	OutCenter = Blackboard->GetValueAsVector(SearchCenterKey);
	return true;
}

bool UZRInfluenceMapConsideration::SearchMap(AZRInfluenceMap& Map, const FVector& Center, FVector& OutFound) const
{
	// The centre is also the point that ties go to.
	if (SearchMode == EZRInfluenceMapSearchMode::FirstMatch)
	{
		if (bUseInterestSearch)
		{
			return Map.SearchWithInterestReturningWorldPosition(SearchValue, SearchCondition, Center, SearchRadius, InterestTemplate, InterestMagnitude, SelfTemplate, SelfMagnitude, OutFound);
		}
		return Map.SearchReturningWorldPosition(SearchValue, SearchCondition, Center, SearchRadius, OutFound);
	}
	if (SearchMode == EZRInfluenceMapSearchMode::HighestValue)
	{
		if (bUseInterestSearch)
		{
			return AcceptsExtreme(Map.SearchWithInterestForHighestValueClosestToPointReturningWorldPosition(Center, SearchRadius, Center, InterestTemplate, InterestMagnitude, SelfTemplate, SelfMagnitude, OutFound));
		}
		return AcceptsExtreme(Map.SearchForHighestValueClosestToPointReturningWorldPosition(Center, SearchRadius, Center, OutFound));
	}
	// LowestValue, and any value the enum does not name.
	if (bUseInterestSearch)
	{
		return AcceptsExtreme(Map.SearchWithInterestForLowestValueClosestToPointReturningWorldPosition(Center, SearchRadius, Center, InterestTemplate, InterestMagnitude, SelfTemplate, SelfMagnitude, OutFound));
	}
	return AcceptsExtreme(Map.SearchForLowestValueClosestToPointReturningWorldPosition(Center, SearchRadius, Center, OutFound));
}

bool UZRInfluenceMapConsideration::AcceptsExtreme(float Value) const
{
	return UE::ZRIntegrations::Private::IsFoundSearchValue(Value) && UE::ZRIntegrations::Private::MeetsSearchCondition(Value, SearchCondition, SearchValue);
}

#include UE_INLINE_GENERATED_CPP_BY_NAME(ZRInfluenceMapConsideration)
