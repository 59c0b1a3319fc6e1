#pragma once

#include "CoreMinimal.h"

#include <chrono>
#include <ostream>
#include <string>

/**
 * A line on a terminal that tells how far a long run is: the frames done and the agent-frames
 * played per second. It is rewritten in place, a few times a second at most, and cleared at the end.
 */
class FSandboxProgress
{
public:
	FSandboxProgress(std::ostream& InOut, int32 InTotalFrames, int64 InAgents);

	/** After each frame: shows the first frame, the last, and frames between when enough time passed. */
	void Update(int32 FramesDone);
	/** Clears the line, so that what follows starts on a clean one. */
	void Finish();

private:
	using FClock = std::chrono::steady_clock;

	std::ostream& Out;
	int32 TotalFrames;
	int64 Agents;
	FClock::time_point Start;
	FClock::time_point LastShown;
	size_t ShownWidth = 0;
};
