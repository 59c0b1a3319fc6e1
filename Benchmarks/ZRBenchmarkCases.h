#pragma once

// Every measured call is registered once and runs two ways: under Google Benchmark for its time and
// allocations, and a fixed number of times under callgrind for its instruction count.

#include "AllocationCounter.h"
#include "ZRInstructionCount.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ZRBenchmarks
{
	struct FCaseOptions
	{
		/** Calls made before anything is measured, so caches and lazy look-ups are warm. */
		int64_t WarmUpCalls = 100;
		/** Calls counted under callgrind; the count is divided by it. */
		int64_t CountedCalls = 1000;
		/** Fixed Google Benchmark iterations, for cases whose scene is too dear to build repeatedly; 0 lets it choose. */
		int64_t TimedIterations = 0;
	};

	/** A case as the instruction-count mode runs it: builds its scene, warms up and counts. */
	struct FInstructionCase
	{
		std::string Name;
		int64_t CountedCalls = 0;
		std::function<void()> Run;
	};

	std::vector<FInstructionCase>& GetInstructionCases();

	/**
	 * Registers Call, made on the scene MakeScene builds, under Name. The loop around the call is
	 * the same in both modes, so a score and its bare query carry the same overhead.
	 */
	template <typename SceneFactoryType, typename CallType>
	void AddCase(const std::string& Name, SceneFactoryType MakeScene, CallType Call, const FCaseOptions& Options = FCaseOptions())
	{
		benchmark::internal::Benchmark* Timed = benchmark::RegisterBenchmark(Name.c_str(), [MakeScene, Call, Options](benchmark::State& State)
		                                                                     {
			auto Scene = MakeScene();
			for (int64_t Index = 0; Index < Options.WarmUpCalls; ++Index)
			{
				Call(*Scene);
			}
			FAllocationScope Allocations(State);
			for (auto _ : State)
			{
				Call(*Scene);
			} });
		if (Options.TimedIterations > 0)
		{
			Timed->Iterations(Options.TimedIterations);
		}

		GetInstructionCases().push_back({Name, Options.CountedCalls, [Name, MakeScene, Call, Options]()
		                                 {
			auto Scene = MakeScene();
			FInstrumentedScope Instrumented;
			for (int64_t Index = 0; Index < Options.WarmUpCalls; ++Index)
			{
				Call(*Scene);
			}
			{
				FCountedScope Counted(Name);
				for (int64_t Index = 0; Index < Options.CountedCalls; ++Index)
				{
					Call(*Scene);
				}
			} }});
	}

	/** AddCase for a scene that is default-constructible. */
	template <typename SceneType, typename CallType>
	void AddCase(const std::string& Name, CallType Call, const FCaseOptions& Options = FCaseOptions())
	{
		AddCase(
		    Name, []()
		    { return std::make_unique<SceneType>(); },
		    Call, Options);
	}
}
