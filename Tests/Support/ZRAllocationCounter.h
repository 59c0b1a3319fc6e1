#pragma once

// A program that compiles ZRAllocationCounter.cpp replaces operator new to count what it asks for:
// the benchmarks report allocations per call, and tests tell work that grows with its input from
// work that grows faster. It is no part of the test support library, so that only the programs
// that want it replace the allocator.

#include <cstdint>

/** Heap allocations made by this process so far. */
std::uint64_t GetAllocationCount();

/** Bytes those allocations asked for. */
std::uint64_t GetAllocatedBytes();
