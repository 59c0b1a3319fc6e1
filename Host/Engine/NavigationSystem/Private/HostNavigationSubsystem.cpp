/*
 * Keeps the floor boxes, blocked boxes and agent radius of a world and answers navigation queries
 * from a grid made of them. Each change only marks the grid out of date; queries reach it through
 * GetGrid, which rebuilds it first when needed. A path that was found may still be cut short or
 * refused when HostRefuses says so.
 */
#include "Navigation/HostNavigationSubsystem.h"

#include "HostNavigationGrid.h"
#include "Misc/HostFaults.h"

const FVector UHostNavigationSubsystem::QueryExtent(50.0, 50.0, 250.0);

namespace UE::NavigationSystem::Private
{
	// Takes any two opposite corners; the grid needs Min to be the lower one in each axis.
	FHostNavigationArea MakeArea(const FVector& A, const FVector& B)
	{
		return FHostNavigationArea{FVector(FMath::Min(A.X, B.X), FMath::Min(A.Y, B.Y), FMath::Min(A.Z, B.Z)), FVector(FMath::Max(A.X, B.X), FMath::Max(A.Y, B.Y), FMath::Max(A.Z, B.Z))};
	}

	double GetPathLength(const FHostNavigationPath& Path)
	{
		double Length = 0.0;
		for (int32 Index = 1; Index < Path.PathPoints.Num(); ++Index)
		{
			Length += FVector::Dist(Path.PathPoints[Index - 1], Path.PathPoints[Index]);
		}
		return Length;
	}

	/** Cuts the path halfway along its length, as a search that reached no nearer the goal would end it. */
	void EndHalfway(FHostNavigationPath& Path)
	{
		// Segments of 100 and 300 leave 200 to walk: the first takes 100 of it, and the second is
		// cut a third of the way along.
		double Left = GetPathLength(Path) / 2.0;
		for (int32 Index = 1; Index < Path.PathPoints.Num(); ++Index)
		{
			const FVector From = Path.PathPoints[Index - 1];
			const double Segment = FVector::Dist(From, Path.PathPoints[Index]);
			if (Segment >= Left)
			{
				const FVector End = From + (Path.PathPoints[Index] - From) * (Segment > 0.0 ? Left / Segment : 0.0);
				// Drops the point at Index and all after it, so that the cut becomes the last.
				Path.PathPoints.SetNum(Index);
				Path.PathPoints.Add(End);
				break;
			}
			Left -= Segment;
		}
		Path.bIsPartial = true;
	}
}

UHostNavigationSubsystem::UHostNavigationSubsystem()
    : Grid(MakeShared<FHostNavigationGrid>())
{
}

void UHostNavigationSubsystem::AddNavigationBounds(const FVector& Min, const FVector& Max)
{
	NavigationBounds.Add(UE::NavigationSystem::Private::MakeArea(Min, Max));
	bGridOutOfDate = true;
}

void UHostNavigationSubsystem::AddBlockedArea(const FVector& Min, const FVector& Max)
{
	BlockedAreas.Add(UE::NavigationSystem::Private::MakeArea(Min, Max));
	bGridOutOfDate = true;
}

void UHostNavigationSubsystem::SetAgentRadius(float Radius)
{
	// A negative radius would shrink the blocked areas.
	AgentRadius = FMath::Max(Radius, 0.0f);
	bGridOutOfDate = true;
}

double UHostNavigationSubsystem::GetCellSize()
{
	return FHostNavigationGrid::CellSize;
}

int64 UHostNavigationSubsystem::GetNavigationCellCount() const
{
	return GetGrid().GetNumCells();
}

int64 UHostNavigationSubsystem::GetLastBuildStepCount() const
{
	return GetGrid().GetLastBuildSteps();
}

int32 UHostNavigationSubsystem::GetLastSearchedCellCount() const
{
	// If the set-up changed since the last path, this rebuilds the grid and so returns 0.
	return GetGrid().GetLastSearchedCells();
}

bool UHostNavigationSubsystem::ProjectPointToNavigation(const FVector& Point, FVector& OutLocation) const
{
	return GetGrid().Project(Point, QueryExtent, OutLocation);
}

bool UHostNavigationSubsystem::FindPathToLocation(const FVector& Start, const FVector& Goal, bool bAllowPartialPath, FHostNavigationPath& OutPath) const
{
	if (!GetGrid().FindPath(Start, Goal, QueryExtent, bAllowPartialPath, bStraightPathsWithoutSearch, OutPath))
	{
		return false;
	}
	// Refused, the goal is out of reach: a path that stops partway, or none when it must reach the goal.
	if (UE::NavigationSystem::Private::GetPathLength(OutPath) > 0.0 && HostRefuses(EHostFault::PartialPath))
	{
		if (!bAllowPartialPath)
		{
			// The grid has already filled OutPath, so it is emptied before failing.
			OutPath = FHostNavigationPath();
			return false;
		}
		UE::NavigationSystem::Private::EndHalfway(OutPath);
	}
	return true;
}

const FHostNavigationGrid& UHostNavigationSubsystem::GetGrid() const
{
	// The flag starts false, so before any set-up queries meet the grid as constructed, which has
	// no cells.
	if (bGridOutOfDate)
	{
		Grid->Build(NavigationBounds, BlockedAreas, AgentRadius);
		bGridOutOfDate = false;
	}
	return *Grid;
}

#include UE_INLINE_GENERATED_CPP_BY_NAME(HostNavigationSubsystem)
