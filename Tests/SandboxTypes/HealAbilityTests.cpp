// The test abilities' changes on end: a completed activation adds them to the attributes (a heal),
// a cancelled or uncommitted one does not, and listeners to the end already see the new values.

#include "AbilitySystemComponent.h"
#include "GameplayAbilitySpec.h"
#include "Templates/Casts.h"
#include "ZRSandboxAbilities.h"
#include "ZRSandboxAttributeSet.h"
#include "ZRTestOtherAttributeSet.h"
#include "ZRTestWorld.h"

#include <gtest/gtest.h>

namespace
{
	// Six of these frames, 0.6 s, are enough to finish the heal's cast, and four are not.
	constexpr float FrameSeconds = 0.1f;

	/** An actor whose component holds the test set at 30 of 120 health and 40 mana, granted the heal. */
	class ZRSandboxTypes_HealAbility : public testing::Test
	{
	protected:
		void SetUp() override
		{
			TestWorld.SpawnActorWithAbilitySystem(&Component);
			// The set has to exist before its base values can be written. Health of 30 plus the
			// heal of 40 that the tests expect stays well below the maximum of 120.
			Component->GetOrCreateAttributeSubobject(UZRSandboxAttributeSet::StaticClass());
			Component->SetNumericAttributeBase(UZRSandboxAttributeSet::GetHealthAttribute(), 30.0f);
			Component->SetNumericAttributeBase(UZRSandboxAttributeSet::GetMaxHealthAttribute(), 120.0f);
			Component->SetNumericAttributeBase(UZRSandboxAttributeSet::GetManaAttribute(), 40.0f);
			Handle = Component->GiveAbility(FGameplayAbilitySpec(UZRHealAbility::StaticClass()));
			TestWorld.BeginPlay();
		}

		float Health() const { return Component->GetNumericAttribute(UZRSandboxAttributeSet::GetHealthAttribute()); }
		float Mana() const { return Component->GetNumericAttribute(UZRSandboxAttributeSet::GetManaAttribute()); }
		// Handle must still name a granted ability, since the spec found is used without a null
		// test. Tests also call this before activating, to set up the instance that the activation
		// will use.
		UZRSandboxAbility* Instance() const { return Cast<UZRSandboxAbility>(Component->FindAbilitySpecFromHandle(Handle)->GetPrimaryInstance()); }

		FZRTestWorld TestWorld;
		UAbilitySystemComponent* Component = nullptr;
		FGameplayAbilitySpecHandle Handle;
	};
}

TEST_F(ZRSandboxTypes_HealAbility, CompletingTheCastHeals)
{
	ASSERT_TRUE(Component->TryActivateAbility(Handle));
	EXPECT_EQ(Mana(), 30.0f) << "the cost is paid at the commit";
	EXPECT_EQ(Health(), 30.0f) << "nothing healed while casting";
	// At 0.4 s the cast is still running; the two frames below take it to 0.6 s, past its end.
	TestWorld.Tick(4, FrameSeconds);
	EXPECT_EQ(Health(), 30.0f);
	TestWorld.Tick(2, FrameSeconds);
	EXPECT_FALSE(Instance()->IsActive());
	EXPECT_EQ(Health(), 70.0f);
	EXPECT_EQ(Mana(), 30.0f);
}

TEST_F(ZRSandboxTypes_HealAbility, ListenersToTheEndSeeTheHeal)
{
	// A starting value that no expected health equals, so a callback that never runs fails the
	// check.
	float SeenHealth = -1.0f;
	// Health is read inside the callback, which tests the order: reading it after EndNow would
	// pass even if listeners were told before the heal.
	Component->AbilityEndedCallbacks.AddLambda([this, &SeenHealth](UGameplayAbility*)
	                                           { SeenHealth = Health(); });
	ASSERT_TRUE(Component->TryActivateAbility(Handle));
	Instance()->EndNow();
	EXPECT_EQ(SeenHealth, 70.0f);
}

TEST_F(ZRSandboxTypes_HealAbility, CancelledCastHealsNothing)
{
	ASSERT_TRUE(Component->TryActivateAbility(Handle));
	// Ends the cast early, as EndNow does in the test above, but as a cancellation, and that alone
	// withholds the heal.
	Component->CancelAbilityHandle(Handle);
	EXPECT_FALSE(Instance()->IsActive());
	EXPECT_EQ(Health(), 30.0f);
}

TEST_F(ZRSandboxTypes_HealAbility, CastWhoseCommitFailsHealsNothing)
{
	// The mana goes between the activation test and the commit, which then ends the activation as cancelled.
	Instance()->DuringActivation = [this]
	{ Component->SetNumericAttributeBase(UZRSandboxAttributeSet::GetManaAttribute(), 0.0f); };
	// The activation counts as started even though its commit fails, so the call returns true and
	// the inactive instance shows the failure.
	EXPECT_TRUE(Component->TryActivateAbility(Handle));
	EXPECT_FALSE(Instance()->IsActive());
	EXPECT_EQ(Health(), 30.0f);
}

TEST_F(ZRSandboxTypes_HealAbility, ChangesToAnAttributeTheComponentLacksAreLeftOut)
{
	// The stamina change stands ahead of the mana change, so the mana result shows that skipping
	// an entry does not stop the ones after it.
	Instance()->ChangesOnEnd.Add(FZRAttributeChange{UZRTestOtherAttributeSet::GetStaminaAttribute(), 5.0f});
	Instance()->ChangesOnEnd.Add(FZRAttributeChange{UZRSandboxAttributeSet::GetManaAttribute(), -20.0f});
	ASSERT_TRUE(Component->TryActivateAbility(Handle));
	Instance()->EndNow();
	EXPECT_EQ(Health(), 70.0f);
	// 40 mana less the cost of 10 leaves 30, and the added change of -20 leaves 10.
	EXPECT_EQ(Mana(), 10.0f) << "every change of a held set applies, in order";
	// Leaving the change out also means not creating the missing set to hold it.
	EXPECT_FALSE(Component->HasAttributeSetForAttribute(UZRTestOtherAttributeSet::GetStaminaAttribute()));
}
