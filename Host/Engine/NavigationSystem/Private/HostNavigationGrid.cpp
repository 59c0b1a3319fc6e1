/*
 * Turns floor boxes into a grid of square cells and answers point and path queries on it. Build
 * first finds which blocks the floors reach, then lays the floors into their cells, then clears
 * the blocked ones; a cell's id comes from its block's place, so the blocks must all be known
 * before a cell is written. A path query projects both ends onto cells, tries the straight segment
 * if asked, and otherwise runs A* and smooths the chain of parents. The const queries share
 * mutable scratch, so two of them must not run on one grid at once.
 */
#include "HostNavigationGrid.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace UE::NavigationSystem::Private
{
	/** Keeps points off cell edges, where they would map to the neighbour. */
	constexpr double EdgeInset = 1.e-3;
	constexpr double Infinity = std::numeric_limits<double>::infinity();

	/** The A* estimate over eight neighbours, in cells. */
	double OctileDistance(int32 DeltaX, int32 DeltaY)
	{
		// A diagonal step covers one cell in both axes, so 3 by 1 cells costs 3 + 0.414: one
		// diagonal and two straight steps. It never exceeds the real cost, which is what lets
		// Search stop when the goal is taken from the heap.
		const double Long = FMath::Max(FMath::Abs(DeltaX), FMath::Abs(DeltaY));
		const double Short = FMath::Min(FMath::Abs(DeltaX), FMath::Abs(DeltaY));
		return Long + (FMath::Sqrt(2.0) - 1.0) * Short;
	}

	/** The cell column (or row) holding Coordinate, clamped to one before and one after the grid. */
	int32 ClampedCell(double Coordinate, double Origin, double CellSize, int32 Num)
	{
		// Clamped as a double, since casting a value outside int32 is undefined. The results -1
		// and Num let a caller see a range wholly off the grid as empty.
		return static_cast<int32>(FMath::Clamp(std::floor((Coordinate - Origin) / CellSize), -1.0, static_cast<double>(Num)));
	}

	/**
	 * The first and last of Num cells from Origin whose centres lie within Low and High, the first
	 * past the last when none do. Estimated, then settled on the centres as the cells compute them,
	 * so that a cell is inside exactly when its centre is.
	 */
	void CentreSpan(double Low, double High, double Origin, int32 Num, int32& OutFirst, int32& OutLast)
	{
		constexpr double CellSize = FHostNavigationGrid::CellSize;
		const auto Centre = [Origin](int32 Cell)
		{ return Origin + (Cell + 0.5) * CellSize; };
		// Needs Num to be at least 1, which Build ensures.
		const auto Clamped = [Num](double Cell)
		{ return static_cast<int32>(FMath::Clamp(Cell, 0.0, static_cast<double>(Num - 1))); };
		// With Origin 0 and Low 30 this gives ceil(0.7) = 1, whose centre 37.5 is inside while
		// cell 0's, 12.5, is not. The loops below correct a rounding error in the division.
		OutFirst = Clamped(std::ceil((Low - Origin) / CellSize - 0.5));
		while (OutFirst > 0 && Centre(OutFirst - 1) >= Low)
		{
			--OutFirst;
		}
		// May run on to Num when every centre lies below Low, which leaves the range empty.
		while (OutFirst < Num && Centre(OutFirst) < Low)
		{
			++OutFirst;
		}
		OutLast = Clamped(std::floor((High - Origin) / CellSize - 0.5));
		while (OutLast < Num - 1 && Centre(OutLast + 1) <= High)
		{
			++OutLast;
		}
		// May run down to -1 when every centre lies above High, again an empty range.
		while (OutLast >= 0 && Centre(OutLast) > High)
		{
			--OutLast;
		}
	}
}

