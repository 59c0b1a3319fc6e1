// Loose gameplay tags on an actor's ability system component, and events that add or remove them.

#include "AbilitySystemComponent.h"
#include "GameplayTagContainer.h"
#include "SandboxComponents.h"
#include "SandboxFeatureList.h"
#include "SandboxJson.h"
#include "SandboxScenario.h"
#include "SandboxText.h"

#include <algorithm>
#include <string>
#include <unordered_set>
#include <vector>

namespace
{
	constexpr FSandboxKey Keys[] = {
	    {ESandboxKeyLevel::Actor, "abilitySystem/tags", R"(["Status.Stunned"])", "Loose gameplay tags the actor's ability system component starts with."},
	    {ESandboxKeyLevel::Event, "addTags", R"(["State.Alert"])", "Loose tags the actor's ability system component gains."},
	    {ESandboxKeyLevel::Event, "removeTags", R"(["Status.Stunned"])", "Loose tags it loses (one count each), before addTags are added."},
	};

	FGameplayTag ReadTag(const FSandboxJson& Value)
	{
		const std::string Name = Value.RequireString();
		const FGameplayTag Tag = FGameplayTag::RequestGameplayTag(FName(Name.c_str()), false);
		if (!Tag.IsValid())
		{
			Value.Fail("'" + Name + "' is not a gameplay tag; tags are dot-separated words such as \"Status.Stunned\"");
		}
		return Tag;
	}

	/** Each tag once, however often it is written; a set finds repeats, so a long list costs its length. */
	FGameplayTagContainer ReadTags(const std::optional<FSandboxJson>& Value)
	{
		FGameplayTagContainer Tags;
		if (!Value)
		{
			return Tags;
		}
		std::unordered_set<uint32> Seen;
		for (const FSandboxJson& Item : Value->Items())
		{
			const FGameplayTag Tag = ReadTag(Item);
			if (Seen.insert(Tag.GetTagName().GetComparisonIndex()).second)
			{
				Tags.AddTagFast(Tag);
			}
		}
		return Tags;
	}

	UAbilitySystemComponent* RequireAbilitySystem(const FSandboxJson& Event, const FSandboxScenario& Scenario)
	{
		const FSandboxJson ActorName = Event.Require("actor");
		UAbilitySystemComponent* Component = Scenario.RequireActor(ActorName)->FindComponentByClass<UAbilitySystemComponent>();
		if (!Component)
		{
			ActorName.Fail("actor '" + ActorName.RequireString() + "' has no \"abilitySystem\" to hold tags");
		}
		return Component;
	}

	std::string OwnedTagsText(const UAbilitySystemComponent& Component)
	{
		FGameplayTagContainer Owned;
		Component.GetOwnedGameplayTags(Owned);
		std::vector<std::string> Names;
		for (const FGameplayTag& Tag : Owned)
		{
			Names.push_back(Tag.ToString().ToStdString());
		}
		std::sort(Names.begin(), Names.end());
		return Names.empty() ? "(none)" : SandboxText::Join(Names);
	}

	class FTagsFeature final : public ISandboxFeature
	{
	public:
		const char* GetName() const override { return "tags"; }
		std::span<const FSandboxKey> GetKeys() const override { return Keys; }

		void LoadActor(const FSandboxJson& ActorJson, const FSandboxActor& Actor, FSandboxScenario& /*Scenario*/) override
		{
			// Any "abilitySystem" gives the actor a component, even one without tags of its own.
			const std::optional<FSandboxJson> AbilitySystem = ActorJson.Find("abilitySystem");
			if (AbilitySystem)
			{
				FindOrAddSandboxComponent<UAbilitySystemComponent>(Actor.Actor)->AddLooseGameplayTags(ReadTags(AbilitySystem->Find("tags")));
			}
		}

		FSandboxEventAction ParseEvent(const FSandboxJson& Event, FSandboxScenario& Scenario) override
		{
			TWeakObjectPtr<UAbilitySystemComponent> Component = RequireAbilitySystem(Event, Scenario);
			FGameplayTagContainer ToAdd = ReadTags(Event.Find("addTags"));
			FGameplayTagContainer ToRemove = ReadTags(Event.Find("removeTags"));
			return [Component, ToAdd = std::move(ToAdd), ToRemove = std::move(ToRemove)]
			{
				if (UAbilitySystemComponent* Target = Component.Get())
				{
					Target->RemoveLooseGameplayTags(ToRemove);
					Target->AddLooseGameplayTags(ToAdd);
				}
			};
		}

		void PrintFrame(const FSandboxScenario& Scenario, std::ostream& Out) const override
		{
			for (const auto& [Name, Actor] : Scenario.GetActors())
			{
				if (const UAbilitySystemComponent* Component = IsValid(Actor) ? Actor->FindComponentByClass<UAbilitySystemComponent>() : nullptr)
				{
					Out << "  " << Name << " tags: " << OwnedTagsText(*Component) << "\n";
				}
			}
		}
	};
}

std::unique_ptr<ISandboxFeature> MakeTagsFeature()
{
	return std::make_unique<FTagsFeature>();
}
