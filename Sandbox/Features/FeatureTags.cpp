// Loose gameplay tags on an actor's ability system component:
//   actor:  "abilitySystem": {"tags": ["State.Alert", ...]}
//   event:  {"frame": 3, "actor": "Agent", "addTags": [...], "removeTags": [...]}

#include "AbilitySystemComponent.h"
#include "GameplayTagContainer.h"
#include "SandboxComponents.h"
#include "SandboxFeature.h"
#include "SandboxJson.h"
#include "SandboxScenario.h"

#include <algorithm>
#include <vector>

using SandboxJson::Child;

namespace
{
	FGameplayTag ReadTag(const nlohmann::json& Value, const std::string& Path)
	{
		const std::string Name = SandboxJson::RequireString(Value, Path);
		const FGameplayTag Tag = FGameplayTag::RequestGameplayTag(FName(Name.c_str()), false);
		if (!Tag.IsValid())
		{
			throw FSandboxError(Path, "'" + Name + "' is not a gameplay tag; tags are dot-separated words such as \"Status.Stunned\"");
		}
		return Tag;
	}

	FGameplayTagContainer ReadTags(const nlohmann::json& Value, const std::string& Path)
	{
		FGameplayTagContainer Tags;
		const nlohmann::json& Array = SandboxJson::RequireArray(Value, Path);
		for (size_t Index = 0; Index < Array.size(); ++Index)
		{
			Tags.AddTag(ReadTag(Array[Index], Child(Path, Index)));
		}
		return Tags;
	}

	void LoadActor(const nlohmann::json& ActorJson, const std::string& JsonPath, AActor* Actor, FSandboxScenario& /*Scenario*/)
	{
		const nlohmann::json* AbilitySystem = SandboxJson::Find(ActorJson, "abilitySystem");
		if (!AbilitySystem)
		{
			return;
		}
		const std::string Path = Child(JsonPath, "abilitySystem");
		SandboxJson::RequireObject(*AbilitySystem, Path);
		UAbilitySystemComponent* Component = FindOrAddSandboxComponent<UAbilitySystemComponent>(Actor);
		if (const nlohmann::json* Tags = SandboxJson::Find(*AbilitySystem, "tags"))
		{
			Component->AddLooseGameplayTags(ReadTags(*Tags, Child(Path, "tags")));
		}
	}

	UAbilitySystemComponent* RequireAbilitySystem(const nlohmann::json& Event, const std::string& JsonPath, FSandboxScenario& Scenario)
	{
		const std::string ActorPath = Child(JsonPath, "actor");
		AActor* Actor = Scenario.RequireActor(SandboxJson::Require(Event, JsonPath, "actor"), ActorPath);
		UAbilitySystemComponent* Component = Actor->FindComponentByClass<UAbilitySystemComponent>();
		if (!Component)
		{
			throw FSandboxError(ActorPath, "actor '" + Event["actor"].get<std::string>() + "' has no \"abilitySystem\" to hold tags");
		}
		return Component;
	}

	bool ApplyEvent(const nlohmann::json& Event, const std::string& JsonPath, FSandboxScenario& Scenario, bool bValidateOnly)
	{
		const nlohmann::json* Added = SandboxJson::Find(Event, "addTags");
		const nlohmann::json* Removed = SandboxJson::Find(Event, "removeTags");
		if (!Added && !Removed)
		{
			return false;
		}
		UAbilitySystemComponent* Component = RequireAbilitySystem(Event, JsonPath, Scenario);
		const FGameplayTagContainer ToAdd = Added ? ReadTags(*Added, Child(JsonPath, "addTags")) : FGameplayTagContainer();
		const FGameplayTagContainer ToRemove = Removed ? ReadTags(*Removed, Child(JsonPath, "removeTags")) : FGameplayTagContainer();
		if (!bValidateOnly)
		{
			Component->RemoveLooseGameplayTags(ToRemove);
			Component->AddLooseGameplayTags(ToAdd);
		}
		return true;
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
		std::string Text;
		for (const std::string& Name : Names)
		{
			Text += (Text.empty() ? "" : ", ") + Name;
		}
		return Text.empty() ? "(none)" : Text;
	}

	void PrintFrame(FSandboxScenario& Scenario, std::ostream& Out)
	{
		for (const auto& [Name, Actor] : Scenario.GetActors())
		{
			if (const UAbilitySystemComponent* Component = IsValid(Actor) ? Actor->FindComponentByClass<UAbilitySystemComponent>() : nullptr)
			{
				Out << "  " << Name << " tags: " << OwnedTagsText(*Component) << "\n";
			}
		}
	}

	FSandboxFeature TagsFeature()
	{
		FSandboxFeature Feature;
		Feature.Name = "tags";
		Feature.LoadActor = &LoadActor;
		Feature.ApplyEvent = &ApplyEvent;
		Feature.PrintFrame = &PrintFrame;
		return Feature;
	}
}

ZR_REGISTER_SANDBOX_FEATURE(TagsFeature);
