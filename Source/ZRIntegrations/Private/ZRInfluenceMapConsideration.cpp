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
	namespace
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

		/** Judges what a highest- or lowest-value search returned. */
		bool AcceptsExtreme(const UZRInfluenceMapConsideration& Settings, float Value)
		{
			return IsFoundSearchValue(Value) && MeetsSearchCondition(Value, Settings.SearchCondition, Settings.SearchValue);
		}

		/**
		 * The centre the settings ask for; false when it cannot be had. The controlled actor is read
		 * only when the centre is its location.
		 */
		bool GetSearchCenter(ECenterMode CenterMode, const TWeakObjectPtr<AActor>& ControlledActor, const UBlackboardComponent* Blackboard, const FName& SearchCenterKey, FVector& OutCenter)
		{
			if (CenterMode == ECenterMode::ControlledActorLocation)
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

		/**
		 * Runs the search that the settings' SearchMode and bUseInterestSearch select; true when it
		 * found a cell meeting the condition. The centre is also the point that ties go to.
		 */
		bool SearchMap(const UZRInfluenceMapConsideration& Settings, AZRInfluenceMap& Map, const FVector& Center, FVector& OutFound)
		{
			if (Settings.SearchMode == EZRInfluenceMapSearchMode::FirstMatch)
			{
				if (Settings.bUseInterestSearch)
				{
					return Map.SearchWithInterestReturningWorldPosition(Settings.SearchValue, Settings.SearchCondition, Center, Settings.SearchRadius, Settings.InterestTemplate, Settings.InterestMagnitude, Settings.SelfTemplate, Settings.SelfMagnitude, OutFound);
				}
				return Map.SearchReturningWorldPosition(Settings.SearchValue, Settings.SearchCondition, Center, Settings.SearchRadius, OutFound);
			}
			if (Settings.SearchMode == EZRInfluenceMapSearchMode::HighestValue)
			{
				if (Settings.bUseInterestSearch)
				{
					return AcceptsExtreme(Settings, Map.SearchWithInterestForHighestValueClosestToPointReturningWorldPosition(Center, Settings.SearchRadius, Center, Settings.InterestTemplate, Settings.InterestMagnitude, Settings.SelfTemplate, Settings.SelfMagnitude, OutFound));
				}
				return AcceptsExtreme(Settings, Map.SearchForHighestValueClosestToPointReturningWorldPosition(Center, Settings.SearchRadius, Center, OutFound));
			}
			// LowestValue, and any value the enum does not name.
			if (Settings.bUseInterestSearch)
			{
				return AcceptsExtreme(Settings, Map.SearchWithInterestForLowestValueClosestToPointReturningWorldPosition(Center, Settings.SearchRadius, Center, Settings.InterestTemplate, Settings.InterestMagnitude, Settings.SelfTemplate, Settings.SelfMagnitude, OutFound));
			}
			return AcceptsExtreme(Settings, Map.SearchForLowestValueClosestToPointReturningWorldPosition(Center, Settings.SearchRadius, Center, OutFound));
		}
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
	if (!UE::ZRIntegrations::Private::GetSearchCenter(SearchCenterMode, ControlledActor, Blackboard, SearchCenterKey, Center))
	{
		return 0.0f;
	}
	FVector Found = FVector::ZeroVector;
	if (!UE::ZRIntegrations::Private::SearchMap(*this, *Map, Center, Found))
	{
		return 0.0f;
	}
	// Without a blackboard the search still counts; there is only nowhere to put the cell.
	UE::ZRIntegrations::Private::WriteVectorKey(Blackboard, KeyNameForResult, Found);
	return 1.0f;
}

#include UE_INLINE_GENERATED_CPP_BY_NAME(ZRInfluenceMapConsideration)
