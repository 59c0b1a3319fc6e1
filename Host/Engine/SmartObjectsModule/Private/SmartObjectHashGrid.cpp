/*
 * Files smart object handles under the square XY cells that their bounds touch; height plays no
 * part. A box becomes a range of cells, and each cell of the range a 64-bit key into Cells. Add
 * and Remove walk the range in the same way, so Remove must be given the very bounds that Add was
 * given.
 */
#include "SmartObjectHashGrid.h"

#include <cmath>
#include <limits>

namespace
{
	int32 UnpackX(uint64 Key)
	{
		// The cast to int32 brings the sign back: an upper half of 0xFFFFFFFF gives -1.
		return static_cast<int32>(static_cast<uint32>(Key >> 32));
	}

	int32 UnpackY(uint64 Key)
	{
		return static_cast<int32>(static_cast<uint32>(Key));
	}
}

void FSmartObjectHashGrid::Add(const FSmartObjectHandle Handle, const FBox& Bounds)
{
	const FCellRange Range = GetCellRange(Bounds);
	// The counters are 64-bit because a 32-bit one could not step past a maximum of 2147483647 to
	// end the loop.
	for (int64 X = Range.MinX; X <= Range.MaxX; ++X)
	{
		for (int64 Y = Range.MinY; Y <= Range.MaxY; ++Y)
		{
			Cells[MakeKey(X, Y)].Add(Handle);
		}
	}
}

void FSmartObjectHashGrid::Remove(const FSmartObjectHandle Handle, const FBox& Bounds)
{
	const FCellRange Range = GetCellRange(Bounds);
	for (int64 X = Range.MinX; X <= Range.MaxX; ++X)
	{
		for (int64 Y = Range.MinY; Y <= Range.MaxY; ++Y)
		{
			const auto Found = Cells.find(MakeKey(X, Y));
			if (Found == Cells.end())
			{
				continue;
			}
			Found->second.Remove(Handle);
			if (Found->second.IsEmpty())
			{
				// Emptied cells are dropped, so the map does not keep growing with places that
				// objects have left.
				Cells.erase(Found);
			}
		}
	}
}

bool FSmartObjectHashGrid::FCellRange::Contains(uint64 Key) const
{
	const int64 X = UnpackX(Key);
	const int64 Y = UnpackY(Key);
	return X >= MinX && X <= MaxX && Y >= MinY && Y <= MaxY;
}

FSmartObjectHashGrid::FCellRange FSmartObjectHashGrid::GetCellRange(const FBox& Box) const
{
	FCellRange Range;
	if (Box.IsValid)
	{
		Range.MinX = ToCell(Box.Min.X);
		Range.MinY = ToCell(Box.Min.Y);
		Range.MaxX = ToCell(Box.Max.X);
		Range.MaxY = ToCell(Box.Max.Y);
	}
	return Range;
}

int64 FSmartObjectHashGrid::ToCell(double Coordinate) const
{
	// Cells are 32-bit: a box beyond them is clamped to the outermost ones, which hold everything out there.
	constexpr double Lowest = std::numeric_limits<int32>::min();
	constexpr double Highest = std::numeric_limits<int32>::max();
	// Rounds down, not towards zero: with a cell size of 100, -20 falls in cell -1 and 20 in cell
	// 0, where truncation would put both in cell 0.
	const double Cell = std::floor(Coordinate / CellSize);
	// NaN would slip through both comparisons below, and casting it to an integer is undefined.
	if (std::isnan(Cell))
	{
		return 0;
	}
	return static_cast<int64>(Cell < Lowest ? Lowest : (Cell > Highest ? Highest : Cell));
}

uint64 FSmartObjectHashGrid::MakeKey(int64 X, int64 Y)
{
	// Y goes through uint32 so that a negative one does not spread its sign over X: X 1 and Y -1
	// give 0x00000001FFFFFFFF.
	return (static_cast<uint64>(static_cast<uint32>(X)) << 32) | static_cast<uint32>(Y);
}
