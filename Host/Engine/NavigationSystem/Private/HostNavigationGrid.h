#pragma once

#include "CoreMinimal.h"
#include "Navigation/HostNavigationTypes.h"

/**
 * The host's nav mesh: square cells over the floor, searched with A* over eight neighbours. A
 * cell is walkable when its centre lies on a floor box and outside every blocked footprint widened
 * by the erosion radius. Neighbours connect when their floors differ by at most a step, and
 * diagonals only past two walkable sides. A search reuses its scratch memory; only the path it
 * returns is allocated.
 */
class FHostNavigationGrid
{
public:
	static constexpr double CellSize = 25.0;
	/** The highest step between floors an agent walks up or down, as the engine's default agent. */
	static constexpr double MaxStepHeight = 35.0;

	/** Floors lie at each box's Min.Z; earlier boxes win where they overlap. */
	void Build(const TArray<FHostNavigationArea>& Floors, const TArray<FHostNavigationArea>& Blocked, double ErosionRadius);

	/** The floor point nearest Point among cells within Extent (a half size) of it. */
	bool Project(const FVector& Point, const FVector& Extent, FVector& OutLocation) const;

	/** UHostNavigationSubsystem::FindPathToLocation, projecting Start and Goal within Extent. */
	bool FindPath(const FVector& Start, const FVector& Goal, const FVector& Extent, bool bAllowPartialPath, FHostNavigationPath& OutPath) const;

private:
	struct FCell
	{
		double FloorZ = 0.0;
		bool bWalkable = false;
	};

	struct FOpenNode
	{
		double Estimate = 0.0;
		double Cost = 0.0;
		int32 Cell = INDEX_NONE;
	};

	bool ToCell(double X, double Y, int32& OutCellX, int32& OutCellY) const;
	int32 ToIndex(int32 CellX, int32 CellY) const { return CellY * NumX + CellX; }
	bool IsWalkable(int32 CellX, int32 CellY) const;
	bool CanStep(int32 FromIndex, int32 ToIndexValue) const;
	FVector CellCentre(int32 Index) const;
	/** The point of the cell nearest Point, a hair inside it so that it maps back to the same cell. */
	FVector NearestPointInCell(int32 Index, const FVector& Point) const;
	bool ProjectToCell(const FVector& Point, const FVector& Extent, FVector& OutLocation, int32& OutIndex) const;
	/** A* from Start; OutReached is Goal when found, otherwise the visited cell nearest GoalPoint. */
	bool Search(int32 Start, int32 Goal, const FVector& GoalPoint, int32& OutReached) const;
	bool HasLineOfSight(const FVector& From, const FVector& To) const;
	void BuildPoints(const FVector& StartPoint, int32 Start, int32 Reached, const FVector& EndPoint, FHostNavigationPath& OutPath) const;

	double OriginX = 0.0;
	double OriginY = 0.0;
	int32 NumX = 0;
	int32 NumY = 0;
	TArray<FCell> Cells;

	// Search scratch, sized with the grid; a cell's entries count only when its stamp is current.
	mutable TArray<double> Costs;
	mutable TArray<int32> Parents;
	mutable TArray<uint32> Stamps;
	mutable uint32 CurrentStamp = 0;
	mutable TArray<FOpenNode> Open;
	mutable TArray<int32> CellPath;
};
