#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"
#include "Math/RandomStream.h"
#include "ZRInfluenceMapTypes.h"

#include "ZRInfluenceMap.generated.h"

class UZRInfluenceMapTemplate;

/**
 * A grid of float cells laid over the world's XY plane, registered with the world's influence-map
 * subsystem under MapName at begin play.
 *
 * Cells: the grid's corner is the actor's location; cell (X, Y) covers the square from
 * location + (X, Y) * CellSize to location + (X + 1, Y + 1) * CellSize, and its world position is
 * that square's centre, at the actor's height. A world position belongs to the cell whose square
 * holds it.
 *
 * Search area: the cells whose offset (DX, DY) from the cell of the search centre (which may lie
 * outside the grid) has DX * DX + DY * DY <= Radius * Radius. The radius counts cells; a negative
 * radius holds no cell, 0 only the centre's cell. Cells holding NaN are never found.
 *
 * Interest searches judge each cell of the area by
 * value + InterestMagnitude * Interest(DX, DY) - SelfMagnitude * Self(DX, DY), both templates
 * centred on the centre's cell: the interest template adds what the searcher is drawn to, the self
 * template takes out the searcher's own stamp. A null template adds nothing.
 *
 * FirstMatch searches start at a cell of the area drawn from the map's random stream (seeded by
 * SetRandomSeed, 0 by default) and walk the area row by row, wrapping around, to the first cell
 * that meets the condition; a given seed replays the same starting cells.
 *
 * Highest and lowest searches return the extreme value, ties going to the cell whose world position
 * is closest to the point, then to the first in row order; with no cell in the area they return
 * -FLT_MAX (highest) or FLT_MAX (lowest). Every search writes its out position only when it finds a
 * cell. The searches are virtual so that tests can stand in for them.
 */
UCLASS()
class ZANDRILINFLUENCEMAPS_API AZRInfluenceMap : public AActor
{
	GENERATED_BODY()

public:
	/** Makes the root component whose location is the grid's origin. */
	AZRInfluenceMap();

	/** The name the map is known under in the world's influence-map subsystem. */
	UPROPERTY(EditAnywhere, Category = "Influence Map")
	FName MapName;

	/** Sizes the grid and sets every cell to 0. Counts below 0, or a cell size that is not positive, leave no cell. */
	void InitializeGrid(int32 InNumCellsX, int32 InNumCellsY, float InCellSize);
	int32 GetNumCellsX() const { return NumCellsX; }
	int32 GetNumCellsY() const { return NumCellsY; }
	float GetCellSize() const { return CellSize; }

	bool IsValidCell(int32 X, int32 Y) const;
	/** The cell holding WorldPosition; false when it lies outside the grid. */
	bool GetCellAtWorldPosition(const FVector& WorldPosition, int32& OutX, int32& OutY) const;
	FVector GetCellWorldPosition(int32 X, int32 Y) const;

	/** 0 outside the grid. */
	float GetValue(int32 X, int32 Y) const;
	/** Ignored outside the grid. */
	void SetValue(int32 X, int32 Y, float Value);
	void ClearValues();
	/** Adds Template scaled by Magnitude, centred on the cell of WorldPosition; what falls outside the grid is dropped. */
	void Stamp(const FVector& WorldPosition, const UZRInfluenceMapTemplate* Template, float Magnitude);

	void SetRandomSeed(int32 Seed) { RandomStream.Initialize(Seed); }

	/** True when a cell of the area around Center has a value in Condition's relation to Value; OutWorldPosition is that cell's. */
	virtual bool SearchReturningWorldPosition(float Value, ESearchCondition Condition, const FVector& Center, int32 Radius, FVector& OutWorldPosition);

	/** As SearchReturningWorldPosition, judging cells with the interest and self templates taken in. */
	virtual bool SearchWithInterestReturningWorldPosition(float Value, ESearchCondition Condition, const FVector& Center, int32 Radius, UZRInfluenceMapTemplate* InterestTemplate, float InterestMagnitude, UZRInfluenceMapTemplate* SelfTemplate, float SelfMagnitude, FVector& OutWorldPosition);

	/** The highest value in the area around Center, ties going to the cell closest to Point; -FLT_MAX when the area holds no cell. */
	virtual float SearchForHighestValueClosestToPointReturningWorldPosition(const FVector& Center, int32 Radius, const FVector& Point, FVector& OutWorldPosition) const;

	/** The lowest value in the area around Center, ties going to the cell closest to Point; FLT_MAX when the area holds no cell. */
	virtual float SearchForLowestValueClosestToPointReturningWorldPosition(const FVector& Center, int32 Radius, const FVector& Point, FVector& OutWorldPosition) const;

	/** As the highest-value search, judging cells with the interest and self templates taken in. */
	virtual float SearchWithInterestForHighestValueClosestToPointReturningWorldPosition(const FVector& Center, int32 Radius, const FVector& Point, UZRInfluenceMapTemplate* InterestTemplate, float InterestMagnitude, UZRInfluenceMapTemplate* SelfTemplate, float SelfMagnitude, FVector& OutWorldPosition) const;

	/** As the lowest-value search, judging cells with the interest and self templates taken in. */
	virtual float SearchWithInterestForLowestValueClosestToPointReturningWorldPosition(const FVector& Center, int32 Radius, const FVector& Point, UZRInfluenceMapTemplate* InterestTemplate, float InterestMagnitude, UZRInfluenceMapTemplate* SelfTemplate, float SelfMagnitude, FVector& OutWorldPosition) const;

protected:
	//~ Begin AActor Interface
	void BeginPlay() override;
	//~ End AActor Interface

private:
	/** The templates an interest search lays over the area; empty for the simple searches. */
	struct FInterest
	{
		const UZRInfluenceMapTemplate* InterestTemplate = nullptr;
		float InterestMagnitude = 0.0f;
		const UZRInfluenceMapTemplate* SelfTemplate = nullptr;
		float SelfMagnitude = 0.0f;

		bool IsEmpty() const { return !InterestTemplate && !SelfTemplate; }
		float Apply(float Value, int32 OffsetX, int32 OffsetY) const;
	};

	/** The cell holding WorldPosition, inside the grid or not; false when the grid has no cell or the position is NaN. */
	bool ToCellCoordinates(const FVector& WorldPosition, int64& OutX, int64& OutY) const;
	/** The rows of a search area, each holding only the circle's cells; defined with the searches. */
	class FAreaRows;
	int32 CountCellsInArea(const FVector& Center, int32 Radius) const;

	bool FindFirstMatch(float Value, ESearchCondition Condition, const FVector& Center, int32 Radius, const FInterest& Interest, FVector& OutWorldPosition);
	float FindExtreme(bool bHighest, const FVector& Center, int32 Radius, const FVector& Point, const FInterest& Interest, FVector& OutWorldPosition) const;

	int32 NumCellsX = 0;
	int32 NumCellsY = 0;
	float CellSize = 100.0f;
	TArray<float> Values;
	FRandomStream RandomStream;
};
