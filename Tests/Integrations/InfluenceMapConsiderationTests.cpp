// The influence-map consideration: which search it runs with what, how it judges the result, where
// the centre comes from, and what it writes to the blackboard.

#include "AIController.h"
#include "AITypes.h"
#include "BehaviorTree/Blackboard/BlackboardKeyType_Vector.h"
#include "BehaviorTree/BlackboardComponent.h"
#include "BehaviorTree/BlackboardData.h"
#include "Engine/World.h"
#include "GameFramework/Actor.h"
#include "GameFramework/Pawn.h"
#include "ZRConsiderationTest.h"
#include "ZRInfluenceMap.h"
#include "ZRInfluenceMapConsideration.h"
#include "ZRInfluenceMapTemplate.h"
#include "ZRNamedCase.h"
#include "ZRPlaceholderAction.h"
#include "ZRTestInfluenceMap.h"
#include "ZRTestPrinters.h"
#include "ZRTestWorld.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

namespace
{
	// A map and the consideration meet through this name alone: the tests give it to both, and
	// changing it on one side makes the lookup fail.
	const FName MapName("Threat");
	// AddBlackboard leaves this key unwritten. A vector key that was never set reads as
	// FAISystem::InvalidLocation, which one test uses to show that nothing was stored here.
	const FName CenterKey("Center");
	const FName ResultKey("Result");
	// Doubles as the expected search centre, because the consideration searches around the
	// controlled actor unless told otherwise.
	const FVector ActorLocation(120.0, -340.0, 10.0);
	/** What the result key holds before a case runs, so that a write shows. */
	const FVector Untouched(-1.0, -2.0, -3.0);

	/** Adds a blackboard with the vector keys Center and Result to Owner. */
	UBlackboardComponent* AddBlackboard(AActor* Owner)
	{
		// The keys go into the asset before InitializeBlackboard, since the component lays out its
		// value memory from the asset's keys at that point.
		UBlackboardData* Asset = NewObject<UBlackboardData>(Owner);
		Asset->AddKey<UBlackboardKeyType_Vector>(CenterKey);
		Asset->AddKey<UBlackboardKeyType_Vector>(ResultKey);
		UBlackboardComponent* Blackboard = NewObject<UBlackboardComponent>(Owner);
		Blackboard->InitializeBlackboard(*Asset);
		// Seeded after initialization, as there is no storage for the value before it.
		Blackboard->SetValueAsVector(ResultKey, Untouched);
		return Blackboard;
	}

	/** A controlled actor with a blackboard and a brain whose one option is scored by the consideration. */
	class ZRIntegrations_InfluenceMapConsideration : public TZRConsiderationTest<UZRInfluenceMapConsideration>
	{
	protected:
		// Stops short of begin play on purpose. The consideration looks up its blackboard at begin
		// play, so each test first changes settings, spawns maps or destroys the component, and
		// then calls TestWorld.BeginPlay() itself.
		void SetUp() override
		{
			AActor* Controlled = TestWorld.SpawnActor(ActorLocation);
			Blackboard = AddBlackboard(Controlled);
			// Has to come before the two assignments below, which write through the Consideration
			// pointer. The blackboard is added earlier still, so it exists by begin play.
			AddScoredBrain(Controlled);
			Consideration->MapName = MapName;
			Consideration->KeyNameForResult = ResultKey;
		}

		/** A map registered under MapName at begin play that answers what the test sets. */
		AZRTestInfluenceMap* SpawnTestMap()
		{
			// To be called before TestWorld.BeginPlay(), so that MapName is already set when the
			// map registers. The returned map also records the searches it receives in Calls.
			AZRTestInfluenceMap* Map = TestWorld.Spawn<AZRTestInfluenceMap>();
			Map->MapName = MapName;
			return Map;
		}

		// A template with a single value, so it affects the centre cell and none around it. That
		// keeps the expected sums in the interest table to one addition or subtraction.
		UZRInfluenceMapTemplate* MakeTemplate(float CentreValue)
		{
			UZRInfluenceMapTemplate* Template = NewObject<UZRInfluenceMapTemplate>(Actor);
			Template->Values.Add(CentreValue);
			return Template;
		}

