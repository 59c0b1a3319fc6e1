#pragma once

#include "CoreMinimal.h"

#include <span>
#include <string>
#include <vector>

/** Where a grid of cells lies over the world: row by row from its corner (the smallest X and Y). */
struct FSandboxGrid
{
	std::string Name;
	double CornerX = 0.0;
	double CornerY = 0.0;
	double CellSize = 0.0;
	int32 CellsX = 0;
	int32 CellsY = 0;
};

/** A grid of values over the world. */
struct FSandboxHeat
{
	FSandboxGrid Grid;
	/** Grid.CellsX * Grid.CellsY values, X fastest. */
	std::span<const float> Values;
};

/** A thing in the world that has a state: a smart object, one of its slots. */
struct FSandboxMarker
{
	/** Stays the same from frame to frame, so that the thing's states line up. */
	std::string Id;
	std::string Label;
	/** What the thing is ("object", "slot"); the report draws each kind its own way. */
	std::string Kind;
	FVector Location = FVector::ZeroVector;
	/** "free", "claimed", "occupied", ...; the report colours each state its own way. */
	std::string State;
	/** Who holds it now, by scenario name; empty for none. */
	std::string Holder;
};

/** A place of the world that stays as it is: a navigation floor, or a place that blocks paths. */
struct FSandboxArea
{
	/** The same every frame that adds it; the recording keeps each area once. */
	std::string Id;
	/** "floor" or "blocked"; the report draws each kind its own way. */
	std::string Kind;
	FVector Min = FVector::ZeroVector;
	FVector Max = FVector::ZeroVector;
};

/** A cell that a search found this frame. */
struct FSandboxFoundCell
{
	std::string Label;
	FVector Center = FVector::ZeroVector;
	double Size = 0.0;
	float Value = 0.0f;
};

/** What an actor's ability system holds after a frame: its attributes, its tags, its abilities' states. */
struct FSandboxActorAttribute
{
	std::string Actor;
	/** As the trace names it ("Health"). */
	std::string Name;
	float Value = 0.0f;
};

struct FSandboxActorTags
{
	std::string Actor;
	/** Sorted, so that the same tags read the same in every frame. */
	std::vector<std::string> Tags;
};

struct FSandboxAbilityState
{
	std::string Actor;
	std::string Ability;
	/** "ready", "running", "cooling down (1.500s left)", ... as the trace says it. */
	std::string State;
};

/** A line a feature says of an actor in a frame, beyond its state (a use action that waits where it cannot arrive). */
struct FSandboxNote
{
	std::string Actor;
	std::string Text;
};

/**
 * The world picture of one frame, as features add to it when a run is recorded (--report,
 * --trace-json). The actors' places are the runner's part; each feature adds its own things. The
 * recording keeps what stays the same from frame to frame once, so that a feature adds everything
 * it shows each frame and pays only for what changed.
 */
class ISandboxPicture
{
public:
	virtual ~ISandboxPicture() = default;

	virtual void AddHeat(const FSandboxHeat& Heat) = 0;
	virtual void AddMarker(const FSandboxMarker& Marker) = 0;
	virtual void AddArea(const FSandboxArea& Area) = 0;
	virtual void AddFoundCell(const FSandboxFoundCell& Cell) = 0;
	virtual void AddAttribute(const FSandboxActorAttribute& Attribute) = 0;
	virtual void AddTags(const FSandboxActorTags& Tags) = 0;
	virtual void AddAbilityState(const FSandboxAbilityState& State) = 0;
	virtual void AddNote(const FSandboxNote& Note) = 0;
};