void FHostNavigationGrid::Build(const TArray<FHostNavigationArea>& Floors, const TArray<FHostNavigationArea>& Blocked, double ErosionRadius)
{
	using namespace UE::NavigationSystem::Private;
	// Emptying Stamps along with the cells makes the next Search size its scratch for the new
	// grid.
	Blocks.Empty();
	BlockCoordinates.Reset();
	CellFloors.Reset();
	FloorHeights.Reset();
	Costs.Reset();
	Parents.Reset();
	Stamps.Reset();
	CurrentStamp = 0;
	LastSearchedCells = 0;
	LastBuildSteps = 0;
	NumX = 0;
	NumY = 0;
	// Without floors there are no cells, and ProjectToCell then fails every query.
	if (Floors.IsEmpty())
	{
		return;
	}
	double MaxX = -Infinity;
	double MaxY = -Infinity;
	OriginX = Infinity;
	OriginY = Infinity;
	for (const FHostNavigationArea& Floor : Floors)
	{
		OriginX = FMath::Min(OriginX, Floor.Min.X);
		OriginY = FMath::Min(OriginY, Floor.Min.Y);
		MaxX = FMath::Max(MaxX, Floor.Max.X);
		MaxY = FMath::Max(MaxY, Floor.Max.Y);
	}
	// Rounded up so that a partly covered last cell is counted: 110 wide gives 5 cells, though the
	// fifth's centre at 112.5 is off the floor. A box of no width still gets one cell.
	NumX = FMath::Max(1, static_cast<int32>(std::ceil((MaxX - OriginX) / CellSize)));
	NumY = FMath::Max(1, static_cast<int32>(std::ceil((MaxY - OriginY) / CellSize)));
	for (const FHostNavigationArea& Floor : Floors)
	{
		// Added even for a floor that holds no cell centre, because CellFloors stores indices into
		// Floors and reads heights by them.
		FloorHeights.Add(Floor.Min.Z);
		AddBlocks(CentresWithin(Floor, 0.0));
	}
	CellFloors.Init(INDEX_NONE, BlockCoordinates.Num() * BlockCells);
	// Laid from the last floor to the first, so that the earlier one is left where they overlap.
	for (int32 Floor = Floors.Num() - 1; Floor >= 0; --Floor)
	{
		ForEachHeldCell(CentresWithin(Floors[Floor], 0.0), [this, Floor](int32 Cell)
		                { CellFloors[Cell] = Floor; });
	}
	// Must follow the floors: laying a floor afterwards would make blocked cells walkable again.
	BlockAreas(Blocked, ErosionRadius);
}

// Only the X and Y of an area count, so it clears cells of a floor at any height. Clearing twice
// changes nothing, so the order of the areas does not matter.
void FHostNavigationGrid::BlockAreas(const TArray<FHostNavigationArea>& Blocked, double ErosionRadius)
{
	// A block an area covers whole is only marked, and cleared once however many areas cover it:
	// areas piled on one floor cost its blocks each, not its cells each.
	TArray<uint8> WholeBlocked;
	WholeBlocked.Init(0, BlockCoordinates.Num());
	for (const FHostNavigationArea& Area : Blocked)
	{
		ForEachHeldBlock(CentresWithin(Area, ErosionRadius), [this, &WholeBlocked](int32 Block, const FCellRange& Part)
		                 {
			// Part is inclusive and in the block's own cells, so 0 to 15 in both axes is the whole
			// block.
			if (Part.LastX - Part.FirstX + 1 == BlockSide && Part.LastY - Part.FirstY + 1 == BlockSide)
			{
				WholeBlocked[Block] = 1;
			}
			else if (!WholeBlocked[Block])
			{
				ForEachCellOf(Block, Part, [this](int32 Cell)
				              { CellFloors[Cell] = INDEX_NONE; });
			} });
	}
	for (int32 Block = 0; Block < WholeBlocked.Num(); ++Block)
	{
		if (WholeBlocked[Block])
		{
			ForEachCellOf(Block, FCellRange{0, 0, BlockSide - 1, BlockSide - 1}, [this](int32 Cell)
			              { CellFloors[Cell] = INDEX_NONE; });
		}
	}
}

