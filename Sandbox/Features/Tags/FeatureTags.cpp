// Loose gameplay tags on an actor's ability system component, and events that add or remove them.

#include "Abilities/GameplayAbility.h"
#include "AbilitySystemComponent.h"
#include "GameplayAbilitySpec.h"
#include "GameplayTagContainer.h"
#include "SandboxComponents.h"
#include "SandboxFeatureList.h"
#include "SandboxJson.h"
#include "SandboxLint.h"
#include "SandboxPicture.h"
#include "SandboxScenario.h"
#include "SandboxTags.h"
#include "SandboxText.h"
#include "ZRGameplayTagConsideration.h"

#include <algorithm>
#include <string>
#include <vector>

namespace
{
	// An event may name either list or both; a missing list is looked up with Find and so is not
	// an error at that point.
	constexpr FSandboxKey Keys[] = {
	    {ESandboxKeyLevel::Actor, "abilitySystem/tags", R"(["Status.Stunned"])", "Loose gameplay tags the actor's ability system component starts with."},
	    {ESandboxKeyLevel::Event, "addTags", R"(["State.Alert"])", "Loose tags the actor's ability system component gains."},
	    {ESandboxKeyLevel::Event, "removeTags", R"(["Status.Stunned"])", "Loose tags it loses (one count each), before addTags are added."},
	};

	// Finds the component while the event is parsed, so one aimed at an actor that cannot hold
	// tags is refused at its "actor" entry instead of doing nothing when it fires.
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

	// Sorted by name so that the text does not depend on the container's order; the trace, the
	// picture and a statement's Seen all list tags through here and so agree.
	std::vector<std::string> OwnedTagNames(const UAbilitySystemComponent& Component)
	{
		FGameplayTagContainer Owned;
		Component.GetOwnedGameplayTags(Owned);
		std::vector<std::string> Names;
		for (const FGameplayTag& Tag : Owned)
		{
			Names.push_back(Tag.ToString().ToStdString());
		}
		std::sort(Names.begin(), Names.end());
		return Names;
	}

	std::string OwnedTagsText(const UAbilitySystemComponent& Component)
	{
		const std::vector<std::string> Names = OwnedTagNames(Component);
		return Names.empty() ? "(none)" : SandboxText::Join(Names);
	}

	/** The tags some actor may own at some point: its own, an event's, a granted ability's while it runs. */
	FGameplayTagContainer TagsAnyoneMayOwn(const FGameplayTagContainer& Given, const FSandboxScenario& Scenario)
	{
		FGameplayTagContainer Tags = Given;
		for (const FSandboxActor& Actor : Scenario.GetActors())
		{
			if (const UAbilitySystemComponent* Component = Actor.Actor->FindComponentByClass<UAbilitySystemComponent>())
			{
				// Each granted ability counts whether or not it ever activates, so the set errs on
				// the large side: the lint may miss a tag nobody gets rather than flag one an
				// ability could bring. Abilities must be granted before the lint runs to be seen.
				for (const FGameplayAbilitySpec& Spec : Component->GetActivatableAbilities())
				{
					Tags.AppendTags(Spec.Ability->GetActivationOwnedTags());
				}
			}
		}
		return Tags;
	}

	/** Owning a tag matches a required parent of it: an owned A.B answers for A. */
	bool AnyMatches(const FGameplayTagContainer& Owned, const FGameplayTag& Required)
	{
		for (const FGameplayTag& Tag : Owned)
		{
			// The direction matters: an owned State.Alert.High answers a required State.Alert, but
			// an owned State.Alert does not answer a required State.Alert.High.
			if (Tag.MatchesTag(Required))
			{
				return true;
			}
		}
		return false;
	}

	constexpr FSandboxStatementForm Statements[] = {
	    {"owns", "", true, R"({"from": 3, "until": 5, "actor": "Agent", "owns": "State.Alert"})", "The actor's ability system owns the tag (or a tag under it), loose or by a running ability."},
	    {"lacks", "", true, R"({"always": true, "actor": "Agent", "lacks": "Status.Muddy"})", "It owns neither the tag nor any tag under it."},
	};

	// One class serves both forms: bOwned is the answer HasMatchingGameplayTag must give, true for
	// "owns" and false for "lacks".
	class FTagStatement final : public ISandboxStatement
	{
	public:
		FTagStatement(std::string InActorName, const UAbilitySystemComponent& InComponent, const FGameplayTag& InTag, bool bInOwned)
		    : ActorName(std::move(InActorName))
		    , Component(&InComponent)
		    , Tag(InTag)
		    , bOwned(bInOwned)
		{
		}

