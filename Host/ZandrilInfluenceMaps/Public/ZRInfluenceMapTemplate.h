#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"

#include "ZRInfluenceMapTemplate.generated.h"

/**
 * A small square stamp of values, centred on one cell: Values holds (2 * Radius + 1) squared values,
 * row by row from the offset (-Radius, -Radius). Maps add it, scaled by a magnitude, where an actor
 * stands, and the interest searches lay it over the search area.
 */
UCLASS(BlueprintType)
class ZANDRILINFLUENCEMAPS_API UZRInfluenceMapTemplate : public UObject
{
	GENERATED_BODY()

public:
	/** How many cells the stamp reaches from its centre along each axis. */
	UPROPERTY(EditAnywhere, Category = "Influence Map")
	int32 Radius = 0;

	UPROPERTY(EditAnywhere, Category = "Influence Map")
	TArray<float> Values;

	/** The value at a cell offset from the centre; 0 outside the stamp or when Values does not fit Radius. */
	float GetValueAtOffset(int32 OffsetX, int32 OffsetY) const;

	/** Fills the stamp with 1 at the centre, falling linearly with distance towards 0 just beyond InRadius; cells farther than InRadius hold 0. */
	void SetLinearFalloff(int32 InRadius);
};
