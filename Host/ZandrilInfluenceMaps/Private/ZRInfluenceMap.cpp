#include "ZRInfluenceMap.h"

#include "Components/SceneComponent.h"
#include "Engine/World.h"
#include "ZRInfluenceMapTemplate.h"
#include "ZRInfluenceMapsSubsystem.h"

#include <cmath>

namespace
{
	// Far beyond any grid, yet small enough that offsets from it never overflow.
	constexpr double MaxCellCoordinate = 1.0e12;

	bool MeetsCondition(float CellValue, ESearchCondition Condition, float Value)
	{
		// NaN is not equal to anything, yet a cell holding it is not a cell that was looked for.
		if (FMath::IsNaN(CellValue))
		{
			return false;
		}
		switch (Condition)
		{
			case ESearchCondition::EqualTo:
				return CellValue == Value;
			case ESearchCondition::GreaterThan:
				return CellValue > Value;
			case ESearchCondition::LessThan:
				return CellValue < Value;
			case ESearchCondition::NotEqualTo:
				return CellValue != Value;
			case ESearchCondition::GreaterThanOrEqualTo:
				return CellValue >= Value;
			case ESearchCondition::LessThanOrEqualTo:
				return CellValue <= Value;
		}
		return false;
	}

	/**
	 * How far a row OffsetY away from the centre reaches either side within the radius: the largest
	 * offset whose squared distance, worked out in doubles as the area's definition has it, is at
	 * most RadiusSquared. The root is a guess that the test then settles exactly.
	 */
	int32 GetAreaHalfWidth(int32 Radius, double RadiusSquared, int32 OffsetY)
	{
		const double RowSquared = static_cast<double>(OffsetY) * OffsetY;
		const auto IsInside = [RowSquared, RadiusSquared](int64 OffsetX)
		{ return static_cast<double>(OffsetX) * static_cast<double>(OffsetX) + RowSquared <= RadiusSquared; };
		int64 HalfWidth = FMath::Min<int64>(Radius, static_cast<int64>(std::sqrt(FMath::Max(0.0, RadiusSquared - RowSquared))));
		while (HalfWidth < Radius && IsInside(HalfWidth + 1))
		{
			++HalfWidth;
		}
		while (HalfWidth >= 0 && !IsInside(HalfWidth))
		{
			--HalfWidth;
		}
		return static_cast<int32>(HalfWidth);
	}

	/** The world position of cell (X, Y) of a grid whose corner is at Corner; searches read the corner once. */
	FVector GetCellCentre(const FVector& Corner, float CellSize, int32 X, int32 Y)
	{
		return FVector(Corner.X + (X + 0.5) * CellSize, Corner.Y + (Y + 0.5) * CellSize, Corner.Z);
	}

	/** The cell coordinate of a world coordinate, clamped far out; false for NaN. */
	bool ToCellCoordinate(double World, double Origin, double CellSize, int64& OutCell)
	{
		const double Cell = std::floor((World - Origin) / CellSize);
		if (std::isnan(Cell))
		{
			return false;
		}
		OutCell = static_cast<int64>(FMath::Clamp(Cell, -MaxCellCoordinate, MaxCellCoordinate));
		return true;
	}
}

bool AZRInfluenceMap::ToCellCoordinates(const FVector& WorldPosition, int64& OutX, int64& OutY) const
{
	const FVector Origin = GetActorLocation();
	return NumCellsX > 0 && ToCellCoordinate(WorldPosition.X, Origin.X, CellSize, OutX) && ToCellCoordinate(WorldPosition.Y, Origin.Y, CellSize, OutY);
}

// Inline: the searches apply it to every cell.
inline float AZRInfluenceMap::FInterest::Apply(float Value, int32 OffsetX, int32 OffsetY) const
{
	if (InterestTemplate)
	{
		Value += InterestMagnitude * InterestTemplate->GetValueAtOffset(OffsetX, OffsetY);
	}
	if (SelfTemplate)
	{
		Value -= SelfMagnitude * SelfTemplate->GetValueAtOffset(OffsetX, OffsetY);
	}
	return Value;
}

AZRInfluenceMap::AZRInfluenceMap()
{
	SetRootComponent(CreateDefaultSubobject<USceneComponent>(TEXT("Root")));
}

