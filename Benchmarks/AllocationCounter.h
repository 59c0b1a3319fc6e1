/*
 * Takes the allocation count on construction and stores the growth since then on the benchmark
 * state on destruction, so a scope belongs after the setup and before the timed loop.
 */
#pragma once

#include "ZRAllocationCounter.h"

#include <benchmark/benchmark.h>

#include <cstdint>

/** Reports allocations per iteration of the timed loop as a counter. */
class FAllocationScope
{
public:
	explicit FAllocationScope(benchmark::State& InState)
	    : State(InState)
	    , Start(GetAllocationCount())
	{
	}
	~FAllocationScope()
	{
		/* The average divides by iterations: 200 allocations over 100 iterations report 2. */
		State.counters["allocs/op"] = benchmark::Counter(static_cast<double>(GetAllocationCount() - Start), benchmark::Counter::kAvgIterations);
	}
	FAllocationScope(const FAllocationScope&) = delete;
	FAllocationScope& operator=(const FAllocationScope&) = delete;

private:
	benchmark::State& State;
	std::uint64_t Start;
};