		// Reads through the fixture's own pointer, so it must not be called once a test has
		// destroyed that component.
		FVector Result() const { return Blackboard->GetValueAsVector(ResultKey); }

		// Set in SetUp. A test that destroys the component leaves this pointer as it is, so it
		// says nothing about whether the blackboard still exists.
		UBlackboardComponent* Blackboard = nullptr;
	};
}

// ---------------------------------------------------------------------------------------------
// Which of the six searches runs, and with what.

namespace
{
	struct FDispatchCase : TZRNamedCase<FDispatchCase>
	{
		// Kept as a raw number so that a row can hold 9, a value no enumerator of the search mode
		// has.
		uint8 SearchMode;
		bool bUseInterestSearch;
		EZRMapSearch Expected;
	};

	class ZRIntegrations_InfluenceMapConsiderationDispatch : public ZRIntegrations_InfluenceMapConsideration, public testing::WithParamInterface<FDispatchCase>
	{
	};

	// Sorts out which arguments are worth checking: first-match searches take a value and a
	// condition, the other four a tie-breaking point.
	bool IsMatchSearch(EZRMapSearch Search)
	{
		return Search == EZRMapSearch::Match || Search == EZRMapSearch::MatchWithInterest;
	}

	// Overlaps with IsMatchSearch in MatchWithInterest, so the test asks the two questions
	// separately and that search gets both groups of checks.
	bool IsInterestSearch(EZRMapSearch Search)
	{
		return Search == EZRMapSearch::MatchWithInterest || Search == EZRMapSearch::HighestWithInterest || Search == EZRMapSearch::LowestWithInterest;
	}
}

// Gives every setting a recognizable value and reads back what the map was called with, so a
// swapped or dropped argument shows up by name.
TEST_P(ZRIntegrations_InfluenceMapConsiderationDispatch, HandsTheSettingsToTheSelectedSearch)
{
	const FDispatchCase& Case = GetParam();
	AZRTestInfluenceMap* Map = SpawnTestMap();
	// Must meet the condition set below, or the highest and lowest rows would score 0: 4.0 >= 2.5
	// holds, while 2.0 would not.
	Map->ExtremeResult = 4.0f;
	// Two separate objects, compared by pointer further down, so passing Interest where Self
	// belongs is caught.
	UZRInfluenceMapTemplate* Interest = MakeTemplate(1.0f);
	UZRInfluenceMapTemplate* Self = MakeTemplate(2.0f);
	Consideration->SearchMode = static_cast<EZRInfluenceMapSearchMode>(Case.SearchMode);
	Consideration->bUseInterestSearch = Case.bUseInterestSearch;
	Consideration->SearchValue = 2.5f;
	Consideration->SearchCondition = ESearchCondition::GreaterThanOrEqualTo;
	Consideration->SearchRadius = 7;
	Consideration->InterestTemplate = Interest;
	// The magnitudes 0.25 and 0.75 differ from each other and are exact in binary, which lets the
	// checks compare floats with EXPECT_EQ.
	Consideration->InterestMagnitude = 0.25f;
	Consideration->SelfTemplate = Self;
	Consideration->SelfMagnitude = 0.75f;
	TestWorld.BeginPlay();

	EXPECT_EQ(ScoreThroughBrain(), 1.0f);
	// Asserted, not just expected, because the next line takes Calls[0].
	ASSERT_EQ(Map->Calls.Num(), 1) << "one search per score";
	const FZRMapSearchCall& Call = Map->Calls[0];
	EXPECT_EQ(Call.Search, Case.Expected);
	EXPECT_EQ(Call.Center, ActorLocation);
	EXPECT_EQ(Call.Radius, 7) << "the radius goes to the map unchanged";
	// Value and condition are compared only for the searches that receive them. For the others the
	// condition is applied to the returned number, which the extremes table covers.
	if (IsMatchSearch(Case.Expected))
	{
		EXPECT_EQ(Call.Value, 2.5f) << "first-match searches are given the value";
		EXPECT_EQ(Call.Condition, ESearchCondition::GreaterThanOrEqualTo) << "and the condition";
	}
	else
	{
		EXPECT_EQ(Call.Point, ActorLocation) << "ties go to the cell closest to the centre";
	}
	if (IsInterestSearch(Case.Expected))
	{
		EXPECT_EQ(Call.InterestTemplate, Interest);
		EXPECT_EQ(Call.InterestMagnitude, 0.25f);
		EXPECT_EQ(Call.SelfTemplate, Self);
		EXPECT_EQ(Call.SelfMagnitude, 0.75f);
	}
	EXPECT_EQ(Result(), Map->FoundPosition);
}

