#pragma once

#include "CoreTypes.h"

#include <algorithm>
#include <cmath>

/** The subset of the engine's math helpers the project uses. */
struct FMath
{
	/** As the engine's: an equal pair gives A, and a NaN in either place gives B. */
	template <typename T>
	static constexpr T Min(T A, T B)
	{
		return A <= B ? A : B;
	}
	/** As the engine's: an equal pair gives A, and a NaN in either place gives B. */
	template <typename T>
	static constexpr T Max(T A, T B)
	{
		return A >= B ? A : B;
	}
	template <typename T>
	static constexpr T Clamp(T X, T MinValue, T MaxValue)
	{
		return X < MinValue ? MinValue : (X < MaxValue ? X : MaxValue);
	}
	template <typename T>
	static constexpr T Abs(T A)
	{
		return A < T(0) ? -A : A;
	}
	template <typename T>
	static constexpr T Square(T A)
	{
		return A * A;
	}
	static double Sqrt(double Value) { return std::sqrt(Value); }
	static float Sqrt(float Value) { return std::sqrt(Value); }
	static int32 FloorToInt(double Value) { return static_cast<int32>(std::floor(Value)); }
	static int32 RoundToInt(double Value) { return static_cast<int32>(std::lround(Value)); }
	static bool IsNaN(double Value) { return std::isnan(Value); }
	static bool IsFinite(double Value) { return std::isfinite(Value); }
	static bool IsNearlyEqual(double A, double B, double Tolerance = 1.e-8) { return Abs(A - B) <= Tolerance; }
	static bool IsNearlyZero(double Value, double Tolerance = 1.e-8) { return Abs(Value) <= Tolerance; }
};
