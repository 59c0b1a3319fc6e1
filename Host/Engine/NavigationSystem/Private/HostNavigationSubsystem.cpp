#include "Navigation/HostNavigationSubsystem.h"

#include "HostNavigationGrid.h"

const FVector UHostNavigationSubsystem::QueryExtent(50.0, 50.0, 250.0);

namespace UE::NavigationSystem::Private
{
	FHostNavigationArea MakeArea(const FVector& A, const FVector& B)
	{
		return FHostNavigationArea{FVector(FMath::Min(A.X, B.X), FMath::Min(A.Y, B.Y), FMath::Min(A.Z, B.Z)), FVector(FMath::Max(A.X, B.X), FMath::Max(A.Y, B.Y), FMath::Max(A.Z, B.Z))};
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
	return GetGrid().GetLastSearchedCells();
}

bool UHostNavigationSubsystem::ProjectPointToNavigation(const FVector& Point, FVector& OutLocation) const
{
	return GetGrid().Project(Point, QueryExtent, OutLocation);
}

bool UHostNavigationSubsystem::FindPathToLocation(const FVector& Start, const FVector& Goal, bool bAllowPartialPath, FHostNavigationPath& OutPath) const
{
	return GetGrid().FindPath(Start, Goal, QueryExtent, bAllowPartialPath, bStraightPathsWithoutSearch, OutPath);
}

const FHostNavigationGrid& UHostNavigationSubsystem::GetGrid() const
{
	if (bGridOutOfDate)
	{
		Grid->Build(NavigationBounds, BlockedAreas, AgentRadius);
		bGridOutOfDate = false;
	}
	return *Grid;
}

#include UE_INLINE_GENERATED_CPP_BY_NAME(HostNavigationSubsystem)
