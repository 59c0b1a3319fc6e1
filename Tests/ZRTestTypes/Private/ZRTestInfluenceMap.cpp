/*
 * Replaces the map's searches with canned answers, so callers can be tested without grid data.
 * Each override packs its arguments into one call record tagged with the kind of search, then
 * hands it to AnswerMatch or AnswerExtreme, which stores the record and replies from the fields
 * the test set beforehand. Records stay in call order.
 */
#include "ZRTestInfluenceMap.h"

bool AZRTestInfluenceMap::SearchReturningWorldPosition(float Value, ESearchCondition Condition, const FVector& Center, int32 Radius, FVector& OutWorldPosition)
{
	return AnswerMatch({EZRMapSearch::Match, Value, Condition, Center, Radius}, OutWorldPosition);
}

bool AZRTestInfluenceMap::SearchWithInterestReturningWorldPosition(float Value, ESearchCondition Condition, const FVector& Center, int32 Radius, UZRInfluenceMapTemplate* InterestTemplate, float InterestMagnitude, UZRInfluenceMapTemplate* SelfTemplate, float SelfMagnitude, FVector& OutWorldPosition)
{
	// The arguments are positional: the zero vector holds the place of the point, which this
	// search does not take, so that the templates and magnitudes land in their own places.
	return AnswerMatch({EZRMapSearch::MatchWithInterest, Value, Condition, Center, Radius, FVector::ZeroVector, InterestTemplate, InterestMagnitude, SelfTemplate, SelfMagnitude}, OutWorldPosition);
}

float AZRTestInfluenceMap::SearchForHighestValueClosestToPointReturningWorldPosition(const FVector& Center, int32 Radius, const FVector& Point, FVector& OutWorldPosition) const
{
	// Extreme searches have no value or condition to match, so 0.0f and {} only fill those places.
	return AnswerExtreme({EZRMapSearch::Highest, 0.0f, {}, Center, Radius, Point}, OutWorldPosition);
}

float AZRTestInfluenceMap::SearchForLowestValueClosestToPointReturningWorldPosition(const FVector& Center, int32 Radius, const FVector& Point, FVector& OutWorldPosition) const
{
	return AnswerExtreme({EZRMapSearch::Lowest, 0.0f, {}, Center, Radius, Point}, OutWorldPosition);
}

float AZRTestInfluenceMap::SearchWithInterestForHighestValueClosestToPointReturningWorldPosition(const FVector& Center, int32 Radius, const FVector& Point, UZRInfluenceMapTemplate* InterestTemplate, float InterestMagnitude, UZRInfluenceMapTemplate* SelfTemplate, float SelfMagnitude, FVector& OutWorldPosition) const
{
	return AnswerExtreme({EZRMapSearch::HighestWithInterest, 0.0f, {}, Center, Radius, Point, InterestTemplate, InterestMagnitude, SelfTemplate, SelfMagnitude}, OutWorldPosition);
}

float AZRTestInfluenceMap::SearchWithInterestForLowestValueClosestToPointReturningWorldPosition(const FVector& Center, int32 Radius, const FVector& Point, UZRInfluenceMapTemplate* InterestTemplate, float InterestMagnitude, UZRInfluenceMapTemplate* SelfTemplate, float SelfMagnitude, FVector& OutWorldPosition) const
{
	return AnswerExtreme({EZRMapSearch::LowestWithInterest, 0.0f, {}, Center, Radius, Point, InterestTemplate, InterestMagnitude, SelfTemplate, SelfMagnitude}, OutWorldPosition);
}

bool AZRTestInfluenceMap::AnswerMatch(const FZRMapSearchCall& Call, FVector& OutWorldPosition) const
{
	// Recorded before the result is looked at, so failed searches are kept too.
	Calls.Add(Call);
	if (bMatchResult)
	{
		// On a failed match the caller's vector keeps its old contents.
		OutWorldPosition = FoundPosition;
	}
	return bMatchResult;
}

float AZRTestInfluenceMap::AnswerExtreme(const FZRMapSearchCall& Call, FVector& OutWorldPosition) const
{
	Calls.Add(Call);
	// Written whatever ExtremeResult is, even FLT_MAX or NaN. With the defaults, a search returns
	// 0 and gives (10, 20, 30).
	OutWorldPosition = FoundPosition;
	return ExtremeResult;
}

#include UE_INLINE_GENERATED_CPP_BY_NAME(ZRTestInfluenceMap)
