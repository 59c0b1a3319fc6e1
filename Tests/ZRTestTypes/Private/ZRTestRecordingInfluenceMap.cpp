/*
 * Runs the parent's real searches and keeps a record of what each was given and what it found,
 * passing the result on unchanged. The overrides share one path: call the parent, which fills the
 * out position, then hand the arguments and the outcome to a recorder. First-match searches go to
 * RecordMatch, which takes a found flag; highest- and lowest-value searches go to RecordExtreme,
 * which derives that flag from the value. Both append to Searches, so records stand in the order
 * the searches completed.
 */
#include "ZRTestRecordingInfluenceMap.h"

bool AZRTestRecordingInfluenceMap::SearchReturningWorldPosition(float Value, ESearchCondition Condition, const FVector& Center, int32 Radius, FVector& OutWorldPosition)
{
	const bool bFound = Super::SearchReturningWorldPosition(Value, Condition, Center, Radius, OutWorldPosition);
	// The braces fill FZRTestMapSearchCall by member order, so reordering that struct would change
	// what is recorded; Point and the template members keep their defaults here.
	return RecordMatch({EZRTestMapSearch::Match, Value, Condition, Center, Radius}, bFound, OutWorldPosition);
}

bool AZRTestRecordingInfluenceMap::SearchWithInterestReturningWorldPosition(float Value, ESearchCondition Condition, const FVector& Center, int32 Radius, UZRInfluenceMapTemplate* InterestTemplate, float InterestMagnitude, UZRInfluenceMapTemplate* SelfTemplate, float SelfMagnitude, FVector& OutWorldPosition)
{
	const bool bFound = Super::SearchWithInterestReturningWorldPosition(Value, Condition, Center, Radius, InterestTemplate, InterestMagnitude, SelfTemplate, SelfMagnitude, OutWorldPosition);
	// The zero vector only holds the place of Point, which this search does not take, so that the
	// templates land in their own members.
	return RecordMatch({EZRTestMapSearch::MatchWithInterest, Value, Condition, Center, Radius, FVector::ZeroVector, InterestTemplate, InterestMagnitude, SelfTemplate, SelfMagnitude}, bFound, OutWorldPosition);
}

float AZRTestRecordingInfluenceMap::SearchForHighestValueClosestToPointReturningWorldPosition(const FVector& Center, int32 Radius, const FVector& Point, FVector& OutWorldPosition) const
{
	const float Value = Super::SearchForHighestValueClosestToPointReturningWorldPosition(Center, Radius, Point, OutWorldPosition);
	// An extreme search takes no value or condition; 0.0f and {} fill those two places ahead of
	// Center.
	return RecordExtreme({EZRTestMapSearch::Highest, 0.0f, {}, Center, Radius, Point}, Value, OutWorldPosition);
}

float AZRTestRecordingInfluenceMap::SearchForLowestValueClosestToPointReturningWorldPosition(const FVector& Center, int32 Radius, const FVector& Point, FVector& OutWorldPosition) const
{
	const float Value = Super::SearchForLowestValueClosestToPointReturningWorldPosition(Center, Radius, Point, OutWorldPosition);
	return RecordExtreme({EZRTestMapSearch::Lowest, 0.0f, {}, Center, Radius, Point}, Value, OutWorldPosition);
}

float AZRTestRecordingInfluenceMap::SearchWithInterestForHighestValueClosestToPointReturningWorldPosition(const FVector& Center, int32 Radius, const FVector& Point, UZRInfluenceMapTemplate* InterestTemplate, float InterestMagnitude, UZRInfluenceMapTemplate* SelfTemplate, float SelfMagnitude, FVector& OutWorldPosition) const
{
	const float Value = Super::SearchWithInterestForHighestValueClosestToPointReturningWorldPosition(Center, Radius, Point, InterestTemplate, InterestMagnitude, SelfTemplate, SelfMagnitude, OutWorldPosition);
	return RecordExtreme({EZRTestMapSearch::HighestWithInterest, 0.0f, {}, Center, Radius, Point, InterestTemplate, InterestMagnitude, SelfTemplate, SelfMagnitude}, Value, OutWorldPosition);
}

float AZRTestRecordingInfluenceMap::SearchWithInterestForLowestValueClosestToPointReturningWorldPosition(const FVector& Center, int32 Radius, const FVector& Point, UZRInfluenceMapTemplate* InterestTemplate, float InterestMagnitude, UZRInfluenceMapTemplate* SelfTemplate, float SelfMagnitude, FVector& OutWorldPosition) const
{
	const float Value = Super::SearchWithInterestForLowestValueClosestToPointReturningWorldPosition(Center, Radius, Point, InterestTemplate, InterestMagnitude, SelfTemplate, SelfMagnitude, OutWorldPosition);
	return RecordExtreme({EZRTestMapSearch::LowestWithInterest, 0.0f, {}, Center, Radius, Point, InterestTemplate, InterestMagnitude, SelfTemplate, SelfMagnitude}, Value, OutWorldPosition);
}

bool AZRTestRecordingInfluenceMap::RecordMatch(const FZRTestMapSearchCall& Call, bool bFound, const FVector& Position) const
{
	int32 X = 0;
	int32 Y = 0;
	// The value is read back from the cell under the found position, since a first-match search
	// returns only a bool. It stays 0 when nothing was found or the position maps to no cell, so a
	// recorded 0 alone does not tell a miss from a cell holding 0; bFound does.
	const float Value = bFound && GetCellAtWorldPosition(Position, X, Y) ? GetValue(X, Y) : 0.0f;
	Searches.Add(FZRTestMapSearchRecord{Call, bFound, bFound ? Position : FVector::ZeroVector, Value});
	return bFound;
}

float AZRTestRecordingInfluenceMap::RecordExtreme(const FZRTestMapSearchCall& Call, float Value, const FVector& Position) const
{
	// The extremes say "no cell" with a value at the end of the float range, or NaN.
	const bool bFound = Value > -FLT_MAX && Value < FLT_MAX;
	// Both comparisons are strict and NaN fails them, so -FLT_MAX, FLT_MAX and NaN are misses
	// while 0 or -5 is a find. The raw value is kept even for a miss, but the position is zeroed
	// so that no leftover out value is recorded.
	Searches.Add(FZRTestMapSearchRecord{Call, bFound, bFound ? Position : FVector::ZeroVector, Value});
	return Value;
}

#include UE_INLINE_GENERATED_CPP_BY_NAME(ZRTestRecordingInfluenceMap)
