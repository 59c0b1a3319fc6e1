#pragma once

#include "CoreMinimal.h"
#include "ZRInfluenceMap.h"
#include "ZRMapSearchCall.h"

#include "ZRRecordingInfluenceMap.generated.h"

/** What one search was given and what it came to. */
struct FZRMapSearchRecord
{
	FZRMapSearchCall Call;
	/** A first-match search met its condition; a highest or lowest search had a cell in its area, whose value the caller judges. */
	bool bFound = false;
	/** The cell's world position, when found. */
	FVector Position = FVector::ZeroVector;
	/** The value the search judged: what a highest or lowest search returned, or the found cell's value. */
	float Value = 0.0f;
};

/**
 * A map that searches as every map does and keeps what each search was given and found until
 * ForgetSearches, so that the sandbox's trace can say what a consideration found even when it
 * writes it nowhere. The searches' results are the base map's, untouched.
 */
UCLASS()
class ZRSANDBOXTYPES_API AZRRecordingInfluenceMap : public AZRInfluenceMap
{
	GENERATED_BODY()

public:
	const TArray<FZRMapSearchRecord>& GetSearches() const { return Searches; }
	void ForgetSearches() { Searches.Reset(); }

	//~ Begin AZRInfluenceMap Interface
	bool SearchReturningWorldPosition(float Value, ESearchCondition Condition, const FVector& Center, int32 Radius, FVector& OutWorldPosition) override;
	bool SearchWithInterestReturningWorldPosition(float Value, ESearchCondition Condition, const FVector& Center, int32 Radius, UZRInfluenceMapTemplate* InterestTemplate, float InterestMagnitude, UZRInfluenceMapTemplate* SelfTemplate, float SelfMagnitude, FVector& OutWorldPosition) override;
	float SearchForHighestValueClosestToPointReturningWorldPosition(const FVector& Center, int32 Radius, const FVector& Point, FVector& OutWorldPosition) const override;
	float SearchForLowestValueClosestToPointReturningWorldPosition(const FVector& Center, int32 Radius, const FVector& Point, FVector& OutWorldPosition) const override;
	float SearchWithInterestForHighestValueClosestToPointReturningWorldPosition(const FVector& Center, int32 Radius, const FVector& Point, UZRInfluenceMapTemplate* InterestTemplate, float InterestMagnitude, UZRInfluenceMapTemplate* SelfTemplate, float SelfMagnitude, FVector& OutWorldPosition) const override;
	float SearchWithInterestForLowestValueClosestToPointReturningWorldPosition(const FVector& Center, int32 Radius, const FVector& Point, UZRInfluenceMapTemplate* InterestTemplate, float InterestMagnitude, UZRInfluenceMapTemplate* SelfTemplate, float SelfMagnitude, FVector& OutWorldPosition) const override;
	//~ End AZRInfluenceMap Interface

private:
	bool RecordMatch(const FZRMapSearchCall& Call, bool bFound, const FVector& Position) const;
	float RecordExtreme(const FZRMapSearchCall& Call, float Value, const FVector& Position) const;

	mutable TArray<FZRMapSearchRecord> Searches;
};
