// Actors and components as the engine runs them: spawning, tick functions, end of play, possession.

#include "AIController.h"
#include "Components/SceneComponent.h"
#include "Engine/World.h"
#include "GameFramework/Controller.h"
#include "GameFramework/Pawn.h"
#include "ZRNamedCase.h"
#include "ZRTestRecordingActor.h"
#include "ZRTestRecordingComponent.h"
#include "ZRTestWorld.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

namespace
{
	// Serves both as the frame count passed to Tick and as the expected count, so a case with this
	// result proves exactly one tick per frame and not just that ticking happened.
	constexpr int32 Frames = 3;

	// The two flags are set before begin play, while the two optional calls fall on either side of
	// it. That split lets the table tell apart what is decided at registration and what can still
	// be changed afterwards.
	struct FTickCase : TZRNamedCase<FTickCase>
	{
		bool bCanEverTick;
		bool bStartWithTickEnabled;
		/** A SetComponentTickEnabled call before begin play, none when unset. */
		std::optional<bool> EnableBeforeBeginPlay;
		/** A SetComponentTickEnabled call after begin play, none when unset. */
		std::optional<bool> EnableAfterBeginPlay;
		int32 ExpectedTicks;
	};

	class ZRStandIn_ComponentTick : public testing::TestWithParam<FTickCase>
	{
	};

	/** A world outside FZRTestWorld, for cases that end it themselves; the fixture still loads the modules. */
	class ZRStandIn_OwnWorld : public testing::Test
	{
	protected:
		// Only creates the world. Begin play, ticks and DestroyWorld belong to each test, because
		// the tests differ in whether and when these happen; a new test on this fixture has to
		// destroy World itself.
		void SetUp() override { World = UWorld::CreateWorld(EWorldType::Game, false); }

		// As a member it is constructed before SetUp calls CreateWorld and lives until the test
		// body is over. The tests use World, not the world this object holds.
		FZRTestWorld LoadsTheModules;
		UWorld* World = nullptr;
	};

	struct FEndPlayCase : TZRNamedCase<FEndPlayCase>
	{
		// Performs the one action under test. It gets all three objects so that every case has the
		// same signature, and it may destroy the world itself, so the test has to check the world
		// before destroying it again.
		std::function<void(UWorld&, AActor&, UZRTestRecordingComponent&)> End;
		TArray<EEndPlayReason::Type> ExpectedReasons;
	};

	class ZRStandIn_EndPlay : public ZRStandIn_OwnWorld, public testing::WithParamInterface<FEndPlayCase>
	{
	};
}

TEST_P(ZRStandIn_ComponentTick, TicksWhileItCanEverTickIsRegisteredAndEnabled)
{
	const FTickCase& Case = GetParam();
	FZRTestWorld TestWorld;
	UZRTestRecordingComponent* Component = NewObject<UZRTestRecordingComponent>(TestWorld.SpawnActor());
	// Both flags have to be in place before TestWorld.BeginPlay, which is where the tick function
	// gets registered from them.
	Component->PrimaryComponentTick.bCanEverTick = Case.bCanEverTick;
	Component->PrimaryComponentTick.bStartWithTickEnabled = Case.bStartWithTickEnabled;
	if (Case.EnableBeforeBeginPlay)
	{
		// The tick function is not registered yet, so this call leaves no trace and
		// bStartWithTickEnabled still decides. Passing true to a component that starts disabled
		// gives 0 ticks, and passing false to one that starts enabled gives 3.
		Component->SetComponentTickEnabled(*Case.EnableBeforeBeginPlay);
	}
	TestWorld.BeginPlay();
	if (Case.EnableAfterBeginPlay)
	{
		// Now the tick function is registered and the call takes effect before the first frame:
		// disabled then enabled gives 3 ticks, enabled then disabled gives 0. Without bCanEverTick
		// there is nothing to enable, and the count stays 0.
		Component->SetComponentTickEnabled(*Case.EnableAfterBeginPlay);
	}

	TestWorld.Tick(Frames);
	EXPECT_EQ(Component->NumTicks, Case.ExpectedTicks);
}

