// The activate-ability action, run through the brain under both deactivation orders.

#include "AbilitySystemComponent.h"
#include "GameFramework/Actor.h"
#include "GameplayAbilitySpec.h"
#include "Tickable.h"
#include "ZRDeactivationTimings.h"
#include "ZRFixedConsideration.h"
#include "ZRNamedCase.h"
#include "ZRPlaceholderAction.h"
#include "ZRSandboxAbilities.h"
#include "ZRTestAbilities.h"
#include "ZRTestActivateAbilityAction.h"
#include "ZRTestWorld.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace
{
	// Two frames of this length make up the half second the timed ability runs, and a float holds
	// quarters exactly, so the sum has no rounding.
	constexpr float QuarterSecond = 0.25f;
	/** The action under test is the brain's first option. */
	constexpr int32 ActionOption = 0;
	using EKind = FZRBrainEvent::EKind;

	/** Runs a step once, inside the next frame after the brain has ticked, so that the brain records what follows from it. */
	class FNextFrameStep : public FTickableGameObject
	{
	public:
		std::function<void()> Step;

		void Tick(float /*DeltaTime*/) override
		{
			if (Step)
			{
				// The exchange empties Step first and then calls the old value, so a step runs
				// once, and one that sets a new Step does not have it wiped afterwards.
				std::exchange(Step, nullptr)();
			}
		}
		TStatId GetStatId() const override { return TStatId(); }
	};

	/**
	 * A controlled actor with a component and a brain of two options: the action under test, gated by
	 * a consideration the test sets, and a plain test action the brain switches to when asked.
	 */
	class ZRIntegrations_ActivateAbilityAction : public testing::TestWithParam<EZRDeactivationTiming>
	{
	protected:
		void SetUp() override
		{
			Actor = TestWorld.SpawnActorWithAbilitySystem(&Component);
			Brain = TestWorld.AddBrain(Actor, GetParam());
			// Has to be added before Other: CountEvents tells the two apart by index, and
			// ActionOption is 0.
			Action = Brain->AddAction<UZRTestActivateAbilityAction>();
			ActionGate = Brain->AddConsideration<UZRFixedConsideration>(Action);
			ActionGate->Value = 1.0f;
			Other = Brain->AddAction<UZRPlaceholderAction>();
			OtherGate = Brain->AddConsideration<UZRFixedConsideration>(Other);
			OtherGate->Value = 0.0f;
		}

		void Give(UClass* AbilityClass) { Component->GiveAbility(FGameplayAbilitySpec(AbilityClass)); }

		UZRSandboxAbility* InstanceOf(UClass* AbilityClass) const
		{
			// Gives null when the class is not granted, and the first grant's instance when it was
			// granted twice. The cast holds only for UZRSandboxAbility and its subclasses.
			const FGameplayAbilitySpec* Spec = Component->FindAbilitySpecFromClass(AbilityClass);
			return Spec ? static_cast<UZRSandboxAbility*>(Spec->GetPrimaryInstance()) : nullptr;
		}

		/**
		 * Begins play and runs the frame in which the brain activates the action, with Step run in that
		 * frame after the activation; later frames will not pick the action again.
		 */
		void ActivateOnce(std::function<void()> Step = nullptr)
		{
			TestWorld.BeginPlay();
			TickWith(std::move(Step));
			// Lowered only after the frame, since the brain needs the score of 1 to activate the
			// action. From here on a finished action is not started again, so an expected count of
			// 1 stays 1 however many frames follow.
			ActionGate->Value = 0.0f;
		}

		/** The brain keeps running the action while nothing else scores; this makes it switch to the other option. */
		void SwitchAway()
		{
			// Meant to follow ActivateOnce, which left the action's gate at 0: with 1 against 0
			// the brain changes options in this one frame.
			OtherGate->Value = 1.0f;
			Tick();
		}

		/** Runs Step inside the next frame, which it then runs. */
		void TickWith(std::function<void()> Step)
		{
			NextFrameStep.Step = std::move(Step);
			Tick();
		}

		void Tick(int32 Frames = 1)
		{
			// Runs the world one frame at a time instead of passing Frames on, because
			// GetLastFrame gives just the latest record: in Tick(2) the first frame's events would
			// be lost.
			for (int32 Frame = 0; Frame < Frames; ++Frame)
			{
				TestWorld.Tick(1, QuarterSecond);
				for (const FZRBrainEvent& Event : Brain->GetLastFrame().Events)
				{
					History.push_back(Event);
				}
			}
		}

		/** How often the brain did Kind to the action under test. */
		int32 CountEvents(FZRBrainEvent::EKind Kind) const
		{
			int32 Count = 0;
			for (const FZRBrainEvent& Event : History)
			{
				// History holds the events of both options, so the option is compared too. After
				// SwitchAway, the other option's activation would otherwise count as one of the
				// action's.
				Count += Event.Kind == Kind && Event.Option == ActionOption ? 1 : 0;
			}
			return Count;
		}

		/** Records in BoundDuringActivation whether the action is bound to the component, from inside each activation of the granted class. */
		void WatchBindingDuringActivation(UClass* AbilityClass)
		{
			// The ability must be granted first, as InstanceOf gives null otherwise. The callback
			// runs inside the activation, where a binding made and removed again within the same
			// request can still be seen.
			InstanceOf(AbilityClass)->DuringActivation = [this]()
			{ BoundDuringActivation.push_back(Component->AbilityEndedCallbacks.IsBoundToObject(Action)); };
		}

		/** The component's ability-ended delegate holds one binding, and it is the action's. */
		bool HoldsOnlyTheActionsBinding(const UAbilitySystemComponent* On) const { return On->AbilityEndedCallbacks.IsBoundToObject(Action) && On->AbilityEndedCallbacks.NumBindings() == 1; }

		// Binding and handle are checked separately, because a removed binding does not show that
		// the handle was reset. Tests that need the whole delegate empty check NumBindings as
		// well.
		void ExpectIdle(const UAbilitySystemComponent* On) const
		{
			EXPECT_FALSE(Action->IsActive());
			EXPECT_FALSE(On->AbilityEndedCallbacks.IsBoundToObject(Action)) << "an idle action holds no binding";
			EXPECT_FALSE(Action->GetAbilityEndedHandle().IsValid()) << "an idle action keeps no handle";
		}

		FZRTestWorld TestWorld;
		AActor* Actor = nullptr;
		UAbilitySystemComponent* Component = nullptr;
		UZRBrainComponent* Brain = nullptr;
		UZRTestActivateAbilityAction* Action = nullptr;
		UZRFixedConsideration* ActionGate = nullptr;
		UZRPlaceholderAction* Other = nullptr;
		UZRFixedConsideration* OtherGate = nullptr;
		// Gets one entry per watched activation, so comparing it with {false} also shows that the
		// ability was activated exactly once.
		std::vector<bool> BoundDuringActivation;
		/** Every event the brain recorded, frame after frame. */
		std::vector<FZRBrainEvent> History;
		FNextFrameStep NextFrameStep;
	};
}

