// Attribute sets and granted abilities on an actor's ability system component:
//   actor:  "abilitySystem": {
//             "attributeSets": {"ZRTestAttributeSet": {"Health": 30, "MaxHealth": 120}},
//             "abilities": [{"class": "ZRTestTimedAbility", "settings": {"Duration": 0.3, "CooldownDuration": 0.5,
//                                                                        "CostAttribute": "ZRTestAttributeSet.Mana", "CostAmount": 10}}]
//           }
//   event:  {"frame": 3, "actor": "Mage", "setAttributes": {"ZRTestAttributeSet.Health": 80}}
// An ability's settings are its own: each actor is granted the class through a template that carries
// them, so two actors may tune the same class differently and the class defaults stay untouched.

#include "Abilities/GameplayAbility.h"
#include "AbilitySystemComponent.h"
#include "AttributeSet.h"
#include "GameplayAbilitySpec.h"
#include "SandboxComponents.h"
#include "SandboxFeature.h"
#include "SandboxJson.h"
#include "SandboxScenario.h"
#include "SandboxTrace.h"
#include "UObject/UnrealType.h"

#include <string>
#include <vector>

using SandboxJson::Child;

namespace
{
	std::string AttributeNamesOf(const UClass* SetClass)
	{
		std::string Names;
		for (TFieldIterator<FProperty> It(SetClass); It; ++It)
		{
			if (FGameplayAttribute::IsGameplayAttributeDataProperty(*It))
			{
				Names += (Names.empty() ? "" : ", ") + It->GetName().ToStdString();
			}
		}
		return Names.empty() ? "none" : Names;
	}

	FGameplayAttribute RequireAttribute(const UClass* SetClass, const std::string& Name, const std::string& Path)
	{
		FGameplayAttribute Attribute(SetClass->FindPropertyByName(FName(Name.c_str())));
		if (!Attribute.IsValid() || Attribute.GetUProperty()->GetName().ToStdString() != Name)
		{
			throw FSandboxError(Path, SetClass->GetName().ToStdString() + " has no attribute '" + Name + "'; its attributes are: " + AttributeNamesOf(SetClass));
		}
		return Attribute;
	}

	/** "SetClass.Attribute", in the attribute's own text form. */
	FGameplayAttribute RequireAttributeByPath(const std::string& Text, const std::string& Path)
	{
		FGameplayAttribute Attribute;
		const TCHAR* Cursor = Text.c_str();
		if (!Attribute.ImportTextItem(Cursor, PPF_None, nullptr, nullptr) || *Cursor != '\0' || !Attribute.IsValid())
		{
			throw FSandboxError(Path, "'" + Text + "' is not an attribute; name one as \"SetClass.Attribute\", such as \"ZRTestAttributeSet.Health\"");
		}
		return Attribute;
	}

	void LoadAttributeSets(const nlohmann::json& Sets, const std::string& Path, UAbilitySystemComponent& Component, FSandboxScenario& Scenario)
	{
		for (const auto& [ClassName, Values] : SandboxJson::RequireObject(Sets, Path).items())
		{
			const std::string SetPath = Child(Path, ClassName);
			UClass* SetClass = Scenario.FindClass(nlohmann::json(ClassName), UAttributeSet::StaticClass(), SetPath);
			Component.GetOrCreateAttributeSubobject(SetClass);
			for (const auto& [Name, Value] : SandboxJson::RequireObject(Values, SetPath).items())
			{
				const std::string ValuePath = Child(SetPath, Name);
				const FGameplayAttribute Attribute = RequireAttribute(SetClass, Name, ValuePath);
				Component.SetNumericAttributeBase(Attribute, static_cast<float>(SandboxJson::RequireNumber(Value, ValuePath)));
			}
		}
	}

	void LoadAbilities(const nlohmann::json& Abilities, const std::string& Path, AActor* Actor, UAbilitySystemComponent& Component, FSandboxScenario& Scenario)
	{
		const nlohmann::json& List = SandboxJson::RequireArray(Abilities, Path);
		for (size_t Index = 0; Index < List.size(); ++Index)
		{
			const std::string EntryPath = Child(Path, Index);
			const nlohmann::json& Entry = SandboxJson::RequireObject(List[Index], EntryPath);
			SandboxJson::RefuseUnknownKeys(Entry, EntryPath, {"class", "settings"});
			const std::string ClassPath = Child(EntryPath, "class");
			UClass* AbilityClass = Scenario.FindClass(SandboxJson::Require(Entry, EntryPath, "class"), UGameplayAbility::StaticClass(), ClassPath);
			if (Component.FindAbilitySpecFromClass(AbilityClass))
			{
				throw FSandboxError(ClassPath, "the actor is already granted " + AbilityClass->GetName().ToStdString());
			}
			UGameplayAbility* Template = NewObject<UGameplayAbility>(Actor, AbilityClass);
			if (const nlohmann::json* Settings = SandboxJson::Find(Entry, "settings"))
			{
				Scenario.ApplySettings(Template, *Settings, Child(EntryPath, "settings"));
			}
			Component.GiveAbility(FGameplayAbilitySpec(Template));
		}
	}