// Each row gives, after its name, bCanEverTick, bStartWithTickEnabled, the call before begin play,
// the call after it and the expected ticks. An empty pair of braces leaves the optional unset, so
// that call is not made, which is different from passing false.
INSTANTIATE_TEST_SUITE_P(
    Cases, ZRStandIn_ComponentTick,
    testing::Values(
        FTickCase{{"TicksWhenItCanAndStartsEnabled"}, true, true, {}, {}, Frames},
        FTickCase{{"NeverTicksWithoutCanEverTick"}, false, true, {}, {}, 0},
        FTickCase{{"CanEverTickIsNotOverriddenByEnabling"}, false, true, {}, true, 0},
        FTickCase{{"StartsDisabled"}, true, false, {}, {}, 0},
        FTickCase{{"EnabledAfterBeginPlay"}, true, false, {}, true, Frames},
        FTickCase{{"DisabledAfterBeginPlay"}, true, true, {}, false, 0},
        FTickCase{{"EnablingBeforeRegistrationDoesNothing"}, true, false, true, {}, 0},
        FTickCase{{"DisablingBeforeRegistrationDoesNothing"}, true, true, false, {}, Frames}),
    FZRCaseName());

TEST(ZRStandIn_ActorTick, TheActorTicksBeforeItsComponentsWhichGetTheFramesTickTypeAndTheirTickFunction)
{
	FZRTestWorld TestWorld;
	TArray<FString> Order;
	AZRTestRecordingActor* Actor = TestWorld.Spawn<AZRTestRecordingActor>();
	// Actor and component append to the same array, so the position of an entry is the order of
	// the ticks. Comparing the whole array also shows that each ticked only once.
	Actor->TickOrder = &Order;
	UZRTestRecordingComponent* Component = NewObject<UZRTestRecordingComponent>(Actor);
	Component->TickOrder = &Order;
	TestWorld.BeginPlay();

	// Ticks the world directly in order to choose the tick type. LEVELTICK_PauseTick is used
	// because a component that was handed a fixed LEVELTICK_All would then fail the check below.
	TestWorld.GetWorld()->Tick(LEVELTICK_PauseTick, 0.1f);
	EXPECT_EQ(Order, (TArray<FString>{FString("actor"), FString("component")}));
	EXPECT_EQ(Component->LastTickType, LEVELTICK_PauseTick);
	// Compares addresses, so the component must receive its own registered tick function and not a
	// copy of it.
	EXPECT_EQ(Component->LastTickFunction, &Component->PrimaryComponentTick);
	EXPECT_EQ(Component->PrimaryComponentTick.Target, Component);
}

TEST(ZRStandIn_ActorTick, ComponentsTickAsTheTickFoundThemWhateverATickDestroysOrAdds)
{
	FZRTestWorld TestWorld;
	AActor* Actor = TestWorld.SpawnActor();
	// Creation order matters here: First runs the change, Destroyed is next in line and not yet
	// reached, and Last shows whether the rest of the pass survives the change.
	UZRTestRecordingComponent* First = NewObject<UZRTestRecordingComponent>(Actor);
	UZRTestRecordingComponent* Destroyed = NewObject<UZRTestRecordingComponent>(Actor);
	UZRTestRecordingComponent* Last = NewObject<UZRTestRecordingComponent>(Actor);
	TestWorld.BeginPlay();
	UZRTestRecordingComponent* Added = nullptr;
	// Runs inside First's tick, in the middle of the pass over the actor's components. The lambda
	// captures locals by reference, so it is only good for ticks made within this test.
	First->OnTick = [&]()
	{
		// Limits the change to the first frame. Without this check the second frame would destroy
		// the same component again and add another one, and Added would no longer point to the
		// component whose ticks are counted.
		if (!Added)
		{
			Destroyed->DestroyComponent();
			Added = NewObject<UZRTestRecordingComponent>(Actor);
			Added->RegisterComponent();
		}
	};

	// In this frame First ticks and makes the change, Destroyed is passed over with 0 ticks, Last
	// still gets its tick, and Added has to wait because it was not there when the pass began.
	TestWorld.Tick(1);
	EXPECT_EQ(First->NumTicks, 1);
	EXPECT_EQ(Destroyed->NumTicks, 0);
	EXPECT_EQ(Last->NumTicks, 1);
	ASSERT_NE(Added, nullptr);
	EXPECT_EQ(Added->NumTicks, 0);

	// The next pass starts from the changed set, so Added gets its first tick while Last reaches
	// its second.
	TestWorld.Tick(1);
	EXPECT_EQ(Last->NumTicks, 2);
	EXPECT_EQ(Added->NumTicks, 1);
}