// No frame is run, so the brain has activated nothing yet and only begin play can have filled the
// cache.
TEST_P(ZRIntegrations_ActivateAbilityAction, BeginPlayCachesTheComponent)
{
	TestWorld.BeginPlay();
	EXPECT_EQ(Action->GetCachedAbilitySystem(), Component) << "found before the first activation";
}

// The second frame lets a late or doubled finish show up in History. The gate is at 0 by then, so
// a new activation cannot raise the count.
TEST_P(ZRIntegrations_ActivateAbilityAction, AnAbilityEndingInsideItsActivationFinishesOnce)
{
	Give(UZRTestInstantAbility::StaticClass());
	Action->AbilityClass = UZRTestInstantAbility::StaticClass();
	ActivateOnce();
	Tick();

	EXPECT_EQ(CountEvents(EKind::Finished), 1) << "the end inside the activation finishes the action, and activation does not finish it again";
	EXPECT_EQ(CountEvents(EKind::Deactivated), 1);
	ExpectIdle(Component);
}

TEST_P(ZRIntegrations_ActivateAbilityAction, WaitsForTheAbilityToEnd)
{
	Give(UZRTimedAbility::StaticClass());
	Action->AbilityClass = UZRTimedAbility::StaticClass();
	ActivateOnce();
	UZRSandboxAbility* Ability = InstanceOf(UZRTimedAbility::StaticClass());
	ASSERT_TRUE(Ability->IsActive());
	EXPECT_TRUE(Action->IsActive());
	EXPECT_TRUE(HoldsOnlyTheActionsBinding(Component));
	EXPECT_TRUE(Action->GetAbilityEndedHandle().IsValid());
	EXPECT_EQ(CountEvents(EKind::Finished), 0);

	// Adds 2 x 0.25 = 0.5 seconds after the activation, just the ability's duration, so its end
	// falls inside a recorded frame.
	Tick(2);
	EXPECT_FALSE(Ability->IsActive()) << "the timed ability lasts half a second";
	EXPECT_EQ(CountEvents(EKind::Finished), 1);
	EXPECT_EQ(CountEvents(EKind::Deactivated), 1);
	ExpectIdle(Component);
}

