#pragma once

// Host-only as a whole: the engine has no class of this name, so the engine-only build sees none.
//~ Begin Host Set-up
#include "CoreMinimal.h"
#include "Navigation/HostNavigationTypes.h"
#include "Subsystems/WorldSubsystem.h"
#include "Templates/SharedPointer.h"

#include "HostNavigationSubsystem.generated.h"

class FHostNavigationGrid;

/**
 * Stands in for the world's navigation system and its nav mesh, which the engine builds from level
 * geometry and nav-mesh bounds volumes. Here the floor is set up directly: navigation bounds are
 * walkable floor, blocked areas cut holes in it widened by the agent radius (as a nav mesh is
 * eroded), and path following asks it for paths. A point further from the floor than the query
 * extent (50 cm across, 250 cm up or down, the engine's default) is not on navigation; a world
 * without bounds has none. Paths are found once, when a move is requested. The grid is built at the
 * first query after a change, so that setting up many boxes builds it once.
 */
UCLASS()
class NAVIGATIONSYSTEM_API UHostNavigationSubsystem : public UWorldSubsystem
{
	GENERATED_BODY()

public:
	UHostNavigationSubsystem();

	/**
	 * Walkable floor at the box's lower height, over its extent in X and Y. The grid keeps cells of
	 * GetCellSize() in 4 m blocks, only where some floor reaches: bounds far apart cost their own
	 * floor and nothing between them.
	 */
	void AddNavigationBounds(const FVector& Min, const FVector& Max);
	/** A place nothing walks through: its X and Y extent, widened by the agent radius, leaves every floor. */
	void AddBlockedArea(const FVector& Min, const FVector& Max);
	/** How far the floor stays from blocked areas; 34 cm by default, the engine's default agent radius. */
	void SetAgentRadius(float Radius);
	float GetAgentRadius() const { return AgentRadius; }
	const TArray<FHostNavigationArea>& GetNavigationBounds() const { return NavigationBounds; }
	const TArray<FHostNavigationArea>& GetBlockedAreas() const { return BlockedAreas; }
	/** The width of the grid's square cells, 25 cm. */
	static double GetCellSize();
	/** The cells the grid holds for the floor: every cell of each 4 m block that some floor reaches. */
	int64 GetNavigationCellCount() const;
	/** The blocks and cells the grid's last build visited, laying the floors and the blocked areas. */
	int64 GetLastBuildStepCount() const;
	/**
	 * On by default: a path whose straight segment crosses only walkable cells, at steps the grid
	 * takes, is that segment, found without a search. Off, every path is searched.
	 */
	void SetStraightPathsWithoutSearch(bool bEnabled) { bStraightPathsWithoutSearch = bEnabled; }
	/** The cells the last FindPathToLocation's search expanded: 0 when the straight segment served. */
	int32 GetLastSearchedCellCount() const;

	/** The floor point nearest Point within the query extent. */
	bool ProjectPointToNavigation(const FVector& Point, FVector& OutLocation) const;
	/**
	 * A path from the floor point nearest Start to the one nearest Goal. When Goal's floor cannot
	 * be reached, and partial paths are allowed, the path ends at the reached point nearest Goal.
	 */
	bool FindPathToLocation(const FVector& Start, const FVector& Goal, bool bAllowPartialPath, FHostNavigationPath& OutPath) const;

	static const FVector QueryExtent;

private:
	/** The grid for the current set-up, built first if the set-up changed since. */
	const FHostNavigationGrid& GetGrid() const;

	TArray<FHostNavigationArea> NavigationBounds;
	TArray<FHostNavigationArea> BlockedAreas;
	float AgentRadius = 34.0f;
	bool bStraightPathsWithoutSearch = true;
	/** The module's own: shared only so that this header need not see the type. */
	TSharedPtr<FHostNavigationGrid> Grid;
	/** Set-up changes leave the grid to be built at the next query, which is const. */
	mutable bool bGridOutOfDate = false;
};
//~ End Host Set-up
