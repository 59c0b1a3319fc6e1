// Attribute sets and granted abilities on an actor's ability system component, and events that set
// attributes. An ability's settings are its own: each actor is granted the class through a template
// that carries them, so two actors may tune the same class differently and the class defaults stay
// untouched.

#include "Abilities/GameplayAbility.h"
#include "AbilitySystemComponent.h"
#include "AttributeSet.h"
#include "GameplayAbilitySpec.h"
#include "SandboxComponents.h"
#include "SandboxFeatureList.h"
#include "SandboxJson.h"
#include "SandboxLint.h"
#include "SandboxScenario.h"
#include "SandboxSettings.h"
#include "SandboxText.h"
#include "SandboxTrace.h"
#include "UObject/UnrealType.h"
#include "ZRActivateAbilityAction.h"
#include "ZRCanActivateAbilityConsideration.h"
#include "ZRGameplayAttributeConsideration.h"
#include "ZRTestAbilities.h"

#include <string>
#include <utility>
#include <vector>

namespace
{
	// A slash in a key stands for nesting: "abilitySystem/attributeSets" is the member
	// "attributeSets" of the actor's "abilitySystem". The names must match those that LoadActor
	// and ParseEvent look up.
	constexpr FSandboxKey Keys[] = {
	    {ESandboxKeyLevel::Actor, "abilitySystem/attributeSets", R"({"ZRTestAttributeSet": {"Health": 30, "MaxHealth": 120}})", "Attribute sets the actor's ability system component holds, by class, with base values by attribute."},
	    {ESandboxKeyLevel::Actor, "abilitySystem/abilities", R"([{"class": "ZRTestTimedAbility", "settings": {"Duration": 0.3, "CostAttribute": "ZRTestAttributeSet.Mana", "CostAmount": 10}}])", "Abilities granted to the actor's ability system component, each a class with settings of its own."},
	    {ESandboxKeyLevel::Event, "setAttributes", R"({"ZRTestAttributeSet.Health": 80})", "New base values of the actor's attributes, each named \"SetClass.Attribute\"."},
	};

	// The field iterator also walks the parent classes, so attributes a set inherits are listed
	// with its own.
	std::vector<std::string> AttributeNamesOf(const UClass* SetClass)
	{
		std::vector<std::string> Names;
		for (TFieldIterator<FProperty> It(SetClass); It; ++It)
		{
			if (FGameplayAttribute::IsGameplayAttributeDataProperty(*It))
			{
				Names.push_back(It->GetName().ToStdString());
			}
		}
		return Names;
	}

	FGameplayAttribute RequireAttribute(const UClass* SetClass, const std::string& Name, const FSandboxJson& Place)
	{
		FGameplayAttribute Attribute(SetClass->FindPropertyByName(FName(Name.c_str())));
		// FName ignores case, so "health" would find the property Health; comparing the text as
		// well refuses it and keeps one spelling per attribute. IsValid comes first because a name
		// that finds nothing leaves no property to ask for its name.
		if (!Attribute.IsValid() || Attribute.GetUProperty()->GetName().ToStdString() != Name)
		{
			const std::vector<std::string> Names = AttributeNamesOf(SetClass);
			Place.Fail(SetClass->GetName().ToStdString() + " has no attribute '" + Name + "'; its attributes are: " + (Names.empty() ? std::string("none") : SandboxText::Join(Names)));
		}
		return Attribute;
	}

	/** "SetClass.Attribute", in the attribute's own text form. */
	FGameplayAttribute RequireAttributeByPath(const std::string& Text, const FSandboxJson& Place)
	{
		FGameplayAttribute Attribute;
		const TCHAR* Cursor = Text.c_str();
		// ImportTextItem moves Cursor past what it has read. Text left over means the name was
		// followed by something else, so it is refused although its beginning parsed. The last
		// test refuses text that parses but names no attribute.
		if (!Attribute.ImportTextItem(Cursor, PPF_None, nullptr, nullptr) || *Cursor != '\0' || !Attribute.IsValid())
		{
			Place.Fail("'" + Text + "' is not an attribute; name one as \"SetClass.Attribute\", such as \"ZRTestAttributeSet.Health\"");
		}
		return Attribute;
	}