TEST_P(ZRIntegrations_ActivateAbilityAction, AFailedActivationFinishesAndLeavesNoBinding)
{
	Give(UZRSandboxAbility::StaticClass());
	ASSERT_TRUE(Component->TryActivateAbilityByClass(UZRSandboxAbility::StaticClass(), true)) << "running, so the component refuses the action's activation of it";
	Action->AbilityClass = UZRSandboxAbility::StaticClass();
	// Starts at -1, which no count of bindings can be, so the expected 0 also proves that the step
	// ran.
	int32 BindingsAfterActivation = -1;
	ActivateOnce([this, &BindingsAfterActivation]()
	             { BindingsAfterActivation = Component->AbilityEndedCallbacks.NumBindings(); });
	Tick();

	EXPECT_EQ(BindingsAfterActivation, 0) << "the failed activation removes its binding itself, before any deactivation";
	EXPECT_EQ(CountEvents(EKind::Finished), 1);
	ExpectIdle(Component);
}

TEST_P(ZRIntegrations_ActivateAbilityAction, AnAbilityThatIsNotGrantedFinishesTheAction)
{
	Action->AbilityClass = UZRSandboxAbility::StaticClass();
	int32 BindingsAfterActivation = -1;
	ActivateOnce([this, &BindingsAfterActivation]()
	             { BindingsAfterActivation = Component->AbilityEndedCallbacks.NumBindings(); });
	Tick();
	EXPECT_EQ(BindingsAfterActivation, 0);
	EXPECT_EQ(CountEvents(EKind::Finished), 1);
	ExpectIdle(Component);
}

// AbilityClass stays unset while two abilities are granted, so a request that fell back on either
// of them would show in its NumActivations.
TEST_P(ZRIntegrations_ActivateAbilityAction, AnUnsetClassFinishesWithoutActivatingAnything)
{
	Give(UZRTestInstantAbility::StaticClass());
	Give(UZRSandboxAbility::StaticClass());
	ActivateOnce();
	Tick();
	EXPECT_EQ(CountEvents(EKind::Finished), 1);
	EXPECT_EQ(InstanceOf(UZRTestInstantAbility::StaticClass())->NumActivations, 0);
	EXPECT_EQ(InstanceOf(UZRSandboxAbility::StaticClass())->NumActivations, 0);
	EXPECT_EQ(Component->AbilityEndedCallbacks.NumBindings(), 0);
	ExpectIdle(Component);
}