// Widening moves the sides outward and keeps the corners square. With origin 0, an area from 100
// to 200 widened by 34 spans 66 to 234 and takes cells 3 to 8, centres 87.5 to 212.5.
FHostNavigationGrid::FCellRange FHostNavigationGrid::CentresWithin(const FHostNavigationArea& Area, double Widening) const
{
	using UE::NavigationSystem::Private::CentreSpan;
	FCellRange Range;
	CentreSpan(Area.Min.X - Widening, Area.Max.X + Widening, OriginX, NumX, Range.FirstX, Range.LastX);
	CentreSpan(Area.Min.Y - Widening, Area.Max.Y + Widening, OriginY, NumY, Range.FirstY, Range.LastY);
	return Range;
}

void FHostNavigationGrid::AddBlocks(const FCellRange& Range)
{
	if (Range.IsEmpty())
	{
		return;
	}
	// A range that is not empty has no negative cells, so the division rounds down: cells 10 to 40
	// reach blocks 0 to 2.
	for (int32 BlockY = Range.FirstY / BlockSide; BlockY <= Range.LastY / BlockSide; ++BlockY)
	{
		for (int32 BlockX = Range.FirstX / BlockSide; BlockX <= Range.LastX / BlockSide; ++BlockX)
		{
			const FBlockKey Key{BlockX, BlockY};
			if (!Blocks.Contains(Key))
			{
				// Add returns the new index, so a block's value in Blocks is its place in
				// BlockCoordinates. GetCellCoordinates relies on the two agreeing.
				Blocks.Add(Key, BlockCoordinates.Add(Key));
			}
		}
	}
}

template <typename VisitorType>
void FHostNavigationGrid::ForEachHeldBlock(const FCellRange& Range, VisitorType Visit)
{
	// An empty range may end at -1, and -1 / 16 is 0, which would wrongly reach block 0.
	if (Range.IsEmpty())
	{
		return;
	}
	const int32 FirstBlockX = Range.FirstX / BlockSide;
	const int32 LastBlockX = Range.LastX / BlockSide;
	const int32 FirstBlockY = Range.FirstY / BlockSide;
	const int32 LastBlockY = Range.LastY / BlockSide;
	// The part of the range inside the block, in the block's own cells.
	const auto VisitPart = [this, &Range, &Visit](int32 Block, const FBlockKey& Key)
	{
		++LastBuildSteps;
		// Cells 10 to 40 give block 1 the part 0 to 15, the whole of it, and block 2 the part 0 to
		// 8.
		const FCellRange Part{FMath::Max(Range.FirstX - Key.X * BlockSide, 0), FMath::Max(Range.FirstY - Key.Y * BlockSide, 0), FMath::Min(Range.LastX - Key.X * BlockSide, BlockSide - 1), FMath::Min(Range.LastY - Key.Y * BlockSide, BlockSide - 1)};
		Visit(Block, Part);
	};
	// A range over more blocks than the grid holds walks the held ones: floors far apart leave most of the box empty.
	const double RangeBlocks = (LastBlockX - FirstBlockX + 1.0) * (LastBlockY - FirstBlockY + 1.0);
	if (RangeBlocks > BlockCoordinates.Num())
	{
		// Blocks come in the order they were added here and row by row below, so a visitor must
		// not depend on the order.
		for (int32 Block = 0; Block < BlockCoordinates.Num(); ++Block)
		{
			const FBlockKey& Key = BlockCoordinates[Block];
			if (Key.X >= FirstBlockX && Key.X <= LastBlockX && Key.Y >= FirstBlockY && Key.Y <= LastBlockY)
			{
				VisitPart(Block, Key);
			}
		}
		return;
	}
	for (int32 BlockY = FirstBlockY; BlockY <= LastBlockY; ++BlockY)
	{
		for (int32 BlockX = FirstBlockX; BlockX <= LastBlockX; ++BlockX)
		{
			if (const int32* Block = Blocks.Find(FBlockKey{BlockX, BlockY}))
			{
				VisitPart(*Block, FBlockKey{BlockX, BlockY});
			}
		}
	}
}

