#pragma once

// The one table scripts/bench prints: each score beside its bare query, each action step beside the
// engine calls it makes, brain frames by crowd size, sandbox loads and the village by its size,
// every figure with its goal beside it.

#include "ZRBenchmarkCases.h"

#include <cstdint>
#include <map>
#include <string>

namespace ZRBenchmarks
{
	/** What a comparison is held against; a bound of 0 is not held. */
	struct FGoal
	{
		/** Most instructions of the module's call over those of the engine calls it makes. */
		double MaxRatio = 0.0;
		/** Most instructions of the module's own per call: its call's minus the engine calls'. */
		double MaxOwnInstructions = 0.0;
		/** Neither call may allocate. */
		bool bNoAllocations = false;
	};

	/** What a village row is held against; a bound of 0 is not held. */
	struct FVillageGoal
	{
		/** Longest sandbox frame, in milliseconds. */
		double MaxFrameMilliseconds = 0.0;
		/** Most time of a sandbox frame over the world's own tick of the same scene. */
		double MaxFrameOverWorldTick = 0.0;
		/** Most instructions per villager (load) and per villager-frame over those of the first village row. */
		double MaxGrowthOverFirst = 0.0;
		/** Most cost of the trace per printed line (the traced frames' over the --quiet ones') over that of the first village row. */
		double MaxTracedLineGrowthOverFirst = 0.0;
		/** Most resident memory the load and the frames add at their peak to what the process held, per villager, in kilobytes of 1,000 bytes. */
		double MaxPeakKilobytesPerVillager = 0.0;
	};

	/** The Google Benchmark counter a case sets to the resident bytes its runs added at their peak. */
	inline constexpr const char* PeakBytesCounter = "peak bytes";
	/** The Google Benchmark counter a case sets to the lines a call printed, when it prints. */
	inline constexpr const char* PrintedLinesCounter = "printed lines";

	/** One case's Google Benchmark figures: those of its fastest run, and the slowest run's time. */
	struct FTimedResult
	{
		double NanosecondsPerCall = 0.0;
		double SlowestNanosecondsPerCall = 0.0;
		double AllocationsPerCall = 0.0;
		/** The most resident memory any run added at its peak to what the process held before it, when the case measures it. */
		double PeakBytes = 0.0;
		/** The lines a call printed, when the case prints. */
		double PrintedLines = 0.0;
	};

	/** Adds a table row and the cases it compares: the module's call and the engine calls it makes, made directly. */
	void AddComparisonRow(const std::string& Section, const std::string& Subject, const std::string& Reference, const FGoal& Goal);
	/** Adds a table row for a brain frame of that many agents; a frame time of 0 is not held. */
	void AddFrameRow(int32_t Agents, double MaxMilliseconds);
	/** Adds a table row for loading a sandbox scenario of that many agents; a time of 0 is not held. */
	void AddLoadRow(int32_t Agents, double MaxSeconds);
	/**
	 * Adds the table rows of a village of that many villagers playing that many frames: its load, its
	 * frames and the world's own tick of the same scene, its frames with the trace when they were
	 * played, and its peak memory.
	 */
	void AddVillageRows(int32_t Villagers, int32_t Frames, const FVillageGoal& Goal);
	/** Adds a line of text to a section, for what has no figure. */
	void AddNoteRow(const std::string& Section, const std::string& Note);

	/** The case names a comparison row reads. */
	std::string GetSubjectCaseName(const std::string& Subject);
	std::string GetReferenceCaseName(const std::string& Subject);
	std::string GetFrameCaseName(int32_t Agents);
	std::string GetLoadCaseName(int32_t Agents);
	std::string GetVillageLoadCaseName(int32_t Villagers);
	std::string GetVillageFramesCaseName(int32_t Villagers);
	std::string GetVillageWorldTicksCaseName(int32_t Villagers);
	std::string GetVillageTracedFramesCaseName(int32_t Villagers);

	/** Registers a call of the module's and the same engine calls made directly, and the row that compares them. */
	template <typename SceneFactoryType, typename SubjectCallType, typename ReferenceCallType>
	void AddComparison(const std::string& Section, const std::string& Subject, const std::string& Reference, const FGoal& Goal, SceneFactoryType MakeScene, SubjectCallType SubjectCall, ReferenceCallType ReferenceCall, const FCaseOptions& Options = FCaseOptions())
	{
		AddCase(GetSubjectCaseName(Subject), MakeScene, SubjectCall, Options);
		AddCase(GetReferenceCaseName(Subject), MakeScene, ReferenceCall, Options);
		AddComparisonRow(Section, Subject, Reference, Goal);
	}

	/** Registers one frame of a crowd of that many agents, and its row. */
	template <typename SceneFactoryType, typename FrameCallType>
	void AddFrame(int32_t Agents, double MaxMilliseconds, SceneFactoryType MakeScene, FrameCallType FrameCall, const FCaseOptions& Options)
	{
		AddCase(GetFrameCaseName(Agents), MakeScene, FrameCall, Options);
		AddFrameRow(Agents, MaxMilliseconds);
	}

	/** Prints the table; instruction counts are totals per case as callgrind dumped them, and may be missing. */
	void PrintTable(const std::map<std::string, FTimedResult>& Timed, const std::map<std::string, uint64_t>& Instructions);
}
