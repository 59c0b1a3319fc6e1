#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>

/**
 * The most work the scenario fuzz target lets one input ask for, so that each input loads and plays
 * in milliseconds and the fuzzer tries hundreds a second. Counted on the document before it is
 * loaded; a document over any figure is skipped, not loaded. A value of the wrong kind counts as
 * nothing: the loader refuses it before it costs anything. Far offsets, radii and coordinates are
 * not capped: their cost is the sandbox's own to bound, and the fuzzer is there to find where it
 * does not.
 */
namespace ScenarioFuzzBudget
{
	/** Frames played at most; a scenario asking for more plays this many, its later events left out. */
	inline constexpr int32_t MaxFrames = 8;
	/** Actors, copies counted. */
	inline constexpr double MaxActors = 32.0;
	/** Smart object slots, copies counted. */
	inline constexpr double MaxSlots = 32.0;
	/** Cells of every influence map together. */
	inline constexpr double MaxMapCells = 40000.0;
	/** Cells of every stamp: actors' influence each frame, and the declared templates. */
	inline constexpr double MaxStampCells = 20000.0;
	/** Navigation floor cells of 25 cm: a floor 100 m across. */
	inline constexpr double MaxFloorCells = 160000.0;
	inline constexpr double MaxBlockedAreas = 64.0;

	/** Whether the document stays within every figure above. */
	bool Admits(const nlohmann::json& Document);
	/** The frames to play: the scenario's own (10 when it names none or a bad number), at most MaxFrames. */
	int32_t FramesToPlay(const nlohmann::json& Document);
}