void AZRInfluenceMap::BeginPlay()
{
	Super::BeginPlay();
	if (UZRInfluenceMapsSubsystem* Subsystem = UZRInfluenceMapsSubsystem::Get(GetWorld()))
	{
		Subsystem->RegisterMap(MapName, this);
	}
}

void AZRInfluenceMap::InitializeGrid(int32 InNumCellsX, int32 InNumCellsY, float InCellSize)
{
	const bool bHasCells = InNumCellsX > 0 && InNumCellsY > 0 && InCellSize > 0.0f;
	NumCellsX = bHasCells ? InNumCellsX : 0;
	NumCellsY = bHasCells ? InNumCellsY : 0;
	CellSize = InCellSize;
	Values.Init(0.0f, NumCellsX * NumCellsY);
}

bool AZRInfluenceMap::IsValidCell(int32 X, int32 Y) const
{
	return X >= 0 && X < NumCellsX && Y >= 0 && Y < NumCellsY;
}

bool AZRInfluenceMap::GetCellAtWorldPosition(const FVector& WorldPosition, int32& OutX, int32& OutY) const
{
	int64 X = 0;
	int64 Y = 0;
	if (!ToCellCoordinates(WorldPosition, X, Y) || X < 0 || X >= NumCellsX || Y < 0 || Y >= NumCellsY)
	{
		return false;
	}
	OutX = static_cast<int32>(X);
	OutY = static_cast<int32>(Y);
	return true;
}

FVector AZRInfluenceMap::GetCellWorldPosition(int32 X, int32 Y) const
{
	return GetCellCentre(GetActorLocation(), CellSize, X, Y);
}

float AZRInfluenceMap::GetValue(int32 X, int32 Y) const
{
	return IsValidCell(X, Y) ? Values[Y * NumCellsX + X] : 0.0f;
}

void AZRInfluenceMap::SetValue(int32 X, int32 Y, float Value)
{
	if (IsValidCell(X, Y))
	{
		Values[Y * NumCellsX + X] = Value;
	}
}

void AZRInfluenceMap::ClearValues()
{
	Values.Init(0.0f, NumCellsX * NumCellsY);
}

void AZRInfluenceMap::Stamp(const FVector& WorldPosition, const UZRInfluenceMapTemplate* Template, float Magnitude)
{
	int64 CenterX = 0;
	int64 CenterY = 0;
	if (!Template || !ToCellCoordinates(WorldPosition, CenterX, CenterY))
	{
		return;
	}
	// Only the offsets that land on the grid are walked: a stamp far larger than the map costs the map's cells.
	const int64 Radius = Template->Radius;
	const int64 FirstY = FMath::Max(-Radius, -CenterY);
	const int64 LastY = FMath::Min(Radius, NumCellsY - 1 - CenterY);
	const int64 FirstX = FMath::Max(-Radius, -CenterX);
	const int64 LastX = FMath::Min(Radius, NumCellsX - 1 - CenterX);
	for (int64 OffsetY = FirstY; OffsetY <= LastY; ++OffsetY)
	{
		for (int64 OffsetX = FirstX; OffsetX <= LastX; ++OffsetX)
		{
			const int64 Cell = (CenterY + OffsetY) * NumCellsX + CenterX + OffsetX;
			Values[static_cast<int32>(Cell)] += Magnitude * Template->GetValueAtOffset(static_cast<int32>(OffsetX), static_cast<int32>(OffsetY));
		}
	}
}

/**
 * The rows of a search area in order, each holding the cells from one edge of the circle to the
 * other, clipped to the grid; rows without cells are passed over. The searches walk each row in a
 * plain loop.
 */
class AZRInfluenceMap::FAreaRows
{
public:
	/** The cells of one row, from MinX to MaxX, and their offsets from the centre's cell. */
	struct FRow
	{
		int32 Y = 0;
		int32 OffsetY = 0;
		int32 MinX = 0;
		int32 MaxX = 0;
		int32 OffsetXAtMin = 0;

		int32 Num() const { return MaxX - MinX + 1; }
		int32 OffsetX(int32 X) const { return OffsetXAtMin + (X - MinX); }
	};