	void LoadActor(const nlohmann::json& ActorJson, const std::string& JsonPath, AActor* Actor, FSandboxScenario& Scenario)
	{
		const nlohmann::json* AbilitySystem = SandboxJson::Find(ActorJson, "abilitySystem");
		if (!AbilitySystem)
		{
			return;
		}
		const std::string Path = Child(JsonPath, "abilitySystem");
		const nlohmann::json* Sets = SandboxJson::Find(SandboxJson::RequireObject(*AbilitySystem, Path), "attributeSets");
		const nlohmann::json* Abilities = SandboxJson::Find(*AbilitySystem, "abilities");
		if (!Sets && !Abilities)
		{
			return;
		}
		UAbilitySystemComponent* Component = FindOrAddSandboxComponent<UAbilitySystemComponent>(Actor);
		// Sets first, so that a setting naming an attribute finds it, whatever the order in the file.
		if (Sets)
		{
			LoadAttributeSets(*Sets, Child(Path, "attributeSets"), *Component, Scenario);
		}
		if (Abilities)
		{
			LoadAbilities(*Abilities, Child(Path, "abilities"), Actor, *Component, Scenario);
		}
	}

	bool ApplyEvent(const nlohmann::json& Event, const std::string& JsonPath, FSandboxScenario& Scenario, bool bValidateOnly)
	{
		const nlohmann::json* Values = SandboxJson::Find(Event, "setAttributes");
		if (!Values)
		{
			return false;
		}
		const std::string ActorPath = Child(JsonPath, "actor");
		AActor* Actor = Scenario.RequireActor(SandboxJson::Require(Event, JsonPath, "actor"), ActorPath);
		UAbilitySystemComponent* Component = Actor->FindComponentByClass<UAbilitySystemComponent>();
		const std::string ValuesPath = Child(JsonPath, "setAttributes");
		for (const auto& [Name, Value] : SandboxJson::RequireObject(*Values, ValuesPath).items())
		{
			const std::string ValuePath = Child(ValuesPath, Name);
			const FGameplayAttribute Attribute = RequireAttributeByPath(Name, ValuePath);
			const float NewValue = static_cast<float>(SandboxJson::RequireNumber(Value, ValuePath));
			if (!Component || !Component->HasAttributeSetForAttribute(Attribute))
			{
				throw FSandboxError(ValuePath, "actor '" + Event["actor"].get<std::string>() + "' has no " + Attribute.GetAttributeSetClass()->GetName().ToStdString() + " in its \"abilitySystem\" \"attributeSets\"");
			}
			if (!bValidateOnly)
			{
				Component->SetNumericAttributeBase(Attribute, NewValue);
			}
		}
		return true;
	}

	std::string AttributesText(const UAbilitySystemComponent& Component)
	{
		std::string Text;
		for (const UAttributeSet* Set : Component.GetSpawnedAttributes())
		{
			for (TFieldIterator<FProperty> It(Set->GetClass()); It; ++It)
			{
				const FGameplayAttribute Attribute(*It);
				if (Attribute.IsValid())
				{
					Text += (Text.empty() ? "" : ", ") + Attribute.GetName().ToStdString() + " " + SandboxTrace::FormatNumber(Component.GetNumericAttribute(Attribute));
				}
			}
		}
		return Text;
	}

	/** What keeps the ability from being activated now, checked in the order its activation test checks. */
	std::string AbilityStateText(const UAbilitySystemComponent& Component, const FGameplayAbilitySpec& Spec)
	{
		const FGameplayAbilityActorInfo* ActorInfo = Component.AbilityActorInfo.Get();
		const UGameplayAbility* Ability = Spec.Ability;
		if (Spec.IsActive())
		{
			return "running";
		}
		float Remaining = 0.0f;
		float Duration = 0.0f;
		Ability->GetCooldownTimeRemainingAndDuration(Spec.Handle, ActorInfo, Remaining, Duration);
		if (Remaining > 0.0f)
		{
			return "cooling down (" + SandboxTrace::FormatNumber(Remaining) + "s left)";
		}
		if (!Ability->CheckCost(Spec.Handle, ActorInfo))
		{
			return "cannot pay its cost";
		}
		if (!Ability->DoesAbilitySatisfyTagRequirements(Component))
		{
			return "blocked by tags";
		}
		return Ability->CanActivateAbility(Spec.Handle, ActorInfo) ? "ready" : "not ready";
	}

	void PrintFrame(FSandboxScenario& Scenario, std::ostream& Out)
	{
		for (const auto& [Name, Actor] : Scenario.GetActors())
		{
			const UAbilitySystemComponent* Component = IsValid(Actor) ? Actor->FindComponentByClass<UAbilitySystemComponent>() : nullptr;
			if (!Component)
			{
				continue;
			}
			if (const std::string Attributes = AttributesText(*Component); !Attributes.empty())
			{
				Out << "  " << Name << " attributes: " << Attributes << "\n";
			}
			for (const FGameplayAbilitySpec& Spec : Component->GetActivatableAbilities())
			{
				Out << "  " << Name << " ability " << Spec.Ability->GetClass()->GetName().ToStdString() << ": " << AbilityStateText(*Component, Spec) << "\n";
			}
		}
	}

	FSandboxFeature AbilitiesFeature()
	{
		FSandboxFeature Feature;
		Feature.Name = "abilities";
		Feature.LoadActor = &LoadActor;
		Feature.ApplyEvent = &ApplyEvent;
		Feature.PrintFrame = &PrintFrame;
		return Feature;
	}
}

ZR_REGISTER_SANDBOX_FEATURE(AbilitiesFeature);