		// A component that is gone fails both forms, so "lacks" does not hold merely because
		// nothing is left to own the tag.
		bool Holds(const FSandboxScenario& /*Scenario*/) const override { return IsValid(Component) && Component->HasMatchingGameplayTag(Tag) == bOwned; }
		std::string Expected() const override { return ActorName + (bOwned ? " to own " : " to lack ") + Tag.ToString().ToStdString(); }
		std::string Seen(const FSandboxScenario& /*Scenario*/) const override { return IsValid(Component) ? "it owns " + OwnedTagsText(*Component) : "its ability system is gone"; }

	private:
		std::string ActorName;
		const UAbilitySystemComponent* Component;
		FGameplayTag Tag;
		bool bOwned;
	};

	// Loading and linting share GivenTags: LoadActor and ParseEvent add to it, and Lint compares
	// the tag considerations with it. Both must have run for the whole scenario before Lint, or
	// tags handed out later would be reported as never owned. PrintFrame and RecordFrame read the
	// live components instead.
	class FTagsFeature final : public ISandboxFeature
	{
	public:
		const char* GetName() const override { return "tags"; }
		std::span<const FSandboxKey> GetKeys() const override { return Keys; }
		std::span<const FSandboxStatementForm> GetStatements() const override { return Statements; }

		// Actor is used unchecked, so the caller must pass one.
		std::unique_ptr<ISandboxStatement> ParseStatement(const FSandboxJson& Entry, const FSandboxActor* Actor, const FSandboxScenario& /*Scenario*/) const override
		{
			const UAbilitySystemComponent* Component = Actor->Actor->FindComponentByClass<UAbilitySystemComponent>();
			if (!Component)
			{
				Entry.Require("actor").Fail("actor '" + Actor->Name + "' has no \"abilitySystem\" to hold tags");
			}
			const std::optional<FSandboxJson> Owns = Entry.Find("owns");
			// "owns" is taken when present; with neither key, Require reports "lacks" as missing.
			return std::make_unique<FTagStatement>(Actor->Name, *Component, SandboxTags::RequireTag(Owns ? *Owns : Entry.Require("lacks")), Owns.has_value());
		}

		void LoadActor(const FSandboxJson& ActorJson, const FSandboxActor& Actor, FSandboxScenario& /*Scenario*/) override
		{
			// Any "abilitySystem" gives the actor a component, even one without tags of its own.
			const std::optional<FSandboxJson> AbilitySystem = ActorJson.Find("abilitySystem");
			if (AbilitySystem)
			{
				const FGameplayTagContainer Tags = SandboxTags::RequireTags(AbilitySystem->Find("tags"));
				FindOrAddSandboxComponent<UAbilitySystemComponent>(Actor.Actor)->AddLooseGameplayTags(Tags);
				GivenTags.AppendTags(Tags);
			}
		}

		void Lint(const FSandboxScenario& Scenario, FSandboxLint& Lint) const override
		{
			const FGameplayTagContainer MayOwn = TagsAnyoneMayOwn(GivenTags, Scenario);
			Lint.ForEach<UZRGameplayTagConsideration>([&Lint, &MayOwn](const UZRGameplayTagConsideration& Consideration, const FSandboxLintObject& Entry)
			                                          { LintTagConsideration(Consideration, Entry, MayOwn, Lint); });
		}

		FSandboxEventAction ParseEvent(const FSandboxJson& Event, FSandboxScenario& Scenario) override
		{
			// The action runs after parsing, and the component may be destroyed by then; the weak
			// pointer makes the event do nothing in that case.
			TWeakObjectPtr<UAbilitySystemComponent> Component = RequireAbilitySystem(Event, Scenario);
			FGameplayTagContainer ToAdd = SandboxTags::RequireTags(Event.Find("addTags"));
			FGameplayTagContainer ToRemove = SandboxTags::RequireTags(Event.Find("removeTags"));
			// Must come before the return, which moves ToAdd into the action. Removed tags are not
			// recorded, since they give nobody a tag.
			GivenTags.AppendTags(ToAdd);
			return [Component, ToAdd = std::move(ToAdd), ToRemove = std::move(ToRemove)]
			{
				if (UAbilitySystemComponent* Target = Component.Get())
				{
					// Removing first lets a tag in both lists end up owned: from a count of 0 it
					// stays at 0 and then goes to 1, where adding first would go to 1 and back to
					// 0.
					Target->RemoveLooseGameplayTags(ToRemove);
					Target->AddLooseGameplayTags(ToAdd);
				}
			};
		}

