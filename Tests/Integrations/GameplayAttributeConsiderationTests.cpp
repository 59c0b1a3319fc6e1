/*
 * Checks how a gameplay attribute becomes a score between 0 and 1 when it is scored through the
 * brain. Each table row puts attribute values on an ability system component, copies its settings
 * onto the consideration, begins play and compares one score. The rows pin down the order of the
 * steps: divide by the chosen maximum, clamp to 0..1, then invert. Input that gives no usable
 * ratio scores 0, and inverting does not turn that into 1. A separate test changes the attribute
 * between two scores to show that the value is read anew.
 */
#include "AbilitySystemComponent.h"
#include "AttributeSet.h"
#include "GameFramework/Actor.h"
#include "ZRConsiderationTest.h"
#include "ZRGameplayAttributeConsideration.h"
#include "ZRNamedCase.h"
#include "ZRSandboxAttributeSet.h"
#include "ZRTestOtherAttributeSet.h"
#include "ZRTestWorld.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace
{
	// Fed in turn to the value, the maximum attribute and the fixed maximum, since each can spoil
	// the division by itself.
	constexpr float NaN = std::numeric_limits<float>::quiet_NaN();
	constexpr float Infinity = std::numeric_limits<float>::infinity();

	// Lets a table row name an attribute by a plain value; Choose makes the real attribute only
	// when the test body runs.
	enum class EAttributeChoice
	{
		Health,
		MaxHealth,
		/** An attribute of a set the component does not have. */
		Stamina,
		Unset,
	};

	FGameplayAttribute Choose(EAttributeChoice Choice)
	{
		switch (Choice)
		{
			case EAttributeChoice::Health:
				return UZRSandboxAttributeSet::GetHealthAttribute();
			case EAttributeChoice::MaxHealth:
				return UZRSandboxAttributeSet::GetMaxHealthAttribute();
			case EAttributeChoice::Stamina:
				return UZRTestOtherAttributeSet::GetStaminaAttribute();
			case EAttributeChoice::Unset:
				// Leaves the switch for the default-made attribute below, which names no property
				// at all. That differs from Stamina, a real attribute whose set the component
				// lacks.
				break;
		}
		return FGameplayAttribute();
	}

	class ZRIntegrations_GameplayAttributeConsideration : public TZRConsiderationTest<UZRGameplayAttributeConsideration>
	{
	protected:
		// The base set-up must run first, as it provides the consideration. Health is preset for
		// tests that do not choose an attribute; the table test replaces it.
		void SetUp() override
		{
			TZRConsiderationTest::SetUp();
			Consideration->Attribute = UZRSandboxAttributeSet::GetHealthAttribute();
		}

		/** A component holding UZRSandboxAttributeSet with these values. */
		UAbilitySystemComponent* AddAbilitySystem(AActor* Owner, float Health, float MaxHealth = 0.0f)
		{
			// Having the actor as its outer makes the component one of that actor's components.
			UAbilitySystemComponent* Component = NewObject<UAbilitySystemComponent>(Owner);
			// The set has to be there before the two values are written, because they are stored
			// in it.
			Component->GetOrCreateAttributeSubobject(UZRSandboxAttributeSet::StaticClass());
			Component->SetNumericAttributeBase(UZRSandboxAttributeSet::GetHealthAttribute(), Health);
			Component->SetNumericAttributeBase(UZRSandboxAttributeSet::GetMaxHealthAttribute(), MaxHealth);
			return Component;
		}
	};

	// The table fills the rows by position, so the fields must stay in the order of its columns.
	// The inner braces of a row fill the name in the base.
	struct FAttributeCase : TZRNamedCase<FAttributeCase>
	{
		float Health;
		float MaxHealth;
		EAttributeChoice Attribute;
		// Chooses the divisor: MaxAttribute when true, MaxValue when false. With Health 30,
		// MaxHealth 60 and MaxValue 100, false gives 30 / 100 = 0.3 and not 0.5.
		bool bNormalizeByAttribute;
		EAttributeChoice MaxAttribute;
		// Not a fallback for a missing maximum attribute: normalising 30 by an unset attribute
		// scores 0, although this value of 100 would have given 0.3.
		float MaxValue;
		// Applied after the clamp. A value of 150 over 100 is first cut to 1 and then inverted to
		// 0, and -50 over 100 goes to 0 and then to 1.
		bool bInvert;
		float Expected;
	};

	// Adds the table row on top of the plain fixture, which stays without a parameter so that the
	// TEST_F below can use it.
	class ZRIntegrations_GameplayAttributeConsiderationCases : public ZRIntegrations_GameplayAttributeConsideration, public testing::WithParamInterface<FAttributeCase>
	{
	};

	using EA = EAttributeChoice;
}

