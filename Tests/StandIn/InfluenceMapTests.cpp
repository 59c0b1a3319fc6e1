// The influence-map stand-in: cells and world positions, stamps, the six searches and the subsystem.

#include "Engine/World.h"
#include "ZRInfluenceMap.h"
#include "ZRInfluenceMapTemplate.h"
#include "ZRInfluenceMapsSubsystem.h"
#include "ZRNamedCase.h"
#include "ZRTestWorld.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace UE::Math
{
	// Readable vectors in failure messages.
	[[maybe_unused]] static void PrintTo(const TVector<double>& Vector, std::ostream* Stream)
	{
		*Stream << Vector.ToString().ToStdString();
	}
}

namespace
{
	using FCell = std::pair<int32, int32>;

	// Away from zero and different on each axis, so that a mix-up of offsets with world positions,
	// or of X with Y, shows. Cell (2, 3), for example, has its centre at (1250, -150, 50).
	const FVector Origin(1000.0, -500.0, 50.0);
	constexpr float CellSize = 100.0f;

	/** A 10 x 8 grid of zeros whose corner is away from the world origin. */
	class ZRStandIn_InfluenceMap : public testing::Test
	{
	protected:
		void SetUp() override
		{
			Map = TestWorld.Spawn<AZRInfluenceMap>(Origin);
			// The sides differ, so swapped axes show up as cells off the grid.
			Map->InitializeGrid(10, 8, CellSize);
		}

		// Values run row by row over a square of side 2 x Radius + 1: one value for radius 0, nine
		// for radius 1. The count isn't checked here, so a wrong one goes into the template as it
		// is.
		UZRInfluenceMapTemplate* MakeTemplate(int32 Radius, std::vector<float> Values)
		{
			UZRInfluenceMapTemplate* Template = NewObject<UZRInfluenceMapTemplate>(Map);
			Template->Radius = Radius;
			for (const float Value : Values)
			{
				Template->Values.Add(Value);
			}
			return Template;
		}

		FVector CellCenter(int32 X, int32 Y) const { return Map->GetCellWorldPosition(X, Y); }

		// Fails the running test when the position is off the grid, yet still returns, because a
		// fatal assertion can't be used in a function that returns a value.
		FCell CellOf(const FVector& WorldPosition) const
		{
			// Starts from INDEX_NONE, so a lookup that writes nothing can't pass for cell (0, 0).
			FCell Cell{INDEX_NONE, INDEX_NONE};
			EXPECT_TRUE(Map->GetCellAtWorldPosition(WorldPosition, Cell.first, Cell.second)) << WorldPosition.ToString().ToStdString() << " should be on the grid";
			return Cell;
		}

		FZRTestWorld TestWorld;
		AZRInfluenceMap* Map = nullptr;
	};

	struct FPositionCase : TZRNamedCase<FPositionCase>
	{
		// Relative to Origin, the grid's corner, and not a world position.
		FVector Offset;
		bool bOnGrid;
		// Compared only when bOnGrid is true; rows off the grid leave it empty.
		FCell Cell;
	};

	class ZRStandIn_InfluenceMapPositions : public ZRStandIn_InfluenceMap, public testing::WithParamInterface<FPositionCase>
	{
	};
}

TEST_P(ZRStandIn_InfluenceMapPositions, WorldPositionsFallInTheCellWhoseSquareHoldsThem)
{
	const FPositionCase& Case = GetParam();
	FCell Cell{INDEX_NONE, INDEX_NONE};
	// The return value is checked for each row, but the cell only for rows on the grid, so nothing
	// is asked here of the indices after a failed lookup.
	EXPECT_EQ(Map->GetCellAtWorldPosition(Origin + Case.Offset, Cell.first, Cell.second), Case.bOnGrid);
	if (Case.bOnGrid)
	{
		EXPECT_EQ(Cell, Case.Cell);
	}
}

// The rows sit on both sides of each edge. 99.9 / 100 rounds down to column 0 and 100 / 100 is
// column 1; -0.1 must round down to -1, where cutting off the fraction would give column 0. Y =
// 800 is the first position past eight rows. 1e30 cells don't fit an int32, and NaN fails every
// ordered comparison, so both need handling before the conversion to an index.
INSTANTIATE_TEST_SUITE_P(Table, ZRStandIn_InfluenceMapPositions,
                         testing::ValuesIn(std::vector<FPositionCase>{
                             {{"Corner"}, FVector(0.0, 0.0, 0.0), true, {0, 0}},
                             {{"JustBeforeTheSecondColumn"}, FVector(99.9, 0.0, 0.0), true, {0, 0}},
                             {{"SecondColumnStartsAtOneCell"}, FVector(100.0, 0.0, 0.0), true, {1, 0}},
                             {{"HeightDoesNotMatter"}, FVector(250.0, 350.0, -900.0), true, {2, 3}},
                             {{"LastCell"}, FVector(999.0, 799.0, 0.0), true, {9, 7}},
                             {{"BeforeTheCorner"}, FVector(-0.1, 10.0, 0.0), false, {}},
                             {{"PastTheLastRow"}, FVector(10.0, 800.0, 0.0), false, {}},
                             {{"FarAway"}, FVector(1.0e30, 0.0, 0.0), false, {}},
                             {{"NotANumber"}, FVector(NAN, 0.0, 0.0), false, {}},
                         }),
                         FZRCaseName());