// Destroyed before begin play, so neither begin play nor the activation finds a component. The
// checks still read the destroyed object, which works only until it is garbage collected.
TEST_P(ZRIntegrations_ActivateAbilityAction, NoAbilitySystemFinishesAtOnce)
{
	Component->DestroyComponent();
	Action->AbilityClass = UZRSandboxAbility::StaticClass();
	ActivateOnce();
	Tick();
	EXPECT_EQ(CountEvents(EKind::Finished), 1);
	EXPECT_FALSE(Action->IsActive());
	EXPECT_EQ(Component->AbilityEndedCallbacks.NumBindings(), 0) << "not even the destroyed component was bound to";
	EXPECT_EQ(Action->GetCachedAbilitySystem(), nullptr);
}

// The sandbox ability runs until something ends it, so the finish cannot come from its end and
// must come from the request itself.
TEST_P(ZRIntegrations_ActivateAbilityAction, WithoutWaitingFinishesRightAfterASuccessfulRequest)
{
	Give(UZRSandboxAbility::StaticClass());
	Action->AbilityClass = UZRSandboxAbility::StaticClass();
	Action->bFinishWhenAbilityEnds = false;
	WatchBindingDuringActivation(UZRSandboxAbility::StaticClass());
	ActivateOnce();
	Tick();

	EXPECT_TRUE(InstanceOf(UZRSandboxAbility::StaticClass())->IsActive()) << "the activation was requested";
	EXPECT_EQ(BoundDuringActivation, std::vector<bool>{false}) << "no binding, not even while the activation runs";
	EXPECT_EQ(CountEvents(EKind::Finished), 1);
	EXPECT_EQ(Component->AbilityEndedCallbacks.NumBindings(), 0);
	ExpectIdle(Component);
}

// Two things could finish the action here: the request, and the end inside it. Without a binding
// the end is not heard, which leaves one finish.
TEST_P(ZRIntegrations_ActivateAbilityAction, WithoutWaitingFinishesOnceWhenTheAbilityEndsInsideItsActivation)
{
	Give(UZRTestInstantAbility::StaticClass());
	Action->AbilityClass = UZRTestInstantAbility::StaticClass();
	Action->bFinishWhenAbilityEnds = false;
	WatchBindingDuringActivation(UZRTestInstantAbility::StaticClass());
	ActivateOnce();
	Tick();
	EXPECT_EQ(BoundDuringActivation, std::vector<bool>{false}) << "no binding, not even while the activation runs";
	EXPECT_EQ(CountEvents(EKind::Finished), 1);
	EXPECT_EQ(CountEvents(EKind::Deactivated), 1);
	ExpectIdle(Component);
}

TEST_P(ZRIntegrations_ActivateAbilityAction, WithoutWaitingFinishesAfterAFailedRequest)
{
	Action->AbilityClass = UZRSandboxAbility::StaticClass();
	Action->bFinishWhenAbilityEnds = false;
	ActivateOnce();
	Tick();
	EXPECT_EQ(CountEvents(EKind::Finished), 1);
	ExpectIdle(Component);
}

// The action is deactivated first, while the ability runs on, and the ability ends later. With the
// binding gone that end has no way to the action, so Finished stays at 0.
TEST_P(ZRIntegrations_ActivateAbilityAction, DeactivationUnbindsAndLeavesTheAbilityRunning)
{
	Give(UZRSandboxAbility::StaticClass());
	Action->AbilityClass = UZRSandboxAbility::StaticClass();
	ActivateOnce();
	UZRSandboxAbility* Ability = InstanceOf(UZRSandboxAbility::StaticClass());
	ASSERT_TRUE(Action->IsActive());
	ASSERT_TRUE(HoldsOnlyTheActionsBinding(Component));

	SwitchAway();
	EXPECT_EQ(Brain->GetActiveAction(), Other);
	EXPECT_TRUE(Ability->IsActive()) << "deactivation does not cancel the ability";
	ExpectIdle(Component);

	// Ended inside a frame, not between two, so that a finish it caused would be in that frame's
	// record and reach History.
	TickWith([Ability]()
	         { Ability->EndNow(); });
	EXPECT_FALSE(Ability->IsActive());
	EXPECT_EQ(CountEvents(EKind::Finished), 0) << "the later end does not reach the action";
	EXPECT_EQ(CountEvents(EKind::Deactivated), 1);
	EXPECT_EQ(Brain->GetActiveAction(), Other);
}