	void LoadAttributeSets(const FSandboxJson& Sets, UAbilitySystemComponent& Component)
	{
		for (const auto& [ClassName, Values] : Sets.Members())
		{
			UClass* SetClass = SandboxSettings::FindClass(ClassName, UAttributeSet::StaticClass(), Values);
			// The set must exist on the component before a base value can be written to it. A
			// class with an empty object of values still gets its set, which keeps the values it
			// was constructed with.
			Component.GetOrCreateAttributeSubobject(SetClass);
			for (const auto& [Name, Value] : Values.Members())
			{
				const FGameplayAttribute Attribute = RequireAttribute(SetClass, Name, Value);
				Component.SetNumericAttributeBase(Attribute, static_cast<float>(Value.RequireNumber()));
			}
		}
	}

	/** An ability granted to an actor, and where the scenario grants it. */
	struct FGrant
	{
		std::string ActorName;
		// The object that carries this actor's settings, not the class default object; LintGrant
		// reads the cost and the changes from it.
		const UGameplayAbility* Template = nullptr;
		const UAbilitySystemComponent* Component = nullptr;
		// Where the entry stands in the scenario. LintGrant appends "/settings/..." to it so that
		// a warning points at the setting concerned.
		std::string Path;
	};

	void LoadAbilities(const FSandboxJson& Abilities, const FSandboxActor& Actor, UAbilitySystemComponent& Component, std::vector<FGrant>& Grants)
	{
		for (const FSandboxJson& Entry : Abilities.Items())
		{
			Entry.RequireObject().AllowOnly({"class", "settings"});
			const FSandboxJson ClassName = Entry.Require("class");
			UClass* AbilityClass = SandboxSettings::FindClass(ClassName, UGameplayAbility::StaticClass());
			// Specs are looked up by class, here and in CheckGranted, and such a lookup yields one
			// spec. Two grants of the same class could not be told apart, so the second is
			// refused.
			if (Component.FindAbilitySpecFromClass(AbilityClass))
			{
				ClassName.Fail("the actor is already granted " + AbilityClass->GetName().ToStdString());
			}
			UGameplayAbility* Template = NewObject<UGameplayAbility>(Actor.Actor, AbilityClass);
			if (const std::optional<FSandboxJson> Settings = Entry.Find("settings"))
			{
				// Settings go on before GiveAbility, so that the component receives the template
				// already tuned. Without "settings" the template keeps the values of its class
				// defaults.
				SandboxSettings::Apply(Template, *Settings);
			}
			Component.GiveAbility(FGameplayAbilitySpec(Template));
			Grants.push_back(FGrant{Actor.Name, Template, &Component, Entry.GetPath()});
		}
	}

	std::string SetNamesOf(const UAbilitySystemComponent& Component)
	{
		std::vector<std::string> Names;
		for (const UAttributeSet* Set : Component.GetSpawnedAttributes())
		{
			Names.push_back(Set->GetClass()->GetName().ToStdString());
		}
		// The word for an empty list completes the caller's sentence: "it holds none" here, "it is
		// granted nothing" in GrantedNamesOf.
		return Names.empty() ? "none" : SandboxText::Join(Names);
	}

	std::string GrantedNamesOf(const UAbilitySystemComponent& Component)
	{
		std::vector<std::string> Names;
		for (const FGameplayAbilitySpec& Spec : Component.GetActivatableAbilities())
		{
			Names.push_back(Spec.Ability->GetClass()->GetName().ToStdString());
		}
		return Names.empty() ? "nothing" : SandboxText::Join(Names);
	}

