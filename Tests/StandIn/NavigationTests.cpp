// The host navigation: the floor that bounds and blocked areas leave, projection onto it, paths
// that go around what blocks them, stop short of what they cannot reach, or do not exist, straight
// paths found without a search, and the cells the grid holds.

#include "Math/RandomStream.h"
#include "Navigation/HostNavigationSubsystem.h"
#include "ZRNamedCase.h"
#include "ZRTestPrinters.h"
#include "ZRTestWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
	/** A floor from -1000 to 1000 at height 0, agent radius 34. */
	class ZRStandIn_Navigation : public testing::Test
	{
	protected:
		// Runs before each test body. A fatal assertion here makes the framework skip that body,
		// so tests may use the pointer without checking it. The lower corner's Z is the floor's
		// height, here 0; the upper corner's Z of 200 is not a second floor.
		void SetUp() override
		{
			Navigation = TestWorld.GetWorld()->GetSubsystem<UHostNavigationSubsystem>();
			ASSERT_NE(Navigation, nullptr);
			Navigation->AddNavigationBounds(FVector(-1000.0, -1000.0, 0.0), FVector(1000.0, 1000.0, 200.0));
		}

		/** True when no point of the path's segments lies inside the box widened by the agent radius, to within half a cell. */
		bool StaysOutOf(const FHostNavigationPath& Path, const FVector& Min, const FVector& Max) const
		{
			// The margin the navigation keeps is only exact to a cell, so half a cell is given
			// back: with the fixture's radius of 34 and 25 cm cells, 34 - 12.5 = 21.5 cm.
			const double Widening = Navigation->GetAgentRadius() - UHostNavigationSubsystem::GetCellSize() / 2.0;
			for (int32 Index = 1; Index < Path.PathPoints.Num(); ++Index)
			{
				// Each segment is sampled at 101 points, both ends included, not solved exactly.
				// An 800 cm segment is sampled every 8 cm, far finer than the boxes tested. A path
				// of fewer than two points has no segment and passes.
				for (int32 Step = 0; Step <= 100; ++Step)
				{
					const FVector Point = Path.PathPoints[Index - 1] + (Path.PathPoints[Index] - Path.PathPoints[Index - 1]) * (Step / 100.0);
					// Height is ignored, and the strict comparisons let a point exactly on the
					// widened border count as outside.
					if (Point.X > Min.X - Widening && Point.X < Max.X + Widening && Point.Y > Min.Y - Widening && Point.Y < Max.Y + Widening)
					{
						return false;
					}
				}
			}
			return true;
		}

		// Sums the segments in three dimensions, so a step in height adds to the result; a path of
		// fewer than two points has length 0.
		static double Length(const FHostNavigationPath& Path)
		{
			double Total = 0.0;
			for (int32 Index = 1; Index < Path.PathPoints.Num(); ++Index)
			{
				Total += FVector::Dist(Path.PathPoints[Index - 1], Path.PathPoints[Index]);
			}
			return Total;
		}

		// The framework builds a new fixture object for each test, so floors, blocked areas,
		// radius and the straight path setting of one test do not reach the next. Navigation
		// points into this world and must not be used beyond its lifetime.
		FZRTestWorld TestWorld;
		UHostNavigationSubsystem* Navigation = nullptr;
	};

	// The table fills these by position after the base's braces, so the order of the fields
	// matters. ExpectedLocation is read only when bExpectedOnNavigation is true; the failing rows
	// put a zero vector there.
	struct FProjectionCase : TZRNamedCase<FProjectionCase>
	{
		FVector Point;
		bool bExpectedOnNavigation;
		FVector ExpectedLocation;
	};

	// Joins the plain fixture with a parameter, so that TEST_P can use the same floor while the
	// TEST_F tests on the base stay without one.
	class ZRStandIn_NavigationProjection : public ZRStandIn_Navigation, public testing::WithParamInterface<FProjectionCase>
	{
	};

	// bExpectedStraight decides which half of the test's checks applies: no searched cells and two
	// points, or some searched cells and a path that bends or stops short.
	struct FStraightPathCase : TZRNamedCase<FStraightPathCase>
	{
		FVector Start;
		FVector Goal;
		bool bExpectedStraight;
	};

	/** The fixture's floor with a pillar at (200..300, 300..500), a floor 30 cm up beyond x 1000 and a ledge 100 cm up beyond x 1400. */
	class ZRStandIn_NavigationStraightPath : public ZRStandIn_Navigation, public testing::WithParamInterface<FStraightPathCase>
	{
	protected:
		void SetUp() override
		{
			// The base has to run first, since it finds the subsystem that the calls below use and
			// lays the floor they add to.
			ZRStandIn_Navigation::SetUp();
			Navigation->AddBlockedArea(FVector(200.0, 300.0, 0.0), FVector(300.0, 500.0, 100.0));
			// The three floors touch at x 1000 and x 1400. Going along x, the height rises by 30
			// at the first border and by 70 at the second, which gives one border that can be
			// walked and one that cannot.
			Navigation->AddNavigationBounds(FVector(1000.0, -200.0, 30.0), FVector(1400.0, 200.0, 200.0));
			Navigation->AddNavigationBounds(FVector(1400.0, -200.0, 100.0), FVector(1800.0, 200.0, 200.0));
		}
	};
}

