#include "HostNavigationGrid.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace UE::NavigationSystem::Private
{
	/** Keeps points off cell edges, where they would map to the neighbour. */
	constexpr double EdgeInset = 1.e-3;
	constexpr double Infinity = std::numeric_limits<double>::infinity();

	bool ContainsXY(const FHostNavigationArea& Area, double X, double Y, double Widening)
	{
		return X >= Area.Min.X - Widening && X <= Area.Max.X + Widening && Y >= Area.Min.Y - Widening && Y <= Area.Max.Y + Widening;
	}

	/** The A* estimate over eight neighbours, in cells. */
	double OctileDistance(int32 DeltaX, int32 DeltaY)
	{
		const double Long = FMath::Max(FMath::Abs(DeltaX), FMath::Abs(DeltaY));
		const double Short = FMath::Min(FMath::Abs(DeltaX), FMath::Abs(DeltaY));
		return Long + (FMath::Sqrt(2.0) - 1.0) * Short;
	}

	/** The cell column (or row) holding Coordinate, clamped to one before and one after the grid. */
	int32 ClampedCell(double Coordinate, double Origin, double CellSize, int32 Num)
	{
		return static_cast<int32>(FMath::Clamp(std::floor((Coordinate - Origin) / CellSize), -1.0, static_cast<double>(Num)));
	}

}

void FHostNavigationGrid::Build(const TArray<FHostNavigationArea>& Floors, const TArray<FHostNavigationArea>& Blocked, double ErosionRadius)
{
	using namespace UE::NavigationSystem::Private;
	Cells.Reset();
	NumX = 0;
	NumY = 0;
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
	NumX = FMath::Max(1, static_cast<int32>(std::ceil((MaxX - OriginX) / CellSize)));
	NumY = FMath::Max(1, static_cast<int32>(std::ceil((MaxY - OriginY) / CellSize)));
	Cells.Init(FCell(), NumX * NumY);
	for (int32 Index = 0; Index < Cells.Num(); ++Index)
	{
		const FVector Centre = CellCentre(Index);
		const FHostNavigationArea* Floor = Floors.FindByPredicate([&Centre](const FHostNavigationArea& Area)
		                                                          { return ContainsXY(Area, Centre.X, Centre.Y, 0.0); });
		if (!Floor)
		{
			continue;
		}
		Cells[Index].FloorZ = Floor->Min.Z;
		Cells[Index].bWalkable = !Blocked.ContainsByPredicate([&Centre, ErosionRadius](const FHostNavigationArea& Area)
		                                                      { return ContainsXY(Area, Centre.X, Centre.Y, ErosionRadius); });
	}
	Costs.Init(0.0, Cells.Num());
	Parents.Init(INDEX_NONE, Cells.Num());
	Stamps.Init(0, Cells.Num());
	CurrentStamp = 0;
}

bool FHostNavigationGrid::Project(const FVector& Point, const FVector& Extent, FVector& OutLocation) const
{
	int32 Index = INDEX_NONE;
	return ProjectToCell(Point, Extent, OutLocation, Index);
}

bool FHostNavigationGrid::FindPath(const FVector& Start, const FVector& Goal, const FVector& Extent, bool bAllowPartialPath, FHostNavigationPath& OutPath) const
{
	FVector StartPoint;
	FVector GoalPoint;
	int32 StartIndex = INDEX_NONE;
	int32 GoalIndex = INDEX_NONE;
	if (!ProjectToCell(Start, Extent, StartPoint, StartIndex) || !ProjectToCell(Goal, Extent, GoalPoint, GoalIndex))
	{
		return false;
	}
	int32 Reached = INDEX_NONE;
	const bool bFound = Search(StartIndex, GoalIndex, GoalPoint, Reached);
	if (!bFound && !bAllowPartialPath)
	{
		return false;
	}
	const FVector EndPoint = bFound ? GoalPoint : NearestPointInCell(Reached, GoalPoint);
	BuildPoints(StartPoint, StartIndex, Reached, EndPoint, OutPath);
	OutPath.bIsPartial = !bFound;
	return true;
}

