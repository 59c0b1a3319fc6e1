#pragma once

#include "CoreMinimal.h"
#include "Navigation/HostNavigationTypes.h"

/**
 * The host's nav mesh: square cells over the floor, searched with A* over eight neighbours. A
 * cell is walkable when its centre lies on a floor box and outside every blocked footprint widened
 * by the erosion radius. Neighbours connect when their floors differ by at most a step, and
 * diagonals only past two walkable sides. Cells are kept in square blocks, and only blocks that
 * some floor reaches have any, so the grid costs what the floor covers and not the box around it.
 * A path whose straight segment passes the line test is that segment, found without a search.
 * A search reuses its scratch memory, made at the first one; only the path it returns is allocated.
 */
class FHostNavigationGrid
{
public:
	static constexpr double CellSize = 25.0;
	/** The highest step between floors an agent walks up or down, as the engine's default agent. */
	static constexpr double MaxStepHeight = 35.0;
	/** Cells a side of a block: 4 m. */
	static constexpr int32 BlockSide = 16;
	static constexpr int32 BlockCells = BlockSide * BlockSide;

	/** Floors lie at each box's Min.Z; earlier boxes win where they overlap. */
	void Build(const TArray<FHostNavigationArea>& Floors, const TArray<FHostNavigationArea>& Blocked, double ErosionRadius);

	/** The floor point nearest Point among cells within Extent (a half size) of it. */
	bool Project(const FVector& Point, const FVector& Extent, FVector& OutLocation) const;

	/**
	 * UHostNavigationSubsystem::FindPathToLocation, projecting Start and Goal within Extent. Without
	 * bTryStraightLine every path is searched, even one the straight segment would give.
	 */
	bool FindPath(const FVector& Start, const FVector& Goal, const FVector& Extent, bool bAllowPartialPath, bool bTryStraightLine, FHostNavigationPath& OutPath) const;

	/** The cells the grid holds: every cell of each block that holds floor. */
	int64 GetNumCells() const { return CellFloors.Num(); }
	/** The cells the last FindPath's search expanded: 0 when the straight segment served, or no path was asked for. */
	int32 GetLastSearchedCells() const { return LastSearchedCells; }
	/** The blocks and cells the last Build visited, laying floors and blocked areas. */
	int64 GetLastBuildSteps() const { return LastBuildSteps; }

private:
	struct FBlockKey
	{
		int32 X = 0;
		int32 Y = 0;

		bool operator==(const FBlockKey& Other) const = default;
		friend uint32 GetTypeHash(const FBlockKey& Key) { return static_cast<uint32>(Key.X) * 0x9E3779B1u ^ static_cast<uint32>(Key.Y) * 0x85EBCA77u; }
	};

	/** Cells from First to Last in each axis, inclusive; empty when First passes Last in either. */
	struct FCellRange
	{
		int32 FirstX = 0;
		int32 FirstY = 0;
		int32 LastX = -1;
		int32 LastY = -1;

		bool IsEmpty() const { return FirstX > LastX || FirstY > LastY; }
	};

	struct FOpenNode
	{
		double Estimate = 0.0;
		double Cost = 0.0;
		int32 Cell = INDEX_NONE;
	};

	/** The cells whose centres lie within Area's X and Y extent widened by Widening, within the grid's box. */
	FCellRange CentresWithin(const FHostNavigationArea& Area, double Widening) const;
	void AddBlocks(const FCellRange& Range);
	/** Makes the cells of the blocked areas, widened by the erosion radius, unwalkable. */
	void BlockAreas(const TArray<FHostNavigationArea>& Blocked, double ErosionRadius);
	/** Calls Visit with each held block that Range reaches and the part of Range inside it, in the block's own cells. */
	template <typename VisitorType>
	void ForEachHeldBlock(const FCellRange& Range, VisitorType Visit);
	/** Calls Visit with the id of each cell of Part, in the block's own cells. */
	template <typename VisitorType>
	void ForEachCellOf(int32 Block, const FCellRange& Part, VisitorType Visit);
	/** Calls Visit with the id of each cell of Range that lies in a block the grid holds. */
	template <typename VisitorType>
	void ForEachHeldCell(const FCellRange& Range, VisitorType Visit);

	bool ToCell(double X, double Y, int32& OutCellX, int32& OutCellY) const;
	/** The id of the cell at those coordinates, or INDEX_NONE when the grid holds none there. */
	int32 FindCell(int32 CellX, int32 CellY) const;
	void GetCellCoordinates(int32 Cell, int32& OutCellX, int32& OutCellY) const;
	bool IsWalkable(int32 Cell) const { return Cell != INDEX_NONE && CellFloors[Cell] != INDEX_NONE; }
	bool IsWalkable(int32 CellX, int32 CellY) const { return IsWalkable(FindCell(CellX, CellY)); }
	double GetFloorZ(int32 Cell) const { return FloorHeights[CellFloors[Cell]]; }
	bool CanStep(int32 FromCell, int32 ToCell) const;
	FVector CellCentre(int32 Cell) const;
	/** The point of the cell nearest Point, a hair inside it so that it maps back to the same cell. */
	FVector NearestPointInCell(int32 Cell, const FVector& Point) const;
	bool ProjectToCell(const FVector& Point, const FVector& Extent, FVector& OutLocation, int32& OutCell) const;
	/** A* from Start; OutReached is Goal when found, otherwise the visited cell nearest GoalPoint. */
	bool Search(int32 Start, int32 Goal, const FVector& GoalPoint, int32& OutReached) const;
	/** Whether a walk along the segment crosses only walkable cells, each a step the grid takes from the one before. */
	bool HasLineOfSight(const FVector& From, const FVector& To) const;
	void BuildPoints(const FVector& StartPoint, int32 Start, int32 Reached, const FVector& EndPoint, FHostNavigationPath& OutPath) const;

	// The box around every floor, in cells; cells outside it are never held.
	double OriginX = 0.0;
	double OriginY = 0.0;
	int32 NumX = 0;
	int32 NumY = 0;
	/** Each held block's place in the cells, by its coordinates in blocks. */
	TMap<FBlockKey, int32> Blocks;
	/** The coordinates of each held block, by its place. */
	TArray<FBlockKey> BlockCoordinates;
	/** A block's cells row by row, block after block; each the floor it lies on, or INDEX_NONE where it is not walkable. */
	TArray<int32> CellFloors;
	TArray<double> FloorHeights;

	// Search scratch, one entry per cell; a cell's entries count only when its stamp is current.
	mutable TArray<double> Costs;
	mutable TArray<int32> Parents;
	mutable TArray<uint32> Stamps;
	mutable uint32 CurrentStamp = 0;
	mutable TArray<FOpenNode> Open;
	mutable TArray<int32> CellPath;
	mutable int32 LastSearchedCells = 0;
	int64 LastBuildSteps = 0;
};
