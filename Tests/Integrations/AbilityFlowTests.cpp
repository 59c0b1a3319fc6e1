// The activate-ability action gated by the can-activate consideration, as a designer pairs them:
// through the brain, frame by frame, from ready to running, cooling down and ready again.

#include "Abilities/GameplayAbility.h"
#include "AbilitySystemComponent.h"
#include "GameFramework/Actor.h"
#include "GameplayAbilitySpec.h"
#include "ZRActivateAbilityAction.h"
#include "ZRCanActivateAbilityConsideration.h"
#include "ZRDeactivationTimings.h"
#include "ZRNamedCase.h"
#include "ZRSandboxAbilities.h"
#include "ZRTestWorld.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
	constexpr float QuarterSecond = 0.25f;

	/** What a frame should show: the consideration's score, and the state once the frame is over. */
	struct FFlowFrame
	{
		const char* Phase;
		float Score;
		bool bActivated;
		bool bActionActive;
		bool bAbilityActive;
	};

	/** A controlled actor whose brain has one option: the action, scored by the consideration, both set to one ability class. */
	class ZRIntegrations_AbilityFlow : public testing::TestWithParam<EZRDeactivationTiming>
	{
	protected:
		void SetUp() override
		{
			Actor = TestWorld.SpawnActorWithAbilitySystem(&Component);
			Brain = TestWorld.AddBrain(Actor, GetParam());
			Action = Brain->AddAction<UZRActivateAbilityAction>();
			Ready = Brain->AddConsideration<UZRCanActivateAbilityConsideration>(Action);
		}

		void Grant(UGameplayAbility* Ability)
		{
			Component->GiveAbility(FGameplayAbilitySpec(Ability));
			Action->AbilityClass = Ability->GetClass();
			Ready->AbilityClass = Ability->GetClass();
		}

		/** Begins play and runs a frame of a quarter second per expected frame. */
		void ExpectFrames(const std::vector<FFlowFrame>& Frames)
		{
			TestWorld.BeginPlay();
			const UGameplayAbility* Instance = Component->FindAbilitySpecFromClass(Action->AbilityClass)->GetPrimaryInstance();
			for (size_t Index = 0; Index < Frames.size(); ++Index)
			{
				const FFlowFrame& Expected = Frames[Index];
				SCOPED_TRACE(testing::Message() << "frame " << Index << ", " << Expected.Phase);
				TestWorld.Tick(1, QuarterSecond);
				const FZRBrainFrameRecord& Record = Brain->GetLastFrame();
				const bool bActivated = Record.Events.ContainsByPredicate([](const FZRBrainEvent& Event)
				                                                          { return Event.Kind == FZRBrainEvent::EKind::Activated; });
				EXPECT_EQ(Record.ConsiderationScores[0][0], Expected.Score);
				EXPECT_EQ(bActivated, Expected.bActivated);
				EXPECT_EQ(Action->IsActive(), Expected.bActionActive);
				EXPECT_EQ(Instance->IsActive(), Expected.bAbilityActive);
			}
		}

		FZRTestWorld TestWorld;
		AActor* Actor = nullptr;
		UAbilitySystemComponent* Component = nullptr;
		UZRBrainComponent* Brain = nullptr;
		UZRActivateAbilityAction* Action = nullptr;
		UZRCanActivateAbilityConsideration* Ready = nullptr;
	};
}

TEST_P(ZRIntegrations_AbilityFlow, ActivatesWhileReadyAndWaitsOutTheCooldown)
{
	// Half a second of activation, a second of cooldown from the activation on.
	Grant(UZRTimedAbility::StaticClass()->GetDefaultObject<UGameplayAbility>());
	ExpectFrames({
	    {"ready", 1.0f, true, true, true},
	    {"running, cooling down since the activation", 0.0f, false, true, true},
	    {"the ability ends and the action finishes", 0.0f, false, false, false},
	    {"cooling down", 0.0f, false, false, false},
	    {"ready again", 1.0f, true, true, true},
	});
}

TEST_P(ZRIntegrations_AbilityFlow, ARunningAbilityWithoutCooldownStaysReadyAndTheBrainKeepsWaiting)
{
	UZRSandboxAbility* HalfSecond = TestWorld.DeclareClassDefaults<UZRSandboxAbility>("HalfSecondAbility");
	HalfSecond->Duration = 0.5f;
	Grant(HalfSecond);
	ExpectFrames({
	    {"ready", 1.0f, true, true, true},
	    {"running and ready: the brain keeps the action", 1.0f, false, true, true},
	    {"the ability ends and the action finishes", 1.0f, false, false, false},
	    {"ready again", 1.0f, true, true, true},
	});
}

TEST_P(ZRIntegrations_AbilityFlow, ASpecGrantedFromAnotherObjectIsScoredReadyButNeverActivated)
{
	// Found by class, so the consideration scores it; activated by class only from the default object.
	UZRSandboxAbility* Template = NewObject<UZRSandboxAbility>(Actor);
	Template->Duration = 0.5f;
	Grant(Template);
	ExpectFrames({
	    {"ready, and the activation fails", 1.0f, true, false, false},
	    {"still ready, and it fails again", 1.0f, true, false, false},
	});
	EXPECT_TRUE(Brain->GetLastFrame().Events.ContainsByPredicate([](const FZRBrainEvent& Event)
	                                                             { return Event.Kind == FZRBrainEvent::EKind::Finished; }))
	    << "the action finishes at once";
	EXPECT_EQ(static_cast<const UZRSandboxAbility*>(Component->FindAbilitySpecFromClass(UZRSandboxAbility::StaticClass())->GetPrimaryInstance())->NumActivations, 0) << "the instance never ran";
}

INSTANTIATE_TEST_SUITE_P(Timings, ZRIntegrations_AbilityFlow, BothDeactivationTimings(), FZRCaseName());