TEST_P(ZRStandIn_NavigationProjection, FindsTheNearestFloorPointWithinTheQueryExtent)
{
	const FProjectionCase& Case = GetParam();
	// With the agent radius of 34, the blocked box reaches from 266 to 534 in x and from -134 to
	// 134 in y.
	Navigation->AddBlockedArea(FVector(300.0, -100.0, 0.0), FVector(500.0, 100.0, 100.0));
	// A starting value that matches no row's expected location, so a projection that reports
	// success without writing its result fails the comparison.
	FVector Location = FVector(7.0, 7.0, 7.0);
	ASSERT_EQ(Navigation->ProjectPointToNavigation(Case.Point, Location), Case.bExpectedOnNavigation);
	if (Case.bExpectedOnNavigation)
	{
		EXPECT_TRUE(Location.Equals(Case.ExpectedLocation, 0.01)) << Location.ToString().ToStdString();
	}
}

// The rows bracket the query extent: 240 cm above the floor is found and 260 is not, 40 cm off the
// edge is found and 60 is not. Near the blocked area the margin starts at x 266, yet the expected
// point is 275, the border of the 25 cm cell from 250 to 275, because cells are free or blocked as
// a whole. From (400, 0) that border is 125 cm away, out of reach. The FLT_MAX row checks that
// huge coordinates give a plain failure.
INSTANTIATE_TEST_SUITE_P(Table, ZRStandIn_NavigationProjection,
                         testing::ValuesIn(std::vector<FProjectionCase>{
                             {{"OnTheFloor"}, FVector(120.0, -40.0, 0.0), true, FVector(120.0, -40.0, 0.0)},
                             {{"AboveTheFloorWithinTheExtent"}, FVector(120.0, -40.0, 240.0), true, FVector(120.0, -40.0, 0.0)},
                             {{"TooFarAbove"}, FVector(120.0, -40.0, 260.0), false, FVector::ZeroVector},
                             {{"JustOffTheEdge"}, FVector(1040.0, 0.0, 0.0), true, FVector(1000.0, 0.0, 0.0)},
                             {{"TooFarOffTheEdge"}, FVector(1060.0, 0.0, 0.0), false, FVector::ZeroVector},
                             {{"NearABlockedArea"}, FVector(280.0, 5.0, 0.0), true, FVector(275.0, 5.0, 0.0)},
                             {{"DeepInsideABlockedArea"}, FVector(400.0, 0.0, 0.0), false, FVector::ZeroVector},
                             {{"InvalidLocation"}, FVector(FLT_MAX, FLT_MAX, FLT_MAX), false, FVector::ZeroVector},
                         }),
                         FZRCaseName());

// Uses no fixture, because the fixture would add a floor. The path query allows a partial path and
// must still fail: with no floor there is nowhere to start.
TEST(ZRStandIn_NavigationEmpty, WorldWithoutBoundsHasNoNavigation)
{
	FZRTestWorld TestWorld;
	const UHostNavigationSubsystem* Navigation = TestWorld.GetWorld()->GetSubsystem<UHostNavigationSubsystem>();
	FVector Location;
	FHostNavigationPath Path;
	EXPECT_FALSE(Navigation->ProjectPointToNavigation(FVector::ZeroVector, Location));
	EXPECT_FALSE(Navigation->FindPathToLocation(FVector::ZeroVector, FVector(100.0, 0.0, 0.0), true, Path));
}