bool FHostNavigationGrid::ToCell(double X, double Y, int32& OutCellX, int32& OutCellY) const
{
	if (!FMath::IsFinite(X) || !FMath::IsFinite(Y))
	{
		return false;
	}
	const double CellX = std::floor((X - OriginX) / CellSize);
	const double CellY = std::floor((Y - OriginY) / CellSize);
	if (CellX < 0.0 || CellY < 0.0 || CellX >= NumX || CellY >= NumY)
	{
		return false;
	}
	OutCellX = static_cast<int32>(CellX);
	OutCellY = static_cast<int32>(CellY);
	return true;
}

bool FHostNavigationGrid::IsWalkable(int32 CellX, int32 CellY) const
{
	return CellX >= 0 && CellY >= 0 && CellX < NumX && CellY < NumY && Cells[ToIndex(CellX, CellY)].bWalkable;
}

bool FHostNavigationGrid::CanStep(int32 FromIndex, int32 ToIndexValue) const
{
	return FMath::Abs(Cells[FromIndex].FloorZ - Cells[ToIndexValue].FloorZ) <= MaxStepHeight;
}

FVector FHostNavigationGrid::CellCentre(int32 Index) const
{
	const int32 CellX = Index % NumX;
	const int32 CellY = Index / NumX;
	return FVector(OriginX + (CellX + 0.5) * CellSize, OriginY + (CellY + 0.5) * CellSize, Cells[Index].FloorZ);
}

FVector FHostNavigationGrid::NearestPointInCell(int32 Index, const FVector& Point) const
{
	using UE::NavigationSystem::Private::EdgeInset;
	const int32 CellX = Index % NumX;
	const int32 CellY = Index / NumX;
	const double MinX = OriginX + CellX * CellSize;
	const double MinY = OriginY + CellY * CellSize;
	return FVector(FMath::Clamp(Point.X, MinX + EdgeInset, MinX + CellSize - EdgeInset), FMath::Clamp(Point.Y, MinY + EdgeInset, MinY + CellSize - EdgeInset), Cells[Index].FloorZ);
}

bool FHostNavigationGrid::ProjectToCell(const FVector& Point, const FVector& Extent, FVector& OutLocation, int32& OutIndex) const
{
	using UE::NavigationSystem::Private::ClampedCell;
	OutIndex = INDEX_NONE;
	if (Cells.IsEmpty() || Point.ContainsNaN())
	{
		return false;
	}
	const int32 FirstX = FMath::Max(0, ClampedCell(Point.X - Extent.X, OriginX, CellSize, NumX));
	const int32 FirstY = FMath::Max(0, ClampedCell(Point.Y - Extent.Y, OriginY, CellSize, NumY));
	const int32 LastX = FMath::Min(NumX - 1, ClampedCell(Point.X + Extent.X, OriginX, CellSize, NumX));
	const int32 LastY = FMath::Min(NumY - 1, ClampedCell(Point.Y + Extent.Y, OriginY, CellSize, NumY));
	double BestDistanceSquared = UE::NavigationSystem::Private::Infinity;
	for (int32 CellY = FirstY; CellY <= LastY; ++CellY)
	{
		for (int32 CellX = FirstX; CellX <= LastX; ++CellX)
		{
			const int32 Index = ToIndex(CellX, CellY);
			if (!Cells[Index].bWalkable || FMath::Abs(Point.Z - Cells[Index].FloorZ) > Extent.Z)
			{
				continue;
			}
			const FVector Nearest = NearestPointInCell(Index, Point);
			const double DistanceSquared = FMath::Square(Nearest.X - Point.X) + FMath::Square(Nearest.Y - Point.Y);
			if (DistanceSquared < BestDistanceSquared)
			{
				BestDistanceSquared = DistanceSquared;
				OutLocation = Nearest;
				OutIndex = Index;
			}
		}
	}
	return OutIndex != INDEX_NONE;
}

