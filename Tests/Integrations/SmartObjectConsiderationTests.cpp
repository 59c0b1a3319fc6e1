// The smart object consideration: the search it sends, the distance score, the location it writes,
// and what it does when something is missing.

#include "AIController.h"
#include "AITypes.h"
#include "BehaviorTree/BlackboardComponent.h"
#include "Components/SceneComponent.h"
#include "GameFramework/Actor.h"
#include "GameFramework/Pawn.h"
#include "SmartObjectComponent.h"
#include "SmartObjectSubsystem.h"
#include "ZRConsiderationTest.h"
#include "ZRNamedCase.h"
#include "ZRSmartObjectConsideration.h"
#include "ZRSmartObjectTestSupport.h"
#include "ZRTestPrinters.h"
#include "ZRTestWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace
{
	// Checks the consideration from three sides: the score it returns, the search request it sends
	// and the value it leaves in a blackboard key. The fixture builds an actor with its blackboard
	// and brain; a test then places objects, calls BeginPlay and scores, in that order. A recorder
	// on the smart object subsystem counts requests and can replace their result. The key starts
	// at a marker vector, so a skipped write can be told from a written zero location. The last
	// two tests build their own worlds, because they need a blackboard that comes late or a pawn
	// that goes away.
	const FName ResultKey("SlotLocation");
	/** What the result key holds before a case runs, so that a write shows. */
	const FVector Untouched(-1.0, -2.0, -3.0);

	/** A controlled actor with a blackboard, scored by the consideration; the world's searches are recorded. */
	class ZRIntegrations_SmartObjectConsideration : public TZRConsiderationTest<UZRSmartObjectConsideration>
	{
	protected:
		// Delegates to SetUpAt so that the parameterized fixture below can start its actor
		// elsewhere without repeating the setup.
		void SetUp() override { SetUpAt(FVector::ZeroVector); }

		// Leaves the world before BeginPlay: each test still has to place its objects and call
		// BeginPlay itself, which lets a test break a service first.
		void SetUpAt(const FVector& ActorLocation)
		{
			AActor* Controlled = TestWorld.SpawnActor(ActorLocation);
			Blackboard = AddSmartObjectBlackboard(Controlled, NAME_None, ResultKey);
			Blackboard->SetValueAsVector(ResultKey, Untouched);
			AddScoredBrain(Controlled);
			Consideration->ResultLocationKey = ResultKey;
			Subsystem = USmartObjectSubsystem::GetCurrent(TestWorld.GetWorld());
			// Installed before play begins, so no later request escapes the count. Being a member
			// of this derived class, it is destroyed before the inherited TestWorld.
			Recorder = std::make_unique<FZRFindSmartObjectRecorder>(*Subsystem);
		}

		/** A one-slot object whose slot stands at SlotLocation. */
		USmartObjectComponent* PlaceSlotAt(const FVector& SlotLocation) { return SpawnSmartObject(TestWorld, SlotLocation, {FVector3f::ZeroVector}); }

		// Equal to Untouched when the consideration wrote nothing; no test places a slot at that
		// vector.
		FVector Result() const { return Blackboard->GetValueAsVector(ResultKey); }

		UBlackboardComponent* Blackboard = nullptr;
		USmartObjectSubsystem* Subsystem = nullptr;
		std::unique_ptr<FZRFindSmartObjectRecorder> Recorder;
	};
}

// ---------------------------------------------------------------------------------------------
// The score of a found slot

namespace
{
	// One row of the score table. With bScoreByDistance set, the expected score is 1 - distance /
	// SearchRadius, held at 0 from below; without it, a found slot scores 1.
	struct FDistanceCase : TZRNamedCase<FDistanceCase>
	{
		FVector ActorLocation;
		FVector ObjectLocation;
		// Relative to the object, so the distance is measured to ObjectLocation + SlotOffset.
		FVector3f SlotOffset;
		float SearchRadius;
		bool bScoreByDistance;
		float Expected;
	};

	class ZRIntegrations_SmartObjectConsiderationDistance : public ZRIntegrations_SmartObjectConsideration, public testing::WithParamInterface<FDistanceCase>
	{
	protected:
		// The actor's location has to be known when it is spawned, so it is taken from the
		// parameter here and not in the test body.
		void SetUp() override { SetUpAt(GetParam().ActorLocation); }
	};
}