template <typename VisitorType>
void FHostNavigationGrid::ForEachCellOf(int32 Block, const FCellRange& Part, VisitorType Visit)
{
	for (int32 CellY = Part.FirstY; CellY <= Part.LastY; ++CellY)
	{
		for (int32 CellX = Part.FirstX; CellX <= Part.LastX; ++CellX)
		{
			// Blocks and cells share one counter: laying a floor over one whole block adds 1 +
			// 256.
			++LastBuildSteps;
			Visit(Block * BlockCells + CellY * BlockSide + CellX);
		}
	}
}

template <typename VisitorType>
void FHostNavigationGrid::ForEachHeldCell(const FCellRange& Range, VisitorType Visit)
{
	ForEachHeldBlock(Range, [this, &Visit](int32 Block, const FCellRange& Part)
	                 { ForEachCellOf(Block, Part, Visit); });
}

bool FHostNavigationGrid::Project(const FVector& Point, const FVector& Extent, FVector& OutLocation) const
{
	int32 Cell = INDEX_NONE;
	return ProjectToCell(Point, Extent, OutLocation, Cell);
}

bool FHostNavigationGrid::FindPath(const FVector& Start, const FVector& Goal, const FVector& Extent, bool bAllowPartialPath, bool bTryStraightLine, FHostNavigationPath& OutPath) const
{
	// Cleared before anything can return, so a failed projection or a straight segment reads as 0
	// and not as the search before it.
	LastSearchedCells = 0;
	FVector StartPoint;
	FVector GoalPoint;
	int32 StartCell = INDEX_NONE;
	int32 GoalCell = INDEX_NONE;
	// OutPath is left untouched on this and the other failing return.
	if (!ProjectToCell(Start, Extent, StartPoint, StartCell) || !ProjectToCell(Goal, Extent, GoalPoint, GoalCell))
	{
		return false;
	}
	// The search's path would be smoothed to this segment all the same.
	if (bTryStraightLine && HasLineOfSight(StartPoint, GoalPoint))
	{
		OutPath.PathPoints.Reset();
		OutPath.PathPoints.Add(StartPoint);
		OutPath.PathPoints.Add(GoalPoint);
		OutPath.bIsPartial = false;
		return true;
	}
	int32 Reached = INDEX_NONE;
	// Reached is set even when the search fails, to the start cell if nothing nearer was found.
	const bool bFound = Search(StartCell, GoalCell, GoalPoint, Reached);
	if (!bFound && !bAllowPartialPath)
	{
		return false;
	}
	const FVector EndPoint = bFound ? GoalPoint : NearestPointInCell(Reached, GoalPoint);
	BuildPoints(StartPoint, StartCell, Reached, EndPoint, OutPath);
	OutPath.bIsPartial = !bFound;
	return true;
}

bool FHostNavigationGrid::ToCell(double X, double Y, int32& OutCellX, int32& OutCellY) const
{
	// A NaN would pass the range test below, since each of its comparisons is false.
	if (!FMath::IsFinite(X) || !FMath::IsFinite(Y))
	{
		return false;
	}
	const double CellX = std::floor((X - OriginX) / CellSize);
	const double CellY = std::floor((Y - OriginY) / CellSize);
	// Compared as doubles, so the casts below only see values that fit.
	if (CellX < 0.0 || CellY < 0.0 || CellX >= NumX || CellY >= NumY)
	{
		return false;
	}
	OutCellX = static_cast<int32>(CellX);
	OutCellY = static_cast<int32>(CellY);
	return true;
}

int32 FHostNavigationGrid::FindCell(int32 CellX, int32 CellY) const
{
	// Negative coordinates must be turned away before the division, which would round -1 to block
	// 0.
	if (CellX < 0 || CellY < 0 || CellX >= NumX || CellY >= NumY)
	{
		return INDEX_NONE;
	}
	const int32* Block = Blocks.Find(FBlockKey{CellX / BlockSide, CellY / BlockSide});
	// Cell (37, 20) lies in block (2, 1) at row 4, column 5, so its id is the block's place times
	// 256, plus 69.
	return Block ? *Block * BlockCells + (CellY % BlockSide) * BlockSide + CellX % BlockSide : INDEX_NONE;
}

