// The framework's brain: selection, ticking, and both orders of deactivation after Finished.

#include "GameFramework/Actor.h"
#include "ZRBrainComponent.h"
#include "ZRConsideration.h"
#include "ZRDeactivationTimings.h"
#include "ZRFixedConsideration.h"
#include "ZRNamedCase.h"
#include "ZRPlaceholderAction.h"
#include "ZRTestWorld.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
	// Every test in this fixture runs once per deactivation timing. Expectations that differ
	// between the two ask GetParam; the rest must hold for both.
	class ZRStandIn_Brain : public testing::TestWithParam<EZRDeactivationTiming>
	{
	protected:
		void SetUp() override
		{
			Actor = TestWorld.SpawnActor();
			Brain = TestWorld.AddBrain(Actor, GetParam());
		}

		FZRTestWorld TestWorld;
		AActor* Actor = nullptr;
		UZRBrainComponent* Brain = nullptr;
	};
}

TEST_P(ZRStandIn_Brain, BeginPlaySetsTheControlledActor)
{
	// Added before begin play, because begin play is the point at which the action learns which
	// actor it controls.
	UZRPlaceholderAction* Action = Brain->AddAction<UZRPlaceholderAction>();
	TestWorld.BeginPlay();
	EXPECT_EQ(Action->GetControlledActor(), Actor);
}

TEST_P(ZRStandIn_Brain, FinishedInsideActivationDeactivatesOnce)
{
	UZRPlaceholderAction* Action = Brain->AddAction<UZRPlaceholderAction>();
	// Makes the action call Finished while its activation is still under way. Whichever timing is
	// used, one frame must end with one activation, one deactivation and the action inactive.
	Action->bFinishOnActivate = true;
	TestWorld.BeginPlay();
	TestWorld.Tick();
	EXPECT_EQ(Action->NumActivations, 1);
	EXPECT_EQ(Action->NumDeactivations, 1);
	EXPECT_FALSE(Action->IsActive());

	Action->Finished();
	EXPECT_EQ(Action->NumDeactivations, 1) << "Finished on an inactive action does nothing";
}

TEST_P(ZRStandIn_Brain, FinishedTwiceDeactivatesOnce)
{
	UZRPlaceholderAction* Action = Brain->AddAction<UZRPlaceholderAction>();
	TestWorld.BeginPlay();
	TestWorld.Tick();
	ASSERT_TRUE(Action->IsActive());
	// With InsideFinished the first call deactivates and the second finds an inactive action, so
	// the count is 1 at once. With the other timing both calls leave it at 0, and the next frame
	// brings it to 1.
	Action->Finished();
	Action->Finished();
	EXPECT_EQ(Action->NumDeactivations, GetParam() == EZRDeactivationTiming::InsideFinished ? 1 : 0);
	TestWorld.Tick();
	EXPECT_EQ(Action->NumDeactivations, 1);

	int32 NumFinished = 0;
	// Counts the events instead of looking for one, so that an extra entry from the second
	// Finished call would fail the test.
	for (const FZRBrainEvent& Event : Brain->GetLastFrame().Events)
	{
		NumFinished += Event.Kind == FZRBrainEvent::EKind::Finished ? 1 : 0;
	}
	EXPECT_EQ(NumFinished, 1) << "a Finished between frames is recorded, once, with the next frame";
}

TEST_P(ZRStandIn_Brain, ATickingActionTicksOnlyWhileActive)
{
	UZRPlaceholderAction* Ticking = Brain->AddAction<UZRPlaceholderAction>();
	Ticking->SetTickWhileActive(true);
	// Created with the brain as its outer object but never passed through AddAction. Belonging to
	// the brain as an object is therefore not enough to be run by it.
	UZRPlaceholderAction* Quiet = NewObject<UZRPlaceholderAction>(Brain);
	TestWorld.BeginPlay();
	TestWorld.Tick(3);
	EXPECT_EQ(Ticking->NumTicks, 3);
	EXPECT_EQ(Quiet->NumTicks, 0) << "an action the brain does not run is not ticked";

	Ticking->Finished();
	// There are 3 ticks so far. InsideFinished adds one in each frame, 3 + 2 = 5. With the other
	// timing the first frame only completes the deactivation and the second activates and ticks, 3
	// + 0 + 1 = 4. Both ways reach the second activation.
	TestWorld.Tick(2);
	EXPECT_EQ(Ticking->NumActivations, 2) << "a finished action that still wins is activated again";
	// Deactivated at once, it runs again in both frames; deactivated at the frame's end, the
	// finishing action is not ticked in that frame.
	EXPECT_EQ(Ticking->NumTicks, GetParam() == EZRDeactivationTiming::InsideFinished ? 5 : 4);
}