bool FHostNavigationGrid::Search(int32 Start, int32 Goal, const FVector& GoalPoint, int32& OutReached) const
{
	using namespace UE::NavigationSystem::Private;
	// A new stamp forgets the last search without touching every cell.
	if (++CurrentStamp == 0)
	{
		Stamps.Init(0, Stamps.Num());
		CurrentStamp = 1;
	}
	const auto Later = [](const FOpenNode& A, const FOpenNode& B)
	{ return A.Estimate > B.Estimate; };
	const int32 GoalX = Goal % NumX;
	const int32 GoalY = Goal / NumX;
	const auto Visit = [&](int32 Index, int32 Parent, double Cost)
	{
		Stamps[Index] = CurrentStamp;
		Costs[Index] = Cost;
		Parents[Index] = Parent;
		const double Estimate = Cost + OctileDistance(Index % NumX - GoalX, Index / NumX - GoalY);
		Open.Add(FOpenNode{Estimate, Cost, Index});
		std::push_heap(Open.begin(), Open.end(), Later);
	};

	Open.Reset();
	Visit(Start, INDEX_NONE, 0.0);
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
		const int32 CellX = Node.Cell % NumX;
		const int32 CellY = Node.Cell / NumX;
		for (int32 DeltaY = -1; DeltaY <= 1; ++DeltaY)
		{
			for (int32 DeltaX = -1; DeltaX <= 1; ++DeltaX)
			{
				const int32 NextX = CellX + DeltaX;
				const int32 NextY = CellY + DeltaY;
				const bool bDiagonal = DeltaX != 0 && DeltaY != 0;
				if ((DeltaX == 0 && DeltaY == 0) || !IsWalkable(NextX, NextY) || !CanStep(Node.Cell, ToIndex(NextX, NextY)))
				{
					continue;
				}
				if (bDiagonal && (!IsWalkable(NextX, CellY) || !IsWalkable(CellX, NextY)))
				{
					continue;
				}
				const int32 Next = ToIndex(NextX, NextY);
				const double Cost = Node.Cost + (bDiagonal ? FMath::Sqrt(2.0) : 1.0);
				if (Stamps[Next] != CurrentStamp || Cost < Costs[Next])
				{
					Visit(Next, Node.Cell, Cost);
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
	// Samples a quarter cell apart cross at most one cell edge in each axis between them.
	const int32 Steps = FMath::Max(1, static_cast<int32>(std::ceil(FVector::Dist2D(From, To) / (CellSize * 0.25))));
	for (int32 Step = 1; Step <= Steps; ++Step)
	{
		const double Alpha = static_cast<double>(Step) / Steps;
		int32 CellX = 0;
		int32 CellY = 0;
		if (!ToCell(From.X + (To.X - From.X) * Alpha, From.Y + (To.Y - From.Y) * Alpha, CellX, CellY) || !IsWalkable(CellX, CellY))
		{
			return false;
		}
		if (CellX == PreviousX && CellY == PreviousY)
		{
			continue;
		}
		const bool bDiagonal = CellX != PreviousX && CellY != PreviousY;
		if ((bDiagonal && (!IsWalkable(PreviousX, CellY) || !IsWalkable(CellX, PreviousY))) || !CanStep(ToIndex(PreviousX, PreviousY), ToIndex(CellX, CellY)))
		{
			return false;
		}
		PreviousX = CellX;
		PreviousY = CellY;
	}
	return true;
}

void FHostNavigationGrid::BuildPoints(const FVector& StartPoint, int32 Start, int32 Reached, const FVector& EndPoint, FHostNavigationPath& OutPath) const
{
	// The cells' centres between the start's and the end's cells, as waypoints.
	CellPath.Reset();
	for (int32 Index = Parents[Reached]; Index != INDEX_NONE && Index != Start; Index = Parents[Index])
	{
		CellPath.Add(Index);
	}
	const int32 NumWaypoints = CellPath.Num();
	const auto Waypoint = [&](int32 Position)
	{
		if (Position == 0)
		{
			return StartPoint;
		}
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
		while (Next < Last && HasLineOfSight(Waypoint(Anchor), Waypoint(Next + 1)))
		{
			++Next;
		}
		OutPath.PathPoints.Add(Waypoint(Next));
		Anchor = Next;
	}
}