TEST_F(ZRStandIn_Navigation, OpenFloorGivesTheStraightPath)
{
	FHostNavigationPath Path;
	ASSERT_TRUE(Navigation->FindPathToLocation(FVector(-490.0, 10.0, 0.0), FVector(610.0, -30.0, 0.0), false, Path));
	ASSERT_EQ(Path.PathPoints.Num(), 2) << "nothing in the way: one segment";
	// The ends are compared exactly: the path must keep the points asked for and not move them to
	// cell centres, which would be (-487.5, 12.5) for the start.
	EXPECT_EQ(Path.PathPoints[0], FVector(-490.0, 10.0, 0.0));
	EXPECT_EQ(Path.PathPoints[1], FVector(610.0, -30.0, 0.0));
	EXPECT_FALSE(Path.bIsPartial);
}

TEST_F(ZRStandIn_Navigation, PathsGoAroundBlockedAreas)
{
	const FVector WallMin(-50.0, -600.0, 0.0);
	const FVector WallMax(50.0, 600.0, 100.0);
	// The wall covers y -600 to 600 of a floor that reaches from -1000 to 1000, which leaves a way
	// round at both ends.
	Navigation->AddBlockedArea(WallMin, WallMax);
	FHostNavigationPath Path;
	const FVector Start(-410.0, 5.0, 0.0);
	const FVector Goal(410.0, 5.0, 0.0);
	ASSERT_TRUE(Navigation->FindPathToLocation(Start, Goal, false, Path));
	EXPECT_FALSE(Path.bIsPartial);
	EXPECT_EQ(Path.PathPoints[0], Start);
	EXPECT_EQ(Path.PathPoints.Last(), Goal);
	EXPECT_TRUE(StaysOutOf(Path, WallMin, WallMax)) << "no segment crosses the wall or its agent-radius margin";
	// The bound is the way by (0, 600) or (0, -600), as if the wall had no thickness: 2 *
	// sqrt(410² + 600²), about 1453 cm. A path straight through would be 820 cm.
	EXPECT_GT(Length(Path), 2.0 * FMath::Sqrt(FMath::Square(410.0) + FMath::Square(600.0))) << "the path goes round an end of the wall";
	EXPECT_LT(Length(Path), 1800.0) << "and does not wander: the shortest way round is about 1590 cm";
}

TEST_F(ZRStandIn_Navigation, EnclosedGoalGivesAPartialPathOnlyWhenAllowed)
{
	// A pen around (500, 0): walls 20 cm thick, 200 cm across inside.
	Navigation->SetAgentRadius(0.0f);
	// Left, right, lower and upper wall. The last two run the full 240 cm, so the walls overlap at
	// the corners and leave no gap there. The goal itself stands on free floor; it is cut off, not
	// blocked.
	Navigation->AddBlockedArea(FVector(380.0, -120.0, 0.0), FVector(400.0, 120.0, 100.0));
	Navigation->AddBlockedArea(FVector(600.0, -120.0, 0.0), FVector(620.0, 120.0, 100.0));
	Navigation->AddBlockedArea(FVector(380.0, -120.0, 0.0), FVector(620.0, -100.0, 100.0));
	Navigation->AddBlockedArea(FVector(380.0, 100.0, 0.0), FVector(620.0, 120.0, 100.0));
	const FVector Start(-400.0, 0.0, 0.0);
	const FVector Goal(500.0, 0.0, 0.0);

	FHostNavigationPath Path;
	// The third argument says whether a path that ends short of the goal is acceptable. The same
	// query is asked both ways, so the flag alone makes the difference.
	EXPECT_FALSE(Navigation->FindPathToLocation(Start, Goal, false, Path));
	ASSERT_TRUE(Navigation->FindPathToLocation(Start, Goal, true, Path));
	EXPECT_TRUE(Path.bIsPartial);
	const FVector End = Path.PathPoints.Last();
	EXPECT_FALSE(End.X > 380.0 && End.X < 620.0 && End.Y > -120.0 && End.Y < 120.0) << "the path stays outside the pen";
	// The wall's outer face at x 380 lies in the cell from 375 to 400, which is blocked whole. The
	// nearest free floor therefore ends at x 375, and 500 - 375 = 125. The other three sides give
	// the same distance.
	EXPECT_NEAR(FVector::Dist2D(End, Goal), 125.0, 0.01) << "it ends at the reachable floor nearest the goal, a cell outside the walls";
}