	const UAbilitySystemComponent* AbilitySystemOf(const FSandboxLintObject& Entry)
	{
		const AActor* Actor = Entry.GetControlledActor();
		// An actor that is no longer valid and one without the component both give null, and the
		// checks below report both as "no ability system".
		return IsValid(Actor) ? Actor->FindComponentByClass<UAbilitySystemComponent>() : nullptr;
	}

	/** "ZRTestAttributeSet.Health" */
	std::string AttributeText(const FGameplayAttribute& Attribute)
	{
		return Attribute.GetAttributeSetClass()->GetName().ToStdString() + "." + Attribute.GetName().ToStdString();
	}

	/**
	 * Warns at AbilityClass when the controlled actor's component cannot hand the ability over (no
	 * component, no class, not granted); returns the reason in short, or empty when it can.
	 */
	std::string CheckGranted(const FSandboxLintObject& Entry, TSubclassOf<UGameplayAbility> AbilityClass, FSandboxLint& Lint)
	{
		const UAbilitySystemComponent* Component = AbilitySystemOf(Entry);
		std::string Reason;
		std::string Detail;
		// The order of the tests matters: the last one calls through Component and needs a class
		// to look for. Reason is the short form returned to the caller, and Detail is the fuller
		// one that ends the warning.
		if (!Component)
		{
			Reason = "no ability system";
			Detail = Entry.GetActorName() + " has no \"abilitySystem\"";
		}
		else if (!AbilityClass)
		{
			Reason = Detail = "AbilityClass is None";
		}
		else if (!Component->FindAbilitySpecFromClass(AbilityClass))
		{
			const std::string Name = AbilityClass->GetName().ToStdString();
			Reason = Name + " is not granted";
			Detail = Name + " was never granted to " + Entry.GetActorName() + " (it is granted " + GrantedNamesOf(*Component) + ")";
		}
		if (!Reason.empty())
		{
			// An entry without a consideration index is the action itself, which activates the
			// ability; one with an index is a consideration, which tests it.
			Lint.Warn(Entry.SettingPath("AbilityClass"), Entry.GetName() + " names an ability to " + (Entry.Consideration == INDEX_NONE ? "activate" : "test") + ", but " + Detail);
		}
		return Reason;
	}

	/** Warns at Setting when the attribute cannot be read on the component (None, no component, its set not held); the reason in short, or empty. */
	std::string CheckAttribute(const FSandboxLintObject& Entry, const char* Setting, const FGameplayAttribute& Attribute, FSandboxLint& Lint)
	{
		const UAbilitySystemComponent* Component = AbilitySystemOf(Entry);
		std::string Reason;
		std::string Detail;
		// The attribute is tested before the component, so None is reported as such even on an
		// actor with no ability system. The last branch relies on both earlier tests: it calls
		// through Component and asks the attribute for its set class.
		if (!Attribute.IsValid())
		{
			Reason = Detail = std::string(Setting) + " is None";
		}
		else if (!Component)
		{
			Reason = "no ability system";
			Detail = Entry.GetActorName() + " has no \"abilitySystem\"";
		}
		else if (!Component->HasAttributeSetForAttribute(Attribute))
		{
			const std::string Set = Attribute.GetAttributeSetClass()->GetName().ToStdString();
			Reason = "no " + Set;
			Detail = Entry.GetActorName() + "'s ability system holds no " + Set + " (it holds " + SetNamesOf(*Component) + ")";
		}
		if (!Reason.empty())
		{
			// AttributeText needs a valid attribute, so for None the setting's own name stands in:
			// "reads MaxAttribute, but MaxAttribute is None".
			Lint.Warn(Entry.SettingPath(Setting), Entry.GetName() + " reads " + (Attribute.IsValid() ? AttributeText(Attribute) : std::string(Setting)) + ", but " + Detail);
		}
		return Reason;
	}