// Three modes, each with and without interest, cover the six searches. The last two rows pass mode
// 9 and expect the lowest search, which pins down where an unnamed mode ends up.
INSTANTIATE_TEST_SUITE_P(Table, ZRIntegrations_InfluenceMapConsiderationDispatch,
                         testing::ValuesIn(std::vector<FDispatchCase>{
                             {{"FirstMatch"}, 0, false, EZRMapSearch::Match},
                             {{"FirstMatchWithInterest"}, 0, true, EZRMapSearch::MatchWithInterest},
                             {{"HighestValue"}, 1, false, EZRMapSearch::Highest},
                             {{"HighestValueWithInterest"}, 1, true, EZRMapSearch::HighestWithInterest},
                             {{"LowestValue"}, 2, false, EZRMapSearch::Lowest},
                             {{"LowestValueWithInterest"}, 2, true, EZRMapSearch::LowestWithInterest},
                             {{"UnnamedModeSearchesLowest"}, 9, false, EZRMapSearch::Lowest},
                             {{"UnnamedModeSearchesLowestWithInterest"}, 9, true, EZRMapSearch::LowestWithInterest},
                         }),
                         FZRCaseName());

// ---------------------------------------------------------------------------------------------
// How the highest and lowest results are judged.

namespace
{
	// One row is a number the map returns, the condition and value it is judged by, and whether
	// that counts as a find.
	struct FExtremeCase : TZRNamedCase<FExtremeCase>
	{
		float Returned;
		// A raw number, so that the table can include 6, one past the last named condition.
		uint8 Condition;
		float SearchValue;
		bool bAccepted;
	};

	// Pairs a row with the mode it runs under, because highest and lowest results are judged by
	// the same rules.
	struct FExtremeModeCase
	{
		EZRInfluenceMapSearchMode Mode;
		FExtremeCase Case;

		// The mode prefix keeps the two runs of one row apart: HighestGreaterThanSame and
		// LowestGreaterThanSame.
		friend void PrintTo(const FExtremeModeCase& ModeCase, std::ostream* Stream) { *Stream << (ModeCase.Mode == EZRInfluenceMapSearchMode::HighestValue ? "Highest" : "Lowest") << ModeCase.Case.Name; }
	};

	// Crosses the 20 rows with the two modes into 40 cases. A row added to Cases therefore runs
	// twice and has to hold for both.
	std::vector<FExtremeModeCase> ExtremeCases()
	{
		// The float next to FLT_MAX on the side of zero. It has to be accepted while FLT_MAX
		// itself is refused, so the limit is tested to the last representable step.
		const float Below = std::nextafter(FLT_MAX, 0.0f);
		// The rows from FltMaxIsNoCell on use conditions their number would satisfy: FLT_MAX != 0
		// is true, and so is NaN != 0. A score of 0 can thus only come from a separate test that
		// the result is a real cell value, made regardless of the condition.
		const std::vector<FExtremeCase> Cases = {
		    {{"EqualToExactMatch"}, 2.5f, 0, 2.5f, true},
		    {{"EqualToDiffers"}, 2.5f, 0, 2.0f, false},
		    {{"GreaterThanAbove"}, 3.0f, 1, 2.0f, true},
		    {{"GreaterThanSame"}, 2.0f, 1, 2.0f, false},
		    {{"LessThanBelow"}, 1.0f, 2, 2.0f, true},
		    {{"LessThanSame"}, 2.0f, 2, 2.0f, false},
		    {{"NotEqualToDiffers"}, -3.0f, 3, 2.0f, true},
		    {{"NotEqualToSame"}, 2.0f, 3, 2.0f, false},
		    {{"GreaterThanOrEqualToSame"}, 2.0f, 4, 2.0f, true},
		    {{"GreaterThanOrEqualToBelow"}, 1.0f, 4, 2.0f, false},
		    {{"LessThanOrEqualToSame"}, 2.0f, 5, 2.0f, true},
		    {{"LessThanOrEqualToAbove"}, 3.0f, 5, 2.0f, false},
		    {{"UnnamedConditionFails"}, 2.0f, 6, 2.0f, false},
		    {{"LargestFiniteBelowFltMaxCounts"}, Below, 1, 0.0f, true},
		    {{"FltMaxIsNoCell"}, FLT_MAX, 3, 0.0f, false},
		    {{"FltMaxEvenWhenSearchedFor"}, FLT_MAX, 0, FLT_MAX, false},
		    {{"MinusFltMaxIsNoCell"}, -FLT_MAX, 3, 0.0f, false},
		    {{"MinusFltMaxEvenWhenSearchedFor"}, -FLT_MAX, 5, -FLT_MAX, false},
		    {{"InfinityIsNoCell"}, INFINITY, 1, 0.0f, false},
		    {{"NaNIsNoCell"}, NAN, 3, 0.0f, false},
		};
		std::vector<FExtremeModeCase> Result;
		for (const EZRInfluenceMapSearchMode Mode : {EZRInfluenceMapSearchMode::HighestValue, EZRInfluenceMapSearchMode::LowestValue})
		{
			for (const FExtremeCase& Case : Cases)
			{
				Result.push_back({Mode, Case});
			}
		}
		return Result;
	}