TEST_F(ZRStandIn_Navigation, FloorsConnectOnlyWithinAStep)
{
	Navigation->AddNavigationBounds(FVector(1000.0, -200.0, 30.0), FVector(1400.0, 200.0, 200.0));
	Navigation->AddNavigationBounds(FVector(1400.0, -200.0, 100.0), FVector(1800.0, 200.0, 200.0));
	FHostNavigationPath Path;
	ASSERT_TRUE(Navigation->FindPathToLocation(FVector(0.0, 0.0, 0.0), FVector(1200.0, 0.0, 30.0), false, Path)) << "a 30 cm step up";
	// The end takes the height of the upper floor, which shows that the path really climbed the
	// step.
	EXPECT_EQ(Path.PathPoints.Last().Z, 30.0);
	// The way there passes over the 30 cm floor, so the climb that stops it is the one from 30 to
	// 100 at x 1400.
	EXPECT_FALSE(Navigation->FindPathToLocation(FVector(0.0, 0.0, 0.0), FVector(1600.0, 0.0, 100.0), false, Path)) << "a 70 cm ledge is not walked";
}

TEST_F(ZRStandIn_Navigation, StartOffNavigationHasNoPath)
{
	FHostNavigationPath Path;
	// Partial paths are allowed in both queries, but that only excuses an unreachable goal. The
	// starts are 400 cm above the floor and 1000 cm past its edge, beyond what projection reaches.
	EXPECT_FALSE(Navigation->FindPathToLocation(FVector(0.0, 0.0, 400.0), FVector(100.0, 0.0, 0.0), true, Path));
	EXPECT_FALSE(Navigation->FindPathToLocation(FVector(2000.0, 0.0, 0.0), FVector(100.0, 0.0, 0.0), true, Path));
}

TEST_P(ZRStandIn_NavigationStraightPath, IsFoundWithoutSearchAndIsTheSearchsPath)
{
	const FStraightPathCase& Case = GetParam();
	FHostNavigationPath Path;
	ASSERT_TRUE(Navigation->FindPathToLocation(Case.Start, Case.Goal, true, Path));
	// Read before the second query, which replaces the count with its own.
	const int32 SearchedCells = Navigation->GetLastSearchedCellCount();

	// The same query is now forced through the search, so its result can serve as the reference
	// for the shortcut.
	Navigation->SetStraightPathsWithoutSearch(false);
	FHostNavigationPath SearchedPath;
	ASSERT_TRUE(Navigation->FindPathToLocation(Case.Start, Case.Goal, true, SearchedPath));
	EXPECT_GT(Navigation->GetLastSearchedCellCount(), 0) << "without the straight segment every path is searched";
	EXPECT_EQ(Path.PathPoints, SearchedPath.PathPoints) << "the search, smoothed, comes to the same path";
	EXPECT_EQ(Path.bIsPartial, SearchedPath.bIsPartial);
	if (Case.bExpectedStraight)
	{
		EXPECT_EQ(SearchedCells, 0) << "a segment over walkable cells needs no search";
		EXPECT_EQ(Path.PathPoints.Num(), 2);
	}
	else
	{
		EXPECT_GT(SearchedCells, 0) << "a segment that the floor does not carry is searched";
		// The ledge case needs the second condition: its path may run straight to the foot of the
		// ledge and so have just two points, but it is then partial.
		EXPECT_TRUE(Path.PathPoints.Num() > 2 || Path.bIsPartial) << "and the path is not that segment";
	}
}

// The pillar with its margin starts at y 300 - 34 = 266. The segment at y 200 passes clear of it;
// the one at y 280 misses the pillar itself but runs through the margin and must be refused. The
// one-cell row has both ends in the cell from 0 to 25, the smallest case for the line test and for
// the search. The last row meets the 70 cm rise.
INSTANTIATE_TEST_SUITE_P(Table, ZRStandIn_NavigationStraightPath,
                         testing::ValuesIn(std::vector<FStraightPathCase>{
                             {{"AcrossOpenFloor"}, FVector(-490.0, 10.0, 0.0), FVector(610.0, -30.0, 0.0), true},
                             {{"BesideThePillarsMargin"}, FVector(0.0, 200.0, 0.0), FVector(500.0, 200.0, 0.0), true},
                             {{"WithinOneCell"}, FVector(5.0, 5.0, 0.0), FVector(15.0, 10.0, 0.0), true},
                             {{"UpAStep"}, FVector(900.0, 0.0, 0.0), FVector(1200.0, 0.0, 30.0), true},
                             {{"ThroughThePillar"}, FVector(0.0, 400.0, 0.0), FVector(500.0, 400.0, 0.0), false},
                             {{"ThroughThePillarsMargin"}, FVector(0.0, 280.0, 0.0), FVector(500.0, 280.0, 0.0), false},
                             {{"OntoALedge"}, FVector(900.0, 0.0, 0.0), FVector(1600.0, 0.0, 100.0), false},
                         }),
                         FZRCaseName());

