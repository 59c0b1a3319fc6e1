#pragma once

#include "CoreMinimal.h"

#include <ostream>
#include <string>

class FSandboxBrain;

/** The trace a designer reads: what each brain scored, chose and did. */
namespace SandboxTrace
{
	/** Scores and seconds with a fixed number of decimals, so that columns line up. */
	std::string FormatNumber(double Value);

	/** "Frame 3  t=0.400s" */
	void PrintFrameHeading(int32 Frame, double TimeSeconds, std::ostream& Out);
	/** The chosen option, each option's score with its considerations' scores, then the brain's events. */
	void PrintBrainFrame(const FSandboxBrain& Brain, std::ostream& Out);
	/** Per option: in how many of the frames it was chosen and how often it was activated. */
	void PrintBrainSummary(const FSandboxBrain& Brain, int32 NumFrames, std::ostream& Out);
}
