#pragma once

#include "SandboxTestSupport.h"
#include "ZRNamedCase.h"

#include <map>
#include <string>
#include <vector>

/** The default scenario's run, played once for the tests that read it. */
const FSandboxResult& PlayDefaultScenario();

/** One actor's brain block of a "Frame N" block of the trace. */
struct FTracedBrainFrame
{
	int Frame = -1;
	/** What the heading says after the actor's name: "chose Act", "keeps Heal running (...)". */
	std::string Chosen;
	/** The option lines, their runs of spaces made one: "* Act 1.000 = Alert 1.000 x NotStunned 1.000". */
	std::vector<std::string> Scores;
	/** What the brain did, the "> " lines without it: "activate Act". */
	std::vector<std::string> Events;
};

/** The frames as the trace shows them for Actor's brain, in order. */
std::vector<FTracedBrainFrame> ReadBrainFrames(const std::string& Trace, const std::string& Actor);

/** "    Act   chosen in ..." -> {"Act", "chosen in ..."}: option names are padded to a column. */
std::map<std::string, std::string> ReadSummary(const std::string& Trace);

/**
 * What the frame's line "  <Name>: ..." says after the name; empty when the frame has no such line,
 * and a note of how many when it has several.
 */
std::string LineAfter(const std::string& Trace, int Frame, const std::string& Name);

/** A line after the tick that names a thing ("Bench slot 0") and what it must say ("Free"); empty for none. */
struct FWorldLine
{
	std::string Name;
	std::string Text;
};

/**
 * Frames of the default scenario in which one flow must read as a row says: the brain's heading,
 * its option lines and deeds, and lines of the world after the tick.
 */
struct FDefaultScenarioCheckpoint : TZRNamedCase<FDefaultScenarioCheckpoint>
{
	int FirstFrame = 0;
	int LastFrame = 0;
	std::string Chosen;
	std::vector<std::string> Scores;
	std::vector<std::string> Events;
	std::vector<FWorldLine> World;
};

/** Checks every frame of the row against the default scenario's trace of Actor. */
void ExpectCheckpoint(const std::string& Actor, const FDefaultScenarioCheckpoint& Row);