TEST_F(ZRStandIn_Navigation, ASegmentBetweenCornersThatTouchIsSearched)
{
	// Two squares meet at (100, 100); the segment crosses there from one free quarter to the other,
	// a diagonal step with both sides blocked.
	Navigation->SetAgentRadius(0.0f);
	// Radius 0 matters here: widened by 34 cm, the squares would overlap and close the corner, and
	// the segment would simply run into blocked cells. The segment keeps to x + y = 200 and so
	// passes exactly through (100, 100).
	Navigation->AddBlockedArea(FVector(0.0, 0.0, 0.0), FVector(100.0, 100.0, 100.0));
	Navigation->AddBlockedArea(FVector(100.0, 100.0, 0.0), FVector(200.0, 200.0, 100.0));
	FHostNavigationPath Path;
	ASSERT_TRUE(Navigation->FindPathToLocation(FVector(37.3, 162.7, 0.0), FVector(162.7, 37.3, 0.0), false, Path));
	EXPECT_GT(Navigation->GetLastSearchedCellCount(), 0);
	EXPECT_GT(Path.PathPoints.Num(), 2) << "the path goes round a square";
}

TEST_F(ZRStandIn_Navigation, EveryStraightPathIsOneTheSearchWalksToo)
{
	// Pillars strewn at random, and floors a step and a ledge up: the line test must refuse every
	// segment the search could not walk. Where the search's path bends round the clutter although
	// the segment is clear, the segment is the shorter path, so only the ends are compared.
	FRandomStream Random(7);
	// The fixed seed makes each run draw the same pillars and pairs. Centres lie within 900 of the
	// middle and half sizes stay under 85, so the pillars stay on the fixture's floor.
	for (int32 Pillar = 0; Pillar < 30; ++Pillar)
	{
		const FVector Centre(Random.FRand() * 1800.0 - 900.0, Random.FRand() * 1800.0 - 900.0, 0.0);
		const FVector HalfSize(Random.FRand() * 80.0 + 5.0, Random.FRand() * 80.0 + 5.0, 0.0);
		// HalfSize has no height, so the box stands on the floor at 0 and the added vector gives
		// it its 100 cm.
		Navigation->AddBlockedArea(Centre - HalfSize, Centre + HalfSize + FVector(0.0, 0.0, 100.0));
	}
	Navigation->AddNavigationBounds(FVector(1000.0, -400.0, 30.0), FVector(1400.0, 400.0, 200.0));
	Navigation->AddNavigationBounds(FVector(1400.0, -400.0, 100.0), FVector(1800.0, 400.0, 200.0));
	int32 StraightPaths = 0;
	for (int32 Pair = 0; Pair < 2000; ++Pair)
	{
		// Points cover x -1000 to 1800 at height 0, so those over the raised floors are projected
		// up onto them. Some fall beside the raised floors, where there is no navigation; their
		// queries fail and the pair is skipped.
		const FVector Start(Random.FRand() * 2800.0 - 1000.0, Random.FRand() * 2000.0 - 1000.0, 0.0);
		const FVector Goal(Random.FRand() * 2800.0 - 1000.0, Random.FRand() * 2000.0 - 1000.0, 0.0);
		// Has to be set again on each pass, because a pair that reaches the comparison leaves it
		// off.
		Navigation->SetStraightPathsWithoutSearch(true);
		FHostNavigationPath Path;
		if (!Navigation->FindPathToLocation(Start, Goal, true, Path) || Navigation->GetLastSearchedCellCount() > 0)
		{
			continue;
		}
		++StraightPaths;
		Navigation->SetStraightPathsWithoutSearch(false);
		FHostNavigationPath SearchedPath;
		// Partial paths are not allowed here, unlike in the first query: the search has to reach
		// the goal in full, or the line test has accepted a segment that cannot be walked.
		ASSERT_TRUE(Navigation->FindPathToLocation(Start, Goal, false, SearchedPath)) << Start.ToString().ToStdString() << " to " << Goal.ToString().ToStdString();
		// Compared with the first path's ends and not with Start and Goal, since projection may
		// have moved those, for example up to height 30.
		EXPECT_EQ(SearchedPath.PathPoints[0], Path.PathPoints[0]);
		EXPECT_EQ(SearchedPath.PathPoints.Last(), Path.PathPoints.Last());
	}
	// Without this the test would also pass if the shortcut were never taken and the loop compared
	// nothing. It asks for more than a tenth of the 2000 pairs.
	EXPECT_GT(StraightPaths, 200) << "enough segments were clear to tell";
}

