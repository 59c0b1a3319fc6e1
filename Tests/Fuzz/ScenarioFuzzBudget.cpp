/*
 * Estimates from a scenario's parsed JSON alone how much work it would ask for, so that an
 * oversized one is turned away before a world is built from it. Three counting passes add actors,
 * maps and floor into one tally, which is then held against the budget's limits. The document has
 * not been validated at this point, so a missing or mistyped member falls back to a default
 * instead of throwing. The frame count is worked out separately, and is capped instead of refused.
 */
#include "ScenarioFuzzBudget.h"

#include <algorithm>
#include <cmath>

namespace
{
	using FJson = nlohmann::json;

	/** The member, or null when Object is not an object or lacks it. */
	const FJson* Member(const FJson& Object, const char* Key)
	{
		// Calling find for a key is only meaningful on an object; the result points into the
		// document, so it must not outlive it.
		if (!Object.is_object())
		{
			return nullptr;
		}
		const auto Found = Object.find(Key);
		return Found == Object.end() ? nullptr : &*Found;
	}

	double NumberOr(const FJson* Value, double Default)
	{
		return Value && Value->is_number() ? Value->get<double>() : Default;
	}

	/** Items of an array member; 0 for anything else. */
	double CountOf(const FJson& Object, const char* Key)
	{
		const FJson* Array = Member(Object, Key);
		return Array && Array->is_array() ? static_cast<double>(Array->size()) : 0.0;
	}

	/** Component Index of a [x, y, ...] member; 0 when there is none. */
	double Component(const FJson* Vector, size_t Index)
	{
		// The bounds check must come first: indexing a const array past its end is undefined.
		return Vector && Vector->is_array() && Index < Vector->size() ? NumberOr(&(*Vector)[Index], 0.0) : 0.0;
	}

	/** The area an {"min": [...], "max": [...]} object spans in X and Y. */
	double AreaOf(const FJson& Box)
	{
		const FJson* Min = Member(Box, "min");
		const FJson* Max = Member(Box, "max");
		// The absolute value keeps swapped corners from lowering the tally: min [0, 0] with max
		// [-200, 100] gives 20000, not -20000.
		return std::abs((Component(Max, 0) - Component(Min, 0)) * (Component(Max, 1) - Component(Min, 1)));
	}

	double StampCells(double Radius)
	{
		// Cells of the square around a centre cell: radius 3 gives 7 * 7 = 49, and a negative
		// radius counts as 0, giving 1.
		const double Side = 2.0 * std::max(Radius, 0.0) + 1.0;
		return Side * Side;
	}

	// Running totals, kept as doubles so that huge figures grow past the limits instead of
	// wrapping round as integers could.
	struct FWork
	{
		double Actors = 0.0;
		double Slots = 0.0;
		double MapCells = 0.0;
		double StampCells = 0.0;
		double FloorCells = 0.0;
		double BlockedAreas = 0.0;
	};

	void CountActors(const FJson& Document, FWork& Work)
	{
		const FJson* Actors = Member(Document, "actors");
		if (!Actors || !Actors->is_array())
		{
			return;
		}
		for (const FJson& Actor : *Actors)
		{
			const FJson* CopiesJson = Member(Actor, "copies");
			// A count that is missing, not a number or below 1 still weighs as one actor.
			const double Copies = std::max(NumberOr(CopiesJson ? Member(*CopiesJson, "count") : nullptr, 1.0), 1.0);
			Work.Actors += Copies;
			if (const FJson* SmartObject = Member(Actor, "smartObject"))
			{
				Work.Slots += Copies * CountOf(*SmartObject, "slots");
			}
			if (const FJson* Influence = Member(Actor, "influence"))
			{
				Work.StampCells += Copies * StampCells(NumberOr(Member(*Influence, "radius"), 0.0));
			}
		}
	}

	void CountMaps(const FJson& Document, FWork& Work)
	{
		if (const FJson* Maps = Member(Document, "influenceMaps"); Maps && Maps->is_array())
		{
			for (const FJson& Map : *Maps)
			{
				const double CellSize = NumberOr(Member(Map, "cellSize"), 0.0);
				const FJson* Area = Member(Map, "area");
				// Guards the division below; an area of 1000 by 500 with cell size 100 adds 50
				// cells.
				if (CellSize > 0.0 && Area)
				{
					Work.MapCells += AreaOf(*Area) / (CellSize * CellSize);
				}
			}
		}
		if (const FJson* Templates = Member(Document, "influenceTemplates"); Templates && Templates->is_array())
		{
			for (const FJson& Template : *Templates)
			{
				Work.StampCells += StampCells(NumberOr(Member(Template, "radius"), 0.0));
			}
		}
	}

	void CountFloor(const FJson& Document, FWork& Work)
	{
		const FJson* Navigation = Member(Document, "navigation");
		if (!Navigation)
		{
			return;
		}
		constexpr double FloorCellSize = 25.0;
		if (const FJson* Bounds = Member(*Navigation, "bounds"); Bounds && Bounds->is_array())
		{
			for (const FJson& Box : *Bounds)
			{
				// Overlapping boxes are each counted in full.
				Work.FloorCells += AreaOf(Box) / (FloorCellSize * FloorCellSize);
			}
		}
		Work.BlockedAreas += CountOf(*Navigation, "blocked");
	}
}

bool ScenarioFuzzBudget::Admits(const nlohmann::json& Document)
{
	FWork Work;
	CountActors(Document, Work);
	CountMaps(Document, Work);
	CountFloor(Document, Work);
	// Written as "within" so that a figure that came out NaN is over budget too.
	return Work.Actors <= MaxActors && Work.Slots <= MaxSlots && Work.MapCells <= MaxMapCells && Work.StampCells <= MaxStampCells && Work.FloorCells <= MaxFloorCells && Work.BlockedAreas <= MaxBlockedAreas;
}

int32_t ScenarioFuzzBudget::FramesToPlay(const nlohmann::json& Document)
{
	const FJson* Frames = Member(Document, "frames");
	// Only a JSON integer of at least 1 is taken: 0, -5 and 2.0 all give 10.
	const double Asked = Frames && Frames->is_number_integer() && Frames->get<double>() >= 1.0 ? Frames->get<double>() : 10.0;
	// Capped while still a double, since casting a value beyond int32_t's range would be
	// undefined.
	return static_cast<int32_t>(std::min(Asked, static_cast<double>(MaxFrames)));
}
