/*
 * Checks how the tags owned by an actor's ability system component are turned into a score of 0 or
 * 1. Each table row gives the component its owned tags and the consideration its wanted tags and
 * flags, begins play and scores once through the brain. A last test adds and removes a tag during
 * play and expects the score to follow.
 */
#include "AbilitySystemComponent.h"
#include "GameFramework/Actor.h"
#include "GameplayTagContainer.h"
#include "ZRConsiderationTest.h"
#include "ZRGameplayTagConsideration.h"
#include "ZRNamedCase.h"
#include "ZRTestWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
	// The tag must be registered with the tag manager, because a request for an unknown name is
	// reported as an error by default.
	FGameplayTag Tag(const char* Name)
	{
		return FGameplayTag::RequestGameplayTag(FName(Name));
	}

	FGameplayTagContainer Tags(const std::vector<const char*>& Names)
	{
		FGameplayTagContainer Container;
		for (const char* Name : Names)
		{
			Container.AddTag(Tag(Name));
		}
		return Container;
	}

	class ZRIntegrations_GameplayTagConsideration : public TZRConsiderationTest<UZRGameplayTagConsideration>
	{
	protected:
		UAbilitySystemComponent* AddAbilitySystem(AActor* Owner, const std::vector<const char*>& OwnedTags)
		{
			UAbilitySystemComponent* Component = NewObject<UAbilitySystemComponent>(Owner);
			// Loose tags are set directly on the component, so no gameplay effect is needed to
			// grant them.
			Component->AddLooseGameplayTags(Tags(OwnedTags));
			return Component;
		}
	};

	struct FTagCase : TZRNamedCase<FTagCase>
	{
		std::vector<const char*> Wanted;
		std::vector<const char*> Owned;
		// When true, one missing tag is enough to fail the match; when false, one owned tag is
		// enough to pass it.
		bool bRequireAll;
		bool bInvert;
		float Expected;
	};

	class ZRIntegrations_GameplayTagConsiderationCases : public ZRIntegrations_GameplayTagConsideration, public testing::WithParamInterface<FTagCase>
	{
	};
}

TEST_P(ZRIntegrations_GameplayTagConsiderationCases, ScoresTheMatch)
{
	const FTagCase& Case = GetParam();
	AddAbilitySystem(Actor, Case.Owned);
	Consideration->Tags = Tags(Case.Wanted);
	Consideration->bRequireAll = Case.bRequireAll;
	Consideration->bInvert = Case.bInvert;
	TestWorld.BeginPlay();
	// An exact comparison is enough here because the expected scores are just 0 and 1.
	EXPECT_EQ(ScoreThroughBrain(), Case.Expected);
}

// Matching follows the tag hierarchy one way: owning Status.Stunned satisfies a wanted Status, but
// not the reverse. An empty wanted list scores 0 in both modes, even inverted, although an empty
// list would trivially count as all owned.
INSTANTIATE_TEST_SUITE_P(Table, ZRIntegrations_GameplayTagConsiderationCases,
                         testing::ValuesIn(std::vector<FTagCase>{
                             {{"AllOwned"}, {"State.A", "State.B"}, {"State.A", "State.B"}, true, false, 1.0f},
                             {{"AllPartlyOwned"}, {"State.A", "State.B"}, {"State.A"}, true, false, 0.0f},
                             {{"AllPartlyOwnedInverted"}, {"State.A", "State.B"}, {"State.A"}, true, true, 1.0f},
                             {{"AnyPartlyOwned"}, {"State.A", "State.B"}, {"State.A"}, false, false, 1.0f},
                             {{"AnyPartlyOwnedInverted"}, {"State.A", "State.B"}, {"State.A"}, false, true, 0.0f},
                             {{"AnyNoneOwnedInverted"}, {"State.A", "State.B"}, {"Other"}, false, true, 1.0f},
                             {{"AnyNoneOwned"}, {"State.A", "State.B"}, {}, false, false, 0.0f},
                             {{"OwnedChildMatchesWantedParent"}, {"Status"}, {"Status.Stunned"}, true, false, 1.0f},
                             {{"OwnedParentDoesNotMatchWantedChild"}, {"Status.Stunned"}, {"Status"}, true, false, 0.0f},
                             {{"OwnedParentDoesNotMatchWantedChildInverted"}, {"Status.Stunned"}, {"Status"}, false, true, 1.0f},
                             {{"EmptyTagsInvertedStillZero"}, {}, {"State.A"}, true, true, 0.0f},
                             {{"EmptyTagsAnyInvertedStillZero"}, {}, {"State.A"}, false, true, 0.0f},
                         }),
                         FZRCaseName());

TEST_F(ZRIntegrations_GameplayTagConsideration, FollowsTagChangesOnTheCachedComponent)
{
	// Added before play begins and with no tags, so the first score is 0 for lack of the tag and
	// not for lack of a component.
	UAbilitySystemComponent* Component = AddAbilitySystem(Actor, {});
	Consideration->Tags = Tags({"State.A"});
	TestWorld.BeginPlay();
	EXPECT_EQ(ScoreThroughBrain(), 0.0f);
	Component->AddLooseGameplayTag(Tag("State.A"));
	EXPECT_EQ(ScoreThroughBrain(), 1.0f);
	Component->RemoveLooseGameplayTag(Tag("State.A"));
	EXPECT_EQ(ScoreThroughBrain(), 0.0f);
}