TEST_P(ZRIntegrations_SmartObjectConsiderationDistance, ScoresTheFoundSlotAndWritesItsLocation)
{
	const FDistanceCase& Case = GetParam();
	SpawnSmartObject(TestWorld, Case.ObjectLocation, {Case.SlotOffset});
	Consideration->SearchRadius = Case.SearchRadius;
	Consideration->bScoreByDistance = Case.bScoreByDistance;
	TestWorld.BeginPlay();

	EXPECT_FLOAT_EQ(ScoreThroughBrain(), Case.Expected);
	EXPECT_EQ(Recorder->NumRequests, 1) << "one search per score";
	// Checked for the rows that score 0 as well: a zero from distance still writes the key, unlike
	// a zero from finding nothing.
	EXPECT_EQ(Result(), Case.ObjectLocation + FVector(Case.SlotOffset)) << "the slot's location, whatever the score";
}

// The search is a box but the score uses straight distance. The slot at (900, 900, 900) lies
// inside the box of half size 1000, yet is about 1559 away, so 1 - 1.559 is negative and scores 0.
// In HeightCountsInFull a drop of 600 gives 1 - 600 / 1000 = 0.4. In FromTheControlledActor the
// difference is (300, 400, 0), a distance of 500, which gives 0.5; measured from the origin it
// would be about 450 and score differently. The slot offset (0, 30, 40) is 50 long, half of the
// radius 100.
INSTANTIATE_TEST_SUITE_P(Table, ZRIntegrations_SmartObjectConsiderationDistance,
                         testing::ValuesIn(std::vector<FDistanceCase>{
                             {{"HalfwayScoresHalf"}, FVector::ZeroVector, FVector(300.0, 400.0, 0.0), FVector3f::ZeroVector, 1000.0f, true, 0.5f},
                             {{"OnTopScoresOne"}, FVector::ZeroVector, FVector::ZeroVector, FVector3f::ZeroVector, 1000.0f, true, 1.0f},
                             {{"AtTheRadiusScoresZero"}, FVector::ZeroVector, FVector(1000.0, 0.0, 0.0), FVector3f::ZeroVector, 1000.0f, true, 0.0f},
                             {{"NearACornerOfTheBoxScoresZero"}, FVector::ZeroVector, FVector(900.0, 900.0, 900.0), FVector3f::ZeroVector, 1000.0f, true, 0.0f},
                             {{"HeightCountsInFull"}, FVector::ZeroVector, FVector(0.0, 0.0, -600.0), FVector3f::ZeroVector, 1000.0f, true, 0.4f},
                             {{"FromTheControlledActor"}, FVector(100.0, -200.0, 50.0), FVector(400.0, 200.0, 50.0), FVector3f::ZeroVector, 1000.0f, true, 0.5f},
                             {{"ToTheSlotNotTheObject"}, FVector::ZeroVector, FVector::ZeroVector, FVector3f(0.0f, 30.0f, 40.0f), 100.0f, true, 0.5f},
                             {{"WithoutDistanceAnySlotScoresOne"}, FVector::ZeroVector, FVector(900.0, 900.0, 900.0), FVector3f::ZeroVector, 1000.0f, false, 1.0f},
                         }),
                         FZRCaseName());

// ---------------------------------------------------------------------------------------------
// The search sent

TEST_F(ZRIntegrations_SmartObjectConsideration, SearchesACubeAroundTheControlledActorWithItsSettings)
{
	const FZRSearchSettings Settings = NonDefaultSearchSettings();
	Settings.ApplyTo(*Consideration);
	// Set apart from the other settings, because the expected radius is passed to the check as its
	// own argument.
	Consideration->SearchRadius = 100.0f;
	TestWorld.BeginPlay();

	EXPECT_EQ(ScoreThroughBrain(), 0.0f) << "nothing placed";
	// An assertion that stops the test, since the check that follows reads the details of a
	// recorded request.
	ASSERT_EQ(Recorder->NumRequests, 1);
	ExpectSearchRequest(*Recorder, FVector::ZeroVector, 100.0, Actor, Settings);
}

TEST_F(ZRIntegrations_SmartObjectConsideration, DefaultSettingsRestrictNothingBeyondTheEngine)
{
	TestWorld.BeginPlay();
	ScoreThroughBrain();
	ASSERT_EQ(Recorder->NumRequests, 1);
	// The test never sets a radius, so 1000 is the default of the consideration itself.
	ExpectSearchRequest(*Recorder, FVector::ZeroVector, 1000.0, Actor, FZRSearchSettings());
}

