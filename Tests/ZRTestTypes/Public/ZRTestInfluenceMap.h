#pragma once

#include "CoreMinimal.h"
#include "ZRInfluenceMap.h"

#include "ZRTestInfluenceMap.generated.h"

/** Which of the map's six searches was called. */
enum class EZRTestMapSearch : uint8
{
	Match,
	MatchWithInterest,
	Highest,
	Lowest,
	HighestWithInterest,
	LowestWithInterest,
};

/** What one search was given; the members a search does not take keep their defaults. */
struct FZRTestMapSearchCall
{
	EZRTestMapSearch Search = EZRTestMapSearch::Match;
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

/**
 * A map whose searches answer what the test sets, including results a real grid cannot give
 * (FLT_MAX, NaN), and keep what they were given.
 */
UCLASS()
class ZRTESTTYPES_API AZRTestInfluenceMap : public AZRInfluenceMap
{
	GENERATED_BODY()

public:
	/** What the first-match searches return. */
	bool bMatchResult = true;
	/** What the highest- and lowest-value searches return. */
	float ExtremeResult = 0.0f;
	/** Written to the out position by every search that reports a find. */
	FVector FoundPosition = FVector(10.0, 20.0, 30.0);
	mutable TArray<FZRTestMapSearchCall> Calls;

	//~ Begin AZRInfluenceMap Interface
	bool SearchReturningWorldPosition(float Value, ESearchCondition Condition, const FVector& Center, int32 Radius, FVector& OutWorldPosition) override;
	bool SearchWithInterestReturningWorldPosition(float Value, ESearchCondition Condition, const FVector& Center, int32 Radius, UZRInfluenceMapTemplate* InterestTemplate, float InterestMagnitude, UZRInfluenceMapTemplate* SelfTemplate, float SelfMagnitude, FVector& OutWorldPosition) override;
	float SearchForHighestValueClosestToPointReturningWorldPosition(const FVector& Center, int32 Radius, const FVector& Point, FVector& OutWorldPosition) const override;
	float SearchForLowestValueClosestToPointReturningWorldPosition(const FVector& Center, int32 Radius, const FVector& Point, FVector& OutWorldPosition) const override;
	float SearchWithInterestForHighestValueClosestToPointReturningWorldPosition(const FVector& Center, int32 Radius, const FVector& Point, UZRInfluenceMapTemplate* InterestTemplate, float InterestMagnitude, UZRInfluenceMapTemplate* SelfTemplate, float SelfMagnitude, FVector& OutWorldPosition) const override;
	float SearchWithInterestForLowestValueClosestToPointReturningWorldPosition(const FVector& Center, int32 Radius, const FVector& Point, UZRInfluenceMapTemplate* InterestTemplate, float InterestMagnitude, UZRInfluenceMapTemplate* SelfTemplate, float SelfMagnitude, FVector& OutWorldPosition) const override;
	//~ End AZRInfluenceMap Interface

private:
	bool AnswerMatch(const FZRTestMapSearchCall& Call, FVector& OutWorldPosition) const;
	float AnswerExtreme(const FZRTestMapSearchCall& Call, FVector& OutWorldPosition) const;
};
