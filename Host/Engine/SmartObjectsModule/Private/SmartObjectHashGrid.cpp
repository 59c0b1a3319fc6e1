/*
 * Keeps object handles in hashed square cells over X and Y, so that a box query need not look at
 * every object. GetPlace turns bounds into a level and a packed cell key, or into the spill list;
 * Add and Remove both go through it, so Remove must be given the same bounds as Add. Queries take
 * their cells from GetQueryRange, with keys packed by MakeKey and unpacked for the range test.
 */
#include "SmartObjectHashGrid.h"

#include <cmath>
#include <limits>

namespace
{
	constexpr double LowestCell = std::numeric_limits<int32>::min();
	constexpr double HighestCell = std::numeric_limits<int32>::max();

	int32 UnpackX(uint64 Key)
	{
		// Going through uint32 to int32 brings the sign back: a high half of 0xFFFFFFFF is cell
		// -1.
		return static_cast<int32>(static_cast<uint32>(Key >> 32));
	}

	int32 UnpackY(uint64 Key)
	{
		return static_cast<int32>(static_cast<uint32>(Key));
	}

	bool IsWithinGrid(double Cell)
	{
		// NaN fails both comparisons, so bounds with a NaN centre end on the spill list.
		return Cell >= LowestCell && Cell <= HighestCell;
	}
}

FSmartObjectHashGrid::FSmartObjectHashGrid(double InCellSize)
    : CellSize(InCellSize)
{
}

void FSmartObjectHashGrid::Add(const FSmartObjectHandle Handle, const FBox& Bounds)
{
	const FPlace Place = GetPlace(Bounds);
	if (Place.Level == INDEX_NONE)
	{
		SpillList.Add(Handle);
		return;
	}
	Levels[Place.Level][Place.Key].Add(Handle);
}

void FSmartObjectHashGrid::Remove(const FSmartObjectHandle Handle, const FBox& Bounds)
{
	const FPlace Place = GetPlace(Bounds);
	if (Place.Level == INDEX_NONE)
	{
		SpillList.Remove(Handle);
		return;
	}
	FCells& Cells = Levels[Place.Level];
	const auto Found = Cells.find(Place.Key);
	if (Found == Cells.end())
	{
		return;
	}
	Found->second.Remove(Handle);
	if (Found->second.IsEmpty())
	{
		// Empty cells are dropped because a query weighs its range against the number of cells
		// held.
		Cells.erase(Found);
	}
}

int64 FSmartObjectHashGrid::GetNumCellsHeld() const
{
	int64 Held = 0;
	for (const FCells& Cells : Levels)
	{
		Held += static_cast<int64>(Cells.size());
	}
	return Held;
}

bool FSmartObjectHashGrid::FCellRange::Contains(uint64 Key) const
{
	const int64 X = UnpackX(Key);
	const int64 Y = UnpackY(Key);
	return X >= MinX && X <= MaxX && Y >= MinY && Y <= MaxY;
}

FSmartObjectHashGrid::FPlace FSmartObjectHashGrid::GetPlace(const FBox& Bounds) const
{
	if (!Bounds.IsValid)
	{
		return {};
	}
	const double Width = FMath::Max(Bounds.Max.X - Bounds.Min.X, Bounds.Max.Y - Bounds.Min.Y);
	const double CentreX = (Bounds.Min.X + Bounds.Max.X) * 0.5;
	const double CentreY = (Bounds.Min.Y + Bounds.Max.Y) * 0.5;
	for (int32 Level = 0; Level < NumLevels; ++Level)
	{
		const double LevelCellSize = GetCellSize(Level);
		// With 500-unit cells, bounds 600 wide are passed over at level 0 and kept at level 1,
		// whose cells are 2000 wide.
		if (Width > LevelCellSize)
		{
			continue;
		}
		const double X = ToCell(CentreX, LevelCellSize);
		const double Y = ToCell(CentreY, LevelCellSize);
		if (!IsWithinGrid(X) || !IsWithinGrid(Y))
		{
			break;
		}
		return {Level, MakeKey(static_cast<int64>(X), static_cast<int64>(Y))};
	}
	return {};
}

FSmartObjectHashGrid::FCellRange FSmartObjectHashGrid::GetQueryRange(const FBox& Box, int32 Level) const
{
	// An object reaches half a cell past its own: a box that touches it touches the widened range.
	const double LevelCellSize = GetCellSize(Level);
	// With 500-unit cells, a box from 0 to 100 widens to -250 to 350 and covers cells -1 and 0 on
	// that axis.
	const double Half = LevelCellSize * 0.5;
	FCellRange Range;
	const double MinX = ToCell(Box.Min.X - Half, LevelCellSize);
	const double MinY = ToCell(Box.Min.Y - Half, LevelCellSize);
	const double MaxX = ToCell(Box.Max.X + Half, LevelCellSize);
	const double MaxY = ToCell(Box.Max.Y + Half, LevelCellSize);
	if (std::isnan(MinX) || std::isnan(MinY) || std::isnan(MaxX) || std::isnan(MaxY))
	{
		// The default range has its maximum below its minimum, so no cell is visited. ClampToGrid
		// would hand NaN to an integer cast, which is undefined.
		return Range;
	}
	Range.MinX = ClampToGrid(MinX);
	Range.MinY = ClampToGrid(MinY);
	Range.MaxX = ClampToGrid(MaxX);
	Range.MaxY = ClampToGrid(MaxY);
	return Range;
}

double FSmartObjectHashGrid::GetCellSize(int32 Level) const
{
	double Size = CellSize;
	for (int32 Step = 0; Step < Level; ++Step)
	{
		Size *= LevelRatio;
	}
	return Size;
}

double FSmartObjectHashGrid::ToCell(double Coordinate, double LevelCellSize)
{
	return std::floor(Coordinate / LevelCellSize);
}

int64 FSmartObjectHashGrid::ClampToGrid(double Cell)
{
	// Cells are 32-bit: no object is kept beyond them, so a box reaching past them is cut there.
	return static_cast<int64>(Cell < LowestCell ? LowestCell : (Cell > HighestCell ? HighestCell : Cell));
}

uint64 FSmartObjectHashGrid::MakeKey(int64 X, int64 Y)
{
	// Y is cut to 32 bits first, or a negative Y would fill X's half with ones: X 1 and Y -1 give
	// 0x00000001FFFFFFFF.
	return (static_cast<uint64>(static_cast<uint32>(X)) << 32) | static_cast<uint32>(Y);
}