	/** No rows when the radius is negative or the centre has no cell. */
	FAreaRows(const AZRInfluenceMap& Map, const FVector& Center, int32 InRadius)
	    : Radius(InRadius)
	    , RadiusSquared(static_cast<double>(InRadius) * InRadius)
	    , NumCellsX(Map.NumCellsX)
	{
		if (Radius >= 0 && Map.ToCellCoordinates(Center, CenterX, CenterY))
		{
			NextY = FMath::Max<int64>(0, CenterY - Radius);
			LastY = FMath::Min<int64>(Map.NumCellsY - 1, CenterY + Radius);
		}
	}

	bool Next(FRow& OutRow)
	{
		for (; NextY <= LastY; ++NextY)
		{
			// Rows and cells stay within the radius here, so their offsets fit an int32.
			const int32 OffsetY = static_cast<int32>(NextY - CenterY);
			const int32 HalfWidth = GetAreaHalfWidth(Radius, RadiusSquared, OffsetY);
			const int64 MinX = FMath::Max<int64>(0, CenterX - HalfWidth);
			const int64 MaxX = FMath::Min<int64>(NumCellsX - 1, CenterX + HalfWidth);
			if (MinX <= MaxX)
			{
				OutRow = FRow{static_cast<int32>(NextY), OffsetY, static_cast<int32>(MinX), static_cast<int32>(MaxX), static_cast<int32>(MinX - CenterX)};
				++NextY;
				return true;
			}
		}
		return false;
	}

private:
	int32 Radius = 0;
	double RadiusSquared = 0.0;
	int32 NumCellsX = 0;
	int64 CenterX = 0;
	int64 CenterY = 0;
	int64 NextY = 0;
	int64 LastY = -1;
};

int32 AZRInfluenceMap::CountCellsInArea(const FVector& Center, int32 Radius) const
{
	int32 Count = 0;
	FAreaRows Rows(*this, Center, Radius);
	for (FAreaRows::FRow Row; Rows.Next(Row);)
	{
		Count += Row.Num();
	}
	return Count;
}

bool AZRInfluenceMap::FindFirstMatch(float Value, ESearchCondition Condition, const FVector& Center, int32 Radius, const FInterest& Interest, FVector& OutWorldPosition)
{
	const int32 NumCells = CountCellsInArea(Center, Radius);
	if (NumCells == 0)
	{
		return false;
	}
	const int32 Start = RandomStream.RandHelper(NumCells);
	const FVector Origin = GetActorLocation();
	const bool bPlain = Interest.IsEmpty();
	// The area's cells from its First-th up to its End-th, in row order.
	const auto FindBetween = [&](int32 First, int32 End)
	{
		int32 RowStart = 0;
		FAreaRows Rows(*this, Center, Radius);
		for (FAreaRows::FRow Row; RowStart < End && Rows.Next(Row); RowStart += Row.Num())
		{
			const float* RowValues = Values.GetData() + static_cast<int64>(Row.Y) * NumCellsX;
			const int32 LastX = Row.MinX + FMath::Min(Row.Num(), End - RowStart) - 1;
			for (int32 X = Row.MinX + FMath::Max(0, First - RowStart); X <= LastX; ++X)
			{
				const float CellValue = bPlain ? RowValues[X] : Interest.Apply(RowValues[X], Row.OffsetX(X), Row.OffsetY);
				if (MeetsCondition(CellValue, Condition, Value))
				{
					OutWorldPosition = GetCellCentre(Origin, CellSize, X, Row.Y);
					return true;
				}
			}
		}
		return false;
	};
	// From the starting cell to the end of the area, then from its beginning up to the start.
	return FindBetween(Start, NumCells) || FindBetween(0, Start);
}