	class ZRIntegrations_InfluenceMapConsiderationExtremes : public ZRIntegrations_InfluenceMapConsideration, public testing::WithParamInterface<FExtremeModeCase>
	{
	};
}

// Sets the map's answer directly, so only the judgement of the number is under test and not the
// search that produced it.
TEST_P(ZRIntegrations_InfluenceMapConsiderationExtremes, AppliesTheConditionToTheReturnedValue)
{
	const auto& [Mode, Case] = GetParam();
	AZRTestInfluenceMap* Map = SpawnTestMap();
	Map->ExtremeResult = Case.Returned;
	Consideration->SearchMode = Mode;
	Consideration->SearchCondition = static_cast<ESearchCondition>(Case.Condition);
	Consideration->SearchValue = Case.SearchValue;
	TestWorld.BeginPlay();

	// The score is all or nothing; how far the value lies beyond the condition makes no
	// difference.
	EXPECT_EQ(ScoreThroughBrain(), Case.bAccepted ? 1.0f : 0.0f);
	EXPECT_EQ(Result(), Case.bAccepted ? Map->FoundPosition : Untouched) << "the key is written on success only";
}

INSTANTIATE_TEST_SUITE_P(Table, ZRIntegrations_InfluenceMapConsiderationExtremes, testing::ValuesIn(ExtremeCases()),
                         FZRCaseName());

TEST_F(ZRIntegrations_InfluenceMapConsideration, FailedFirstMatchLeavesTheKey)
{
	// The search mode is left at its default, FirstMatch, where the map's yes or no decides and no
	// returned number is judged.
	AZRTestInfluenceMap* Map = SpawnTestMap();
	Map->bMatchResult = false;
	TestWorld.BeginPlay();
	EXPECT_EQ(ScoreThroughBrain(), 0.0f);
	EXPECT_EQ(Result(), Untouched);

	// The same consideration succeeds on the next score without another begin play, so a failed
	// search leaves nothing behind that blocks later ones.
	Map->bMatchResult = true;
	EXPECT_EQ(ScoreThroughBrain(), 1.0f);
	EXPECT_EQ(Result(), Map->FoundPosition);
}

TEST_F(ZRIntegrations_InfluenceMapConsideration, SuccessWithoutAResultKeyWritesNothing)
{
	SpawnTestMap();
	// With no key to write to, the search still counts as a success. The score tells whether a
	// cell was found, not whether its position was stored.
	Consideration->KeyNameForResult = NAME_None;
	TestWorld.BeginPlay();
	EXPECT_EQ(ScoreThroughBrain(), 1.0f);
	EXPECT_EQ(Result(), Untouched);
	EXPECT_EQ(Blackboard->GetValueAsVector(CenterKey), FAISystem::InvalidLocation);
}