TEST_F(ZRStandIn_Navigation, SetUpAfterAQueryHoldsFromTheNextOne)
{
	FHostNavigationPath Path;
	ASSERT_TRUE(Navigation->FindPathToLocation(FVector(-400.0, 0.0, 0.0), FVector(400.0, 0.0, 0.0), false, Path));
	ASSERT_EQ(Path.PathPoints.Num(), 2);
	// Added after the grid has already answered a query, so the next query must take the change in
	// and not answer from what it knew before.
	Navigation->AddBlockedArea(FVector(-50.0, -600.0, 0.0), FVector(50.0, 600.0, 100.0));
	ASSERT_TRUE(Navigation->FindPathToLocation(FVector(-400.0, 0.0, 0.0), FVector(400.0, 0.0, 0.0), false, Path));
	EXPECT_GT(Path.PathPoints.Num(), 2) << "the wall added after the first path is in the way of the second";
	FVector Location;
	// The origin was floor for the first path. Now the wall and its margin reach 84 cm to either
	// side, farther than the 50 cm or so that projection looks sideways.
	EXPECT_FALSE(Navigation->ProjectPointToNavigation(FVector::ZeroVector, Location));
}

TEST(ZRStandIn_NavigationCells, FloorsFarApartHoldOnlyTheirOwnCells)
{
	FZRTestWorld TestWorld;
	UHostNavigationSubsystem* Navigation = TestWorld.GetWorld()->GetSubsystem<UHostNavigationSubsystem>();
	// Each 400 cm square, 16 by 16 cells, is one block; the box around both would be 4016 by 4016 cells.
	Navigation->AddNavigationBounds(FVector(0.0, 0.0, 0.0), FVector(400.0, 400.0, 100.0));
	// 100000 / 400 = 250, so this square starts on a block border as the first one does and fills
	// one block. Shifted off the border, it would reach more blocks and the count below would
	// rise.
	Navigation->AddNavigationBounds(FVector(100000.0, 100000.0, 0.0), FVector(100400.0, 100400.0, 100.0));
	EXPECT_EQ(Navigation->GetNavigationCellCount(), 2 * 16 * 16);

	FVector Location;
	EXPECT_TRUE(Navigation->ProjectPointToNavigation(FVector(100200.0, 100300.0, 0.0), Location));
	EXPECT_FALSE(Navigation->ProjectPointToNavigation(FVector(50000.0, 50000.0, 0.0), Location)) << "nothing between them is floor";
	FHostNavigationPath Path;
	EXPECT_TRUE(Navigation->FindPathToLocation(FVector(100010.0, 100010.0, 0.0), FVector(100390.0, 100200.0, 0.0), false, Path));
	// Both ends are on floor, so what fails is the connection between the two, not the projection.
	EXPECT_FALSE(Navigation->FindPathToLocation(FVector(200.0, 200.0, 0.0), FVector(100200.0, 100200.0, 0.0), false, Path));
}