float AZRInfluenceMap::FindExtreme(bool bHighest, const FVector& Center, int32 Radius, const FVector& Point, const FInterest& Interest, FVector& OutWorldPosition) const
{
	bool bFound = false;
	float Best = bHighest ? -FLT_MAX : FLT_MAX;
	int32 BestX = 0;
	int32 BestY = 0;
	double BestDistanceSquared = 0.0;
	const FVector Origin = GetActorLocation();
	const bool bPlain = Interest.IsEmpty();
	FAreaRows Rows(*this, Center, Radius);
	for (FAreaRows::FRow Row; Rows.Next(Row);)
	{
		const float* RowValues = Values.GetData() + static_cast<int64>(Row.Y) * NumCellsX;
		// A cell's squared distance to the point adds up as FVector::DistSquared's does: across, along, up.
		const FVector RowStart = GetCellCentre(Origin, CellSize, Row.MinX, Row.Y);
		const double AlongSquared = (RowStart.Y - Point.Y) * (RowStart.Y - Point.Y);
		const double UpSquared = (RowStart.Z - Point.Z) * (RowStart.Z - Point.Z);
		for (int32 X = Row.MinX; X <= Row.MaxX; ++X)
		{
			const float CellValue = bPlain ? RowValues[X] : Interest.Apply(RowValues[X], Row.OffsetX(X), Row.OffsetY);
			if (FMath::IsNaN(CellValue))
			{
				continue;
			}
			// A worse cell needs no distance; only a better one or a tie is weighed by it.
			const bool bBetter = !bFound || (bHighest ? CellValue > Best : CellValue < Best);
			if (!bBetter && CellValue != Best)
			{
				continue;
			}
			const double Across = Origin.X + (X + 0.5) * CellSize - Point.X;
			const double DistanceSquared = Across * Across + AlongSquared + UpSquared;
			if (bBetter || DistanceSquared < BestDistanceSquared)
			{
				bFound = true;
				Best = CellValue;
				BestX = X;
				BestY = Row.Y;
				BestDistanceSquared = DistanceSquared;
			}
		}
	}
	if (bFound)
	{
		OutWorldPosition = GetCellCentre(Origin, CellSize, BestX, BestY);
	}
	return Best;
}

bool AZRInfluenceMap::SearchReturningWorldPosition(float Value, ESearchCondition Condition, const FVector& Center, int32 Radius, FVector& OutWorldPosition)
{
	return FindFirstMatch(Value, Condition, Center, Radius, FInterest(), OutWorldPosition);
}

bool AZRInfluenceMap::SearchWithInterestReturningWorldPosition(float Value, ESearchCondition Condition, const FVector& Center, int32 Radius, UZRInfluenceMapTemplate* InterestTemplate, float InterestMagnitude, UZRInfluenceMapTemplate* SelfTemplate, float SelfMagnitude, FVector& OutWorldPosition)
{
	return FindFirstMatch(Value, Condition, Center, Radius, FInterest{InterestTemplate, InterestMagnitude, SelfTemplate, SelfMagnitude}, OutWorldPosition);
}

float AZRInfluenceMap::SearchForHighestValueClosestToPointReturningWorldPosition(const FVector& Center, int32 Radius, const FVector& Point, FVector& OutWorldPosition) const
{
	return FindExtreme(true, Center, Radius, Point, FInterest(), OutWorldPosition);
}

float AZRInfluenceMap::SearchForLowestValueClosestToPointReturningWorldPosition(const FVector& Center, int32 Radius, const FVector& Point, FVector& OutWorldPosition) const
{
	return FindExtreme(false, Center, Radius, Point, FInterest(), OutWorldPosition);
}

float AZRInfluenceMap::SearchWithInterestForHighestValueClosestToPointReturningWorldPosition(const FVector& Center, int32 Radius, const FVector& Point, UZRInfluenceMapTemplate* InterestTemplate, float InterestMagnitude, UZRInfluenceMapTemplate* SelfTemplate, float SelfMagnitude, FVector& OutWorldPosition) const
{
	return FindExtreme(true, Center, Radius, Point, FInterest{InterestTemplate, InterestMagnitude, SelfTemplate, SelfMagnitude}, OutWorldPosition);
}

float AZRInfluenceMap::SearchWithInterestForLowestValueClosestToPointReturningWorldPosition(const FVector& Center, int32 Radius, const FVector& Point, UZRInfluenceMapTemplate* InterestTemplate, float InterestMagnitude, UZRInfluenceMapTemplate* SelfTemplate, float SelfMagnitude, FVector& OutWorldPosition) const
{
	return FindExtreme(false, Center, Radius, Point, FInterest{InterestTemplate, InterestMagnitude, SelfTemplate, SelfMagnitude}, OutWorldPosition);
}

#include UE_INLINE_GENERATED_CPP_BY_NAME(ZRInfluenceMap)
