// The rule the ability-system considerations share: they score the controlled actor's component,
// whatever actor they are asked about, look it up again while there is none or it was destroyed,
// and score 0 without one. What inverting makes of no component is each class's own.

#include "AbilitySystemComponent.h"
#include "GameFramework/Actor.h"
#include "GameplayAbilitySpec.h"
#include "GameplayTagContainer.h"
#include "ZRCanActivateAbilityConsideration.h"
#include "ZRConsiderationTest.h"
#include "ZRGameplayAttributeConsideration.h"
#include "ZRGameplayTagConsideration.h"
#include "ZRSandboxAbilities.h"
#include "ZRSandboxAttributeSet.h"
#include "ZRTestWorld.h"

#include <gtest/gtest.h>

namespace
{
	/**
	 * Per consideration class: Configure sets it up to look for what Satisfy gives a component, so
	 * that it scores 1 with a satisfied component and 0 with a bare one; NoComponentInvertedScore is
	 * what it scores inverted without a component.
	 */
	template <class TConsideration>
	struct TAbilitySystemTraits;

	template <>
	struct TAbilitySystemTraits<UZRGameplayTagConsideration>
	{
		static constexpr float NoComponentInvertedScore = 0.0f;

		static FGameplayTag Wanted() { return FGameplayTag::RequestGameplayTag(FName("State.A")); }
		static void Configure(UZRGameplayTagConsideration& Consideration) { Consideration.Tags.AddTag(Wanted()); }
		static void Satisfy(UAbilitySystemComponent& Component) { Component.AddLooseGameplayTag(Wanted()); }
	};

	template <>
	struct TAbilitySystemTraits<UZRGameplayAttributeConsideration>
	{
		static constexpr float NoComponentInvertedScore = 0.0f;

		static void Configure(UZRGameplayAttributeConsideration& Consideration) { Consideration.Attribute = UZRSandboxAttributeSet::GetHealthAttribute(); }
		/** A bare component lacks the attribute's set, which scores 0 as well. */
		static void Satisfy(UAbilitySystemComponent& Component)
		{
			Component.GetOrCreateAttributeSubobject(UZRSandboxAttributeSet::StaticClass());
			Component.SetNumericAttributeBase(UZRSandboxAttributeSet::GetHealthAttribute(), 1.0f);
		}
	};

	template <>
	struct TAbilitySystemTraits<UZRCanActivateAbilityConsideration>
	{
		/** No component is an ability that cannot be activated, and inverts like one. */
		static constexpr float NoComponentInvertedScore = 1.0f;

		static void Configure(UZRCanActivateAbilityConsideration& Consideration) { Consideration.AbilityClass = UZRSandboxAbility::StaticClass(); }
		static void Satisfy(UAbilitySystemComponent& Component) { Component.GiveAbility(FGameplayAbilitySpec(UZRSandboxAbility::StaticClass())); }
	};

	template <class TConsideration>
	class ZRIntegrations_AbilitySystemCache : public TZRConsiderationTest<TConsideration>
	{
	protected:
		using FTraits = TAbilitySystemTraits<TConsideration>;

		void SetUp() override
		{
			TZRConsiderationTest<TConsideration>::SetUp();
			FTraits::Configure(*this->Consideration);
		}

		/** A component on Owner under which the consideration scores 1. */
		static UAbilitySystemComponent* AddAbilitySystem(AActor* Owner)
		{
			UAbilitySystemComponent* Component = AddBareAbilitySystem(Owner);
			FTraits::Satisfy(*Component);
			return Component;
		}

		/** A component on Owner without what the consideration looks for: it scores 0. */
		static UAbilitySystemComponent* AddBareAbilitySystem(AActor* Owner) { return NewObject<UAbilitySystemComponent>(Owner); }
	};

	using FAbilitySystemConsiderations = testing::Types<UZRGameplayTagConsideration, UZRGameplayAttributeConsideration, UZRCanActivateAbilityConsideration>;
	TYPED_TEST_SUITE(ZRIntegrations_AbilitySystemCache, FAbilitySystemConsiderations);
}

TYPED_TEST(ZRIntegrations_AbilitySystemCache, NoComponentScoresZero)
{
	this->TestWorld.BeginPlay();
	EXPECT_EQ(this->ScoreThroughBrain(), 0.0f);
	this->Consideration->bInvert = true;
	EXPECT_EQ(this->ScoreThroughBrain(), TestFixture::FTraits::NoComponentInvertedScore) << "inverted";
}

TYPED_TEST(ZRIntegrations_AbilitySystemCache, NoComponentInvertedFromTheStart)
{
	this->Consideration->bInvert = true;
	this->TestWorld.BeginPlay();
	EXPECT_EQ(this->ScoreThroughBrain(), TestFixture::FTraits::NoComponentInvertedScore);
}

TYPED_TEST(ZRIntegrations_AbilitySystemCache, FindsAComponentAddedAfterBeginPlay)
{
	this->TestWorld.BeginPlay();
	EXPECT_EQ(this->ScoreThroughBrain(), 0.0f) << "no component yet";

	this->AddAbilitySystem(this->Actor);
	EXPECT_EQ(this->ScoreThroughBrain(), 1.0f) << "the next score should look the component up";
}

TYPED_TEST(ZRIntegrations_AbilitySystemCache, DestroyedComponentIsLookedUpAgain)
{
	UAbilitySystemComponent* First = this->AddAbilitySystem(this->Actor);
	this->TestWorld.BeginPlay();
	EXPECT_EQ(this->ScoreThroughBrain(), 1.0f);

	First->DestroyComponent();
	EXPECT_EQ(this->ScoreThroughBrain(), 0.0f) << "a destroyed component is treated as missing";

	UAbilitySystemComponent* Second = this->AddAbilitySystem(this->Actor);
	EXPECT_EQ(this->ScoreThroughBrain(), 1.0f) << "a new component on the controlled actor replaces the destroyed one";

	Second->DestroyComponent();
	CollectGarbage();
	EXPECT_EQ(this->ScoreThroughBrain(), 0.0f) << "a collected component is missing too";

	this->AddAbilitySystem(this->Actor);
	EXPECT_EQ(this->ScoreThroughBrain(), 1.0f) << "and is replaced as well";
}

TYPED_TEST(ZRIntegrations_AbilitySystemCache, DestroyedComponentStaysMissingAfterCollection)
{
	UAbilitySystemComponent* Component = this->AddAbilitySystem(this->Actor);
	this->Consideration->bInvert = true;
	this->TestWorld.BeginPlay();
	EXPECT_EQ(this->ScoreThroughBrain(), 0.0f);

	Component->DestroyComponent();
	CollectGarbage();
	EXPECT_EQ(this->ScoreThroughBrain(), TestFixture::FTraits::NoComponentInvertedScore) << "no component, inverted as the class inverts it";
}

TYPED_TEST(ZRIntegrations_AbilitySystemCache, IgnoresTheActorArgument)
{
	AActor* Satisfied = this->TestWorld.SpawnActor();
	this->AddAbilitySystem(Satisfied);
	AActor* Bare = this->TestWorld.SpawnActor();
	this->AddBareAbilitySystem(Bare);
	UAbilitySystemComponent* Controlled = this->AddBareAbilitySystem(this->Actor);
	this->TestWorld.BeginPlay();
	EXPECT_EQ(this->Consideration->GetValue(Satisfied), 0.0f) << "only the controlled actor's component counts";

	TestFixture::FTraits::Satisfy(*Controlled);
	EXPECT_EQ(this->Consideration->GetValue(Bare), 1.0f) << "the controlled actor's component, whichever actor is asked about";
}
