#pragma once

#include "CoreMinimal.h"
#include "Math/Box.h"
#include "SmartObjectTypes.h"

#include <unordered_map>

//~ Begin Host Set-up
/**
 * The subsystem's space partition: a uniform grid over the ground plane, hashed by cell, each cell
 * listing the objects whose bounds touch it. A query visits the cells under the box (by X, then Y),
 * or, for a box over more cells than are occupied and than MaxCellsToVisit, the occupied cells in
 * no particular order; so it costs what the box holds and not what the world holds. The engine's
 * hierarchical grid differs inside; what callers see is the same: objects in an order of the
 * grid's own, an object spanning cells once per cell. The subsystem's own: not engine API.
 */
class SMARTOBJECTSMODULE_API FSmartObjectHashGrid
{
public:
	explicit FSmartObjectHashGrid(double InCellSize = 500.0)
	    : CellSize(InCellSize)
	{
	}

	void Add(const FSmartObjectHandle Handle, const FBox& Bounds);
	void Remove(const FSmartObjectHandle Handle, const FBox& Bounds);

	/** Calls Visit with each object of the cells under QueryBox until it returns true; true when one did. */
	template <typename TVisitor>
	bool Query(const FBox& QueryBox, TVisitor&& Visit) const
	{
		const FCellRange Range = GetCellRange(QueryBox);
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

	FCellRange GetCellRange(const FBox& Box) const;
	int64 ToCell(double Coordinate) const;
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
	std::unordered_map<uint64, TArray<FSmartObjectHandle>> Cells;
};
//~ End Host Set-up
