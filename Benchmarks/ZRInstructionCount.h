#pragma once

// Instruction counts through callgrind's client requests: the binary runs under
// `valgrind --tool=callgrind --instr-atstart=no --collect-atstart=no`, instruments each case while it
// runs, collects only around the counted calls and dumps one profile per case, named after it.

#include <cstdint>
#include <map>
#include <string>

namespace ZRBenchmarks
{
	/** True when the process runs under valgrind, where the client requests mean something. */
	bool IsRunningUnderCallgrind();

	/** Instruments what runs inside it, so that warm-up calls are translated as the counted ones will be. */
	class FInstrumentedScope
	{
	public:
		FInstrumentedScope();
		~FInstrumentedScope();
		FInstrumentedScope(const FInstrumentedScope&) = delete;
		FInstrumentedScope& operator=(const FInstrumentedScope&) = delete;
	};

	/** Collects what runs inside it and dumps it as a profile named Name. */
	class FCountedScope
	{
	public:
		explicit FCountedScope(const std::string& InName);
		~FCountedScope();
		FCountedScope(const FCountedScope&) = delete;
		FCountedScope& operator=(const FCountedScope&) = delete;

	private:
		std::string Name;
	};

	/** The instructions of each profile dumped into Directory, by case name; empty when there is none. */
	std::map<std::string, uint64_t> ReadInstructionCounts(const std::string& Directory);
}
