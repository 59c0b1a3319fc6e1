/*
 * Replaces the program's global operator new and delete with malloc and free and adds each request
 * to two process-wide running totals, so a caller measures a stretch of code by subtracting two
 * readings.
 */
#include "ZRAllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace
{
	std::atomic<std::uint64_t> AllocationCount{0};
	std::atomic<std::uint64_t> AllocatedBytes{0};
}

std::uint64_t GetAllocationCount()
{
	return AllocationCount.load(std::memory_order_relaxed);
}

std::uint64_t GetAllocatedBytes()
{
	return AllocatedBytes.load(std::memory_order_relaxed);
}

void* operator new(std::size_t Size)
{
	AllocationCount.fetch_add(1, std::memory_order_relaxed);
	AllocatedBytes.fetch_add(Size, std::memory_order_relaxed);
	// malloc may answer a request for zero bytes with null, which would throw here, so it asks for
	// one.
	if (void* Memory = std::malloc(Size == 0 ? 1 : Size))
	{
		return Memory;
	}
	throw std::bad_alloc();
}

void operator delete(void* Memory) noexcept
{
	std::free(Memory);
}

void operator delete(void* Memory, std::size_t) noexcept
{
	std::free(Memory);
}
