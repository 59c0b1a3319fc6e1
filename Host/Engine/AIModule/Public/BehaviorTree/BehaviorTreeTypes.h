#pragma once

#include "CoreMinimal.h"

namespace FBlackboard
{
	/** A key's index in its blackboard asset. */
	using FKey = uint8;
	inline constexpr FKey InvalidKey = static_cast<FKey>(-1);
}
