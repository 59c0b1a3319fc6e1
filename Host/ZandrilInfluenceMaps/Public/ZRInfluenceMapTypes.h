#pragma once

#include "CoreMinimal.h"

#include "ZRInfluenceMapTypes.generated.h"

/** How a cell's value must relate to the value a search looks for. */
UENUM(BlueprintType)
enum class ESearchCondition : uint8
{
	EqualTo,
	GreaterThan,
	LessThan,
	NotEqualTo,
	GreaterThanOrEqualTo,
	LessThanOrEqualTo,
};
