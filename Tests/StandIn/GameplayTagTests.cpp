// Gameplay tag matching as the engine does it: an owned tag matches its parents, not its children;
// and a container's text import, which a long list must not make quadratic.

#include "AbilitySystemComponent.h"
#include "GameplayTagContainer.h"
#include "ZRAllocationCounter.h"
#include "ZRTestWorld.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace
{
	// Checks how single tags and containers match, how an ability system component counts loose
	// tags, and how a container is read from text. The container's rules serve as the reference
	// for the component: after each change, the component and a container filled with its owned
	// tags are asked the same questions and have to agree. The two import tests call the same
	// function, one for the tags it yields and one for the memory it asks for.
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
	// Owning A.B covers A but not C, so "all" fails and "any" holds.
	EXPECT_FALSE(Owned.HasAll(Wanted));
	EXPECT_TRUE(Owned.HasAny(Wanted));
}

TEST(ZRStandIn_GameplayTags, LooseTagsAreCounted)
{
	FZRTestWorld TestWorld;
	UAbilitySystemComponent* Component = nullptr;
	TestWorld.SpawnActorWithAbilitySystem(&Component);
	// The count goes from 2 to 1 to 0. The parent Status stays matched at 1 and is lost only with
	// the last count.
	Component->AddLooseGameplayTag(Tag("Status.Stunned"), 2);
	Component->RemoveLooseGameplayTag(Tag("Status.Stunned"));
	EXPECT_TRUE(Component->HasMatchingGameplayTag(Tag("Status")));
	Component->RemoveLooseGameplayTag(Tag("Status.Stunned"));
	EXPECT_FALSE(Component->HasMatchingGameplayTag(Tag("Status")));
	EXPECT_EQ(Component->GetTagCount(Tag("Status.Stunned")), 0);
}

TEST(ZRStandIn_GameplayTags, ComponentTagTestsFollowItsOwnedTagsThroughAddsAndRemoves)
{
	// Change > 0 adds, < 0 removes; bAddNegative adds a negative count instead.
	struct FStep
	{
		const char* Name;
		int32 Change;
		bool bAddNegative;
		// Written out by hand for the tag A, so that the component and the container cannot pass
		// by being wrong together.
		bool bParentOwnedAfter;
	};
	// Counted from zero, as in the failure messages. Step 4 removes five of the one A.C left, and
	// A is no longer owned. Step 7 adds -1 to A.B, which had no count, and the debt is kept: step
	// 9 brings it from -1 to 1 and step 11 to 0. That is why removing A in step 12 leaves nothing
	// owned; had the count stopped at 0 in step 7, A.B would still hold 1 and A would match
	// through it.
	const FStep Steps[] = {
	    {"A.B", 1, false, true},
	    {"A.C", 2, false, true},
	    {"A.B", -1, false, true},
	    {"A.C", -1, false, true},
	    {"A.C", -5, false, false},
	    {"A.C", -1, false, false},
	    {"A.B.C", 1, false, true},
	    {"A.B", -1, true, true},
	    {"A.B.C", -1, false, false},
	    {"A.B", 2, false, true},
	    {"A", 1, false, true},
	    {"A.B", -1, false, true},
	    {"A", -1, false, false},
	};
	// B is never added as a tag of its own, so it checks that the last segment of A.B does not
	// count as one.
	const FGameplayTag Queries[] = {Tag("A"), Tag("A.B"), Tag("A.C"), Tag("A.B.C"), Tag("B")};
	FGameplayTagContainer Children(Tag("A.B"));
	Children.AddTag(Tag("A.C"));

	FZRTestWorld TestWorld;
	UAbilitySystemComponent* Component = nullptr;
	TestWorld.SpawnActorWithAbilitySystem(&Component);
	int32 StepIndex = 0;
	for (const FStep& Step : Steps)
	{
		if (Step.Change > 0 || Step.bAddNegative)
		{
			Component->AddLooseGameplayTag(Tag(Step.Name), Step.Change);
		}
		else
		{
			// The removal takes a positive count, so the sign is turned around.
			Component->RemoveLooseGameplayTag(Tag(Step.Name), -Step.Change);
		}
		// Made anew in each step, so a tag that was just removed cannot linger from the step
		// before.
		FGameplayTagContainer Owned;
		Component->GetOwnedGameplayTags(Owned);
		EXPECT_EQ(Component->HasMatchingGameplayTag(Tag("A")), Step.bParentOwnedAfter) << "step " << StepIndex;
		for (const FGameplayTag& Query : Queries)
		{
			EXPECT_EQ(Component->HasMatchingGameplayTag(Query), Owned.HasTag(Query)) << "step " << StepIndex << ", " << Query.ToString().ToStdString();
		}
		EXPECT_EQ(Component->HasAllMatchingGameplayTags(Children), Owned.HasAll(Children)) << "step " << StepIndex;
		EXPECT_EQ(Component->HasAnyMatchingGameplayTags(Children), Owned.HasAny(Children)) << "step " << StepIndex;
		++StepIndex;
	}
}

TEST(ZRStandIn_GameplayTags, ContainerImportKeepsEachTagOnceInOrder)
{
	FGameplayTagContainer Tags;
	// Four entries give three tags: the spaces around names are dropped, the second A.B is
	// ignored, and D is written in the struct form. Reading stops just after the closing bracket,
	// which leaves the cursor on "tail".
	const TCHAR* Text = "(A.B, C,A.B , (TagName=\"D\"))tail";
	const TCHAR* Cursor = Text;
	ASSERT_TRUE(Tags.ImportTextItem(Cursor, 0, nullptr, nullptr));
	EXPECT_STREQ(Cursor, "tail");
	ASSERT_EQ(Tags.Num(), 3);
	EXPECT_EQ(Tags.GetGameplayTagArray()[0], Tag("A.B"));
	EXPECT_EQ(Tags.GetGameplayTagArray()[1], Tag("C"));
	EXPECT_EQ(Tags.GetGameplayTagArray()[2], Tag("D"));
}

TEST(ZRStandIn_GameplayTags, ContainerImportOfALongListCostsItsLength)
{
	std::string Text = "(";
	for (int32 Index = 0; Index < 20000; ++Index)
	{
		// The names are all different, so none is dropped as a repeat and the count can be checked
		// exactly.
		Text += (Index > 0 ? "," : "") + std::string("Long.List") + std::to_string(Index);
	}
	Text += ")";
	// The names exist after a first import; the second one is measured.
	for (int32 Pass = 0; Pass < 2; ++Pass)
	{
		// The text has 288,891 characters, so the limit of 64 bytes for each is about 18.5 million
		// bytes. Copying the remaining text for each of the 20,000 tags would take about 2.9
		// billion, far beyond it.
		const std::uint64_t Before = GetAllocatedBytes();
		FGameplayTagContainer Tags;
		const TCHAR* Cursor = Text.c_str();
		ASSERT_TRUE(Tags.ImportTextItem(Cursor, 0, nullptr, nullptr));
		EXPECT_EQ(Tags.Num(), 20000);
		// Copying the rest of the text at each step asked for thousands of bytes per character.
		EXPECT_LT(GetAllocatedBytes() - Before, 64 * Text.size()) << "pass " << Pass;
	}
}