// ---------------------------------------------------------------------------------------------
// A real map: the templates count only with bUseInterestSearch.

namespace
{
	// Names the expected cell by its role, because the table is built before the map exists and
	// the cell indices are known only inside the test.
	enum class EWhere
	{
		Nowhere,
		Centre,
		Peak,
		Trough,
	};

	struct FInterestCase : TZRNamedCase<FInterestCase>
	{
		EZRInfluenceMapSearchMode Mode;
		bool bUseInterestSearch;
		uint8 Condition;
		float SearchValue;
		float InterestMagnitude;
		float SelfMagnitude;
		EWhere Expected;
	};

	class ZRIntegrations_InfluenceMapConsiderationInterest : public ZRIntegrations_InfluenceMapConsideration, public testing::WithParamInterface<FInterestCase>
	{
	};
}

// Runs the consideration against AZRInfluenceMap with real cell values, where the other tables use
// a map with preset answers.
TEST_P(ZRIntegrations_InfluenceMapConsiderationInterest, TemplatesReachTheMapOnlyWithInterestSearch)
{
	const FInterestCase& Case = GetParam();
	// A grid of ones around the actor, with a peak of 2 and a trough of 0 three cells from it.
	AZRInfluenceMap* Map = TestWorld.Spawn<AZRInfluenceMap>(ActorLocation - FVector(1000.0, 1000.0, 0.0));
	Map->MapName = MapName;
	// Twenty cells of 100 span 2000 units, twice the 1000 by which the map was moved from the
	// actor on each axis. That leaves room for the offsets of three cells used below.
	Map->InitializeGrid(20, 20, 100.0f);
	int32 X = 0;
	int32 Y = 0;
	// The actor's cell is asked from the map instead of computed here. Without a valid cell the
	// offsets below would mean nothing, hence the assert.
	ASSERT_TRUE(Map->GetCellAtWorldPosition(ActorLocation, X, Y));
	for (int32 CellY = 0; CellY < 20; ++CellY)
	{
		for (int32 CellX = 0; CellX < 20; ++CellX)
		{
			Map->SetValue(CellX, CellY, 1.0f);
		}
	}
	// Set after the fill, which would otherwise overwrite both with 1. At a distance of three they
	// lie inside the search radius of 4.
	Map->SetValue(X + 3, Y, 2.0f);
	Map->SetValue(X - 3, Y, 0.0f);

	Consideration->SearchMode = Case.Mode;
	Consideration->bUseInterestSearch = Case.bUseInterestSearch;
	Consideration->SearchCondition = static_cast<ESearchCondition>(Case.Condition);
	Consideration->SearchValue = Case.SearchValue;
	Consideration->SearchRadius = 4;
	// Both templates are assigned in every row, also where interest search is off, so that the
	// flag alone explains a different result.
	Consideration->InterestTemplate = MakeTemplate(5.0f);
	// A magnitude of 0 takes a template out of the sum. With interest 1 and self 0 the centre is 1
	// + 5 = 6; with 0 and 1 it is 1 - 5 = -4.
	Consideration->InterestMagnitude = Case.InterestMagnitude;
	Consideration->SelfTemplate = MakeTemplate(5.0f);
	Consideration->SelfMagnitude = Case.SelfMagnitude;
	TestWorld.BeginPlay();

	const float Score = ScoreThroughBrain();
	switch (Case.Expected)
	{
		case EWhere::Nowhere:
			EXPECT_EQ(Score, 0.0f);
			EXPECT_EQ(Result(), Untouched);
			break;
		case EWhere::Centre:
			EXPECT_EQ(Score, 1.0f);
			// The blackboard receives the position of the cell as the map reports it, so the
			// expectation comes from the cell indices and not from the actor's location.
			EXPECT_EQ(Result(), Map->GetCellWorldPosition(X, Y));
			break;
		case EWhere::Peak:
			EXPECT_EQ(Score, 1.0f);
			EXPECT_EQ(Result(), Map->GetCellWorldPosition(X + 3, Y));
			break;
		case EWhere::Trough:
			EXPECT_EQ(Score, 1.0f);
			EXPECT_EQ(Result(), Map->GetCellWorldPosition(X - 3, Y));
			break;
	}
}