TEST_F(ZRStandIn_InfluenceMap, ACellsWorldPositionIsTheCentreOfItsSquareAtTheMapsHeight)
{
	// Two whole cells and a half give 2 x 100 + 50 = 250, three and a half give 350. The height is
	// Origin's own, so the added Z is 0.
	EXPECT_EQ(Map->GetCellWorldPosition(2, 3), Origin + FVector(250.0, 350.0, 0.0));
	for (int32 Y = 0; Y < Map->GetNumCellsY(); ++Y)
	{
		for (int32 X = 0; X < Map->GetNumCellsX(); ++X)
		{
			// A round trip through both conversions: each centre must lead back to its own cell.
			EXPECT_EQ(CellOf(CellCenter(X, Y)), FCell(X, Y));
		}
	}
}

TEST_F(ZRStandIn_InfluenceMap, StampAddsTheScaledTemplateAroundTheCellAndDropsWhatFallsOutside)
{
	// All nine values differ, so a shifted or transposed stamp can't give the right sums.
	const UZRInfluenceMapTemplate* Template = MakeTemplate(1, {1, 2, 3, 4, 5, 6, 7, 8, 9});
	// Stamped on the corner cell: the offsets with a negative X or Y fall off the grid, and only
	// the values 5, 6, 8 and 9 land.
	Map->Stamp(CellCenter(0, 0), Template, 2.0f);
	// The second, equal stamp shows that values add up instead of being replaced.
	Map->Stamp(CellCenter(0, 0), Template, 2.0f);
	EXPECT_EQ(Map->GetValue(0, 0), 20.0f) << "the centre value, twice, doubled";
	// The value 6 at offset (1, 0), times 2, stamped twice. The next two follow alike: 8 x 2 x 2 =
	// 32 and 9 x 2 x 2 = 36.
	EXPECT_EQ(Map->GetValue(1, 0), 24.0f);
	EXPECT_EQ(Map->GetValue(0, 1), 32.0f);
	EXPECT_EQ(Map->GetValue(1, 1), 36.0f);
	EXPECT_EQ(Map->GetValue(2, 0), 0.0f) << "beyond the stamp";

	Map->ClearValues();
	EXPECT_EQ(Map->GetValue(1, 1), 0.0f);
}

TEST_F(ZRStandIn_InfluenceMap, AStampWiderThanTheMapFromOffTheGridLaysWhatOverlapsIt)
{
	// Centred three cells left of and two below the grid: the stamp's walk starts at the grid's edge.
	UZRInfluenceMapTemplate* Template = NewObject<UZRInfluenceMapTemplate>(Map);
	// A radius of 12 makes a square 25 cells wide, more than the grid's 10 x 8, so the stamp is
	// cut on every side it reaches past.
	Template->SetLinearFalloff(12);
	// -250 / 100 = -2.5 rounds down to column -3, and -150 / 100 = -1.5 to row -2.
	Map->Stamp(Origin + FVector(-250.0, -150.0, 0.0), Template, 1.0f);
	for (int32 Y = 0; Y < Map->GetNumCellsY(); ++Y)
	{
		for (int32 X = 0; X < Map->GetNumCellsX(); ++X)
		{
			// With the centre at cell (-3, -2), cell (X, Y) lies at offset (X + 3, Y + 2); cell
			// (0, 0) therefore takes the value at (3, 2).
			EXPECT_EQ(Map->GetValue(X, Y), Template->GetValueAtOffset(X + 3, Y + 2)) << "cell (" << X << ", " << Y << ")";
		}
	}
}

