#pragma once

#include "CoreMinimal.h"
#include "Math/Box.h"
#include "SmartObjectTypes.h"

#include <unordered_map>

//~ Begin Host Set-up
/**
 * The subsystem's space partition, a hierarchical hash grid over the ground plane as the engine's
 * (two levels, each four times as coarse as the one below): an object is kept in one cell, the
 * cell of its bounds' centre at the finest level whose cells are as wide as its bounds, so that it
 * reaches at most half a cell into the neighbours; a query widens its box by half a cell at each
 * level. An object too wide for the coarsest level, or whose cell lies beyond the grid's 32-bit
 * cells, is kept on a spill list that every query visits. Adding and removing cost one cell
 * however far an object's slots reach; a query visits the cells under its box at each level, or,
 * for a box over more cells than the level holds and than MaxCellsToVisit, the level's occupied
 * cells in no particular order, and then the spill list. What callers see is the engine's: objects
 * in an order of the grid's own. The subsystem's own: not engine API.
 */
class SMARTOBJECTSMODULE_API FSmartObjectHashGrid
{
public:
	static constexpr int32 NumLevels = 2;
	static constexpr int32 LevelRatio = 4;

	explicit FSmartObjectHashGrid(double InCellSize = 500.0);

	void Add(const FSmartObjectHandle Handle, const FBox& Bounds);
	void Remove(const FSmartObjectHandle Handle, const FBox& Bounds);

	/** Calls Visit with each object of the cells under QueryBox, then of the spill list, until it returns true; true when one did. */
	template <typename TVisitor>
	bool Query(const FBox& QueryBox, TVisitor&& Visit) const
	{
		if (!QueryBox.IsValid)
		{
			return false;
		}
		for (int32 Level = 0; Level < NumLevels; ++Level)
		{
			if (QueryLevel(Level, QueryBox, Visit))
			{
				return true;
			}
		}
		return VisitAll(SpillList, Visit);
	}

	/** The cells that hold an object, over every level: what the grid costs besides the spill list. */
	int64 GetNumCellsHeld() const;
	int32 GetNumSpilled() const { return SpillList.Num(); }

private:
	static constexpr double MaxCellsToVisit = 256.0;

	struct FCellRange
	{
		int64 MinX = 0;
		int64 MinY = 0;
		int64 MaxX = -1;
		int64 MaxY = -1;

		double NumCells() const { return static_cast<double>(MaxX - MinX + 1) * static_cast<double>(MaxY - MinY + 1); }
		bool Contains(uint64 Key) const;
	};

	using FCells = std::unordered_map<uint64, TArray<FSmartObjectHandle>>;

	/** Where an object is kept: a level and a cell's key, or the spill list (Level INDEX_NONE). */
	struct FPlace
	{
		int32 Level = INDEX_NONE;
		uint64 Key = 0;
	};

	template <typename TVisitor>
	bool QueryLevel(int32 Level, const FBox& QueryBox, TVisitor& Visit) const
	{
		const FCells& Cells = Levels[Level];
		const FCellRange Range = GetQueryRange(QueryBox, Level);
		if (Range.NumCells() > static_cast<double>(Cells.size()) && Range.NumCells() > MaxCellsToVisit)
		{
			for (const auto& [Key, Handles] : Cells)
			{
				if (Range.Contains(Key) && VisitAll(Handles, Visit))
				{
					return true;
				}
			}
			return false;
		}
		for (int64 X = Range.MinX; X <= Range.MaxX; ++X)
		{
			for (int64 Y = Range.MinY; Y <= Range.MaxY; ++Y)
			{
				const auto Found = Cells.find(MakeKey(X, Y));
				if (Found != Cells.end() && VisitAll(Found->second, Visit))
				{
					return true;
				}
			}
		}
		return false;
	}

	FPlace GetPlace(const FBox& Bounds) const;
	/** The cells under the box widened by half a cell of the level, clamped to the grid's cells. */
	FCellRange GetQueryRange(const FBox& Box, int32 Level) const;
	double GetCellSize(int32 Level) const;
	static double ToCell(double Coordinate, double LevelCellSize);
	static int64 ClampToGrid(double Cell);
	static uint64 MakeKey(int64 X, int64 Y);

	template <typename TVisitor>
	static bool VisitAll(const TArray<FSmartObjectHandle>& Handles, TVisitor& Visit)
	{
		for (const FSmartObjectHandle Handle : Handles)
		{
			if (Visit(Handle))
			{
				return true;
			}
		}
		return false;
	}

	double CellSize;
	FCells Levels[NumLevels];
	TArray<FSmartObjectHandle> SpillList;
};
//~ End Host Set-up
