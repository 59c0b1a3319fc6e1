/*
 * Keeps the process-wide list of registered cases, created on first use.
 */
#include "ZRBenchmarkCases.h"

namespace ZRBenchmarks
{
	std::vector<FInstructionCase>& GetInstructionCases()
	{
		static std::vector<FInstructionCase> Cases;
		return Cases;
	}
}