// In LowestValueAboveTheTroughFails the lowest value is 0 and 0 > 0 is false, so the search fails
// although many cells of 1 would pass. The condition is applied to the extreme cell only and does
// not filter the others.
INSTANTIATE_TEST_SUITE_P(Table, ZRIntegrations_InfluenceMapConsiderationInterest,
                         testing::ValuesIn(std::vector<FInterestCase>{
                             // The interest template lifts the centre to 1 + 5: only an interest search finds a 6.
                             {{"FirstMatch"}, EZRInfluenceMapSearchMode::FirstMatch, false, 0, 6.0f, 1.0f, 0.0f, EWhere::Nowhere},
                             {{"FirstMatchWithInterest"}, EZRInfluenceMapSearchMode::FirstMatch, true, 0, 6.0f, 1.0f, 0.0f, EWhere::Centre},
                             {{"HighestValue"}, EZRInfluenceMapSearchMode::HighestValue, false, 4, 2.0f, 1.0f, 0.0f, EWhere::Peak},
                             {{"HighestValueWithInterest"}, EZRInfluenceMapSearchMode::HighestValue, true, 4, 2.0f, 1.0f, 0.0f, EWhere::Centre},
                             // The self template takes the centre down to 1 - 5, below the trough.
                             {{"LowestValue"}, EZRInfluenceMapSearchMode::LowestValue, false, 5, 0.0f, 0.0f, 1.0f, EWhere::Trough},
                             {{"LowestValueWithInterest"}, EZRInfluenceMapSearchMode::LowestValue, true, 5, 0.0f, 0.0f, 1.0f, EWhere::Centre},
                             {{"HighestValueExactPeak"}, EZRInfluenceMapSearchMode::HighestValue, false, 0, 2.0f, 1.0f, 0.0f, EWhere::Peak},
                             {{"LowestValueAboveTheTroughFails"}, EZRInfluenceMapSearchMode::LowestValue, false, 1, 0.0f, 0.0f, 1.0f, EWhere::Nowhere},
                         }),
                         FZRCaseName());

// ---------------------------------------------------------------------------------------------
// The centre.

TEST_F(ZRIntegrations_InfluenceMapConsideration, CentreFollowsTheBlackboardKeyAtEachCall)
{
	AZRTestInfluenceMap* Map = SpawnTestMap();
	Consideration->SearchCenterMode = ECenterMode::BlackboardKey;
	Consideration->SearchCenterKey = CenterKey;
	TestWorld.BeginPlay();

	// Two centres in a row without another begin play: a centre read once and kept would fail on
	// the second pass.
	for (const FVector& Center : {FVector(1.0, 2.0, 3.0), FVector(-500.0, 40.0, 0.0)})
	{
		Blackboard->SetValueAsVector(CenterKey, Center);
		EXPECT_EQ(ScoreThroughBrain(), 1.0f);
		ASSERT_FALSE(Map->Calls.IsEmpty());
		EXPECT_EQ(Map->Calls.Last().Center, Center);
	}
}

TEST_F(ZRIntegrations_InfluenceMapConsideration, UnsetCentreKeyIsStillSearchedAround)
{
	AZRTestInfluenceMap* Map = SpawnTestMap();
	Consideration->SearchCenterMode = ECenterMode::BlackboardKey;
	// No such key exists in the blackboard, so reading it yields the invalid location. That is
	// passed on as a centre like any other, unlike a missing blackboard, which scores 0 without a
	// search.
	Consideration->SearchCenterKey = FName("NotAKey");
	TestWorld.BeginPlay();

	EXPECT_EQ(ScoreThroughBrain(), 1.0f) << "the map decides what a search around the unset location finds";
	ASSERT_EQ(Map->Calls.Num(), 1);
	EXPECT_EQ(Map->Calls[0].Center, FAISystem::InvalidLocation);
}

