#pragma once

#include "CoreMinimal.h"
#include "ZRInfluenceMap.h"

/** Which of the map's six searches was called. */
enum class EZRMapSearch : uint8
{
	Match,
	MatchWithInterest,
	Highest,
	Lowest,
	HighestWithInterest,
	LowestWithInterest,
};

/** What one search was given; the members a search does not take keep their defaults. */
struct FZRMapSearchCall
{
	EZRMapSearch Search = EZRMapSearch::Match;
	float Value = 0.0f;
	ESearchCondition Condition = static_cast<ESearchCondition>(0);
	FVector Center = FVector::ZeroVector;
	int32 Radius = 0;
	FVector Point = FVector::ZeroVector;
	UZRInfluenceMapTemplate* InterestTemplate = nullptr;
	float InterestMagnitude = 0.0f;
	UZRInfluenceMapTemplate* SelfTemplate = nullptr;
	float SelfMagnitude = 0.0f;
};
