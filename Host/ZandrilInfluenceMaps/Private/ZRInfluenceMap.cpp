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

float AZRInfluenceMap::FInterest::Apply(float Value, int32 OffsetX, int32 OffsetY) const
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
	const FVector Origin = GetActorLocation();
	return FVector(Origin.X + (X + 0.5) * CellSize, Origin.Y + (Y + 0.5) * CellSize, Origin.Z);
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
	for (int32 OffsetY = -Template->Radius; OffsetY <= Template->Radius; ++OffsetY)
	{
		for (int32 OffsetX = -Template->Radius; OffsetX <= Template->Radius; ++OffsetX)
		{
			const int64 X = CenterX + OffsetX;
			const int64 Y = CenterY + OffsetY;
			if (X >= 0 && X < NumCellsX && Y >= 0 && Y < NumCellsY)
			{
				Values[static_cast<int32>(Y) * NumCellsX + static_cast<int32>(X)] += Magnitude * Template->GetValueAtOffset(OffsetX, OffsetY);
			}
		}
	}
}

template <typename FunctorType>
void AZRInfluenceMap::ForEachCellInArea(const FVector& Center, int32 Radius, FunctorType&& Visit) const
{
	int64 CenterX = 0;
	int64 CenterY = 0;
	if (Radius < 0 || !ToCellCoordinates(Center, CenterX, CenterY))
	{
		return;
	}
	const int64 MinX = FMath::Max<int64>(0, CenterX - Radius);
	const int64 MaxX = FMath::Min<int64>(NumCellsX - 1, CenterX + Radius);
	const int64 MinY = FMath::Max<int64>(0, CenterY - Radius);
	const int64 MaxY = FMath::Min<int64>(NumCellsY - 1, CenterY + Radius);
	const double RadiusSquared = static_cast<double>(Radius) * Radius;
	for (int64 Y = MinY; Y <= MaxY; ++Y)
	{
		for (int64 X = MinX; X <= MaxX; ++X)
		{
			// Offsets stay within the radius here, so they fit an int32.
			const int32 OffsetX = static_cast<int32>(X - CenterX);
			const int32 OffsetY = static_cast<int32>(Y - CenterY);
			if (static_cast<double>(OffsetX) * OffsetX + static_cast<double>(OffsetY) * OffsetY > RadiusSquared)
			{
				continue;
			}
			if (!Visit(static_cast<int32>(X), static_cast<int32>(Y), OffsetX, OffsetY))
			{
				return;
			}
		}
	}
}

int32 AZRInfluenceMap::CountCellsInArea(const FVector& Center, int32 Radius) const
{
	int32 Count = 0;
	const auto CountCell = [&Count](int32, int32, int32, int32)
	{
		++Count;
		return true;
	};
	ForEachCellInArea(Center, Radius, CountCell);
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
	// From the starting cell to the end of the area, then from its beginning up to the start.
	for (const bool bFromStart : {true, false})
	{
		int32 Index = 0;
		bool bFound = false;
		const auto VisitCell = [&](int32 X, int32 Y, int32 OffsetX, int32 OffsetY)
		{
			const bool bInPass = bFromStart ? Index >= Start : Index < Start;
			++Index;
			if (bInPass && MeetsCondition(Interest.Apply(GetValue(X, Y), OffsetX, OffsetY), Condition, Value))
			{
				OutWorldPosition = GetCellWorldPosition(X, Y);
				bFound = true;
			}
			return !bFound;
		};
		ForEachCellInArea(Center, Radius, VisitCell);
		if (bFound)
		{
			return true;
		}
	}
	return false;
}

float AZRInfluenceMap::FindExtreme(bool bHighest, const FVector& Center, int32 Radius, const FVector& Point, const FInterest& Interest, FVector& OutWorldPosition) const
{
	bool bFound = false;
	float Best = bHighest ? -FLT_MAX : FLT_MAX;
	FVector BestPosition = FVector::ZeroVector;
	double BestDistanceSquared = 0.0;
	const auto VisitCell = [&](int32 X, int32 Y, int32 OffsetX, int32 OffsetY)
	{
		const float CellValue = Interest.Apply(GetValue(X, Y), OffsetX, OffsetY);
		if (FMath::IsNaN(CellValue))
		{
			return true;
		}
		const FVector Position = GetCellWorldPosition(X, Y);
		const double DistanceSquared = FVector::DistSquared(Position, Point);
		const bool bBetter = bHighest ? CellValue > Best : CellValue < Best;
		if (!bFound || bBetter || (CellValue == Best && DistanceSquared < BestDistanceSquared))
		{
			bFound = true;
			Best = CellValue;
			BestPosition = Position;
			BestDistanceSquared = DistanceSquared;
		}
		return true;
	};
	ForEachCellInArea(Center, Radius, VisitCell);
	if (bFound)
	{
		OutWorldPosition = BestPosition;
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
