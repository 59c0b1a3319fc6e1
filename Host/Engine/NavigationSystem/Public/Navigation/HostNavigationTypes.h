#pragma once

// Host-only as a whole: the engine describes navigation with nav mesh data and FNavigationPath.
//~ Begin Host Set-up
#include "CoreMinimal.h"

/** An axis-aligned box of the host navigation set-up. */
struct FHostNavigationArea
{
	FVector Min = FVector::ZeroVector;
	FVector Max = FVector::ZeroVector;
};

/** A path over the floor: two or more points, the first where the agent stands. */
struct FHostNavigationPath
{
	TArray<FVector> PathPoints;
	/** The goal could not be reached; the path ends at the reachable point nearest it. */
	bool bIsPartial = false;
};
//~ End Host Set-up
