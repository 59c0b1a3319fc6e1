// The village at 1,000, 10,000 and 100,000 villagers: its load as scripts/sandbox does it before the
// first frame (parsed, checked, built and linted), its frames played as --quiet plays them, and the
// world's own tick of the same scene, the world ticked alone with no sandbox step or trace (so the
// wolf, which the sandbox moves and stamps, stands still), which the frames are held against. At
// 1,000 and 10,000 the frames are played with the trace too, printed into a stream that counts its
// lines and keeps none. The 100,000 are timed only: callgrind would take too long over them.

#include "Engine/World.h"
#include "SandboxApp.h"
#include "SandboxJson.h"
#include "SandboxRun.h"
#include "VillageScenario.h"
#include "ZRAllocationCounter.h"
#include "ZRBenchmarkCases.h"
#include "ZRBenchmarkSuites.h"
#include "ZRBenchmarkTable.h"
#include "ZRInstructionCount.h"
#include "ZRRecordingInfluenceMap.h"

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <memory>
#include <ostream>
#include <streambuf>
#include <string>
#include <vector>

namespace
{
	using FRunPointer = std::unique_ptr<FSandboxRun>;

	/**
	 * The memory the process holds at its peak from now on over what it holds now, as the kernel
	 * keeps its peak of resident memory, reset here. The heap's free pages go back first, so that
	 * memory earlier cases freed neither counts now nor hides what this one takes. Unknown (0) where
	 * that peak cannot be reset.
	 */
	class FPeakMemory
	{
	public:
		FPeakMemory()
		{
			malloc_trim(0);
			std::ofstream ClearRefs("/proc/self/clear_refs");
			bReset = static_cast<bool>(ClearRefs << "5" << std::flush);
			Start = ReadStatusBytes("VmRSS:");
		}

		double GetPeakOverStart() const { return bReset ? std::max(0.0, ReadStatusBytes("VmHWM:") - Start) : 0.0; }

	private:
		static double ReadStatusBytes(const std::string& Field)
		{
			std::ifstream Status("/proc/self/status");
			std::string Word;
			while (Status >> Word)
			{
				if (Word == Field)
				{
					double Kilobytes = 0.0;
					Status >> Kilobytes;
					return 1024.0 * Kilobytes;
				}
			}
			return 0.0;
		}

		bool bReset = false;
		double Start = 0.0;
	};

	/** What scripts/sandbox does before the first frame. */
	FRunPointer LoadVillage(const std::string& Text)
	{
		auto Run = std::make_unique<FSandboxRun>();
		Run->Load(FSandboxJson::Parse(Text));
		Run->Lint();
		return Run;
	}

	/** The same, for a run that prints its trace. */
	FRunPointer LoadTracedVillage(const std::string& Text)
	{
		FRunPointer Run = LoadVillage(Text);
		Run->SetTracePrinted(true);
		return Run;
	}

	/** Counts the lines written to it and keeps none, as a trace sent to /dev/null. */
	class FLineCountingBuffer : public std::streambuf
	{
	public:
		int64_t GetLines() const { return Lines; }

	protected:
		int_type overflow(int_type Character) override
		{
			Lines += Character == '\n' ? 1 : 0;
			return traits_type::not_eof(Character);
		}

		std::streamsize xsputn(const char_type* Text, std::streamsize Count) override
		{
			Lines += std::count(Text, Text + Count, '\n');
			return Count;
		}

	private:
		int64_t Lines = 0;
	};

	/** A small village first registers the names and classes every village uses, once per process. */
	void WarmUp()
	{
		LoadVillage(ZRBenchmarks::MakeVillage(ZRBenchmarks::GetVillagersPerTile()).Text);
	}

	/** The set-up of a case, not measured: the run it measures, if any. */
	using FPrepare = FRunPointer (*)(const std::string& Text);
	/** What a case measures, on the run its set-up made: the lines it printed. */
	using FMeasured = int64_t (*)(FRunPointer& Run, const std::string& Text);

	FRunPointer NoRun(const std::string& /*Text*/)
	{
		return nullptr;
	}

	int64_t Load(FRunPointer& Run, const std::string& Text)
	{
		Run = LoadVillage(Text);
		return 0;
	}

	int64_t Play(FRunPointer& Run, const std::string& /*Text*/)
	{
		Run->Play([]() {});
		return 0;
	}

	/** As scripts/sandbox plays with the trace: each frame printed once it is played. */
	int64_t PlayTraced(FRunPointer& Run, const std::string& /*Text*/)
	{
		FLineCountingBuffer Buffer;
		std::ostream Out(&Buffer);
		FSandboxRun& Played = *Run;
		Played.Play([&Played, &Out]()
		            { Played.PrintFrame(Out); });
		return Buffer.GetLines();
	}

	/** The sandbox's influence maps, which keep each frame's searches for its trace. */
	std::vector<AZRRecordingInfluenceMap*> RecordingMaps(const UWorld& World)
	{
		std::vector<AZRRecordingInfluenceMap*> Maps;
		for (AActor* Actor : World.GetActors())
		{
			if (AZRRecordingInfluenceMap* Map = Cast<AZRRecordingInfluenceMap>(Actor))
			{
				Maps.push_back(Map);
			}
		}
		return Maps;
	}

