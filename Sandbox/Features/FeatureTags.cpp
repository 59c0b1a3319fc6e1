// Loose gameplay tags on an actor's ability system component, and events that add or remove them.

#include "AbilitySystemComponent.h"
#include "GameplayTagContainer.h"
#include "SandboxComponents.h"
#include "SandboxFeatureList.h"
#include "SandboxJson.h"
#include "SandboxScenario.h"
#include "SandboxTags.h"
#include "SandboxText.h"

#include <algorithm>
#include <string>
#include <vector>

namespace
{
	// Actors are set up first: an "abilitySystem" entry gives one a component and its starting
	// tags. Parsing an event then looks that component up and returns an action holding the tags
	// to remove and add, so LoadActor has to run before ParseEvent for the same actor. The
	// component itself holds the only tag state, and each printed frame reads it afresh.
	constexpr FSandboxKey Keys[] = {
	    {ESandboxKeyLevel::Actor, "abilitySystem/tags", R"(["Status.Stunned"])", "Loose gameplay tags the actor's ability system component starts with."},
	    {ESandboxKeyLevel::Event, "addTags", R"(["State.Alert"])", "Loose tags the actor's ability system component gains."},
	    {ESandboxKeyLevel::Event, "removeTags", R"(["Status.Stunned"])", "Loose tags it loses (one count each), before addTags are added."},
	};

	// Never returns null: a missing component fails at the event's "actor" value, so the message
	// points at the name that was wrong.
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
		// Sorted by name so that the printed line doesn't depend on the order in which the tags
		// were gained.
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
				FindOrAddSandboxComponent<UAbilitySystemComponent>(Actor.Actor)->AddLooseGameplayTags(SandboxTags::RequireTags(AbilitySystem->Find("tags")));
			}
		}

		FSandboxEventAction ParseEvent(const FSandboxJson& Event, FSandboxScenario& Scenario) override
		{
			// Held weakly because the action runs after parsing, when the component may be gone;
			// the action then does nothing.
			TWeakObjectPtr<UAbilitySystemComponent> Component = RequireAbilitySystem(Event, Scenario);
			// Both lists are read while parsing, so a bad one is reported even if the event never
			// runs.
			FGameplayTagContainer ToAdd = SandboxTags::RequireTags(Event.Find("addTags"));
			FGameplayTagContainer ToRemove = SandboxTags::RequireTags(Event.Find("removeTags"));
			return [Component, ToAdd = std::move(ToAdd), ToRemove = std::move(ToRemove)]
			{
				if (UAbilitySystemComponent* Target = Component.Get())
				{
					// The order matters for a tag in both lists that the component lacks: removing
					// first leaves its count at 0 and adding makes it 1, while the reverse would
					// end at 0.
					Target->RemoveLooseGameplayTags(ToRemove);
					Target->AddLooseGameplayTags(ToAdd);
				}
			};
		}

		void PrintFrame(const FSandboxScenario& Scenario, std::ostream& Out) const override
		{
			for (const auto& [Name, Actor] : Scenario.GetActors())
			{
				// Destroyed actors and those without the component print no line, whereas a
				// component without tags prints "(none)".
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