TEST_F(ZRIntegrations_InfluenceMapConsideration, CentreFollowsTheControlledActorNotTheArgument)
{
	AZRTestInfluenceMap* Map = SpawnTestMap();
	AActor* Other = TestWorld.SpawnActor(FVector(9000.0, 0.0, 0.0));
	TestWorld.BeginPlay();

	EXPECT_EQ(ScoreThroughBrain(), 1.0f);
	// Moved between the two scores, so the second call has to read the location anew.
	Actor->SetActorLocation(FVector(5.0, 6.0, 7.0));
	// Called directly with an actor far away at 9000. Were the argument used, the second centre
	// would be Other's location and not 5, 6, 7.
	EXPECT_EQ(Consideration->GetValue(Other), 1.0f);
	ASSERT_EQ(Map->Calls.Num(), 2);
	EXPECT_EQ(Map->Calls[0].Center, ActorLocation);
	EXPECT_EQ(Map->Calls[1].Center, FVector(5.0, 6.0, 7.0));
}

// Does without the fixture because the brain must outlive the actor it controls: it sits on the
// controller, while the centre comes from the possessed pawn.
TEST(ZRIntegrations_InfluenceMapConsiderationPawn, ControlledActorGoneScoresZero)
{
	FZRTestWorld TestWorld;
	AAIController* Controller = TestWorld.Spawn<AAIController>();
	APawn* Pawn = TestWorld.Spawn<APawn>(ActorLocation);
	Controller->Possess(Pawn);
	UZRBrainComponent* Brain = TestWorld.AddBrain(Controller);
	UZRInfluenceMapConsideration* Consideration = Brain->AddConsideration<UZRInfluenceMapConsideration>(Brain->AddAction<UZRPlaceholderAction>());
	Consideration->MapName = MapName;
	AZRTestInfluenceMap* Map = TestWorld.Spawn<AZRTestInfluenceMap>();
	Map->MapName = MapName;
	TestWorld.BeginPlay();

	TestWorld.Tick();
	// Indexed by action, then by consideration; the brain has one of each.
	EXPECT_EQ(Brain->GetLastFrame().ConsiderationScores[0][0], 1.0f) << "the pawn is the controlled actor";
	// Released first: an AI controller is destroyed with the pawn it possesses, and its brain with it.
	Controller->UnPossess();
	Pawn->Destroy();
	TestWorld.Tick();
	EXPECT_EQ(Brain->GetLastFrame().ConsiderationScores[0][0], 0.0f);
	// The one call is from the first tick. The second tick scored 0 before reaching the map.
	EXPECT_EQ(Map->Calls.Num(), 1) << "no search without a centre";
}

// ---------------------------------------------------------------------------------------------
// What is looked up, when, and what is missing.

TEST_F(ZRIntegrations_InfluenceMapConsideration, MissingMapScoresZero)
{
	AZRTestInfluenceMap* Map = SpawnTestMap();
	TestWorld.BeginPlay();
	EXPECT_EQ(ScoreThroughBrain(), 1.0f);

	// The successful score above has overwritten the key. Resetting it lets the last check cover
	// all the failures that follow.
	Blackboard->SetValueAsVector(ResultKey, Untouched);
	Consideration->MapName = FName("Other");
	EXPECT_EQ(ScoreThroughBrain(), 0.0f) << "no map under that name";
	Consideration->MapName = NAME_None;
	EXPECT_EQ(ScoreThroughBrain(), 0.0f);

	// The valid name is restored first, so that the destroyed map is the only reason left for a 0.
	Consideration->MapName = MapName;
	Map->Destroy();
	EXPECT_EQ(ScoreThroughBrain(), 0.0f) << "a destroyed map is missing";
	EXPECT_EQ(Result(), Untouched);
}

