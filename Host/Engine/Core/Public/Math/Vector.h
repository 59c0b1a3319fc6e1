/*
 * Three-component vector arithmetic at a chosen precision. The operators build new vectors, apart
 * from +=, which changes its own. Distances subtract first and then reuse the length methods,
 * which go through FMath::Sqrt and its float and double overloads.
 */
#pragma once

#include "Containers/UnrealString.h"
#include "CoreTypes.h"
#include "Math/UnrealMathUtility.h"

namespace UE::Math
{
	/** The engine's 3D vector; FVector is TVector<double>. */
	template <typename T>
	struct TVector
	{
		T X = 0;
		T Y = 0;
		T Z = 0;

		/* Only declared here because TVector is still incomplete at this point; the inline
		   definitions follow the struct, so many sources can include them. */
		static const TVector ZeroVector;
		static const TVector OneVector;

		constexpr TVector() = default;
		constexpr TVector(T InX, T InY, T InZ)
		    : X(InX)
		    , Y(InY)
		    , Z(InZ)
		{
		}
		/** Between precisions, as FVector(FVector3f) in the engine. */
		template <typename U>
		explicit constexpr TVector(const TVector<U>& V)
		    : X(static_cast<T>(V.X))
		    , Y(static_cast<T>(V.Y))
		    , Z(static_cast<T>(V.Z))
		{
		}

		constexpr TVector operator+(const TVector& V) const { return TVector(X + V.X, Y + V.Y, Z + V.Z); }
		constexpr TVector operator-(const TVector& V) const { return TVector(X - V.X, Y - V.Y, Z - V.Z); }
		constexpr TVector operator*(T Scale) const { return TVector(X * Scale, Y * Scale, Z * Scale); }
		/* Scale is not tested for zero; with floating-point T the result is then infinite or NaN,
		   which ContainsNaN reports. */
		constexpr TVector operator/(T Scale) const { return TVector(X / Scale, Y / Scale, Z / Scale); }
		constexpr TVector operator-() const { return TVector(-X, -Y, -Z); }
		TVector& operator+=(const TVector& V)
		{
			X += V.X;
			Y += V.Y;
			Z += V.Z;
			return *this;
		}
		/* Exact comparison: a NaN component makes a vector unequal even to itself. */
		constexpr bool operator==(const TVector& V) const { return X == V.X && Y == V.Y && Z == V.Z; }
		constexpr bool operator!=(const TVector& V) const { return !(*this == V); }

		bool Equals(const TVector& V, T Tolerance = T(1.e-4)) const
		{
			/* Each axis is held to the tolerance separately, so the distance between two equal
			   vectors may exceed it. A NaN fails the comparison. */
			return FMath::Abs(X - V.X) <= Tolerance && FMath::Abs(Y - V.Y) <= Tolerance && FMath::Abs(Z - V.Z) <= Tolerance;
		}
		/* Saves the square root when lengths are only compared; the other side must then be
		   squared too. */
		T SizeSquared() const { return X * X + Y * Y + Z * Z; }
		T Size() const { return FMath::Sqrt(SizeSquared()); }
		/* Leaves Z out: (3, 4, 12) gives 5 here, but 13 from Size. */
		T Size2D() const { return FMath::Sqrt(X * X + Y * Y); }
		bool IsZero() const { return X == 0 && Y == 0 && Z == 0; }
		/* Infinities count as well as NaN. */
		bool ContainsNaN() const { return !FMath::IsFinite(X) || !FMath::IsFinite(Y) || !FMath::IsFinite(Z); }

		static T Dist(const TVector& A, const TVector& B) { return (A - B).Size(); }
		static T DistSquared(const TVector& A, const TVector& B) { return (A - B).SizeSquared(); }
		static T Dist2D(const TVector& A, const TVector& B) { return (A - B).Size2D(); }

		FString ToString() const { return FString::Printf("X=%.3f Y=%.3f Z=%.3f", static_cast<double>(X), static_cast<double>(Y), static_cast<double>(Z)); }
	};

	template <typename T>
	inline const TVector<T> TVector<T>::ZeroVector(0, 0, 0);
	template <typename T>
	inline const TVector<T> TVector<T>::OneVector(1, 1, 1);
}

using FVector = UE::Math::TVector<double>;
using FVector3f = UE::Math::TVector<float>;
