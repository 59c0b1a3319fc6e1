#pragma once

#include "CoreMinimal.h"

/** Values the AI module uses to mean "none". */
struct FAISystem
{
	/** A location no query returns; what an unset vector blackboard key holds. */
	static constexpr FVector InvalidLocation{FLT_MAX, FLT_MAX, FLT_MAX};

	/** True when every coordinate lies strictly inside the invalid location's range. */
	static bool IsValidLocation(const FVector& TestLocation)
	{
		return IsValidCoordinate(TestLocation.X) && IsValidCoordinate(TestLocation.Y) && IsValidCoordinate(TestLocation.Z);
	}

private:
	static bool IsValidCoordinate(double Coordinate) { return -InvalidLocation.X < Coordinate && Coordinate < InvalidLocation.X; }
};