	void LintActivateAbility(FSandboxLint& Lint)
	{
		// The returned reason is dropped here: for an action the warning is enough, while the
		// consideration below also uses it to explain its score.
		Lint.ForEach<UZRActivateAbilityAction>([&Lint](const UZRActivateAbilityAction& Action, const FSandboxLintObject& Entry)
		                                       { CheckGranted(Entry, Action.AbilityClass, Lint); });
		Lint.ForEach<UZRCanActivateAbilityConsideration>([&Lint](const UZRCanActivateAbilityConsideration& Consideration, const FSandboxLintObject& Entry)
		                                                 {
			const std::string Problem = CheckGranted(Entry, Consideration.AbilityClass, Lint);
			// Inverting turns a failed test round, so no zero score is reported for an inverted
			// consideration. The warning from CheckGranted has been given by then in either case.
			if (!Problem.empty() && !Consideration.bInvert)
			{
				Lint.NeverScoresAboveZero(Entry, Problem);
			} });
	}

	void LintAttributes(FSandboxLint& Lint)
	{
		Lint.ForEach<UZRGameplayAttributeConsideration>([&Lint](const UZRGameplayAttributeConsideration& Consideration, const FSandboxLintObject& Entry)
		                                                {
			std::string Problem = CheckAttribute(Entry, "Attribute", Consideration.Attribute, Lint);
			// The divisor comes either from MaxAttribute or from MaxValue, and just the one in use
			// is checked: a MaxValue of 0 is of no concern while bNormalizeByAttribute is set.
			if (Consideration.bNormalizeByAttribute)
			{
				const std::string MaxProblem = CheckAttribute(Entry, "MaxAttribute", Consideration.MaxAttribute, Lint);
				// The first problem found is the one reported as the reason. If Attribute and
				// MaxAttribute are both None, there are two warnings, but the zero score is
				// explained by "Attribute is None".
				Problem = Problem.empty() ? MaxProblem : Problem;
			}
			else if (Consideration.MaxValue <= 0.0f)
			{
				// A MaxValue of 0 or less gets no warning of its own and is reported through
				// NeverScoresAboveZero below. It gives way to a problem already found with the
				// attribute.
				Problem = Problem.empty() ? "MaxValue is " + SandboxTrace::FormatNumber(Consideration.MaxValue) : Problem;
			}
			if (!Problem.empty())
			{
				Lint.NeverScoresAboveZero(Entry, Problem);
			} });
	}

	/** A granted test ability's cost and changes name attributes its actor's component must hold. */
	void LintGrant(const FGrant& Grant, FSandboxLint& Lint)
	{
		// The cost and change settings read below are members of UZRTestAbility, so a grant of
		// another kind of ability has nothing to check here.
		const UZRTestAbility* Ability = Cast<UZRTestAbility>(Grant.Template);
		if (!Ability)
		{
			return;
		}
		const std::string Name = Ability->GetClass()->GetName().ToStdString();
		// An ability with no cost attribute, or with an amount of 0 or less, passes without a
		// warning, whatever sets the component holds.
		if (Ability->CostAttribute.IsValid() && Ability->CostAmount > 0.0f && !Grant.Component->HasAttributeSetForAttribute(Ability->CostAttribute))
		{
			Lint.Warn(Grant.Path + "/settings/CostAttribute", Name + " pays its cost from " + AttributeText(Ability->CostAttribute) + ", but " + Grant.ActorName + "'s ability system holds no " + Ability->CostAttribute.GetAttributeSetClass()->GetName().ToStdString() + ": it can never be activated");
		}
		for (int32 Index = 0; Index < Ability->ChangesOnEnd.Num(); ++Index)
		{
			const FGameplayAttribute& Attribute = Ability->ChangesOnEnd[Index].Attribute;
			// Unlike a missing cost attribute, a change without a valid attribute is warned about
			// too. IsValid stands first, as the set lookup is meant for a real attribute.
			if (!Attribute.IsValid() || !Grant.Component->HasAttributeSetForAttribute(Attribute))
			{
				// The index is the element's place in the array, so the second change is reported
				// at "/settings/ChangesOnEnd/1".
				Lint.Warn(Grant.Path + "/settings/ChangesOnEnd/" + std::to_string(Index), Name + " changes " + (Attribute.IsValid() ? AttributeText(Attribute) : std::string("no attribute")) + " when it ends, which " + Grant.ActorName + "'s ability system does not hold: the change is left out");
			}
		}
	}

