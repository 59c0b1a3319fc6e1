/*
 * Runs each search in the base map, then appends its arguments and outcome to Searches and hands
 * the base result back. First-match searches go through RecordMatch, which has to look the value
 * up; highest and lowest searches go through RecordExtreme, which has to work out whether a cell
 * was found. Searches is mutable because the highest and lowest searches are const.
 */
#include "ZRRecordingInfluenceMap.h"

bool AZRRecordingInfluenceMap::SearchReturningWorldPosition(float Value, ESearchCondition Condition, const FVector& Center, int32 Radius, FVector& OutWorldPosition)
{
	const bool bFound = Super::SearchReturningWorldPosition(Value, Condition, Center, Radius, OutWorldPosition);
	// The call is filled by position, so the order must follow the members of FZRMapSearchCall;
	// those left out keep their defaults.
	return RecordMatch({EZRMapSearch::Match, Value, Condition, Center, Radius}, bFound, OutWorldPosition);
}

bool AZRRecordingInfluenceMap::SearchWithInterestReturningWorldPosition(float Value, ESearchCondition Condition, const FVector& Center, int32 Radius, UZRInfluenceMapTemplate* InterestTemplate, float InterestMagnitude, UZRInfluenceMapTemplate* SelfTemplate, float SelfMagnitude, FVector& OutWorldPosition)
{
	const bool bFound = Super::SearchWithInterestReturningWorldPosition(Value, Condition, Center, Radius, InterestTemplate, InterestMagnitude, SelfTemplate, SelfMagnitude, OutWorldPosition);
	// The zero vector fills Point, which this search does not take but which stands before the
	// templates.
	return RecordMatch({EZRMapSearch::MatchWithInterest, Value, Condition, Center, Radius, FVector::ZeroVector, InterestTemplate, InterestMagnitude, SelfTemplate, SelfMagnitude}, bFound, OutWorldPosition);
}

float AZRRecordingInfluenceMap::SearchForHighestValueClosestToPointReturningWorldPosition(const FVector& Center, int32 Radius, const FVector& Point, FVector& OutWorldPosition) const
{
	const float Value = Super::SearchForHighestValueClosestToPointReturningWorldPosition(Center, Radius, Point, OutWorldPosition);
	// 0.0f and the empty braces hold the places of Value and Condition, which a search for an
	// extreme does not take.
	return RecordExtreme({EZRMapSearch::Highest, 0.0f, {}, Center, Radius, Point}, Value, OutWorldPosition);
}

float AZRRecordingInfluenceMap::SearchForLowestValueClosestToPointReturningWorldPosition(const FVector& Center, int32 Radius, const FVector& Point, FVector& OutWorldPosition) const
{
	const float Value = Super::SearchForLowestValueClosestToPointReturningWorldPosition(Center, Radius, Point, OutWorldPosition);
	return RecordExtreme({EZRMapSearch::Lowest, 0.0f, {}, Center, Radius, Point}, Value, OutWorldPosition);
}

float AZRRecordingInfluenceMap::SearchWithInterestForHighestValueClosestToPointReturningWorldPosition(const FVector& Center, int32 Radius, const FVector& Point, UZRInfluenceMapTemplate* InterestTemplate, float InterestMagnitude, UZRInfluenceMapTemplate* SelfTemplate, float SelfMagnitude, FVector& OutWorldPosition) const
{
	const float Value = Super::SearchWithInterestForHighestValueClosestToPointReturningWorldPosition(Center, Radius, Point, InterestTemplate, InterestMagnitude, SelfTemplate, SelfMagnitude, OutWorldPosition);
	return RecordExtreme({EZRMapSearch::HighestWithInterest, 0.0f, {}, Center, Radius, Point, InterestTemplate, InterestMagnitude, SelfTemplate, SelfMagnitude}, Value, OutWorldPosition);
}

float AZRRecordingInfluenceMap::SearchWithInterestForLowestValueClosestToPointReturningWorldPosition(const FVector& Center, int32 Radius, const FVector& Point, UZRInfluenceMapTemplate* InterestTemplate, float InterestMagnitude, UZRInfluenceMapTemplate* SelfTemplate, float SelfMagnitude, FVector& OutWorldPosition) const
{
	const float Value = Super::SearchWithInterestForLowestValueClosestToPointReturningWorldPosition(Center, Radius, Point, InterestTemplate, InterestMagnitude, SelfTemplate, SelfMagnitude, OutWorldPosition);
	return RecordExtreme({EZRMapSearch::LowestWithInterest, 0.0f, {}, Center, Radius, Point, InterestTemplate, InterestMagnitude, SelfTemplate, SelfMagnitude}, Value, OutWorldPosition);
}

// Records a first-match search, which reports only success and a position.
bool AZRRecordingInfluenceMap::RecordMatch(const FZRMapSearchCall& Call, bool bFound, const FVector& Position) const
{
	int32 X = 0;
	int32 Y = 0;
	// The value is read back from the cell under the position, and is 0 when nothing was found or
	// the position maps to no cell. GetValue receives only the cell, so the templates of a search
	// with interest are not passed to it.
	const float Value = bFound && GetCellAtWorldPosition(Position, X, Y) ? GetValue(X, Y) : 0.0f;
	Searches.Add(FZRMapSearchRecord{Call, bFound, bFound ? Position : FVector::ZeroVector, Value});
	return bFound;
}

// Tells from the returned value whether a cell was found: 3.5 counts as found, -FLT_MAX does not,
// and NaN fails both comparisons. The raw value is recorded either way, but the position is zeroed
// when nothing was found, since it then means nothing.
float AZRRecordingInfluenceMap::RecordExtreme(const FZRMapSearchCall& Call, float Value, const FVector& Position) const
{
	// The extremes say "no cell" with a value at the end of the float range, or NaN.
	const bool bFound = Value > -FLT_MAX && Value < FLT_MAX;
	Searches.Add(FZRMapSearchRecord{Call, bFound, bFound ? Position : FVector::ZeroVector, Value});
	return Value;
}

#include UE_INLINE_GENERATED_CPP_BY_NAME(ZRRecordingInfluenceMap)
