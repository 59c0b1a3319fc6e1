#pragma once

#include "CoreMinimal.h"

#include <functional>
#include <ostream>
#include <string>

class FSandboxBrain;
class UZRAction;
class UZRConsideration;

/** What the features can say of a consideration's search this frame (the cell, slot or claim it found); empty when none knows it. */
using FSandboxFindingReader = std::function<std::string(const UZRConsideration&)>;
/** What the features can say an action did in its activation this frame; empty when none knows it. */
using FSandboxDeedReader = std::function<std::string(const UZRAction&)>;

/** The trace a designer reads: what each brain scored, chose and did. */
namespace SandboxTrace
{
	/** Scores and seconds with a fixed number of decimals, so that columns line up. */
	std::string FormatNumber(double Value);

	/** The line that heads the features' lines of a frame: what follows shows the world after the tick. */
	inline constexpr const char* AfterTickHeading = "  after the tick:";

	/** What the brain decided in the last frame: "chose Idle", "keeps Heal running (...)", "chose nothing (...)". */
	std::string Decision(const FSandboxBrain& Brain);
	/** An option's score in the last frame as the product of its considerations': "1.000 = Alert 1.000 x NotStunned 1.000". */
	std::string OptionScore(const FSandboxBrain& Brain, int32 Option);

	/** One line before the first frame on how to read the marks and which values the scores saw. */
	void PrintLegend(std::ostream& Out);
	/** "Frame 3  t=0.400s" */
	void PrintFrameHeading(int32 Frame, double TimeSeconds, std::ostream& Out);
	/**
	 * What the brain decided (chose an option, kept its running action though nothing scored above 0,
	 * or chose nothing), each option's score with its considerations' scores and under it what each
	 * of its considerations found, then the brain's events, an activation with what its action did.
	 */
	void PrintBrainFrame(const FSandboxBrain& Brain, const FSandboxFindingReader& Findings, const FSandboxDeedReader& Deeds, std::ostream& Out);
	/** Per option: in how many of the frames it was chosen and how often it was activated. */
	void PrintBrainSummary(const FSandboxBrain& Brain, int32 NumFrames, std::ostream& Out);
}
