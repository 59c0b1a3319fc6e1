#pragma once

#include "CoreMinimal.h"
#include "ZRInfluenceMap.h"
#include "ZRMapSearchCall.h"

#include "ZRTestInfluenceMap.generated.h"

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
	mutable TArray<FZRMapSearchCall> Calls;

	//~ Begin AZRInfluenceMap Interface
	bool SearchReturningWorldPosition(float Value, ESearchCondition Condition, const FVector& Center, int32 Radius, FVector& OutWorldPosition) override;
	bool SearchWithInterestReturningWorldPosition(float Value, ESearchCondition Condition, const FVector& Center, int32 Radius, UZRInfluenceMapTemplate* InterestTemplate, float InterestMagnitude, UZRInfluenceMapTemplate* SelfTemplate, float SelfMagnitude, FVector& OutWorldPosition) override;
	float SearchForHighestValueClosestToPointReturningWorldPosition(const FVector& Center, int32 Radius, const FVector& Point, FVector& OutWorldPosition) const override;
	float SearchForLowestValueClosestToPointReturningWorldPosition(const FVector& Center, int32 Radius, const FVector& Point, FVector& OutWorldPosition) const override;
	float SearchWithInterestForHighestValueClosestToPointReturningWorldPosition(const FVector& Center, int32 Radius, const FVector& Point, UZRInfluenceMapTemplate* InterestTemplate, float InterestMagnitude, UZRInfluenceMapTemplate* SelfTemplate, float SelfMagnitude, FVector& OutWorldPosition) const override;
	float SearchWithInterestForLowestValueClosestToPointReturningWorldPosition(const FVector& Center, int32 Radius, const FVector& Point, UZRInfluenceMapTemplate* InterestTemplate, float InterestMagnitude, UZRInfluenceMapTemplate* SelfTemplate, float SelfMagnitude, FVector& OutWorldPosition) const override;
	//~ End AZRInfluenceMap Interface

private:
	bool AnswerMatch(const FZRMapSearchCall& Call, FVector& OutWorldPosition) const;
	float AnswerExtreme(const FZRMapSearchCall& Call, FVector& OutWorldPosition) const;
};