TEST(ZRIntegrations_InfluenceMapConsiderationWorld, NoSubsystemAtBeginPlayScoresZeroForGood)
{
	// Held only for what constructing it sets up; nothing below reads it.
	FZRTestWorld LoadsTheModules;
	// A world made by hand, in which the consideration finds no map subsystem. It is not owned by
	// a test helper, so the test destroys it at the end.
	UWorld* World = UWorld::CreateWorld(EWorldType::EditorPreview, false);
	AActor* Actor = SpawnTestActor<AActor>(World, ActorLocation);
	UBlackboardComponent* Blackboard = AddBlackboard(Actor);
	UZRBrainComponent* Brain = NewObject<UZRBrainComponent>(Actor);
	UZRInfluenceMapConsideration* Consideration = Brain->AddConsideration<UZRInfluenceMapConsideration>(Brain->AddAction<UZRPlaceholderAction>());
	Consideration->MapName = MapName;
	Consideration->KeyNameForResult = ResultKey;
	AZRTestInfluenceMap* Map = SpawnTestActor<AZRTestInfluenceMap>(World);
	Map->MapName = MapName;
	World->BeginPlay();

	// Several frames, because a lookup retried while scoring might succeed later. The score must
	// stay 0 even though a map with the right name is present.
	for (int32 Frame = 0; Frame < 3; ++Frame)
	{
		World->Tick(LEVELTICK_All, 1.0f / 30.0f);
		EXPECT_EQ(Brain->GetLastFrame().ConsiderationScores[0][0], 0.0f) << "frame " << Frame;
	}
	EXPECT_TRUE(Map->Calls.IsEmpty());
	EXPECT_EQ(Blackboard->GetValueAsVector(ResultKey), Untouched);
	World->DestroyWorld(false);
}

namespace
{
	// Crosses two moments of losing the blackboard with two uses of it, as source of the centre
	// and as target of the result.
	struct FMissingBlackboardCase : TZRNamedCase<FMissingBlackboardCase>
	{
		/** Destroyed before begin play, so none is cached; otherwise destroyed after it. */
		bool bGoneAtBeginPlay;
		ECenterMode CenterMode;
		float Expected;
	};

	class ZRIntegrations_InfluenceMapConsiderationMissingBlackboard : public ZRIntegrations_InfluenceMapConsideration, public testing::WithParamInterface<FMissingBlackboardCase>
	{
	};
}

TEST_P(ZRIntegrations_InfluenceMapConsiderationMissingBlackboard, CentreKeyScoresZeroAndResultKeyIsSkipped)
{
	const FMissingBlackboardCase& Case = GetParam();
	AZRTestInfluenceMap* Map = SpawnTestMap();
	Consideration->SearchCenterMode = Case.CenterMode;
	Consideration->SearchCenterKey = CenterKey;
	if (Case.bGoneAtBeginPlay)
	{
		Blackboard->DestroyComponent();
	}
	TestWorld.BeginPlay();
	if (!Case.bGoneAtBeginPlay)
	{
		// Destroying only marks the component; the collection then frees it. A cached pointer that
		// was not cleared would dangle by the time the brain scores.
		Blackboard->DestroyComponent();
		CollectGarbage();
	}

	EXPECT_EQ(ScoreThroughBrain(), Case.Expected);
	// A score of 0 must come without a search, and a score of 1 with exactly one. The result key
	// is not read, since its component is gone.
	EXPECT_EQ(Map->Calls.Num(), Case.Expected == 1.0f ? 1 : 0);
}

// Losing the blackboard is fatal only when the centre comes from it. With the actor as centre the
// search still runs and scores 1, and the write is left out.
INSTANTIATE_TEST_SUITE_P(Table, ZRIntegrations_InfluenceMapConsiderationMissingBlackboard,
                         testing::ValuesIn(std::vector<FMissingBlackboardCase>{
                             {{"CentreKeyWithoutBlackboard"}, true, ECenterMode::BlackboardKey, 0.0f},
                             {{"ResultKeyWithoutBlackboard"}, true, ECenterMode::ControlledActorLocation, 1.0f},
                             {{"CentreKeyOnACollectedBlackboard"}, false, ECenterMode::BlackboardKey, 0.0f},
                             {{"ResultKeyOnACollectedBlackboard"}, false, ECenterMode::ControlledActorLocation, 1.0f},
                         }),
                         FZRCaseName());

TEST_F(ZRIntegrations_InfluenceMapConsideration, BlackboardAddedAfterBeginPlayIsNeverUsed)
{
	SpawnTestMap();
	// Removes the fixture's blackboard before begin play, so that the late one is the only
	// candidate left.
	Blackboard->DestroyComponent();
	TestWorld.BeginPlay();
	// AddBlackboard seeds the result key with Untouched, so a write by the successful score would
	// show.
	UBlackboardComponent* Late = AddBlackboard(Actor);

	EXPECT_EQ(ScoreThroughBrain(), 1.0f);
	EXPECT_EQ(Late->GetValueAsVector(ResultKey), Untouched) << "the blackboard is looked up at begin play only";
}