TEST_P(ZRStandIn_Brain, SwitchingDeactivatesTheRunningAction)
{
	UZRPlaceholderAction* First = Brain->AddAction<UZRPlaceholderAction>();
	// Keeps its default value, which has to beat the 0.5 of the second action for First to win the
	// first frame.
	UZRFixedConsideration* FirstScore = Brain->AddConsideration<UZRFixedConsideration>(First);
	UZRPlaceholderAction* Second = Brain->AddAction<UZRPlaceholderAction>();
	Brain->AddConsideration<UZRFixedConsideration>(Second)->Value = 0.5f;
	TestWorld.BeginPlay();
	TestWorld.Tick();
	EXPECT_TRUE(First->IsActive());

	// With First at 0, the 0.5 of Second is the highest score. The switch happens within one
	// frame: First is deactivated once and Second is already active when the frame is over.
	FirstScore->Value = 0.0f;
	TestWorld.Tick();
	EXPECT_FALSE(First->IsActive());
	EXPECT_EQ(First->NumDeactivations, 1);
	EXPECT_TRUE(Second->IsActive());
	// Scores are listed in the order the actions were added, so index 1 is Second.
	EXPECT_EQ(Brain->GetLastFrame().OptionScores[1], 0.5f);
}

TEST_P(ZRStandIn_Brain, NothingScoringKeepsTheRunningAction)
{
	UZRPlaceholderAction* Action = Brain->AddAction<UZRPlaceholderAction>();
	UZRFixedConsideration* Score = Brain->AddConsideration<UZRFixedConsideration>(Action);
	TestWorld.BeginPlay();
	TestWorld.Tick();
	// No option scores above zero any more, so the frame chooses INDEX_NONE. That means "no
	// change", not "stop": the running action stays active.
	Score->Value = 0.0f;
	TestWorld.Tick();
	EXPECT_TRUE(Action->IsActive());
	EXPECT_EQ(Brain->GetLastFrame().ChosenOption, INDEX_NONE);
}

TEST_P(ZRStandIn_Brain, AbstractClassesAreNotInstantiated)
{
	UZRPlaceholderAction* Action = Brain->AddAction<UZRPlaceholderAction>();
	// An abstract class gives nullptr, so callers that pass a class which might be abstract have
	// to check the result before using it.
	EXPECT_EQ(Brain->AddConsideration<UZRConsideration>(Action), nullptr);
	EXPECT_EQ(Brain->AddAction<UZRAction>(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Timings, ZRStandIn_Brain, BothDeactivationTimings(), FZRCaseName());

TEST(ZRStandIn_BrainFrames, BrainsThatStayEndTheirFramesAfterMostOthersLeave)
{
	FZRTestWorld TestWorld;
	std::vector<AActor*> Actors;
	std::vector<UZRPlaceholderAction*> Actions;
	// Ten brains of which seven leave gives three that stay. All of them are added before begin
	// play and finish in every activation, so each frame adds one activation and one deactivation
	// per running brain.
	for (int32 Index = 0; Index < 10; ++Index)
	{
		Actors.push_back(TestWorld.SpawnActor());
		UZRPlaceholderAction* Action = TestWorld.AddBrain(Actors.back())->AddAction<UZRPlaceholderAction>();
		Action->bFinishOnActivate = true;
		Actions.push_back(Action);
	}
	TestWorld.BeginPlay();
	TestWorld.Tick();
	// Removes the first seven, so the brains that stay are those added last and any bookkeeping by
	// position has to cope with the shift.
	for (int32 Index = 0; Index < 7; ++Index)
	{
		Actors[Index]->Destroy();
	}
	// Joins after begin play and after the removals, so its count starts one frame later than that
	// of the others.
	AActor* Latecomer = TestWorld.SpawnActor();
	UZRPlaceholderAction* LateAction = TestWorld.AddBrain(Latecomer)->AddAction<UZRPlaceholderAction>();
	LateAction->bFinishOnActivate = true;

	// The brains that stayed go from 1 activation to 3, the late one from 0 to 2. Deactivations
	// must match, since a missed frame end would leave an action active and stop it from being
	// activated again.
	TestWorld.Tick(2);
	for (int32 Index = 7; Index < 10; ++Index)
	{
		EXPECT_EQ(Actions[Index]->NumActivations, 3) << Index;
		EXPECT_EQ(Actions[Index]->NumDeactivations, 3) << "each finish deactivated at its frame's end, brain " << Index;
	}
	EXPECT_EQ(LateAction->NumActivations, 2);
	EXPECT_EQ(LateAction->NumDeactivations, 2) << "a brain that began play later ends its frames too";
	EXPECT_EQ(Actions[0]->NumActivations, 1) << "a brain that left is not run";
}
