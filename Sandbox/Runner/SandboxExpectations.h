#pragma once

#include "CoreMinimal.h"
#include "SandboxFeature.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <ostream>
#include <span>
#include <string>
#include <vector>

class FSandboxBrain;
class FSandboxJson;
class FSandboxScenario;

enum class ESandboxExpectationStatus : uint8
{
	/** Its frames are still to come. */
	Pending,
	Held,
	Failed,
	/** The run ended (a shorter --frames) before the frames it speaks of. */
	NotPlayed,
};

/** How one entry of "expect" came out. */
struct FSandboxExpectationResult
{
	/** "/expect/3" */
	std::string Path;
	/** The entry as written. */
	std::string Entry;
	ESandboxExpectationStatus Status = ESandboxExpectationStatus::Pending;
	/** The frame that decided it, INDEX_NONE while undecided: the first that failed, or the one that made it hold. */
	int32 Frame = INDEX_NONE;
	/** What failed, or why it was not played: "frame 14: expected Patron to be running Sit; it chose Claim (...)". */
	std::string Message;
	/** The actors it speaks of: each copy of a base name counts. */
	int32 Subjects = 1;
	int32 FailedSubjects = 0;
};

/**
 * The scenario's "expect" entries, each a time and one statement, checked as the run plays: after
 * each frame, what the frame covers; a failure is worded as it happens, with what the frame showed.
 */
class FSandboxExpectations
{
public:
	/** What the entries are read against: the run's brains and features, and the frames it plays. */
	struct FContext
	{
		const FSandboxScenario& Scenario;
		const std::vector<std::unique_ptr<ISandboxFeature>>& Features;
		const std::vector<FSandboxBrain>& Brains;
		/** The last frame: the scenario's, or a longer --frames's. An entry past it is refused; "atEnd" and "always" run to it. */
		int32 LastFrame = 0;
	};

	FSandboxExpectations();
	~FSandboxExpectations();
	FSandboxExpectations(FSandboxExpectations&&) noexcept;
	FSandboxExpectations& operator=(FSandboxExpectations&&) noexcept;

	/** Reads "expect"; FSandboxError at the entry or the value it refuses. */
	void Load(const FSandboxJson& Root, const FContext& Context);
	/** After each frame: checks what the frame covers; the entries that failed in it. */
	std::vector<const FSandboxExpectationResult*> CheckFrame(const FSandboxScenario& Scenario, int32 Frame);
	/** After the last frame: what is still undecided was not played. */
	void Finish(int32 FramesPlayed);

	std::vector<FSandboxExpectationResult> GetResults() const;
	/** The results as a JSON array, each {"path", "entry", "status": "held" | "failed" | "not played", "frame" (null while undecided), "message"}. */
	nlohmann::ordered_json GetResultsJson() const;
	bool IsEmpty() const;
	bool AnyFailed() const;
	/** "Expectations: 2 held, 1 failed", then each entry held, failed or not played. */
	void PrintSummary(std::ostream& Out) const;

	/** An entry with its frames and its statement for each actor it speaks of; defined where it is read and checked. */
	struct FExpectation;

private:
	std::vector<FExpectation> Expectations;
};
