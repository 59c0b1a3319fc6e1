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
	Rebuild();
}

void UHostNavigationSubsystem::AddBlockedArea(const FVector& Min, const FVector& Max)
{
	BlockedAreas.Add(UE::NavigationSystem::Private::MakeArea(Min, Max));
	Rebuild();
}

void UHostNavigationSubsystem::SetAgentRadius(float Radius)
{
	AgentRadius = FMath::Max(Radius, 0.0f);
	Rebuild();
}

double UHostNavigationSubsystem::GetCellSize()
{
	return FHostNavigationGrid::CellSize;
}

bool UHostNavigationSubsystem::ProjectPointToNavigation(const FVector& Point, FVector& OutLocation) const
{
	return Grid->Project(Point, QueryExtent, OutLocation);
}

bool UHostNavigationSubsystem::FindPathToLocation(const FVector& Start, const FVector& Goal, bool bAllowPartialPath, FHostNavigationPath& OutPath) const
{
	return Grid->FindPath(Start, Goal, QueryExtent, bAllowPartialPath, OutPath);
}

void UHostNavigationSubsystem::Rebuild()
{
	Grid->Build(NavigationBounds, BlockedAreas, AgentRadius);
}

#include UE_INLINE_GENERATED_CPP_BY_NAME(HostNavigationSubsystem)
