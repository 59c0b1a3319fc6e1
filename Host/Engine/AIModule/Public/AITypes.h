#pragma once

#include "CoreMinimal.h"

/** Values the AI module uses to mean "none". */
struct FAISystem
{
	/** A location no query returns; what an unset vector blackboard key holds. */
	static constexpr FVector InvalidLocation{FLT_MAX, FLT_MAX, FLT_MAX};

	static bool IsValidLocation(const FVector& TestLocation)
	{
		return -InvalidLocation.X < TestLocation.X && TestLocation.X < InvalidLocation.X
			&& -InvalidLocation.Y < TestLocation.Y && TestLocation.Y < InvalidLocation.Y
			&& -InvalidLocation.Z < TestLocation.Z && TestLocation.Z < InvalidLocation.Z;
	}
};