TEST_P(ZRIntegrations_ActivateAbilityAction, DestroyingTheComponentWhileWaitingFinishesTheAction)
{
	Give(UZRSandboxAbility::StaticClass());
	Action->AbilityClass = UZRSandboxAbility::StaticClass();
	ActivateOnce();
	ASSERT_TRUE(HoldsOnlyTheActionsBinding(Component));

	TickWith([this]()
	         { Component->DestroyComponent(); });
	EXPECT_FALSE(InstanceOf(UZRSandboxAbility::StaticClass())->IsActive()) << "the destruction cancelled the ability";
	EXPECT_EQ(CountEvents(EKind::Finished), 1) << "and the cancel's broadcast finished the action";
	EXPECT_EQ(CountEvents(EKind::Deactivated), 1);
	EXPECT_FALSE(Action->IsActive());
	EXPECT_FALSE(Action->GetAbilityEndedHandle().IsValid()) << "deactivation resets the handle";
	// What becomes of the binding depends on when the brain deactivates. Inside the finish, the
	// order is cancel, broadcast, finish, deactivate, unbind, all while the component is still
	// valid. At the end of the frame the destruction is complete, so the action only resets its
	// handle. ExpectIdle would not hold for the second order, so the checks are spelled out.
	if (GetParam() == EZRDeactivationTiming::InsideFinished)
	{
		EXPECT_EQ(Component->AbilityEndedCallbacks.NumBindings(), 0) << "deactivated during the broadcast, while the component was valid: the binding was removed";
	}
	else
	{
		EXPECT_TRUE(HoldsOnlyTheActionsBinding(Component)) << "deactivated at the end of the frame, when the component was gone: no removal was made";
	}

	// Has to stay below the other uses of Component: after a collection the raw pointer may
	// dangle, and so may those to its ability instances.
	CollectGarbage();
	EXPECT_EQ(Action->GetCachedAbilitySystem(), nullptr) << "the collected component's reference is cleared";
}

// MarkAsGarbage makes the component invalid without cancelling its abilities, so unlike
// DestroyComponent it causes no ended broadcast. That broadcast is what finishes a waiting action,
// so the action stays active until the brain switches away.
TEST_P(ZRIntegrations_ActivateAbilityAction, AComponentGoneWithoutABroadcastLeavesTheActionWaiting)
{
	Give(UZRSandboxAbility::StaticClass());
	Action->AbilityClass = UZRSandboxAbility::StaticClass();
	ActivateOnce();
	ASSERT_TRUE(HoldsOnlyTheActionsBinding(Component));

	TickWith([this]()
	         { Component->MarkAsGarbage(); });
	Tick();
	EXPECT_TRUE(Action->IsActive()) << "the action waits until the brain deactivates it";
	EXPECT_EQ(CountEvents(EKind::Finished), 0);

	SwitchAway();
	EXPECT_FALSE(Action->IsActive());
	EXPECT_FALSE(Action->GetAbilityEndedHandle().IsValid()) << "deactivation resets the handle";
	EXPECT_TRUE(HoldsOnlyTheActionsBinding(Component)) << "no removal was made on the component that is gone";

	CollectGarbage();
	EXPECT_EQ(Action->GetCachedAbilitySystem(), nullptr) << "the collected component's reference is cleared";
}

// The delegate belongs to the component and fires for whichever ability ends on it, so the action
// hears this end too and has to tell by class that it does not count.
TEST_P(ZRIntegrations_ActivateAbilityAction, AnotherClassEndingKeepsTheActionActive)
{
	Give(UZRSandboxAbility::StaticClass());
	Give(UZRTestUnrelatedAbility::StaticClass());
	Action->AbilityClass = UZRSandboxAbility::StaticClass();
	ActivateOnce();

	TickWith([this]()
	         { EXPECT_TRUE(Component->TryActivateAbilityByClass(UZRTestUnrelatedAbility::StaticClass(), true)) << "it ends inside its activation"; });
	EXPECT_TRUE(Action->IsActive());
	EXPECT_EQ(CountEvents(EKind::Finished), 0);
	EXPECT_TRUE(HoldsOnlyTheActionsBinding(Component));
}

