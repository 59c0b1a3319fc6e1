/*
 * Scores the can-activate consideration against what can stand between an ability and its
 * activation: cooldown, cost, tags, a missing grant or an unset class. Prepare builds the
 * component, begins play and brings about the wanted state; ScoreThroughBrain then runs a frame
 * and gives the score. Prepare has to come first, as Component is null until then. A table covers
 * the states one at a time, and the last test follows a single ability from ready through its
 * cooldown and back.
 */
#include "AbilitySystemComponent.h"
#include "GameFramework/Actor.h"
#include "GameplayAbilitySpec.h"
#include "GameplayTagContainer.h"
#include "ZRCanActivateAbilityConsideration.h"
#include "ZRConsiderationTest.h"
#include "ZRNamedCase.h"
#include "ZRSandboxAbilities.h"
#include "ZRSandboxAttributeSet.h"
#include "ZRTestAbilities.h"
#include "ZRTestWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
	constexpr float QuarterSecond = 0.25f;

	/** What stands between the ability and its activation. */
	enum class EAbilityState
	{
		Ready,
		/** Ran for its half second and ended; its one-second cooldown has not run out. */
		CoolingDown,
		/** Its cooldown ran out as well. */
		CooledDown,
		/** Runs until ended, without cooldown or cost: the activation test passes, though the component would refuse a second activation. */
		Running,
		Unaffordable,
		Blocked,
		NotGranted,
		ClassUnset,
	};

	/** A controlled actor with a component, its brain, one option scored by a can-activate consideration. */
	class ZRIntegrations_CanActivateAbilityConsideration : public TZRConsiderationTest<UZRCanActivateAbilityConsideration>
	{
	protected:
		void SetUp() override
		{
			TZRConsiderationTest::SetUp();
			// Makes the frames of ScoreThroughBrain as long as those Prepare runs, which the
			// cooldown sums depend on.
			FrameSeconds = QuarterSecond;
		}

		UAbilitySystemComponent* AddAbilitySystem(AActor* Owner, UClass* Granted)
		{
			UAbilitySystemComponent* Added = NewObject<UAbilitySystemComponent>(Owner);
			// The set has to exist before its mana is given a value. Each state starts with mana
			// 100 and State.Armed, so only what Prepare does differently holds the ability back.
			Added->GetOrCreateAttributeSubobject(UZRSandboxAttributeSet::StaticClass());
			Added->SetNumericAttributeBase(UZRSandboxAttributeSet::GetManaAttribute(), 100.0f);
			Added->AddLooseGameplayTag(FGameplayTag::RequestGameplayTag(FName("State.Armed")));
			if (Granted)
			{
				Added->GiveAbility(FGameplayAbilitySpec(Granted));
			}
			return Added;
		}

		/** Sets the consideration and the component up so that the ability is in State, then begins play. */
		void Prepare(EAbilityState State)
		{
			UClass* AbilityClass = UZRTestTaggedAbility::StaticClass();
			switch (State)
			{
				case EAbilityState::CoolingDown:
				case EAbilityState::CooledDown:
					AbilityClass = UZRTimedAbility::StaticClass();
					break;
				case EAbilityState::Running:
					AbilityClass = UZRSandboxAbility::StaticClass();
					break;
				case EAbilityState::Unaffordable:
					AbilityClass = UZRTestCostAbility::StaticClass();
					break;
				default:
					break;
			}
			// NotGranted leaves the class on the consideration only, ClassUnset on the component
			// only, so the two score 0 for different reasons.
			Component = AddAbilitySystem(Actor, State == EAbilityState::NotGranted ? nullptr : AbilityClass);
			Consideration->AbilityClass = State == EAbilityState::ClassUnset ? nullptr : AbilityClass;
			TestWorld.BeginPlay();

			if (State == EAbilityState::CoolingDown || State == EAbilityState::CooledDown || State == EAbilityState::Running)
			{
				ASSERT_TRUE(Component->TryActivateAbilityByClass(AbilityClass, true));
			}
			if (State == EAbilityState::CoolingDown || State == EAbilityState::CooledDown)
			{
				// Counted from the activation, two frames reach 0.5 seconds: the ability has
				// ended, and the scoring frame that follows ends at 0.75, still inside the
				// one-second cooldown. Four frames reach 1.0, where the cooldown is over too.
				TestWorld.Tick(State == EAbilityState::CoolingDown ? 2 : 4, QuarterSecond);
				ASSERT_FALSE(Component->FindAbilitySpecFromClass(AbilityClass)->IsActive()) << "the timed ability should have ended";
			}
			if (State == EAbilityState::Unaffordable)
			{
				Component->SetNumericAttributeBase(UZRSandboxAttributeSet::GetManaAttribute(), 5.0f);
			}
			if (State == EAbilityState::Blocked)
			{
				Component->AddLooseGameplayTag(FGameplayTag::RequestGameplayTag(FName("Status.Stunned")));
			}
		}

		/** The controlled actor's component, once Prepare made it. */
		UAbilitySystemComponent* Component = nullptr;
	};

	struct FCanActivateCase : TZRNamedCase<FCanActivateCase>
	{
		EAbilityState State;
		bool bInvert;
		float Expected;
	};

	// A fixture of its own, because googletest does not allow TEST_F and TEST_P in one suite and
	// the cooldown test takes no parameter.
	class ZRIntegrations_CanActivateAbilityConsiderationCases : public ZRIntegrations_CanActivateAbilityConsideration, public testing::WithParamInterface<FCanActivateCase>
	{
	};
}