TEST_F(ZRStandIn_InfluenceMap, TemplatesReadZeroOutsideAndWhenTheirValuesDoNotFit)
{
	UZRInfluenceMapTemplate* Template = MakeTemplate(1, {1, 2, 3, 4, 5, 6, 7, 8, 9});
	// Offset (1, -1) is the first row's third column, which holds 3.
	EXPECT_EQ(Template->GetValueAtOffset(1, -1), 3.0f) << "rows run from the offset (-Radius, -Radius)";
	EXPECT_EQ(Template->GetValueAtOffset(2, 0), 0.0f);
	// Radius 1 needs exactly 3 x 3 = 9 values. With a tenth, even the centre, which could still be
	// read, gives 0.
	Template->Values.Add(10.0f);
	EXPECT_EQ(Template->GetValueAtOffset(0, 0), 0.0f) << "ten values do not make a radius-1 stamp";

	// Replaces both the radius and the misfitting values, so the template can be read again.
	Template->SetLinearFalloff(2);
	EXPECT_EQ(Template->GetValueAtOffset(0, 0), 1.0f);
	EXPECT_GT(Template->GetValueAtOffset(1, 0), Template->GetValueAtOffset(2, 0));
	EXPECT_GT(Template->GetValueAtOffset(2, 0), 0.0f) << "the edge of the radius still counts";
	// Offset (2, 2) is about 2.83 cells from the centre, inside the square of side 5 but past the
	// radius of 2.
	EXPECT_EQ(Template->GetValueAtOffset(2, 2), 0.0f) << "the corner lies beyond the radius";
}

TEST_F(ZRStandIn_InfluenceMap, ExtremeSearchesLookOnlyInsideTheCircle)
{
	const FVector Center = CellCenter(4, 4);
	// Each extreme comes in two strengths: the weaker lies 2 cells from the centre, the stronger
	// on a diagonal about 2.83 cells away. Radius 2 reaches only the weaker, radius 3 both.
	Map->SetValue(6, 4, 5.0f);
	Map->SetValue(6, 6, 9.0f);
	Map->SetValue(4, 2, -5.0f);
	Map->SetValue(2, 2, -9.0f);

	FVector Found;
	EXPECT_EQ(Map->SearchForHighestValueClosestToPointReturningWorldPosition(Center, 2, Center, Found), 5.0f) << "(6, 6) is in the square of radius 2 but not in its circle";
	EXPECT_EQ(CellOf(Found), FCell(6, 4));
	EXPECT_EQ(Map->SearchForLowestValueClosestToPointReturningWorldPosition(Center, 2, Center, Found), -5.0f);
	EXPECT_EQ(CellOf(Found), FCell(4, 2));

	EXPECT_EQ(Map->SearchForHighestValueClosestToPointReturningWorldPosition(Center, 3, Center, Found), 9.0f);
	EXPECT_EQ(CellOf(Found), FCell(6, 6));
	// The centre's own cell was never set, so the answer is its 0 although larger values lie
	// nearby.
	EXPECT_EQ(Map->SearchForHighestValueClosestToPointReturningWorldPosition(Center, 0, Center, Found), 0.0f) << "radius 0 is the centre's cell alone";
	EXPECT_EQ(CellOf(Found), FCell(4, 4));
}

TEST_F(ZRStandIn_InfluenceMap, TiesGoToTheCellClosestToThePoint)
{
	const FVector Center = CellCenter(4, 4);
	// Both cells of a pair are 2 cells from the centre, so only the separate point given to the
	// search can decide between them.
	Map->SetValue(2, 4, 7.0f);
	Map->SetValue(6, 4, 7.0f);
	Map->SetValue(4, 6, -7.0f);
	Map->SetValue(4, 2, -7.0f);

	FVector Found;
	// The point at column 7 is 1 cell from (6, 4) and 5 from (2, 4). The next search moves it to
	// column 0, which turns the choice around.
	Map->SearchForHighestValueClosestToPointReturningWorldPosition(Center, 3, CellCenter(7, 4), Found);
	EXPECT_EQ(CellOf(Found), FCell(6, 4));
	Map->SearchForHighestValueClosestToPointReturningWorldPosition(Center, 3, CellCenter(0, 4), Found);
	EXPECT_EQ(CellOf(Found), FCell(2, 4));
	Map->SearchForLowestValueClosestToPointReturningWorldPosition(Center, 3, CellCenter(4, 7), Found);
	EXPECT_EQ(CellOf(Found), FCell(4, 6));
	Map->SearchForLowestValueClosestToPointReturningWorldPosition(Center, 3, CellCenter(4, 0), Found);
	EXPECT_EQ(CellOf(Found), FCell(4, 2));
}

TEST_F(ZRStandIn_InfluenceMap, AnAreaReachingOntoTheGridFromOutsideFindsItsCells)
{
	Map->SetValue(0, 3, 4.0f);
	FVector Found;
	// The centre falls in cell (-3, 3), and radius 3 reaches just (0, 3): 3 x 3 = 9 is still
	// within 9, while the cells above and below it give 9 + 1 = 10.
	EXPECT_EQ(Map->SearchForHighestValueClosestToPointReturningWorldPosition(Origin + FVector(-250.0, 350.0, 0.0), 3, Origin, Found), 4.0f);
	EXPECT_EQ(CellOf(Found), FCell(0, 3));
}