	/**
	 * The frames Play would play, with the world's tick alone, from its begin play as Play's. The
	 * maps forget each frame's searches as the sandbox has them do: kept over all the frames, the
	 * records would grow the world's tick by what no frame of the sandbox holds.
	 */
	int64_t TickWorld(FRunPointer& Run, const std::string& /*Text*/)
	{
		UWorld* World = Run->GetWorld();
		const std::vector<AZRRecordingInfluenceMap*> Maps = RecordingMaps(*World);
		World->BeginPlay();
		for (int32 Frame = 0; Frame < Run->GetFramesToPlay(); ++Frame)
		{
			for (AZRRecordingInfluenceMap* Map : Maps)
			{
				Map->ForgetSearches();
			}
			World->Tick(LEVELTICK_All, static_cast<float>(Run->GetDeltaSeconds()));
		}
		return 0;
	}

	/**
	 * Registers the case both ways: timed with Google Benchmark, its allocations and peak memory
	 * taken in the measured part only, and, when Counted, counted under callgrind once.
	 */
	void AddVillageCase(const std::string& Name, int32 Villagers, int64_t TimedIterations, bool bCounted, FPrepare Prepare, FMeasured Measured)
	{
		benchmark::internal::Benchmark* Timed = benchmark::RegisterBenchmark(Name.c_str(), [Villagers, Prepare, Measured](benchmark::State& State)
		                                                                     {
			const std::string Text = ZRBenchmarks::MakeVillage(Villagers).Text;
			WarmUp();
			uint64_t Allocations = 0;
			double PeakBytes = 0.0;
			int64_t PrintedLines = 0;
			for (auto _ : State)
			{
				State.PauseTiming();
				const FPeakMemory Memory;
				FRunPointer Run = Prepare(Text);
				const uint64_t AllocationsBefore = GetAllocationCount();
				State.ResumeTiming();
				PrintedLines = Measured(Run, Text);
				State.PauseTiming();
				Allocations += GetAllocationCount() - AllocationsBefore;
				PeakBytes = std::max(PeakBytes, Memory.GetPeakOverStart());
				Run.reset();
				State.ResumeTiming();
			}
			State.counters["allocs/op"] = benchmark::Counter(static_cast<double>(Allocations), benchmark::Counter::kAvgIterations);
			State.counters[ZRBenchmarks::PeakBytesCounter] = PeakBytes;
			State.counters[ZRBenchmarks::PrintedLinesCounter] = static_cast<double>(PrintedLines); });
		Timed->Iterations(TimedIterations)->Unit(benchmark::kMillisecond);
		if (!bCounted)
		{
			return;
		}
		ZRBenchmarks::GetInstructionCases().push_back({Name, 1, [Name, Villagers, Prepare, Measured]()
		                                               {
			const std::string Text = ZRBenchmarks::MakeVillage(Villagers).Text;
			WarmUp();
			FRunPointer Run = Prepare(Text);
			ZRBenchmarks::FInstrumentedScope Instrumented;
			ZRBenchmarks::FCountedScope Counted(Name);
			Measured(Run, Text); }});
	}

	void AddVillage(int32 Villagers, int32 Frames, int64_t TimedIterations, bool bCounted, bool bTraced, const ZRBenchmarks::FVillageGoal& Goal)
	{
		AddVillageCase(ZRBenchmarks::GetVillageLoadCaseName(Villagers), Villagers, TimedIterations, bCounted, NoRun, Load);
		AddVillageCase(ZRBenchmarks::GetVillageFramesCaseName(Villagers), Villagers, TimedIterations, bCounted, LoadVillage, Play);
		AddVillageCase(ZRBenchmarks::GetVillageWorldTicksCaseName(Villagers), Villagers, TimedIterations, bCounted, LoadVillage, TickWorld);
		if (bTraced)
		{
			AddVillageCase(ZRBenchmarks::GetVillageTracedFramesCaseName(Villagers), Villagers, TimedIterations, bCounted, LoadTracedVillage, PlayTraced);
		}
		ZRBenchmarks::AddVillageRows(Villagers, Frames, Goal);
	}
}

namespace ZRBenchmarks
{
	void AddVillages()
	{
		LoadSandboxModules();
		const int32 Tile = GetVillagersPerTile();
		const int32 Frames = MakeVillage(Tile).Frames;
		FVillageGoal Goal;
		Goal.MaxFrameOverWorldTick = 1.3;
		Goal.MaxPeakKilobytesPerVillager = 40.0;
		AddVillage(Tile, Frames, 5, true, true, Goal);
		Goal.MaxFrameMilliseconds = 50.0;
		Goal.MaxGrowthOverFirst = 1.1;
		Goal.MaxTracedLineGrowthOverFirst = 1.5;
		AddVillage(10 * Tile, Frames, 2, true, true, Goal);
		// At 100,000 only the growth and the memory are held, and the trace is not played.
		Goal.MaxFrameMilliseconds = 0.0;
		Goal.MaxFrameOverWorldTick = 0.0;
		Goal.MaxTracedLineGrowthOverFirst = 0.0;
		AddVillage(100 * Tile, Frames, 1, false, false, Goal);
	}
}
