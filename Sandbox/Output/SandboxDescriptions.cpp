/*
 * Keeps one process-wide atomic count; relaxed order suffices, as it guards no other data.
 */
#include "SandboxDescriptions.h"

#include <atomic>

namespace SandboxDescriptions
{
	namespace
	{
		std::atomic<int64> Count{0};
	}

	void CountOne()
	{
		Count.fetch_add(1, std::memory_order_relaxed);
	}

	int64 GetCount()
	{
		return Count.load(std::memory_order_relaxed);
	}
}