	std::string AttributesText(const UAbilitySystemComponent& Component)
	{
		std::vector<std::string> Values;
		for (const UAttributeSet* Set : Component.GetSpawnedAttributes())
		{
			for (TFieldIterator<FProperty> It(Set->GetClass()); It; ++It)
			{
				const FGameplayAttribute Attribute(*It);
				if (Attribute.IsValid())
				{
					// GetNumericAttribute gives the current value, with active modifiers counted
					// in, which may differ from the base value that the scenario or an event has
					// set.
					Values.push_back(Attribute.GetName().ToStdString() + " " + SandboxTrace::FormatNumber(Component.GetNumericAttribute(Attribute)));
				}
			}
		}
		return SandboxText::Join(Values);
	}

	/** What keeps the ability from being activated now, checked in the order its activation test checks. */
	std::string AbilityStateText(const UAbilitySystemComponent& Component, const FGameplayAbilitySpec& Spec)
	{
		const FGameplayAbilityActorInfo* ActorInfo = Component.AbilityActorInfo.Get();
		const UGameplayAbility* Ability = Spec.Ability;
		// Tested first because a running ability may already have started its cooldown or spent
		// its cost; the tests below would then describe it as held back although it is active.
		if (Spec.IsActive())
		{
			return "running";
		}
		float Remaining = 0.0f;
		float Duration = 0.0f;
		// Both numbers are outputs. Remaining stays at 0 or below when nothing is cooling down,
		// and the checks then go on to the cost; Duration is required by the call and not used.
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
		// The full activation test comes last, to catch refusals that the named checks above do
		// not cover. Those show as "not ready", with no cause given.
		return Ability->CanActivateAbility(Spec.Handle, ActorInfo) ? "ready" : "not ready";
	}

	// Carries abilities from the scenario to the run. LoadActor fills the component and records
	// the grants, which Lint later checks against the attribute sets the component then holds.
	// ParseEvent resolves names while reading, so that the action it returns has just values to
	// write, and PrintFrame reads the state back without changing it.
	class FAbilitiesFeature final : public ISandboxFeature
	{
	public:
		const char* GetName() const override { return "abilities"; }
		std::span<const FSandboxKey> GetKeys() const override { return Keys; }

		void LoadActor(const FSandboxJson& ActorJson, const FSandboxActor& Actor, FSandboxScenario& /*Scenario*/) override
		{
			const std::optional<FSandboxJson> AbilitySystem = ActorJson.Find("abilitySystem");
			// The nested lookup is skipped when "abilitySystem" is absent. If it is present but
			// has neither member, the function returns below without adding a component; an empty
			// "attributeSets" is enough to have one added.
			const std::optional<FSandboxJson> Sets = AbilitySystem ? AbilitySystem->Find("attributeSets") : std::nullopt;
			const std::optional<FSandboxJson> Abilities = AbilitySystem ? AbilitySystem->Find("abilities") : std::nullopt;
			if (!Sets && !Abilities)
			{
				return;
			}
			UAbilitySystemComponent* Component = FindOrAddSandboxComponent<UAbilitySystemComponent>(Actor.Actor);
			// Sets first, so that a setting naming an attribute finds it, whatever the order in the file.
			if (Sets)
			{
				LoadAttributeSets(*Sets, *Component);
			}
			if (Abilities)
			{
				// Grants belongs to the feature and grows from actor to actor, so the entries of
				// earlier actors stay in it.
				LoadAbilities(*Abilities, Actor, *Component, Grants);
			}
		}

