/*
 * Reads and fills a square stamp of values stored row by row.
 */
#include "ZRInfluenceMapTemplate.h"

float UZRInfluenceMapTemplate::GetValueAtOffset(int32 OffsetX, int32 OffsetY) const
{
	const int32 Side = 2 * Radius + 1;
	// Radius and Values can be edited apart, so a size mismatch reads as 0 instead of indexing
	// wrongly.
	if (Radius < 0 || Values.Num() != Side * Side || FMath::Abs(OffsetX) > Radius || FMath::Abs(OffsetY) > Radius)
	{
		return 0.0f;
	}
	return Values[(OffsetY + Radius) * Side + (OffsetX + Radius)];
}

void UZRInfluenceMapTemplate::SetLinearFalloff(int32 InRadius)
{
	Radius = FMath::Max(InRadius, 0);
	const int32 Side = 2 * Radius + 1;
	Values.Reset();
	Values.Reserve(Side * Side);
	for (int32 OffsetY = -Radius; OffsetY <= Radius; ++OffsetY)
	{
		for (int32 OffsetX = -Radius; OffsetX <= Radius; ++OffsetX)
		{
			const double Distance = FMath::Sqrt(static_cast<double>(OffsetX * OffsetX + OffsetY * OffsetY));
			// Dividing by Radius + 1 keeps the rim above 0: with radius 2, offset (2, 0) gets 1 -
			// 2/3, about 0.33.
			Values.Add(Distance <= Radius ? static_cast<float>(1.0 - Distance / (Radius + 1)) : 0.0f);
		}
	}
}

#include UE_INLINE_GENERATED_CPP_BY_NAME(ZRInfluenceMapTemplate)