namespace
{
	struct FEmptyAreaCase : TZRNamedCase<FEmptyAreaCase>
	{
		// A world position as it stands, unlike the offset in FPositionCase; the rows add Origin
		// themselves where they need it.
		FVector Center;
		int32 Radius;
		// Makes the test set up the grid again with no columns, so even a good centre and radius
		// have no cell to find.
		bool bUninitialised;
	};

	class ZRStandIn_InfluenceMapEmptyArea : public ZRStandIn_InfluenceMap, public testing::WithParamInterface<FEmptyAreaCase>
	{
	};
}

TEST_P(ZRStandIn_InfluenceMapEmptyArea, FindsNothingAndLeavesTheOutPosition)
{
	const FEmptyAreaCase& Case = GetParam();
	if (Case.bUninitialised)
	{
		Map->InitializeGrid(0, 8, CellSize);
	}
	// Without this, a search that wrongly looked at cell (0, 0) could be taken for one that read
	// an untouched zero.
	Map->SetValue(0, 0, 3.0f);
	// A real template sends the searches with interest through their template handling too; it
	// must not conjure up a result where no cell exists.
	UZRInfluenceMapTemplate* Interest = MakeTemplate(0, {1});
	const FVector Untouched(1.0, 2.0, 3.0);
	// Shared by all six searches and compared once at the end, so a write by any one of them that
	// isn't undone shows.
	FVector Found = Untouched;

	// With no cell found, the highest search returns the lowest finite float and the lowest search
	// the highest. Callers must tell these from real values.
	EXPECT_EQ(Map->SearchForHighestValueClosestToPointReturningWorldPosition(Case.Center, Case.Radius, Case.Center, Found), -FLT_MAX);
	EXPECT_EQ(Map->SearchForLowestValueClosestToPointReturningWorldPosition(Case.Center, Case.Radius, Case.Center, Found), FLT_MAX);
	EXPECT_EQ(Map->SearchWithInterestForHighestValueClosestToPointReturningWorldPosition(Case.Center, Case.Radius, Case.Center, Interest, 1.0f, nullptr, 1.0f, Found), -FLT_MAX);
	EXPECT_EQ(Map->SearchWithInterestForLowestValueClosestToPointReturningWorldPosition(Case.Center, Case.Radius, Case.Center, Interest, 1.0f, nullptr, 1.0f, Found), FLT_MAX);
	// Each cell of the full grid holds 3 or 0 and would meet this condition, so false means that
	// no cell was considered.
	EXPECT_FALSE(Map->SearchReturningWorldPosition(3.0f, ESearchCondition::LessThanOrEqualTo, Case.Center, Case.Radius, Found));
	EXPECT_FALSE(Map->SearchWithInterestReturningWorldPosition(3.0f, ESearchCondition::LessThanOrEqualTo, Case.Center, Case.Radius, Interest, 1.0f, nullptr, 1.0f, Found));
	EXPECT_EQ(Found, Untouched);
}

// The far centre is in column -50 and radius 10 reaches only to -40. The negative radius is
// centred on cell (0, 0), which a squared radius of 1 would wrongly take in. FLT_MAX lies so far
// out that a radius of a million cells doesn't come near the grid.
INSTANTIATE_TEST_SUITE_P(Table, ZRStandIn_InfluenceMapEmptyArea,
                         testing::ValuesIn(std::vector<FEmptyAreaCase>{
                             {{"CentreFarOutside"}, Origin + FVector(-5000.0, 0.0, 0.0), 10, false},
                             {{"NegativeRadius"}, Origin + FVector(50.0, 50.0, 0.0), -1, false},
                             {{"CentreNotANumber"}, FVector(NAN, 0.0, 0.0), 10, false},
                             {{"CentreAtTheInvalidLocation"}, FVector(FLT_MAX, FLT_MAX, FLT_MAX), 1000000, false},
                             {{"GridWithoutCells"}, Origin, 10, true},
                         }),
                         FZRCaseName());

