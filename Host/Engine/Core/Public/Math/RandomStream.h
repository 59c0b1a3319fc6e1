#pragma once

#include "CoreTypes.h"

/**
 * A seeded stream of pseudo-random numbers: the same seed gives the same numbers, so whoever owns
 * a stream can replay it. The host build uses a 32-bit linear congruential generator over a
 * scrambled seed.
 */
struct FRandomStream
{
	FRandomStream() = default;
	explicit FRandomStream(int32 InSeed)
	{
		Initialize(InSeed);
	}

	void Initialize(int32 InSeed)
	{
		InitialSeed = InSeed;
		Reset();
	}

	/** Starts the stream over from its initial seed. */
	void Reset() const { Seed = Scramble(static_cast<uint32>(InitialSeed)); }
	int32 GetInitialSeed() const { return InitialSeed; }
	int32 GetCurrentSeed() const { return static_cast<int32>(Seed); }

	/** A number in [0, 1). */
	float GetFraction() const
	{
		MutateSeed();
		// The top 24 bits fit a float's mantissa exactly, so the result never rounds up to 1.
		return static_cast<float>(Seed >> 8) / 16777216.0f;
	}
	float FRand() const { return GetFraction(); }

	/** A number in [0, A), or 0 when A is not positive. */
	int32 RandHelper(int32 A) const
	{
		return A > 0 ? static_cast<int32>(GetFraction() * static_cast<float>(A)) % A : 0;
	}

	/** A number in [Min, Max], both included. */
	int32 RandRange(int32 Min, int32 Max) const
	{
		const int32 Range = (Max - Min) + 1;
		return Min + RandHelper(Range);
	}

private:
	/** Spreads neighbouring seeds apart; the generator alone would start them on nearly the same numbers. */
	static uint32 Scramble(uint32 Value)
	{
		Value ^= Value >> 16;
		Value *= 0x85ebca6bu;
		Value ^= Value >> 13;
		Value *= 0xc2b2ae35u;
		Value ^= Value >> 16;
		return Value;
	}

	void MutateSeed() const { Seed = Seed * 1664525u + 1013904223u; }

	int32 InitialSeed = 0;
	mutable uint32 Seed = 0;
};
