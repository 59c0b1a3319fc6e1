// Gameplay tag matching as the engine does it: an owned tag matches its parents, not its children.

#include "AbilitySystemComponent.h"
#include "GameplayTagContainer.h"
#include "ZRTestWorld.h"

#include <gtest/gtest.h>

namespace
{
	FGameplayTag Tag(const char* Name)
	{
		return FGameplayTag::RequestGameplayTag(FName(Name));
	}
}

TEST(ZRStandIn_GameplayTags, MatchingExpandsOwnedTagsToTheirParents)
{
	EXPECT_TRUE(Tag("A.B").MatchesTag(Tag("A")));
	EXPECT_TRUE(Tag("A.B").MatchesTag(Tag("a.b"))) << "tag names compare without case, as names do";
	EXPECT_FALSE(Tag("A").MatchesTag(Tag("A.B")));
	EXPECT_FALSE(Tag("AB").MatchesTag(Tag("A"))) << "a parent is a whole segment";
	EXPECT_FALSE(Tag("A.B").MatchesTagExact(Tag("A")));
	EXPECT_EQ(Tag("A.B.C").RequestDirectParent(), Tag("A.B"));
	EXPECT_FALSE(Tag("Not A Tag").IsValid());
}

TEST(ZRStandIn_GameplayTags, AllAndAnyFollowTheEngineOnEmptyContainers)
{
	FGameplayTagContainer Owned;
	Owned.AddTag(Tag("A.B"));
	EXPECT_TRUE(Owned.HasAll(FGameplayTagContainer())) << "every tag of nothing is owned";
	EXPECT_FALSE(Owned.HasAny(FGameplayTagContainer())) << "no tag of nothing is owned";

	FGameplayTagContainer Wanted(Tag("A"));
	Wanted.AddTag(Tag("C"));
	EXPECT_FALSE(Owned.HasAll(Wanted));
	EXPECT_TRUE(Owned.HasAny(Wanted));
}

TEST(ZRStandIn_GameplayTags, LooseTagsAreCounted)
{
	FZRTestWorld TestWorld;
	UAbilitySystemComponent* Component = nullptr;
	TestWorld.SpawnActorWithAbilitySystem(&Component);
	Component->AddLooseGameplayTag(Tag("Status.Stunned"), 2);
	Component->RemoveLooseGameplayTag(Tag("Status.Stunned"));
	EXPECT_TRUE(Component->HasMatchingGameplayTag(Tag("Status")));
	Component->RemoveLooseGameplayTag(Tag("Status.Stunned"));
	EXPECT_FALSE(Component->HasMatchingGameplayTag(Tag("Status")));
	EXPECT_EQ(Component->GetTagCount(Tag("Status.Stunned")), 0);
}
