// Runs the cases under Google Benchmark (the default), counts their instructions under callgrind
// (--zr_count_instructions, or --zr_count_instructions=<text> for the cases whose names hold it,
// <text>$ for those whose names end in it), or times them and prints the table beside the counts
// that a callgrind run left in a directory (--zr_table=<directory>). --zr_village=<villagers> prints the village
// scenario of that size instead, for the sandbox to play.

#include "VillageScenario.h"
#include "ZRBenchmarkSuites.h"
#include "ZRBenchmarkTable.h"
#include "ZRInstructionCount.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <string>
#include <vector>

namespace
{
	const char* const CountFlag = "--zr_count_instructions";
	const char* const TableFlag = "--zr_table=";
	const char* const VillageFlag = "--zr_village=";

	/**
	 * Keeps each case's figures for the table, the fastest of its repetitions (the machine's other
	 * work only ever slows a run down) and the slowest one's time, and tells on stderr how far the
	 * run is.
	 */
	class FCollectingReporter : public benchmark::BenchmarkReporter
	{
	public:
		bool ReportContext(const Context& /*Context*/) override { return true; }

		void ReportRuns(const std::vector<Run>& Runs) override
		{
			for (const Run& Result : Runs)
			{
				if (Result.run_type != Run::RT_Iteration || Result.error_occurred)
				{
					continue;
				}
				const std::string& Name = Result.run_name.function_name;
				std::fprintf(stderr, "timed: %s\n", Name.c_str());
				const double NanosecondsPerCall = Result.GetAdjustedCPUTime() * 1.0e9 / benchmark::GetTimeUnitMultiplier(Result.time_unit);
				const auto [Found, bFirst] = Results.try_emplace(Name);
				ZRBenchmarks::FTimedResult& Timed = Found->second;
				Timed.SlowestNanosecondsPerCall = std::max(Timed.SlowestNanosecondsPerCall, NanosecondsPerCall);
				if (const auto Peak = Result.counters.find(ZRBenchmarks::PeakBytesCounter); Peak != Result.counters.end())
				{
					Timed.PeakBytes = std::max(Timed.PeakBytes, Peak->second.value);
				}
				if (const auto Lines = Result.counters.find(ZRBenchmarks::PrintedLinesCounter); Lines != Result.counters.end())
				{
					Timed.PrintedLines = Lines->second.value;
				}
				if (!bFirst && Timed.NanosecondsPerCall <= NanosecondsPerCall)
				{
					continue;
				}
				Timed.NanosecondsPerCall = NanosecondsPerCall;
				if (const auto Allocations = Result.counters.find("allocs/op"); Allocations != Result.counters.end())
				{
					Timed.AllocationsPerCall = Allocations->second.value;
				}
			}
		}

		std::map<std::string, ZRBenchmarks::FTimedResult> Results;
	};

	int PrintVillage(const char* Villagers)
	{
		try
		{
			std::fputs(ZRBenchmarks::MakeVillage(std::atoi(Villagers)).Text.c_str(), stdout);
			return 0;
		}
		catch (const std::exception& Error)
		{
			std::fprintf(stderr, "%s%s: %s\n", VillageFlag, Villagers, Error.what());
			return 2;
		}
	}

	/** Whether the name holds the part, or ends in it when the part ends in '$'. */
	bool IsNamed(const std::string& Name, const std::string& NamePart)
	{
		if (NamePart.empty() || NamePart.back() != '$')
		{
			return Name.find(NamePart) != std::string::npos;
		}
		const size_t Length = NamePart.size() - 1;
		return Name.size() >= Length && Name.compare(Name.size() - Length, Length, NamePart, 0, Length) == 0;
	}

	int CountInstructions(const std::string& NamePart)
	{
		if (!ZRBenchmarks::IsRunningUnderCallgrind())
		{
			std::fprintf(stderr, "%s counts only under valgrind --tool=callgrind --instr-atstart=no --collect-atstart=no\n", CountFlag);
			return 2;
		}
		for (const ZRBenchmarks::FInstructionCase& Case : ZRBenchmarks::GetInstructionCases())
		{
			if (!IsNamed(Case.Name, NamePart))
			{
				continue;
			}
			std::fprintf(stderr, "counted: %s\n", Case.Name.c_str());
			Case.Run();
		}
		return 0;
	}
}

int main(int argc, char** argv)
{
	// Cases run in the order they are added. The crowds come first, on a heap that no other case's
	// scenes, built and torn down many times, have scattered; the table still prints them last.
	ZRBenchmarks::AddBrainFrames();
	ZRBenchmarks::AddSandboxLoads();
	ZRBenchmarks::AddVillages();
	ZRBenchmarks::AddAbilitySystemScores();
	ZRBenchmarks::AddInfluenceMapScores();
	ZRBenchmarks::AddSmartObjectScores();
	ZRBenchmarks::AddActivateAbilityActionSteps();
	ZRBenchmarks::AddSmartObjectActionSteps();

	// Google Benchmark refuses flags it does not know, so ours are taken out before it sees the rest.
	std::vector<char*> Arguments;
	std::string TableDirectory;
	bool bTable = false;
	for (int Index = 0; Index < argc; ++Index)
	{
		if (std::strncmp(argv[Index], CountFlag, std::strlen(CountFlag)) == 0)
		{
			const char* NamePart = argv[Index] + std::strlen(CountFlag);
			return CountInstructions(*NamePart == '=' ? NamePart + 1 : "");
		}
		if (std::strncmp(argv[Index], VillageFlag, std::strlen(VillageFlag)) == 0)
		{
			return PrintVillage(argv[Index] + std::strlen(VillageFlag));
		}
		if (std::strncmp(argv[Index], TableFlag, std::strlen(TableFlag)) == 0)
		{
			TableDirectory = argv[Index] + std::strlen(TableFlag);
			bTable = true;
			continue;
		}
		Arguments.push_back(argv[Index]);
	}
	int NumArguments = static_cast<int>(Arguments.size());

	benchmark::Initialize(&NumArguments, Arguments.data());
	if (benchmark::ReportUnrecognizedArguments(NumArguments, Arguments.data()))
	{
		return 2;
	}
	if (!bTable)
	{
		benchmark::RunSpecifiedBenchmarks();
		return 0;
	}
	FCollectingReporter Reporter;
	benchmark::RunSpecifiedBenchmarks(&Reporter);
	ZRBenchmarks::PrintTable(Reporter.Results, ZRBenchmarks::ReadInstructionCounts(TableDirectory));
	return 0;
}