TEST(ZRStandIn_ActorTick, AComponentCollectedWithoutEndingPlayLeavesTheOthersTicking)
{
	FZRTestWorld TestWorld;
	AActor* Actor = TestWorld.SpawnActor();
	UZRTestRecordingComponent* First = NewObject<UZRTestRecordingComponent>(Actor);
	// Sits between the other two, so that an entry wrongly skipped or a pass cut short at the gap
	// would show in Last's count.
	UZRTestRecordingComponent* Collected = NewObject<UZRTestRecordingComponent>(Actor);
	UZRTestRecordingComponent* Last = NewObject<UZRTestRecordingComponent>(Actor);
	TestWorld.BeginPlay();
	TestWorld.Tick(1);

	// Marking the object directly goes around DestroyComponent, so nothing ends its play or takes
	// it out of ticking first. After CollectGarbage the pointer must not be used, which is why
	// only First and Last are checked.
	Collected->MarkAsGarbage();
	CollectGarbage();
	TestWorld.Tick(1);
	EXPECT_EQ(First->NumTicks, 2);
	EXPECT_EQ(Last->NumTicks, 2);
}

TEST(ZRStandIn_ActorTick, AComponentWhosePlayEndedTicksAgainInItsPlaceOnceItBeginsPlay)
{
	FZRTestWorld TestWorld;
	std::string Order;
	AActor* Actor = TestWorld.SpawnActor();
	UZRTestRecordingComponent* First = NewObject<UZRTestRecordingComponent>(Actor);
	UZRTestRecordingComponent* Last = NewObject<UZRTestRecordingComponent>(Actor);
	First->OnTick = [&Order]()
	{ Order += "F"; };
	Last->OnTick = [&Order]()
	{ Order += "L"; };
	TestWorld.BeginPlay();

	// Ends play for First alone; the component itself is not destroyed, so it can be brought back
	// below.
	First->EndPlay(EEndPlayReason::RemovedFromWorld);
	TestWorld.Tick(1);
	// EndPlay unregistered the tick function, so it has to be registered again before BeginPlay
	// for the component to tick.
	First->RegisterAllComponentTickFunctions(true);
	First->BeginPlay();
	TestWorld.Tick(1);
	// The first frame adds only "L", the second adds "FL". Had First been put back behind Last,
	// the result would be "LLF".
	EXPECT_EQ(Order, "LFL");
}

TEST(ZRStandIn_ActorTick, AnActorThatCannotEverTickLeavesItsComponentsTicking)
{
	FZRTestWorld TestWorld;
	AZRTestRecordingActor* Actor = TestWorld.Spawn<AZRTestRecordingActor>();
	// Set before begin play, when the flag is read. It governs the actor's own tick alone: over 3
	// frames the actor counts 0 and its component 3.
	Actor->PrimaryActorTick.bCanEverTick = false;
	UZRTestRecordingComponent* Component = NewObject<UZRTestRecordingComponent>(Actor);
	TestWorld.BeginPlay();

	TestWorld.Tick(Frames);
	EXPECT_EQ(Actor->NumTicks, 0);
	EXPECT_EQ(Component->NumTicks, Frames);
}

TEST_P(ZRStandIn_EndPlay, EndsPlayOnceWithTheReasonAndStopsTheTick)
{
	const FEndPlayCase& Case = GetParam();
	AActor* Actor = SpawnTestActor<AActor>(World);
	UZRTestRecordingComponent* Component = NewObject<UZRTestRecordingComponent>(Actor);
	World->BeginPlay();
	World->Tick(LEVELTICK_All, 0.1f);
	// Proves that the component was ticking before play ended. Without it, an unchanged count at
	// the end could just mean that it never ticked at all.
	ASSERT_EQ(Component->NumTicks, 1);

	Case.End(*World, *Actor, *Component);
	World->Tick(LEVELTICK_All, 0.1f);
	EXPECT_EQ(Component->EndPlayReasons, Case.ExpectedReasons);
	EXPECT_FALSE(Component->HasBegunPlay());
	EXPECT_FALSE(Component->PrimaryComponentTick.IsTickFunctionRegistered());
	EXPECT_EQ(Component->NumTicks, 1) << "no tick after end of play";
	// The DestroyWorld case has already destroyed this world, so IsValid is false and a second
	// destruction is avoided. In the other cases the world goes here, which gives an already ended
	// component another chance to end play; the check after it requires that no second reason is
	// added.
	if (IsValid(World))
	{
		World->DestroyWorld(false);
	}
	EXPECT_EQ(Component->EndPlayReasons, Case.ExpectedReasons) << "play ends once";
}

