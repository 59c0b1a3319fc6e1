#pragma once

#include "ZRBrainComponent.h"
#include "ZRDeactivationTimings.h"
#include "ZRFixedConsideration.h"
#include "ZRNamedCase.h"
#include "ZRTestWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

/**
 * A controlled actor whose brain has one option: the TAction under test, gated by a consideration
 * the test sets. Parameterised by the brain's deactivation timing, so that every case runs under
 * both; a table of cases runs under both with TParam a (timing, case) pair (TimingsAnd).
 */
template <class TAction, class TParam = EZRDeactivationTiming>
class TZRActionTest : public testing::TestWithParam<TParam>
{
protected:
	/** The action under test is the brain's first option. */
	static constexpr int32 ActionOption = 0;
	using EKind = FZRBrainEvent::EKind;

	void SetUp() override { AddBrainWithAction(TestWorld.SpawnActor()); }

	/** Gives Controlled the brain and its option; for fixtures that set the actor up first. */
	void AddBrainWithAction(AActor* Controlled)
	{
		Actor = Controlled;
		Brain = TestWorld.AddBrain(Actor, GetTiming());
		Action = Brain->template AddAction<TAction>();
		ActionGate = Brain->template AddConsideration<UZRFixedConsideration>(Action);
		ActionGate->Value = 0.0f;
	}

	/** Begins play if it has not begun, and runs a frame in which the brain activates the action. */
	void Activate()
	{
		TestWorld.BeginPlay();
		ActionGate->Value = 1.0f;
		Tick();
		ActionGate->Value = 0.0f;
	}

	void Tick(int32 Frames = 1, float DeltaSeconds = FZRTestWorld::DefaultDeltaSeconds)
	{
		for (int32 Frame = 0; Frame < Frames; ++Frame)
		{
			TestWorld.Tick(1, DeltaSeconds);
			for (const FZRBrainEvent& Event : Brain->GetLastFrame().Events)
			{
				History.push_back(Event);
			}
		}
	}

	/** How often the brain did Kind to the action under test. */
	int32 CountEvents(EKind Kind) const
	{
		int32 Count = 0;
		for (const FZRBrainEvent& Event : History)
		{
			Count += Event.Kind == Kind && Event.Option == ActionOption ? 1 : 0;
		}
		return Count;
	}

	/** Each activation finished once, and the brain deactivated it after. */
	void ExpectFinishedOncePerActivation() const
	{
		const int32 Activations = CountEvents(EKind::Activated);
		EXPECT_GT(Activations, 0);
		EXPECT_EQ(CountEvents(EKind::Finished), Activations) << "Finished once per activation";
		EXPECT_EQ(CountEvents(EKind::Deactivated), Activations);
		EXPECT_FALSE(Action->IsActive());
	}

	EZRDeactivationTiming GetTiming() const
	{
		if constexpr (std::is_same_v<TParam, EZRDeactivationTiming>)
		{
			return this->GetParam();
		}
		else
		{
			return std::get<0>(this->GetParam());
		}
	}

	/** The case of a (timing, case) pair. */
	template <class TPair = TParam>
	const std::tuple_element_t<1, TPair>& GetCase() const
	{
		return std::get<1>(this->GetParam());
	}

	FZRTestWorld TestWorld;
	AActor* Actor = nullptr;
	UZRBrainComponent* Brain = nullptr;
	TAction* Action = nullptr;
	UZRFixedConsideration* ActionGate = nullptr;
	/** Every event the brain recorded, frame after frame. */
	std::vector<FZRBrainEvent> History;
};

/** Every case of a table under both deactivation timings; name them with FZRCaseName. */
template <class TCases>
auto TimingsAnd(const TCases& Cases)
{
	return testing::Combine(BothDeactivationTimings(), testing::ValuesIn(Cases));
}