		void PrintFrame(const FSandboxScenario& Scenario, std::ostream& Out) const override
		{
			for (const auto& [Name, Actor] : Scenario.GetActors())
			{
				// IsValid comes first, so a destroyed actor is skipped before its components are
				// searched. An actor without an ability system prints no line, while one that has
				// it but owns nothing prints "(none)".
				if (const UAbilitySystemComponent* Component = IsValid(Actor) && Scenario.IsTraced(Name) ? Actor->FindComponentByClass<UAbilitySystemComponent>() : nullptr)
				{
					Out << "  " << Name << " tags: " << OwnedTagsText(*Component) << "\n";
				}
			}
		}

		void RecordFrame(const FSandboxScenario& Scenario, ISandboxPicture& Picture) const override
		{
			for (const auto& [Name, Actor] : Scenario.GetActors())
			{
				// Unlike the trace, the picture takes actors whether or not they are traced.
				if (const UAbilitySystemComponent* Component = IsValid(Actor) ? Actor->FindComponentByClass<UAbilitySystemComponent>() : nullptr)
				{
					Picture.AddTags(FSandboxActorTags{Name, OwnedTagNames(*Component)});
				}
			}
		}

	private:
		// No ability system or empty Tags rules out a score whatever bInvert says, and ends the
		// check. Otherwise each tag is held against MayOwn, and bRequireAll and bInvert decide
		// whether the unowned ones rule out a score.
		static void LintTagConsideration(const UZRGameplayTagConsideration& Consideration, const FSandboxLintObject& Entry, const FGameplayTagContainer& MayOwn, FSandboxLint& Lint)
		{
			const AActor* Actor = Entry.GetControlledActor();
			if (!IsValid(Actor) || !Actor->FindComponentByClass<UAbilitySystemComponent>())
			{
				Lint.Warn(Entry.Path + "/class", Entry.GetName() + " looks for tags on the ability system of " + Entry.GetActorName() + ", which has no \"abilitySystem\"");
				Lint.NeverScoresAboveZero(Entry, "no ability system");
				return;
			}
			if (Consideration.Tags.IsEmpty())
			{
				Lint.NeverScoresAboveZero(Entry, "Tags is empty");
				return;
			}
			std::vector<std::string> Unowned;
			for (const FGameplayTag& Tag : Consideration.Tags)
			{
				// MayOwn pools the tags of all actors, so a tag that only another actor gets is
				// not reported here.
				if (!AnyMatches(MayOwn, Tag))
				{
					Unowned.push_back(Tag.ToString().ToStdString());
				}
			}
			if (Unowned.empty())
			{
				return;
			}
			std::vector<std::string> Owned;
			for (const FGameplayTag& Tag : MayOwn)
			{
				Owned.push_back(Tag.ToString().ToStdString());
			}
			std::string Message = Entry.GetName() + " looks for " + SandboxText::Join(Unowned) + ", which no actor ever owns: none starts with it, no event adds it, no granted ability owns it while it runs";
			for (const std::string& Tag : Unowned)
			{
				Message += SandboxText::DidYouMean(Tag, Owned);
			}
			Lint.Warn(Entry.SettingPath("Tags"), Message);
			// Take Tags A and B with only B unowned: requiring all can never match, while
			// requiring any still can through A, as 1 unowned is not 2. With both unowned, neither
			// mode can match. An inverted consideration gets the warning above but not this
			// verdict.
			const bool bNeverMatches = Consideration.bRequireAll || Unowned.size() == static_cast<size_t>(Consideration.Tags.Num());
			if (bNeverMatches && !Consideration.bInvert)
			{
				Lint.NeverScoresAboveZero(Entry, "nobody owns " + SandboxText::Join(Unowned));
			}
		}

		/** Every tag the scenario hands out: the actors' own and those events add. */
		FGameplayTagContainer GivenTags;
	};
}

std::unique_ptr<ISandboxFeature> MakeTagsFeature()
{
	return std::make_unique<FTagsFeature>();
}