		void Lint(const FSandboxScenario& /*Scenario*/, FSandboxLint& Lint) const override
		{
			LintActivateAbility(Lint);
			LintAttributes(Lint);
			// These checks start from what was granted, not from the actions and considerations
			// that name an ability, so a grant that none of them uses is checked too.
			for (const FGrant& Grant : Grants)
			{
				LintGrant(Grant, Lint);
			}
		}

		FSandboxEventAction ParseEvent(const FSandboxJson& Event, FSandboxScenario& Scenario) override
		{
			const FSandboxJson ActorName = Event.Require("actor");
			// Looked up while the event is parsed, so the actor's ability system must be loaded by
			// then. A null result is not an error yet; the loop reports it at the value that needs
			// the component.
			UAbilitySystemComponent* Component = Scenario.RequireActor(ActorName)->FindComponentByClass<UAbilitySystemComponent>();
			std::vector<std::pair<FGameplayAttribute, float>> NewValues;
			for (const auto& [Name, Value] : Event.Require("setAttributes").Members())
			{
				const FGameplayAttribute Attribute = RequireAttributeByPath(Name, Value);
				const float NewValue = static_cast<float>(Value.RequireNumber());
				// Tested for each value because the attributes of one event may belong to
				// different sets. A mistake anywhere in the list fails the parse, before any value
				// has been written.
				if (!Component || !Component->HasAttributeSetForAttribute(Attribute))
				{
					Value.Fail("actor '" + ActorName.RequireString() + "' has no " + Attribute.GetAttributeSetClass()->GetName().ToStdString() + " in its \"abilitySystem\" \"attributeSets\"");
				}
				NewValues.emplace_back(Attribute, NewValue);
			}
			// The action runs later, so it owns the resolved attributes and numbers instead of
			// referring to the scenario's text.
			return [Target = TWeakObjectPtr<UAbilitySystemComponent>(Component), NewValues = std::move(NewValues)]
			{
				UAbilitySystemComponent* Live = Target.Get();
				for (const auto& [Attribute, NewValue] : NewValues)
				{
					if (!Live)
					{
						return;
					}
					Live->SetNumericAttributeBase(Attribute, NewValue);
				}
			};
		}

		void Describe(nlohmann::ordered_json& Sandbox) const override
		{
			Sandbox["abilityClasses"] = SandboxSettings::ConcreteClassNames(UGameplayAbility::StaticClass());
			nlohmann::ordered_json Sets = nlohmann::ordered_json::object();
			for (const UClass* Set : SandboxSettings::ConcreteClasses(UAttributeSet::StaticClass()))
			{
				// The same list that RequireAttribute prints when a name is unknown, so the
				// description and the error message agree.
				Sets[Set->GetName().ToStdString()] = AttributeNamesOf(Set);
			}
			Sandbox["attributeSets"] = std::move(Sets);
		}

		void PrintFrame(const FSandboxScenario& Scenario, std::ostream& Out) const override
		{
			for (const auto& [Name, Actor] : Scenario.GetActors())
			{
				// An actor that is gone or not traced is treated like one without an ability
				// system and prints nothing. IsValid comes first, so that the component is not
				// looked up on a dead actor.
				const UAbilitySystemComponent* Component = IsValid(Actor) && Scenario.IsTraced(Name) ? Actor->FindComponentByClass<UAbilitySystemComponent>() : nullptr;
				if (!Component)
				{
					continue;
				}
				// A component without attributes gives an empty text, and its line is left out;
				// its abilities are still printed below.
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

	private:
		// Filled by LoadActor in the order the abilities are granted, and read by Lint, which is
		// const and leaves it as it is.
		std::vector<FGrant> Grants;
	};
}

std::unique_ptr<ISandboxFeature> MakeAbilitiesFeature()
{
	// A new feature starts with no grants, so two of them do not see each other's actors.
	return std::make_unique<FAbilitiesFeature>();
}