TEST_F(ZRStandIn_InfluenceMap, InterestAddsAndSelfTakesAwayAroundTheCentre)
{
	const FVector Center = CellCenter(4, 4);
	// Rivals 2 cells to either side: they win in the plain map, and the templates must lift or
	// lower the centre past them.
	Map->SetValue(6, 4, 2.0f);
	Map->SetValue(2, 4, -2.0f);
	Map->SetValue(4, 4, 1.0f);
	// Only the middle of the nine values is set, so the interest changes the centre cell alone.
	UZRInfluenceMapTemplate* Interest = MakeTemplate(1, {0, 0, 0, 0, 3, 0, 0, 0, 0});
	UZRInfluenceMapTemplate* Self = MakeTemplate(0, {2});

	FVector Found;
	EXPECT_EQ(Map->SearchWithInterestForHighestValueClosestToPointReturningWorldPosition(Center, 3, Center, Interest, 2.0f, nullptr, 1.0f, Found), 7.0f) << "1 + 2 x 3 at the centre";
	EXPECT_EQ(CellOf(Found), FCell(4, 4));
	// Interest may be null, as Self may above. The result of -3 beats the -2 at (2, 4), which no
	// template touches.
	EXPECT_EQ(Map->SearchWithInterestForLowestValueClosestToPointReturningWorldPosition(Center, 3, Center, nullptr, 1.0f, Self, 2.0f, Found), -3.0f) << "1 - 2 x 2 at the centre";
	EXPECT_EQ(CellOf(Found), FCell(4, 4));
	EXPECT_EQ(Map->SearchWithInterestForHighestValueClosestToPointReturningWorldPosition(Center, 3, Center, Interest, 1.0f, Self, 1.0f, Found), 2.0f) << "1 + 3 - 2 at the centre ties with (6, 4); the centre is closer";
	EXPECT_EQ(CellOf(Found), FCell(4, 4));

	EXPECT_EQ(Map->SearchForHighestValueClosestToPointReturningWorldPosition(Center, 3, Center, Found), 2.0f) << "the map itself is unchanged";
	EXPECT_EQ(CellOf(Found), FCell(6, 4));
	// The centre counts as 1 + 3 = 4 for this search only. The plain search two lines on finds no
	// 4, so the sum was never written to the map.
	EXPECT_TRUE(Map->SearchWithInterestReturningWorldPosition(4.0f, ESearchCondition::EqualTo, Center, 3, Interest, 1.0f, nullptr, 1.0f, Found));
	EXPECT_EQ(CellOf(Found), FCell(4, 4));
	EXPECT_FALSE(Map->SearchReturningWorldPosition(4.0f, ESearchCondition::EqualTo, Center, 3, Found));
}

TEST_F(ZRStandIn_InfluenceMap, CellsHoldingNaNAreNeverFound)
{
	const FVector Center = CellCenter(4, 4);
	// Put at the centre, the closest cell there is, so that it would win any tie it was wrongly
	// let into.
	Map->SetValue(4, 4, NAN);
	Map->SetValue(5, 4, 1.0f);

	FVector Found;
	// Radius 0 leaves only the NaN cell, and the answer is the same as for an empty area.
	EXPECT_EQ(Map->SearchForHighestValueClosestToPointReturningWorldPosition(Center, 0, Center, Found), -FLT_MAX);
	EXPECT_EQ(Map->SearchForHighestValueClosestToPointReturningWorldPosition(Center, 1, Center, Found), 1.0f);
	// Radius 1 holds five cells: the NaN, the 1 and three zeros. A search that began with the NaN
	// as its best value would never replace it, since comparisons with NaN are false.
	EXPECT_EQ(Map->SearchForLowestValueClosestToPointReturningWorldPosition(Center, 1, Center, Found), 0.0f);
	EXPECT_FALSE(Map->SearchReturningWorldPosition(0.0f, ESearchCondition::NotEqualTo, Center, 0, Found)) << "NaN differs from 0, but it is no value to find";
}

namespace
{
	struct FConditionCase : TZRNamedCase<FConditionCase>
	{
		ESearchCondition Condition;
		float Value;
		// The whole set of matching cells, not a sample: the test wants each of them found and no
		// other.
		std::set<FCell> Matching;
	};

	class ZRStandIn_InfluenceMapConditions : public ZRStandIn_InfluenceMap, public testing::WithParamInterface<FConditionCase>
	{
	};
}

TEST_P(ZRStandIn_InfluenceMapConditions, FirstMatchFindsOnlyCellsMeetingTheCondition)
{
	const FConditionCase& Case = GetParam();
	// Swaps the 10 x 8 grid for a row of three cells, small enough for every condition to be
	// listed by hand.
	Map->InitializeGrid(3, 1, CellSize);
	Map->SetValue(0, 0, 1.0f);
	Map->SetValue(1, 0, 3.0f);
	Map->SetValue(2, 0, 5.0f);

	std::set<FCell> Found;
	// The search may return any matching cell, depending on where it starts. Trying 32 seeds gives
	// each match the chance to be found, which the comparison of whole sets needs.
	for (int32 Seed = 0; Seed < 32; ++Seed)
	{
		Map->SetRandomSeed(Seed);
		FVector Position;
		// From the middle cell, radius 2 covers all three, so the condition alone decides.
		if (Map->SearchReturningWorldPosition(Case.Value, Case.Condition, CellCenter(1, 0), 2, Position))
		{
			Found.insert(CellOf(Position));
		}
	}
	EXPECT_EQ(Found, Case.Matching) << "over many starting cells, exactly the matching cells are found";
}

