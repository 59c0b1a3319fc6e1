#pragma once

#include "ZRBrainComponent.h"
#include "ZRPlaceholderAction.h"
#include "ZRTestWorld.h"

#include <gtest/gtest.h>

/**
 * A controlled actor whose brain has one option, scored by a TConsideration, so that cases score
 * the consideration the way the framework does.
 */
template <class TConsideration>
class TZRConsiderationTest : public testing::Test
{
protected:
	void SetUp() override { AddScoredBrain(TestWorld.SpawnActor()); }

	/** Gives Controlled the brain and the consideration; for fixtures that set the actor up first. */
	void AddScoredBrain(AActor* Controlled)
	{
		Actor = Controlled;
		Brain = TestWorld.AddBrain(Actor);
		Consideration = Brain->template AddConsideration<TConsideration>(Brain->template AddAction<UZRPlaceholderAction>());
	}

	/** Runs one frame and returns what the brain scored. */
	float ScoreThroughBrain()
	{
		TestWorld.Tick(1, FrameSeconds);
		return Brain->GetLastFrame().ConsiderationScores[0][0];
	}

	FZRTestWorld TestWorld;
	float FrameSeconds = 1.0f / 30.0f;
	AActor* Actor = nullptr;
	UZRBrainComponent* Brain = nullptr;
	TConsideration* Consideration = nullptr;
};
