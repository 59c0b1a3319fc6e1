#pragma once

#include "CoreTypes.h"

/** Orientation in degrees; the host build only carries it through spawn calls. */
struct FRotator
{
	double Pitch = 0;
	double Yaw = 0;
	double Roll = 0;

	static const FRotator ZeroRotator;
};

inline const FRotator FRotator::ZeroRotator{};
