#pragma once

#include "CoreTypes.h"
#include "Math/Vector.h"

namespace UE::Math
{
	/** An axis-aligned box; FBox is TBox<double>. Only a box built from corners or points is valid. */
	template <typename T>
	struct TBox
	{
		TVector<T> Min;
		TVector<T> Max;
		uint8 IsValid = 0;

		constexpr TBox() = default;
		constexpr TBox(const TVector<T>& InMin, const TVector<T>& InMax)
		    : Min(InMin)
		    , Max(InMax)
		    , IsValid(1)
		{
		}

		static TBox BuildAABB(const TVector<T>& Origin, const TVector<T>& Extent) { return TBox(Origin - Extent, Origin + Extent); }

		/** Grows the box to hold Other; an invalid box becomes the point. */
		TBox& operator+=(const TVector<T>& Other)
		{
			if (!IsValid)
			{
				*this = TBox(Other, Other);
				return *this;
			}
			Min = TVector<T>(FMath::Min(Min.X, Other.X), FMath::Min(Min.Y, Other.Y), FMath::Min(Min.Z, Other.Z));
			Max = TVector<T>(FMath::Max(Max.X, Other.X), FMath::Max(Max.Y, Other.Y), FMath::Max(Max.Z, Other.Z));
			return *this;
		}

		/** Touching boxes intersect; an invalid box intersects nothing. */
		bool Intersect(const TBox& Other) const
		{
			if (!IsValid || !Other.IsValid)
			{
				return false;
			}
			return Min.X <= Other.Max.X && Other.Min.X <= Max.X && Min.Y <= Other.Max.Y && Other.Min.Y <= Max.Y && Min.Z <= Other.Max.Z && Other.Min.Z <= Max.Z;
		}

		bool IsInsideOrOn(const TVector<T>& In) const { return In.X >= Min.X && In.X <= Max.X && In.Y >= Min.Y && In.Y <= Max.Y && In.Z >= Min.Z && In.Z <= Max.Z; }
		TVector<T> GetCenter() const { return (Min + Max) * T(0.5); }
		TVector<T> GetExtent() const { return (Max - Min) * T(0.5); }

		bool operator==(const TBox& Other) const { return Min == Other.Min && Max == Other.Max && IsValid == Other.IsValid; }
		bool operator!=(const TBox& Other) const { return !(*this == Other); }
	};
}

using FBox = UE::Math::TBox<double>;