INSTANTIATE_TEST_SUITE_P(Table, ZRStandIn_InfluenceMapConditions,
                         testing::ValuesIn(std::vector<FConditionCase>{
                             {{"EqualTo"}, ESearchCondition::EqualTo, 3.0f, {{1, 0}}},
                             {{"EqualToNone"}, ESearchCondition::EqualTo, 4.0f, {}},
                             {{"GreaterThan"}, ESearchCondition::GreaterThan, 3.0f, {{2, 0}}},
                             {{"GreaterThanNone"}, ESearchCondition::GreaterThan, 5.0f, {}},
                             {{"LessThan"}, ESearchCondition::LessThan, 3.0f, {{0, 0}}},
                             {{"NotEqualTo"}, ESearchCondition::NotEqualTo, 3.0f, {{0, 0}, {2, 0}}},
                             {{"GreaterThanOrEqualTo"}, ESearchCondition::GreaterThanOrEqualTo, 3.0f, {{1, 0}, {2, 0}}},
                             {{"LessThanOrEqualTo"}, ESearchCondition::LessThanOrEqualTo, 3.0f, {{0, 0}, {1, 0}}},
                         }),
                         FZRCaseName());

TEST_F(ZRStandIn_InfluenceMap, FirstMatchStartsAtARandomCellThatTheSeedReplays)
{
	const FVector Center = CellCenter(4, 4);
	auto Run = [this, &Center](int32 Seed)
	{
		// Seeded once for each run and not for each search, so the sixteen searches draw one after
		// the other from the same stream.
		Map->SetRandomSeed(Seed);
		std::vector<FCell> Cells;
		for (int32 Search = 0; Search < 16; ++Search)
		{
			FVector Found;
			// With every cell a match, the cell found is the start that was drawn, which makes the
			// random draw visible.
			EXPECT_TRUE(Map->SearchReturningWorldPosition(0.0f, ESearchCondition::EqualTo, Center, 2, Found)) << "every cell holds 0";
			Cells.push_back(CellOf(Found));
		}
		return Cells;
	};

	const std::vector<FCell> First = Run(7);
	EXPECT_EQ(Run(7), First) << "the same seed replays the same starting cells";
	// Sixteen draws landing on one cell would mean that the start isn't random, or that the stream
	// is seeded again for each search.
	EXPECT_GT(std::set<FCell>(First.begin(), First.end()).size(), 1u) << "a search that matches everywhere returns the cell it started from";
	for (const FCell& Cell : First)
	{
		// Measured between cell centres, so a cell exactly 2 cells away is 200 units off and still
		// belongs.
		EXPECT_LE(FVector::Dist(CellCenter(Cell.first, Cell.second), Center), 2 * CellSize) << "found cells lie in the area";
	}
}

TEST(ZRStandIn_InfluenceMapsSubsystem, KnowsTheValidMapsByTheNamesTheyBeganPlayWith)
{
	FZRTestWorld TestWorld;
	UZRInfluenceMapsSubsystem* Subsystem = UZRInfluenceMapsSubsystem::Get(TestWorld.GetWorld());
	ASSERT_NE(Subsystem, nullptr) << "a game world has the subsystem";
	AZRInfluenceMap* Threat = TestWorld.Spawn<AZRInfluenceMap>();
	Threat->MapName = FName("Threat");
	// Its MapName is left unset, so begin play must pass it over; later it is registered by hand.
	AZRInfluenceMap* Unnamed = TestWorld.Spawn<AZRInfluenceMap>();
	EXPECT_EQ(Subsystem->GetMap(FName("Threat")), nullptr) << "maps register at begin play";

	TestWorld.BeginPlay();
	EXPECT_EQ(Subsystem->GetMap(FName("Threat")), Threat);
	EXPECT_EQ(Subsystem->GetMap(FName("Other")), nullptr);
	EXPECT_EQ(Subsystem->GetMap(NAME_None), nullptr) << "a map without a name is not registered";

	Subsystem->RegisterMap(FName("Threat"), Unnamed);
	EXPECT_EQ(Subsystem->GetMap(FName("Threat")), Unnamed) << "a later registration replaces the earlier";
	// Looked up both before and after the garbage collection: the entry must read as null while
	// the destroyed object may still be in memory, and also once it has been collected.
	Unnamed->Destroy();
	EXPECT_EQ(Subsystem->GetMap(FName("Threat")), nullptr) << "a destroyed map is not handed out";
	CollectGarbage();
	EXPECT_EQ(Subsystem->GetMap(FName("Threat")), nullptr);
	// Threat is alive and registered again here, so the null after UnregisterMap comes from the
	// removal and not from a dead map.
	Subsystem->RegisterMap(FName("Threat"), Threat);
	Subsystem->UnregisterMap(FName("Threat"));
	EXPECT_EQ(Subsystem->GetMap(FName("Threat")), nullptr);
}