TEST_P(ZRIntegrations_GameplayAttributeConsiderationCases, ScoresTheNormalisedValue)
{
	const FAttributeCase& Case = GetParam();
	AddAbilitySystem(Actor, Case.Health, Case.MaxHealth);
	Consideration->Attribute = Choose(Case.Attribute);
	Consideration->bNormalizeByAttribute = Case.bNormalizeByAttribute;
	Consideration->MaxAttribute = Choose(Case.MaxAttribute);
	Consideration->MaxValue = Case.MaxValue;
	Consideration->bInvert = Case.bInvert;
	TestWorld.BeginPlay();

	const float Score = ScoreThroughBrain();
	EXPECT_FLOAT_EQ(Score, Case.Expected);
	// The comparison above tolerates a few units in the last place, so a score a hair over 1 could
	// pass it. This check is exact, and a NaN fails it because every comparison with NaN is false.
	EXPECT_TRUE(Score >= 0.0f && Score <= 1.0f) << "a score always lies in 0..1, got " << Score;
}

// A maximum of zero, below zero or NaN scores 0 with or without inversion. Infinity follows the
// arithmetic: infinity / 100 clamps to 1, 30 / infinity is 0, and infinity / infinity is NaN and
// so scores 0.
INSTANTIATE_TEST_SUITE_P(Table, ZRIntegrations_GameplayAttributeConsiderationCases,
                         testing::ValuesIn(std::vector<FAttributeCase>{
                             // Name, Health, MaxHealth, Attribute, bNormalizeByAttribute, MaxAttribute, MaxValue, bInvert, Expected
                             {{"DefaultsScoreTheValue"}, 0.25f, 0.0f, EA::Health, false, EA::Unset, 1.0f, false, 0.25f},
                             {{"DefaultsClampAboveOne"}, 3.0f, 0.0f, EA::Health, false, EA::Unset, 1.0f, false, 1.0f},
                             {{"DefaultsClampBelowZero"}, -2.0f, 0.0f, EA::Health, false, EA::Unset, 1.0f, false, 0.0f},
                             {{"DividedByMaxValue"}, 50.0f, 0.0f, EA::Health, false, EA::Unset, 100.0f, false, 0.5f},
                             {{"HalfInverted"}, 50.0f, 0.0f, EA::Health, false, EA::Unset, 100.0f, true, 0.5f},
                             {{"LowValueInvertedScoresHigh"}, 20.0f, 0.0f, EA::Health, false, EA::Unset, 100.0f, true, 0.8f},
                             {{"ClampedBeforeInverting"}, 150.0f, 0.0f, EA::Health, false, EA::Unset, 100.0f, true, 0.0f},
                             {{"NegativeClampedBeforeInverting"}, -50.0f, 0.0f, EA::Health, false, EA::Unset, 100.0f, true, 1.0f},
                             {{"MaxAttributeIgnoredWithoutNormalizing"}, 30.0f, 60.0f, EA::Health, false, EA::MaxHealth, 100.0f, false, 0.3f},
                             {{"ZeroMaxValue"}, 50.0f, 0.0f, EA::Health, false, EA::Unset, 0.0f, false, 0.0f},
                             {{"ZeroMaxValueInvertedStillZero"}, 50.0f, 0.0f, EA::Health, false, EA::Unset, 0.0f, true, 0.0f},
                             {{"NegativeMaxValueInvertedStillZero"}, 50.0f, 0.0f, EA::Health, false, EA::Unset, -10.0f, true, 0.0f},
                             {{"NormalizedByMaxAttribute"}, 30.0f, 120.0f, EA::Health, true, EA::MaxHealth, 1.0f, false, 0.25f},
                             {{"NormalizedByMaxAttributeInverted"}, 30.0f, 120.0f, EA::Health, true, EA::MaxHealth, 1.0f, true, 0.75f},
                             {{"NormalizedMaxAttributeUnset"}, 30.0f, 120.0f, EA::Health, true, EA::Unset, 100.0f, false, 0.0f},
                             {{"NormalizedMaxAttributeUnsetInvertedStillZero"}, 30.0f, 120.0f, EA::Health, true, EA::Unset, 100.0f, true, 0.0f},
                             {{"NormalizedMaxAttributeZeroInvertedStillZero"}, 30.0f, 0.0f, EA::Health, true, EA::MaxHealth, 100.0f, true, 0.0f},
                             {{"NormalizedMaxAttributeNegative"}, 30.0f, -5.0f, EA::Health, true, EA::MaxHealth, 100.0f, false, 0.0f},
                             {{"NormalizedMaxAttributeOfAMissingSet"}, 30.0f, 120.0f, EA::Health, true, EA::Stamina, 100.0f, true, 0.0f},
                             {{"AttributeOfAMissingSet"}, 30.0f, 0.0f, EA::Stamina, false, EA::Unset, 100.0f, false, 0.0f},
                             {{"AttributeOfAMissingSetInvertedStillZero"}, 30.0f, 0.0f, EA::Stamina, false, EA::Unset, 100.0f, true, 0.0f},
                             {{"AttributeUnsetInvertedStillZero"}, 30.0f, 0.0f, EA::Unset, false, EA::Unset, 100.0f, true, 0.0f},
                             {{"NaNValue"}, NaN, 0.0f, EA::Health, false, EA::Unset, 100.0f, false, 0.0f},
                             {{"NaNValueInvertedStillZero"}, NaN, 0.0f, EA::Health, false, EA::Unset, 100.0f, true, 0.0f},
                             {{"NaNMaxAttributeInvertedStillZero"}, 30.0f, NaN, EA::Health, true, EA::MaxHealth, 100.0f, true, 0.0f},
                             {{"NaNMaxValueInvertedStillZero"}, 30.0f, 0.0f, EA::Health, false, EA::Unset, NaN, true, 0.0f},
                             {{"InfinityOverInfinityInvertedStillZero"}, Infinity, Infinity, EA::Health, true, EA::MaxHealth, 1.0f, true, 0.0f},
                             {{"InfiniteValueClampsToOne"}, Infinity, 0.0f, EA::Health, false, EA::Unset, 100.0f, false, 1.0f},
                             {{"InfiniteMaxValueScoresZero"}, 30.0f, 0.0f, EA::Health, false, EA::Unset, Infinity, false, 0.0f},
                         }),
                         FZRCaseName());

TEST_F(ZRIntegrations_GameplayAttributeConsideration, FollowsTheAttribute)
{
	Consideration->MaxValue = 100.0f;
	UAbilitySystemComponent* Component = AddAbilitySystem(Actor, 40.0f);
	TestWorld.BeginPlay();
	EXPECT_FLOAT_EQ(ScoreThroughBrain(), 0.4f);
	// Changes the same component while play goes on, without setting anything up again: 40 / 100
	// gave 0.4 and 90 / 100 must now give 0.9.
	Component->SetNumericAttributeBase(UZRSandboxAttributeSet::GetHealthAttribute(), 90.0f);
	EXPECT_FLOAT_EQ(ScoreThroughBrain(), 0.9f) << "each score reads the current value";
}