// Destroying the component or its actor, by either route, reports Destroyed. Taking down the whole
// world reports LevelTransition instead, even though the actor goes with it.
INSTANTIATE_TEST_SUITE_P(
    Cases, ZRStandIn_EndPlay,
    testing::Values(
        FEndPlayCase{{"DestroyComponent"}, [](UWorld&, AActor&, UZRTestRecordingComponent& Component)
                     { Component.DestroyComponent(); },
                     {EEndPlayReason::Destroyed}},
        FEndPlayCase{{"DestroyActor"}, [](UWorld&, AActor& Actor, UZRTestRecordingComponent&)
                     { Actor.Destroy(); },
                     {EEndPlayReason::Destroyed}},
        FEndPlayCase{{"WorldDestroyActor"}, [](UWorld& World, AActor& Actor, UZRTestRecordingComponent&)
                     { World.DestroyActor(&Actor); },
                     {EEndPlayReason::Destroyed}},
        FEndPlayCase{{"DestroyWorld"}, [](UWorld& World, AActor&, UZRTestRecordingComponent&)
                     { World.DestroyWorld(false); },
                     {EEndPlayReason::LevelTransition}}),
    FZRCaseName());

TEST_F(ZRStandIn_OwnWorld, ComponentsThatNeverBeganPlayDoNotEndIt)
{
	AActor* Actor = SpawnTestActor<AActor>(World);
	UZRTestRecordingComponent* Component = NewObject<UZRTestRecordingComponent>(Actor);
	// The world never began play, so there is no play to end and no reason is recorded.
	// Destruction still goes through: the component is invalid afterwards.
	Actor->Destroy();
	EXPECT_TRUE(Component->EndPlayReasons.IsEmpty());
	EXPECT_FALSE(IsValid(Component));
	World->DestroyWorld(false);
}

TEST_F(ZRStandIn_OwnWorld, SpawnPutsTheLocationOnTheRootTheConstructorMade)
{
	const FVector Location(1.0, 2.0, 3.0);
	const AZRTestRecordingActor* WithRoot = World->SpawnActor<AZRTestRecordingActor>(Location, FRotator::ZeroRotator);
	// Plain AActor makes no root component, and the location lives on the root. The spawn location
	// is therefore lost, reads give the zero vector, and SetActorLocation reports false.
	AActor* WithoutRoot = World->SpawnActor<AActor>(AActor::StaticClass(), Location, FRotator::ZeroRotator);

	EXPECT_EQ(WithRoot->GetActorLocation(), Location);
	EXPECT_EQ(WithoutRoot->GetRootComponent(), nullptr) << "a native actor gets no default root";
	EXPECT_EQ(WithoutRoot->GetActorLocation(), FVector::ZeroVector);
	EXPECT_FALSE(WithoutRoot->SetActorLocation(Location));
	World->DestroyWorld(false);
}

TEST_F(ZRStandIn_OwnWorld, SpawnRefusesClassesThatAreNoActorsOrAbstract)
{
	// A refused spawn returns nullptr and leaves the world usable, as the successful APawn spawn
	// at the end of the list shows.
	EXPECT_EQ(World->SpawnActor(nullptr), nullptr);
	EXPECT_EQ(World->SpawnActor(UZRTestRecordingComponent::StaticClass()), nullptr);
	EXPECT_EQ(World->SpawnActor(AController::StaticClass()), nullptr) << "AController is abstract";
	EXPECT_NE(World->SpawnActor(APawn::StaticClass()), nullptr);
	World->DestroyWorld(false);
}

TEST_F(ZRStandIn_OwnWorld, SpawnBeginsPlayAtOnceInAWorldThatBeganPlay)
{
	// Has to come before the spawn, because no later call in this test would begin play. The
	// component is created after its actor has begun play and must still have begun exactly once.
	World->BeginPlay();
	AActor* Actor = World->SpawnActor<AActor>();
	UZRTestRecordingComponent* Component = NewObject<UZRTestRecordingComponent>(Actor);
	EXPECT_TRUE(Actor->HasActorBegunPlay());
	EXPECT_EQ(Component->NumBeginPlays, 1);
	World->DestroyWorld(false);
}

TEST_F(ZRStandIn_OwnWorld, SpawnTakesTheNameItIsGivenAndDiesOnATakenOne)
{
	// In this style the death test runs the test binary again and repeats the test from its start
	// in the child process, so the child spawns its own first Scout before reaching the fatal
	// second spawn.
	GTEST_FLAG_SET(death_test_style, "threadsafe");
	FActorSpawnParameters Parameters;
	Parameters.Name = FName("Scout");
	const AActor* Actor = World->SpawnActor<AActor>(Parameters);
	ASSERT_NE(Actor, nullptr);
	EXPECT_EQ(Actor->GetFName(), FName("Scout"));
	// The same Parameters ask for the same name again. Only the child process dies, so the parent
	// goes on to destroy its world.
	EXPECT_DEATH(World->SpawnActor<AActor>(Parameters), "An actor named Scout already exists");
	World->DestroyWorld(false);
}