void FHostNavigationGrid::GetCellCoordinates(int32 Cell, int32& OutCellX, int32& OutCellY) const
{
	// The inverse of FindCell: 69 within block (2, 1) is column 69 % 16 = 5 and row 69 / 16 = 4,
	// giving (37, 20) again. Cell must be a valid id.
	const FBlockKey& Block = BlockCoordinates[Cell / BlockCells];
	const int32 InBlock = Cell % BlockCells;
	OutCellX = Block.X * BlockSide + InBlock % BlockSide;
	OutCellY = Block.Y * BlockSide + InBlock / BlockSide;
}

bool FHostNavigationGrid::CanStep(int32 FromCell, int32 ToCell) const
{
	// Both cells must be walkable, since a cell without a floor has no height to look up; callers
	// check that first.
	return FMath::Abs(GetFloorZ(FromCell) - GetFloorZ(ToCell)) <= MaxStepHeight;
}

FVector FHostNavigationGrid::CellCentre(int32 Cell) const
{
	int32 CellX = 0;
	int32 CellY = 0;
	GetCellCoordinates(Cell, CellX, CellY);
	return FVector(OriginX + (CellX + 0.5) * CellSize, OriginY + (CellY + 0.5) * CellSize, GetFloorZ(Cell));
}

FVector FHostNavigationGrid::NearestPointInCell(int32 Cell, const FVector& Point) const
{
	using UE::NavigationSystem::Private::EdgeInset;
	int32 CellX = 0;
	int32 CellY = 0;
	GetCellCoordinates(Cell, CellX, CellY);
	const double MinX = OriginX + CellX * CellSize;
	const double MinY = OriginY + CellY * CellSize;
	return FVector(FMath::Clamp(Point.X, MinX + EdgeInset, MinX + CellSize - EdgeInset), FMath::Clamp(Point.Y, MinY + EdgeInset, MinY + CellSize - EdgeInset), GetFloorZ(Cell));
}

bool FHostNavigationGrid::ProjectToCell(const FVector& Point, const FVector& Extent, FVector& OutLocation, int32& OutCell) const
{
	using UE::NavigationSystem::Private::ClampedCell;
	OutCell = INDEX_NONE;
	// A grid without cells has no usable origin or size, and a NaN has no cell.
	if (CellFloors.IsEmpty() || Point.ContainsNaN())
	{
		return false;
	}
	// Wholly before the grid the loop runs from 0 to -1, wholly past it from Num to Num - 1, so
	// neither visits a cell.
	const int32 FirstX = FMath::Max(0, ClampedCell(Point.X - Extent.X, OriginX, CellSize, NumX));
	const int32 FirstY = FMath::Max(0, ClampedCell(Point.Y - Extent.Y, OriginY, CellSize, NumY));
	const int32 LastX = FMath::Min(NumX - 1, ClampedCell(Point.X + Extent.X, OriginX, CellSize, NumX));
	const int32 LastY = FMath::Min(NumY - 1, ClampedCell(Point.Y + Extent.Y, OriginY, CellSize, NumY));
	double BestDistanceSquared = UE::NavigationSystem::Private::Infinity;
	for (int32 CellY = FirstY; CellY <= LastY; ++CellY)
	{
		for (int32 CellX = FirstX; CellX <= LastX; ++CellX)
		{
			const int32 Cell = FindCell(CellX, CellY);
			if (!IsWalkable(Cell) || FMath::Abs(Point.Z - GetFloorZ(Cell)) > Extent.Z)
			{
				continue;
			}
			const FVector Nearest = NearestPointInCell(Cell, Point);
			// Height only admits a cell and does not rank it: the nearest across wins, and on a
			// tie the first in row order, since the comparison is strict.
			const double DistanceSquared = FMath::Square(Nearest.X - Point.X) + FMath::Square(Nearest.Y - Point.Y);
			if (DistanceSquared < BestDistanceSquared)
			{
				BestDistanceSquared = DistanceSquared;
				OutLocation = Nearest;
				OutCell = Cell;
			}
		}
	}
	return OutCell != INDEX_NONE;
}

