#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"

#include "NavigationQueryFilter.generated.h"

/**
 * A class of navigation query filter, which a move request may name to change the costs and areas
 * of its path search. The host's navigation has no areas, so a filter class changes nothing here.
 */
UCLASS(Abstract, Blueprintable, MinimalAPI)
class UNavigationQueryFilter : public UObject
{
	GENERATED_BODY()
};