namespace
{
	struct FWorldCase : TZRNamedCase<FWorldCase>
	{
		EWorldType::Type WorldType;
		bool bExpected;
	};

	class ZRStandIn_InfluenceMapsSubsystemWorlds : public testing::TestWithParam<FWorldCase>
	{
	};
}

TEST_P(ZRStandIn_InfluenceMapsSubsystemWorlds, ExistsInGameAndPlayInEditorWorldsOnly)
{
	const FWorldCase& Case = GetParam();
	// Never read: it is there for what building it does, so it must come before CreateWorld, and
	// it is destroyed only after the world under test is gone.
	FZRTestWorld LoadsTheModules;
	UWorld* World = UWorld::CreateWorld(Case.WorldType, false);
	EXPECT_EQ(UZRInfluenceMapsSubsystem::Get(World) != nullptr, Case.bExpected);
	// This world was made by hand and not by the test world above, so the test has to destroy it.
	World->DestroyWorld(false);
}

INSTANTIATE_TEST_SUITE_P(Table, ZRStandIn_InfluenceMapsSubsystemWorlds,
                         testing::Values(FWorldCase{{"Game"}, EWorldType::Game, true}, FWorldCase{{"PIE"}, EWorldType::PIE, true}, FWorldCase{{"Editor"}, EWorldType::Editor, false},
                                         FWorldCase{{"EditorPreview"}, EWorldType::EditorPreview, false}, FWorldCase{{"Inactive"}, EWorldType::Inactive, false}),
                         FZRCaseName());

TEST(ZRStandIn_InfluenceMapsSubsystem, NullWorldHasNone)
{
	EXPECT_EQ(UZRInfluenceMapsSubsystem::Get(nullptr), nullptr);
}

namespace
{
	/** A cell of the area as the definition has it: every grid cell within the radius, in row order. */
	struct FAreaCell
	{
		int32 X;
		int32 Y;
		// Copied at the time of the scan; a later SetValue on the map doesn't reach it.
		float Value;
	};

	// The plain reference the searches are compared with: it visits the whole grid and tests each
	// cell against the circle, with no clipping to get wrong. The order, X within Y, matters,
	// since the random start is an index into this list.
	std::vector<FAreaCell> ScanArea(const AZRInfluenceMap& Map, const FVector& Center, int32 Radius)
	{
		std::vector<FAreaCell> Cells;
		// Kept as a double, so a centre far off the grid needs no conversion to an integer.
		const double CenterX = std::floor((Center.X - Origin.X) / CellSize);
		const double CenterY = std::floor((Center.Y - Origin.Y) / CellSize);
		// A negative radius has to be ruled out here, because squaring it below would turn -1 into
		// 1 and take in cells.
		for (int32 Y = 0; Radius >= 0 && Y < Map.GetNumCellsY(); ++Y)
		{
			for (int32 X = 0; X < Map.GetNumCellsX(); ++X)
			{
				const double OffsetX = X - CenterX;
				const double OffsetY = Y - CenterY;
				// Computed in doubles: a radius of 1000000 squared is 1e12, far beyond an int32.
				if (OffsetX * OffsetX + OffsetY * OffsetY <= static_cast<double>(Radius) * Radius)
				{
					Cells.push_back({X, Y, Map.GetValue(X, Y)});
				}
			}
		}
		return Cells;
	}

	struct FScanCase
	{
		// Counted in cells from the grid's corner, fractions included: 4.5 is the middle of column
		// 4, and 4.0 is the edge where it starts.
		double CenterX;
		double CenterY;
		int32 Radius;
	};
}