TEST_F(ZRIntegrations_SmartObjectConsideration, WithoutARootComponentSearchesAroundTheOrigin)
{
	// The actor is moved away before it loses its root. Had the old location been kept, the slot
	// would be outside the search and the score 0.
	Actor->SetActorLocation(FVector(5000.0, 5000.0, 0.0));
	// Without a root component an actor reports the zero vector as its location, which then serves
	// as both the search centre and the start of the distance.
	Actor->GetRootComponent()->DestroyComponent();
	PlaceSlotAt(FVector(300.0, 400.0, 0.0));
	TestWorld.BeginPlay();

	EXPECT_FLOAT_EQ(ScoreThroughBrain(), 0.5f) << "distance from the origin too";
	ExpectSearchRequest(*Recorder, FVector::ZeroVector, 1000.0, Actor, FZRSearchSettings());
}

TEST_F(ZRIntegrations_SmartObjectConsideration, SearchesAroundTheControlledActorWhateverActorItIsGiven)
{
	PlaceSlotAt(FVector::ZeroVector);
	AActor* Other = TestWorld.SpawnActor(FVector(5000.0, 0.0, 0.0));
	TestWorld.BeginPlay();
	// Called directly with another actor. A search around that one, 5000 units off with a radius
	// of 1000, would miss the slot and score 0 instead of 1.
	EXPECT_EQ(Consideration->GetValue(Other), 1.0f);
	ExpectSearchRequest(*Recorder, FVector::ZeroVector, 1000.0, Actor, FZRSearchSettings());
}

TEST_F(ZRIntegrations_SmartObjectConsideration, ARadiusOfZeroOrBelowSendsNoRequest)
{
	// The slot stands on the actor itself, so a zero score here cannot come from a slot out of
	// reach.
	PlaceSlotAt(FVector::ZeroVector);
	TestWorld.BeginPlay();
	for (const float Radius : {0.0f, -50.0f})
	{
		// Changed after BeginPlay, so the radius has to be read at each scoring and not kept from
		// the start of play.
		Consideration->SearchRadius = Radius;
		EXPECT_EQ(ScoreThroughBrain(), 0.0f) << Radius;
	}
	EXPECT_EQ(Recorder->NumRequests, 0);
	EXPECT_EQ(Result(), Untouched);
}

// ---------------------------------------------------------------------------------------------
// Results that count as nothing found, or found without a location

TEST_F(ZRIntegrations_SmartObjectConsideration, NothingFoundScoresZeroAndKeepsTheKey)
{
	// Outside the default radius of 1000. The single request counted below tells this zero from
	// the zero of a search that was never sent.
	PlaceSlotAt(FVector(3000.0, 0.0, 0.0));
	TestWorld.BeginPlay();
	EXPECT_EQ(ScoreThroughBrain(), 0.0f);
	EXPECT_EQ(Recorder->NumRequests, 1);
	EXPECT_EQ(Result(), Untouched);
}

TEST_F(ZRIntegrations_SmartObjectConsideration, AResultWhoseSlotNamesNoObjectIsNothingFound)
{
	USmartObjectComponent* SmartObject = PlaceSlotAt(FVector::ZeroVector);
	TestWorld.BeginPlay();
	// Replaces a result that would have scored 1. The object handle is valid and the slot handle
	// is empty, so checking the object handle alone would wrongly accept it.
	Recorder->ResultOverride = FSmartObjectRequestResult(SmartObject->GetRegisteredHandle(), FSmartObjectSlotHandle());
	EXPECT_EQ(ScoreThroughBrain(), 0.0f);
	EXPECT_EQ(Result(), Untouched);
}

TEST_F(ZRIntegrations_SmartObjectConsideration, AFoundSlotWithoutALocationScoresOneAndWritesNothing)
{
	// At 900 of 1000 a measured distance would score 0.1, so the expected 1 shows that no distance
	// was used.
	USmartObjectComponent* SmartObject = PlaceSlotAt(FVector(900.0, 0.0, 0.0));
	TestWorld.BeginPlay();
	// Both handles name the object, but it has no such slot, so the engine has no location for it.
	Recorder->ResultOverride = FSmartObjectRequestResult(SmartObject->GetRegisteredHandle(), FSmartObjectSlotHandle(SmartObject->GetRegisteredHandle(), 7));
	// Confirms the premise: the object has one slot, and index 7 gives no location.
	ASSERT_FALSE(Subsystem->GetSlotLocation(*Recorder->ResultOverride).IsSet());
	EXPECT_EQ(ScoreThroughBrain(), 1.0f) << "with bScoreByDistance set";
	EXPECT_EQ(Result(), Untouched);
}

// ---------------------------------------------------------------------------------------------
// Missing services and keys