TEST(ZRStandIn_NavigationCells, AFloorHoldsTheCellsOfTheBlocksItReaches)
{
	FZRTestWorld TestWorld;
	UHostNavigationSubsystem* Navigation = TestWorld.GetWorld()->GetSubsystem<UHostNavigationSubsystem>();
	EXPECT_EQ(Navigation->GetNavigationCellCount(), 0);
	// 41 by 17 cells reach 3 by 2 blocks of 16 by 16.
	Navigation->AddNavigationBounds(FVector(0.0, 0.0, 0.0), FVector(1025.0, 425.0, 100.0));
	// 1025 / 25 = 41 and 425 / 25 = 17 cells; rounded up to blocks of 16 that is 3 and 2, so 6 *
	// 256 = 1536 cells are held although the floor covers only 697.
	EXPECT_EQ(Navigation->GetNavigationCellCount(), 3 * 2 * 16 * 16);
	// A blocked area leaves the floor's cells held.
	Navigation->AddBlockedArea(FVector(0.0, 0.0, 0.0), FVector(1025.0, 425.0, 100.0));
	EXPECT_EQ(Navigation->GetNavigationCellCount(), 3 * 2 * 16 * 16);
}

TEST(ZRStandIn_NavigationCells, BlockedAreasPiledOnAFloorCostItsBlocksEachNotItsCells)
{
	FZRTestWorld TestWorld;
	UHostNavigationSubsystem* Navigation = TestWorld.GetWorld()->GetSubsystem<UHostNavigationSubsystem>();
	// 400 by 400 cells in 25 by 25 blocks; every area covers the floor whole.
	Navigation->AddNavigationBounds(FVector(0.0, 0.0, 0.0), FVector(10000.0, 10000.0, 100.0));
	constexpr int64 Areas = 100;
	for (int64 Area = 0; Area < Areas; ++Area)
	{
		// Each area reaches 100 cm past the floor on all sides, so it covers the blocks whole,
		// border blocks included.
		Navigation->AddBlockedArea(FVector(-100.0, -100.0, 0.0), FVector(10100.0, 10100.0, 100.0));
	}
	const int64 Cells = Navigation->GetNavigationCellCount();
	ASSERT_EQ(Cells, 400 * 400);
	// 160000 / 256 = 625 blocks. The bound below then comes to 625 + 160000 + 62500 + 160000 =
	// 383125 steps, while visiting each cell for each area would take 16 million.
	const int64 Blocks = Cells / (int64{16} * 16);
	// The floor's blocks and cells, each area's blocks, and the blocked blocks' cells once.
	EXPECT_LE(Navigation->GetLastBuildStepCount(), Blocks + Cells + Areas * Blocks + Cells);
	FVector Location;
	EXPECT_FALSE(Navigation->ProjectPointToNavigation(FVector(5000.0, 5000.0, 0.0), Location)) << "every cell is blocked";
	EXPECT_FALSE(Navigation->ProjectPointToNavigation(FVector(10.0, 9990.0, 0.0), Location)) << "the corners too";
}

TEST(ZRStandIn_NavigationCells, ABlockedAreaOverFloorsFarApartCostsOnlyTheirBlocks)
{
	FZRTestWorld TestWorld;
	UHostNavigationSubsystem* Navigation = TestWorld.GetWorld()->GetSubsystem<UHostNavigationSubsystem>();
	// One block each, 10 km apart: the box around them is 2,500 blocks a side.
	Navigation->AddNavigationBounds(FVector(0.0, 0.0, 0.0), FVector(400.0, 400.0, 100.0));
	Navigation->AddNavigationBounds(FVector(1.0e6, 1.0e6, 0.0), FVector(1.0e6 + 400.0, 1.0e6 + 400.0, 100.0));
	// Over the first floor's upper half and all of the second.
	Navigation->AddBlockedArea(FVector(-100.0, 200.0, 0.0), FVector(2.0e6, 2.0e6, 100.0));
	// For the two floors, one block and its 256 cells each; for the area, the two blocks it meets
	// and the cells of both: 1028 steps. Walking the area's own box would mean about 5000 blocks a
	// side, some 25 million.
	EXPECT_LE(Navigation->GetLastBuildStepCount(), 2 * (1 + 256) + 2 + 256 + 256);
	FVector Location;
	// The area starts at y 200, or 166 with the agent radius, so y 50 is well clear of it, while y
	// 350 below is too deep inside for projection to find the free half.
	EXPECT_TRUE(Navigation->ProjectPointToNavigation(FVector(200.0, 50.0, 0.0), Location)) << "the first floor's lower half is left";
	EXPECT_FALSE(Navigation->ProjectPointToNavigation(FVector(200.0, 350.0, 0.0), Location));
	EXPECT_FALSE(Navigation->ProjectPointToNavigation(FVector(1.0e6 + 200.0, 1.0e6 + 200.0, 0.0), Location));
}