TEST_P(ZRIntegrations_CanActivateAbilityConsiderationCases, ScoresTheActivationTest)
{
	const FCanActivateCase& Case = GetParam();
	Consideration->bInvert = Case.bInvert;
	Prepare(Case.State);
	EXPECT_EQ(ScoreThroughBrain(), Case.Expected);
}

// The inner braces of a row fill the name in the base class. An inverted row expects 1 minus the
// plain score, even with no ability to test: NotGranted gives 0, and 1 inverted.
INSTANTIATE_TEST_SUITE_P(Table, ZRIntegrations_CanActivateAbilityConsiderationCases,
                         testing::ValuesIn(std::vector<FCanActivateCase>{
                             {{"Ready"}, EAbilityState::Ready, false, 1.0f},
                             {{"ReadyInverted"}, EAbilityState::Ready, true, 0.0f},
                             {{"CoolingDown"}, EAbilityState::CoolingDown, false, 0.0f},
                             {{"CoolingDownInverted"}, EAbilityState::CoolingDown, true, 1.0f},
                             {{"CooledDown"}, EAbilityState::CooledDown, false, 1.0f},
                             {{"Running"}, EAbilityState::Running, false, 1.0f},
                             {{"RunningInverted"}, EAbilityState::Running, true, 0.0f},
                             {{"Unaffordable"}, EAbilityState::Unaffordable, false, 0.0f},
                             {{"UnaffordableInverted"}, EAbilityState::Unaffordable, true, 1.0f},
                             {{"Blocked"}, EAbilityState::Blocked, false, 0.0f},
                             {{"BlockedInverted"}, EAbilityState::Blocked, true, 1.0f},
                             {{"NotGranted"}, EAbilityState::NotGranted, false, 0.0f},
                             {{"NotGrantedInverted"}, EAbilityState::NotGranted, true, 1.0f},
                             {{"ClassUnset"}, EAbilityState::ClassUnset, false, 0.0f},
                             {{"ClassUnsetInverted"}, EAbilityState::ClassUnset, true, 1.0f},
                         }),
                         FZRCaseName());

TEST_F(ZRIntegrations_CanActivateAbilityConsideration, FollowsTheAbilityThroughItsCooldown)
{
	Prepare(EAbilityState::Ready);
	// Granted beside the tagged ability, and the consideration is turned to it after begin play,
	// so the score has to follow the class set now.
	Component->GiveAbility(FGameplayAbilitySpec(UZRTimedAbility::StaticClass()));
	Consideration->AbilityClass = UZRTimedAbility::StaticClass();
	EXPECT_EQ(ScoreThroughBrain(), 1.0f);
	ASSERT_TRUE(Component->TryActivateAbilityByClass(UZRTimedAbility::StaticClass(), true));

	// Frames of a quarter second: running for two, then cooling down until a second after the activation.
	const std::vector<float> Expected = {0.0f, 0.0f, 0.0f, 1.0f};
	// The scored frames end 0.25, 0.5, 0.75 and 1.0 seconds after the activation. The cooldown
	// counts from the activation, so the frames in which the ability runs score 0 as well, and the
	// fourth is back at 1.
	for (size_t Frame = 0; Frame < Expected.size(); ++Frame)
	{
		EXPECT_EQ(ScoreThroughBrain(), Expected[Frame]) << "frame " << Frame + 1 << " after the activation";
	}
}