TEST_F(ZRIntegrations_SmartObjectConsideration, NoKeyNameWritesNothing)
{
	PlaceSlotAt(FVector(300.0, 400.0, 0.0));
	// Clears the name that the fixture set. The search and the score of 1 - 500 / 1000 go on
	// without it.
	Consideration->ResultLocationKey = NAME_None;
	TestWorld.BeginPlay();
	EXPECT_FLOAT_EQ(ScoreThroughBrain(), 0.5f);
	EXPECT_EQ(Result(), Untouched);
}

TEST_F(ZRIntegrations_SmartObjectConsideration, ASubsystemInvalidAtBeginPlayScoresZeroForGood)
{
	PlaceSlotAt(FVector::ZeroVector);
	// Has to come before BeginPlay, where the consideration gets its subsystem. The object stays
	// in memory until garbage collection, so the direct call below still works.
	Subsystem->MarkAsGarbage();
	TestWorld.BeginPlay();
	ASSERT_TRUE(Subsystem->FindSmartObject(FSmartObjectRequest(FBox(FVector(-1.0, -1.0, -1.0), FVector(1.0, 1.0, 1.0)), FSmartObjectRequestFilter())).IsValid()) << "the slot is there to find";
	// The direct search above went through the recorder too, so the count starts again from zero.
	Recorder->NumRequests = 0;
	EXPECT_EQ(ScoreThroughBrain(), 0.0f);
	// Scored a second time to show that the subsystem is not looked up again later.
	EXPECT_EQ(ScoreThroughBrain(), 0.0f);
	EXPECT_EQ(Recorder->NumRequests, 0) << "no search through an invalid subsystem";
	EXPECT_EQ(Result(), Untouched);
}

TEST(ZRIntegrations_SmartObjectConsiderationBlackboard, ABlackboardMissingAtBeginPlayIsNeverUsed)
{
	FZRTestWorld TestWorld;
	AActor* Controlled = TestWorld.SpawnActor();
	UZRBrainComponent* Brain = TestWorld.AddBrain(Controlled);
	UZRSmartObjectConsideration* Consideration = Brain->AddConsideration<UZRSmartObjectConsideration>(Brain->AddAction<UZRPlaceholderAction>());
	Consideration->ResultLocationKey = ResultKey;
	SpawnSmartObject(TestWorld, FVector(300.0, 400.0, 0.0), {FVector3f::ZeroVector});
	TestWorld.BeginPlay();
	UBlackboardComponent* Late = AddSmartObjectBlackboard(Controlled, NAME_None, ResultKey);

	TestWorld.Tick();
	EXPECT_FLOAT_EQ(Brain->GetLastFrame().ConsiderationScores[0][0], 0.5f) << "the score does not need a blackboard";
	// InvalidLocation is what a vector key holds before its first write.
	EXPECT_EQ(Late->GetValueAsVector(ResultKey), FAISystem::InvalidLocation) << "the blackboard added later is not looked up";
}

TEST(ZRIntegrations_SmartObjectConsiderationPawn, ControlledActorGoneScoresZeroWithoutASearch)
{
	FZRTestWorld TestWorld;
	AAIController* Controller = TestWorld.Spawn<AAIController>();
	APawn* Pawn = TestWorld.Spawn<APawn>();
	Controller->Possess(Pawn);
	UZRBrainComponent* Brain = TestWorld.AddBrain(Controller);
	// Neither a key nor a blackboard is set up here; the score depends on neither.
	Brain->AddConsideration<UZRSmartObjectConsideration>(Brain->AddAction<UZRPlaceholderAction>());
	SpawnSmartObject(TestWorld, FVector::ZeroVector, {FVector3f::ZeroVector});
	FZRFindSmartObjectRecorder Recorder(*USmartObjectSubsystem::GetCurrent(TestWorld.GetWorld()));
	TestWorld.BeginPlay();

	TestWorld.Tick();
	EXPECT_EQ(Brain->GetLastFrame().ConsiderationScores[0][0], 1.0f) << "the pawn is the controlled actor";
	EXPECT_EQ(Recorder.LastUserActor, Pawn);
	// Released first: an AI controller is destroyed with the pawn it possesses, and its brain with it.
	Controller->UnPossess();
	// The brain sits on the controller and outlives the pawn, so the next tick scores with no
	// controlled actor. The request count stays at 1 from the first tick.
	Pawn->Destroy();
	TestWorld.Tick();
	EXPECT_EQ(Brain->GetLastFrame().ConsiderationScores[0][0], 0.0f);
	EXPECT_EQ(Recorder.NumRequests, 1);
}