TEST_F(ZRStandIn_InfluenceMap, SearchesFindWhatAScanOfEveryCellInTheCircleFinds)
{
	// Few distinct values, so that ties and their distances decide; a NaN in the way.
	for (int32 Y = 0; Y < Map->GetNumCellsY(); ++Y)
	{
		for (int32 X = 0; X < Map->GetNumCellsX(); ++X)
		{
			// Gives only the values 0 to 4: cell (1, 0) holds 7 % 5 = 2 and cell (0, 1) holds 3.
			Map->SetValue(X, Y, static_cast<float>((X * 7 + Y * 3) % 5));
		}
	}
	Map->SetValue(5, 5, NAN);
	Map->SetRandomSeed(11);
	// Seeded like the map, so it foretells the map's starting cells as long as both draw equally
	// often. An extra draw in any search would put them out of step for all later cases.
	FRandomStream Mirror(11);

	// Centres in cells, on cell edges, off the grid and far away; radii from none to any.
	const FScanCase Cases[] = {
	    {4.5, 4.5, 0},
	    {4.5, 4.5, 1},
	    {4.5, 4.5, 2},
	    {4.5, 4.5, 3},
	    {4.0, 3.0, 4},
	    {0.2, 7.9, 5},
	    {9.9, 0.1, 6},
	    {-2.5, 3.5, 3},
	    {12.5, -4.5, 7},
	    {4.5, 4.5, 12},
	    {4.5, 4.5, 1000000},
	    {-300.5, 2.5, 299},
	    {-300.5, 2.5, 301},
	    {4.5, 4.5, -1},
	};
	for (const FScanCase& Case : Cases)
	{
		// The same position is both the area's centre and the point for ties. Column -300.5 falls
		// in cell -301, so radius 299 misses the grid and radius 301 just touches cell (0, 2).
		const FVector Center = Origin + FVector(Case.CenterX * CellSize, Case.CenterY * CellSize, 0.0);
		SCOPED_TRACE(Center.ToString().ToStdString() + ", radius " + std::to_string(Case.Radius));
		const std::vector<FAreaCell> Area = ScanArea(*Map, Center, Case.Radius);

		for (const bool bHighest : {true, false})
		{
			// What the search returns for an empty area, so those cases need no branch of their
			// own.
			float Best = bHighest ? -FLT_MAX : FLT_MAX;
			const FAreaCell* BestCell = nullptr;
			for (const FAreaCell& Cell : Area)
			{
				const bool bBetter = bHighest ? Cell.Value > Best : Cell.Value < Best;
				const auto Distance = [this, &Center](const FAreaCell& Of)
				{ return FVector::DistSquared(CellCenter(Of.X, Of.Y), Center); };
				// A NaN is turned away first and the first real value is always taken. A tie goes
				// to the strictly closer cell, so among equally distant ones the earliest in row
				// order stays, and the map's searches must choose the same.
				if (!std::isnan(Cell.Value) && (!BestCell || bBetter || (Cell.Value == Best && Distance(Cell) < Distance(*BestCell))))
				{
					Best = Cell.Value;
					BestCell = &Cell;
				}
			}
			// No cell centre equals the zero vector, as they all lie at Origin's height of 50, so
			// it can stand for a position left alone.
			FVector Found = FVector::ZeroVector;
			const float Value = bHighest ? Map->SearchForHighestValueClosestToPointReturningWorldPosition(Center, Case.Radius, Center, Found) : Map->SearchForLowestValueClosestToPointReturningWorldPosition(Center, Case.Radius, Center, Found);
			EXPECT_EQ(Value, Best) << (bHighest ? "highest" : "lowest");
			EXPECT_EQ(Found, BestCell ? CellCenter(BestCell->X, BestCell->Y) : FVector::ZeroVector) << (bHighest ? "highest" : "lowest");
		}

		// The first cell from the drawn start, wrapping around, that holds at most 1.
		const FAreaCell* Expected = nullptr;
		// An empty area makes no draw here, and the map must make none either, or the two streams
		// would part.
		if (!Area.empty())
		{
			const int32 Start = Mirror.RandHelper(static_cast<int32>(Area.size()));
			for (size_t Step = 0; Step < Area.size() && !Expected; ++Step)
			{
				// With five cells and start 3 the order is 3, 4, 0, 1, 2, so each cell is tried
				// once whatever the start.
				const FAreaCell& Cell = Area[(Start + Step) % Area.size()];
				// A NaN fails this comparison and is skipped, as the map's search must skip it.
				Expected = Cell.Value <= 1.0f ? &Cell : nullptr;
			}
		}
		FVector Found = FVector::ZeroVector;
		// Called exactly once for each case, to match the single draw from Mirror above.
		EXPECT_EQ(Map->SearchReturningWorldPosition(1.0f, ESearchCondition::LessThanOrEqualTo, Center, Case.Radius, Found), Expected != nullptr);
		EXPECT_EQ(Found, Expected ? CellCenter(Expected->X, Expected->Y) : FVector::ZeroVector) << "first match";
	}
}