// Both cells must be walkable, as ProjectToCell leaves them. When the goal cannot be reached,
// every cell that can be is expanded before this returns false.
bool FHostNavigationGrid::Search(int32 Start, int32 Goal, const FVector& GoalPoint, int32& OutReached) const
{
	using namespace UE::NavigationSystem::Private;
	if (Stamps.Num() != CellFloors.Num())
	{
		Costs.Init(0.0, CellFloors.Num());
		Parents.Init(INDEX_NONE, CellFloors.Num());
		Stamps.Init(0, CellFloors.Num());
		CurrentStamp = 0;
	}
	// A new stamp forgets the last search without touching every cell.
	if (++CurrentStamp == 0)
	{
		Stamps.Init(0, Stamps.Num());
		CurrentStamp = 1;
	}
	// The standard heap keeps its greatest element on top, so the reversed comparison brings up
	// the lowest estimate.
	const auto Later = [](const FOpenNode& A, const FOpenNode& B)
	{ return A.Estimate > B.Estimate; };
	int32 GoalX = 0;
	int32 GoalY = 0;
	GetCellCoordinates(Goal, GoalX, GoalY);
	// A cell reached again more cheaply is queued again; its older entry stays in the heap and is
	// dropped when it comes up.
	const auto Visit = [&](int32 Cell, int32 CellX, int32 CellY, int32 Parent, double Cost)
	{
		Stamps[Cell] = CurrentStamp;
		Costs[Cell] = Cost;
		Parents[Cell] = Parent;
		const double Estimate = Cost + OctileDistance(CellX - GoalX, CellY - GoalY);
		Open.Add(FOpenNode{Estimate, Cost, Cell});
		std::push_heap(Open.begin(), Open.end(), Later);
	};

	Open.Reset();
	int32 StartX = 0;
	int32 StartY = 0;
	GetCellCoordinates(Start, StartX, StartY);
	Visit(Start, StartX, StartY, INDEX_NONE, 0.0);
	OutReached = Start;
	double NearestDistance = FVector::Dist2D(CellCentre(Start), GoalPoint);
	while (!Open.IsEmpty())
	{
		std::pop_heap(Open.begin(), Open.end(), Later);
		const FOpenNode Node = Open.Last();
		Open.RemoveAt(Open.Num() - 1);
		if (Node.Cost > Costs[Node.Cell])
		{
			continue; // A cheaper way here was queued later.
		}
		++LastSearchedCells;
		// Tested when taken from the heap and not when queued, because a cheaper way to the goal
		// may still turn up in between.
		if (Node.Cell == Goal)
		{
			OutReached = Goal;
			return true;
		}
		const double Distance = FVector::Dist2D(CellCentre(Node.Cell), GoalPoint);
		if (Distance < NearestDistance)
		{
			NearestDistance = Distance;
			OutReached = Node.Cell;
		}
		int32 CellX = 0;
		int32 CellY = 0;
		GetCellCoordinates(Node.Cell, CellX, CellY);
		for (int32 DeltaY = -1; DeltaY <= 1; ++DeltaY)
		{
			for (int32 DeltaX = -1; DeltaX <= 1; ++DeltaX)
			{
				if (DeltaX == 0 && DeltaY == 0)
				{
					continue;
				}
				const int32 NextX = CellX + DeltaX;
				const int32 NextY = CellY + DeltaY;
				const int32 Next = FindCell(NextX, NextY);
				const bool bDiagonal = DeltaX != 0 && DeltaY != 0;
				if (!IsWalkable(Next) || !CanStep(Node.Cell, Next))
				{
					continue;
				}
				// Keeps a path from cutting the corner of a blocked cell: going from (4, 4) to (5,
				// 5) needs (5, 4) and (4, 5) walkable too.
				if (bDiagonal && (!IsWalkable(NextX, CellY) || !IsWalkable(CellX, NextY)))
				{
					continue;
				}
				const double Cost = Node.Cost + (bDiagonal ? FMath::Sqrt(2.0) : 1.0);
				// The stamp is tested first, as a cost from an earlier search means nothing.
				if (Stamps[Next] != CurrentStamp || Cost < Costs[Next])
				{
					Visit(Next, NextX, NextY, Node.Cell, Cost);
				}
			}
		}
	}
	return false;
}