// UZRTestInstantAbility derives from UZRSandboxAbility, so its end passes the action's class test
// although the action asked for the base class.
TEST_P(ZRIntegrations_ActivateAbilityAction, ASubclassEndingFinishesTheAction)
{
	Give(UZRSandboxAbility::StaticClass());
	Give(UZRTestInstantAbility::StaticClass());
	Action->AbilityClass = UZRSandboxAbility::StaticClass();
	ActivateOnce();

	TickWith([this]()
	         { EXPECT_TRUE(Component->TryActivateAbilityByClass(UZRTestInstantAbility::StaticClass(), true)); });
	EXPECT_EQ(CountEvents(EKind::Finished), 1) << "the end of any ability of the class or a subclass counts";
	EXPECT_TRUE(InstanceOf(UZRSandboxAbility::StaticClass())->IsActive()) << "the ability the action started runs on";
	ExpectIdle(Component);
}

TEST_P(ZRIntegrations_ActivateAbilityAction, AnotherActivationOfTheSameClassEndingFinishesTheAction)
{
	Give(UZRSandboxAbility::StaticClass());
	// Of the same class as the first grant, but a separate object with a duration of 0, so this
	// grant ends inside its activation while the first runs on.
	UZRSandboxAbility* InstantTemplate = NewObject<UZRSandboxAbility>(Actor);
	InstantTemplate->Duration = 0.0f;
	// The handle is kept because both grants share a class, and asking by class would not pick out
	// the second.
	const FGameplayAbilitySpecHandle SecondGrant = Component->GiveAbility(FGameplayAbilitySpec(InstantTemplate));
	Action->AbilityClass = UZRSandboxAbility::StaticClass();
	ActivateOnce();
	UZRSandboxAbility* Started = InstanceOf(UZRSandboxAbility::StaticClass());
	ASSERT_TRUE(Started->IsActive());

	TickWith([this, SecondGrant]()
	         { EXPECT_TRUE(Component->TryActivateAbility(SecondGrant, true)) << "a second grant of the class, which ends inside its activation"; });
	EXPECT_EQ(CountEvents(EKind::Finished), 1) << "the end of any activation of the class counts";
	EXPECT_TRUE(Started->IsActive()) << "the ability the action started runs on";
	ExpectIdle(Component);
}

// Does by hand what ActivateOnce does, since the late component has to be added between begin play
// and the first frame.
TEST_P(ZRIntegrations_ActivateAbilityAction, FindsAComponentAddedAfterBeginPlay)
{
	Component->DestroyComponent();
	Action->AbilityClass = UZRTimedAbility::StaticClass();
	TestWorld.BeginPlay();
	EXPECT_EQ(Action->GetCachedAbilitySystem(), nullptr) << "nothing to cache at begin play";

	UAbilitySystemComponent* Late = NewObject<UAbilitySystemComponent>(Actor);
	Late->GiveAbility(FGameplayAbilitySpec(UZRTimedAbility::StaticClass()));
	Tick();
	ActionGate->Value = 0.0f;
	EXPECT_EQ(Action->GetCachedAbilitySystem(), Late) << "activation looks the component up again";
	EXPECT_TRUE(Action->IsActive());
	EXPECT_TRUE(HoldsOnlyTheActionsBinding(Late));
}

// Runs each test above under both timings, so an expectation has to hold for both or branch on
// GetParam, as the destruction test does.
INSTANTIATE_TEST_SUITE_P(Timings, ZRIntegrations_ActivateAbilityAction, BothDeactivationTimings(), FZRCaseName());