bool FHostNavigationGrid::HasLineOfSight(const FVector& From, const FVector& To) const
{
	int32 PreviousX = 0;
	int32 PreviousY = 0;
	if (!ToCell(From.X, From.Y, PreviousX, PreviousY))
	{
		return false;
	}
	int32 Previous = FindCell(PreviousX, PreviousY);
	if (!IsWalkable(Previous))
	{
		return false;
	}
	// Samples a quarter cell apart cross at most one cell edge in each axis between them.
	const int32 Steps = FMath::Max(1, static_cast<int32>(std::ceil(FVector::Dist2D(From, To) / (CellSize * 0.25))));
	for (int32 Step = 1; Step <= Steps; ++Step)
	{
		const double Alpha = static_cast<double>(Step) / Steps;
		int32 CellX = 0;
		int32 CellY = 0;
		if (!ToCell(From.X + (To.X - From.X) * Alpha, From.Y + (To.Y - From.Y) * Alpha, CellX, CellY))
		{
			return false;
		}
		const int32 Cell = FindCell(CellX, CellY);
		if (!IsWalkable(Cell))
		{
			return false;
		}
		if (Cell == Previous)
		{
			continue;
		}
		// The segment passed through one of the two side cells or their shared corner, and the
		// samples do not tell which, so both must be walkable, as in Search.
		const bool bDiagonal = CellX != PreviousX && CellY != PreviousY;
		if ((bDiagonal && (!IsWalkable(PreviousX, CellY) || !IsWalkable(CellX, PreviousY))) || !CanStep(Previous, Cell))
		{
			return false;
		}
		Previous = Cell;
		PreviousX = CellX;
		PreviousY = CellY;
	}
	return true;
}

void FHostNavigationGrid::BuildPoints(const FVector& StartPoint, int32 Start, int32 Reached, const FVector& EndPoint, FHostNavigationPath& OutPath) const
{
	// The cells' centres between the start's and the end's cells, as waypoints.
	CellPath.Reset();
	// Reads the parents the last Search left, so it must run before another one. The start has no
	// parent, so a path ending in its own cell gives no waypoints.
	for (int32 Cell = Parents[Reached]; Cell != INDEX_NONE && Cell != Start; Cell = Parents[Cell])
	{
		CellPath.Add(Cell);
	}
	const int32 NumWaypoints = CellPath.Num();
	const auto Waypoint = [&](int32 Position)
	{
		if (Position == 0)
		{
			return StartPoint;
		}
		// CellPath runs from the end back to the start. With 3 waypoints, position 1 is
		// CellPath[2], position 3 is CellPath[0] and position 4 is EndPoint.
		return Position > NumWaypoints ? EndPoint : CellCentre(CellPath[NumWaypoints - Position]);
	};

	// Each point is followed by the furthest waypoint in sight of it; the next one is always
	// reachable, being a neighbouring cell.
	OutPath.PathPoints.Reset();
	OutPath.PathPoints.Add(StartPoint);
	const int32 Last = NumWaypoints + 1;
	for (int32 Anchor = 0; Anchor < Last;)
	{
		int32 Next = Anchor + 1;
		// Stops at the first waypoint out of sight, even if a later one could be seen again.
		while (Next < Last && HasLineOfSight(Waypoint(Anchor), Waypoint(Next + 1)))
		{
			++Next;
		}
		OutPath.PathPoints.Add(Waypoint(Next));
		Anchor = Next;
	}
}
