// Attribute sets and granted abilities on an actor's ability system component, events that set
// attributes, and the scenario's own ability classes. As in the engine, an ability is granted as its
// class's default object: a configured ability is a class of its own, declared under
// "abilityClasses", so that activation by class finds it.

#include "Abilities/GameplayAbility.h"
#include "AbilitiesLint.h"
#include "AbilitySystemComponent.h"
#include "AttributeSet.h"
#include "GameplayAbilitySpec.h"
#include "SandboxAbilityClasses.h"
#include "SandboxClassRedirects.h"
#include "SandboxComparison.h"
#include "SandboxComponents.h"
#include "SandboxFeatureList.h"
#include "SandboxJson.h"
#include "SandboxPicture.h"
#include "SandboxScenario.h"
#include "SandboxSettings.h"
#include "SandboxText.h"
#include "SandboxTrace.h"
#include "SandboxWorldBudget.h"
#include "UObject/UnrealType.h"

#include <string>
#include <utility>
#include <vector>

namespace
{
	// The scenario keys this feature reads, handed out by GetKeys, each with its level, an example
	// and a description. A slash marks nesting: "abilitySystem/abilities" is the "abilities" entry
	// inside "abilitySystem". The names have to agree with what LoadWorld, LoadActor and
	// ParseEvent look up.
	constexpr FSandboxKey Keys[] = {
	    {ESandboxKeyLevel::Root, "abilityClasses", R"({"Firebolt": {"parent": "ZRTimedAbility", "Duration": 0.3, "CostAmount": 15}})",
	     "Ability classes of the scenario's own, as Blueprints are made: each derives from a native ability class (parent) and sets its defaults by setting name; grants and AbilityClass settings name them."},
	    {ESandboxKeyLevel::Actor, "abilitySystem/attributeSets", R"({"ZRSandboxAttributeSet": {"Health": 30, "MaxHealth": 120}})", "Attribute sets the actor's ability system component holds, by class, with base values by attribute."},
	    {ESandboxKeyLevel::Actor, "abilitySystem/abilities", R"([{"class": "Firebolt"}])", "Abilities granted to the actor's ability system component, each by class: a native one or one of \"abilityClasses\"."},
	    {ESandboxKeyLevel::Event, "setAttributes", R"({"ZRSandboxAttributeSet.Health": 80})", "New base values of the actor's attributes, each named \"SetClass.Attribute\"."},
	};

	// Looks Name up among the set's properties and fails at Place unless it is an attribute
	// spelled exactly so. FName compares without case, so "health" would find Health; the second
	// test refuses it. Fail does not return, so callers get a valid attribute.
	FGameplayAttribute RequireAttribute(const UClass* SetClass, const std::string& Name, const FSandboxJson& Place)
	{
		FGameplayAttribute Attribute(SetClass->FindPropertyByName(FName(Name.c_str())));
		if (!Attribute.IsValid() || Attribute.GetUProperty()->GetName().ToStdString() != Name)
		{
			const std::vector<std::string> Names = SandboxSettings::AttributeNamesOf(SetClass);
			Place.Fail(SetClass->GetName().ToStdString() + " has no attribute '" + Name + "'; its attributes are: " + (Names.empty() ? std::string("none") : SandboxText::Join(Names)));
		}
		return Attribute;
	}

	/** "SetClass.Attribute", in the attribute's own text form. */
	FGameplayAttribute RequireAttributeByPath(const std::string& WrittenText, const FSandboxJson& Place)
	{
		// Redirects are applied first, so the messages below quote the resolved name, which may
		// differ from the one written in the scenario.
		const std::string Text = FSandboxClassRedirects::ResolveAttribute(WrittenText, Place);
		FGameplayAttribute Attribute;
		const TCHAR* Cursor = Text.c_str();
		// The import moves Cursor through Text, and the whole text has to be used up: leftover
		// characters are refused, as is text that imports without error but names no attribute.
		if (!Attribute.ImportTextItem(Cursor, PPF_None, nullptr, nullptr) || *Cursor != '\0' || !Attribute.IsValid())
		{
			Place.Fail("'" + Text + "' is not an attribute; name one as \"SetClass.Attribute\", such as \"ZRSandboxAttributeSet.Health\"");
		}
		// The import finds names ignoring case, as the engine's does; a scenario spells them as declared.
		const std::string Declared = Attribute.GetAttributeSetClass()->GetName().ToStdString() + "." + Attribute.GetUProperty()->GetName().ToStdString();
		// So "zrsandboxattributeset.health" is refused with "ZRSandboxAttributeSet.Health" as the
		// suggestion.
		if (Declared != Text)
		{
			Place.Fail("'" + Text + "' is not an attribute; did you mean '" + Declared + "'?");
		}
		return Attribute;
	}

	// Adds each named set to the component and writes the listed base values. Attributes left out
	// keep the value the set was created with, so an empty object is a way to add a set with its
	// defaults.
	void LoadAttributeSets(const FSandboxJson& Sets, UAbilitySystemComponent& Component)
	{
		for (const auto& [ClassName, Values] : Sets.Members())
		{
			UClass* SetClass = SandboxSettings::FindClass(ClassName, UAttributeSet::StaticClass(), Values);
			// The set has to be on the component before the loop below, since a base value is
			// written through the component to the set it holds.
			Component.GetOrCreateAttributeSubobject(SetClass);
			for (const auto& [Name, Value] : Values.Members())
			{
				const FGameplayAttribute Attribute = RequireAttribute(SetClass, Name, Value);
				Component.SetNumericAttributeBase(Attribute, Value.RequireFloat());
			}
		}
	}

	/** {"parent": "ZRTimedAbility", "Duration": 0.3}: the declaration that carries a grant's settings. */
	std::string DeclarationOf(const std::string& Parent, const FSandboxJson& Settings)
	{
		std::string Text = "{\"" + std::string(FSandboxAbilityClasses::ParentKey) + "\": \"" + Parent + "\"";
		for (const FSandboxJsonMember& Member : Settings.Members())
		{
			// Keys and values go through the JSON library's dump, which quotes and escapes them,
			// so the declaration can be pasted into a scenario as it stands. Without any settings
			// the text is just the parent entry.
			Text += ", " + nlohmann::json(Member.Key).dump() + ": " + Member.Value.GetValue().dump();
		}
		return Text + "}";
	}

	/**
	 * The engine activates by class only an ability granted as the class's default object, so a grant
	 * from a configured object would be scored ready and never activated: its settings make a class.
	 */
	[[noreturn]] void RefuseGrantSettings(const FSandboxJson& Settings, const std::string& ActorName, const UClass* AbilityClass)
	{
		const std::string Why = "a granted ability takes no settings: the engine activates by class only the ability granted as its class's default object, so ";
		const std::string ClassName = AbilityClass->GetName().ToStdString();
		// A class that is not native was declared by the scenario, so its settings belong in that
		// declaration; for a native class the message below writes out a whole new one.
		if (!AbilityClass->HasAnyClassFlags(CLASS_Native))
		{
			Settings.Fail(Why + "set them where " + ClassName + " is declared, in \"abilityClasses\"");
		}
		// The suggested class name joins actor and class: a grant of ZRTimedAbility to Mage
		// proposes "MageZRTimedAbility".
		const std::string Name = ActorName + ClassName;
		Settings.Fail(Why + "a configured ability is a class of its own. Declare it at the root, \"abilityClasses\": {\"" + Name + "\": " + DeclarationOf(ClassName, Settings) + "}, and grant {\"class\": \"" + Name + "\"}");
	}

	// Grants each entry's ability on the component and notes it in Grants, which the lint reads
	// later. An entry with settings, or a class the actor already has, fails the load.
	void LoadAbilities(const FSandboxJson& Abilities, const FSandboxActor& Actor, UAbilitySystemComponent& Component, std::vector<FSandboxAbilityGrant>& Grants)
	{
		for (const FSandboxJson& Entry : Abilities.Items())
		{
			// "settings" is known, so that the old form is told how to move rather than of an unknown key.
			Entry.RequireObject().AllowOnly({"class", "settings"});
			const FSandboxJson ClassName = Entry.Require("class");
			UClass* AbilityClass = SandboxSettings::FindClass(ClassName, UGameplayAbility::StaticClass());
			// Looked at only after the class is resolved, because the refusal differs between
			// native and declared classes.
			if (const std::optional<FSandboxJson> Settings = Entry.Find("settings"))
			{
				RefuseGrantSettings(*Settings, Actor.Name, AbilityClass);
			}
			// Specs are looked up by class throughout, so a second grant of the same class could
			// not be told from the first.
			if (Component.FindAbilitySpecFromClass(AbilityClass))
			{
				ClassName.Fail("the actor is already granted " + AbilityClass->GetName().ToStdString());
			}
			Component.GiveAbility(FGameplayAbilitySpec(AbilityClass));
			// Records the class's default object, the one the spec was made from, with a plain
			// pointer to the component. The path is that of the whole entry; LintGrant adds
			// "/class" to it.
			Grants.push_back(FSandboxAbilityGrant{Actor.Name, AbilityClass->GetDefaultObject<UGameplayAbility>(), &Component, Entry.GetPath()});
		}
	}

	/** Each attribute of the component's sets, in their order, with its current value. */
	std::vector<std::pair<std::string, float>> AttributeValues(const UAbilitySystemComponent& Component)
	{
		std::vector<std::pair<std::string, float>> Values;
		for (const UAttributeSet* Set : Component.GetSpawnedAttributes())
		{
			for (TFieldIterator<FProperty> It(Set->GetClass()); It; ++It)
			{
				const FGameplayAttribute Attribute(*It);
				// Properties of the set that are not attributes are skipped. The names below leave
				// out the set's class, so two sets that both have a Health give two entries called
				// Health.
				if (Attribute.IsValid())
				{
					// The current value, with active modifiers counted in, which can differ from
					// the base value that the scenario wrote.
					Values.emplace_back(Attribute.GetName().ToStdString(), Component.GetNumericAttribute(Attribute));
				}
			}
		}
		return Values;
	}

	std::string AttributesText(const UAbilitySystemComponent& Component)
	{
		std::vector<std::string> Values;
		for (const auto& [Name, Value] : AttributeValues(Component))
		{
			Values.push_back(Name + " " + SandboxTrace::FormatNumber(Value));
		}
		return SandboxText::Join(Values);
	}

	std::string AbilityName(const FGameplayAbilitySpec& Spec)
	{
		return Spec.Ability->GetClass()->GetName().ToStdString();
	}

	// The states the trace can show. NotReady is the remainder, for a refusal that none of the
	// separate checks explains. Blocked and NotReady are shown but have no name in
	// AbilityStateNames, so statements cannot ask for them.
	enum class EAbilityState : uint8
	{
		Running,
		CoolingDown,
		CannotPay,
		Blocked,
		Ready,
		NotReady,
	};

	/** What keeps the ability from being activated now, checked in the order its activation test checks. */
	EAbilityState AbilityStateOf(const UAbilitySystemComponent& Component, const FGameplayAbilitySpec& Spec, float& OutRemaining)
	{
		const FGameplayAbilityActorInfo* ActorInfo = Component.AbilityActorInfo.Get();
		const UGameplayAbility* Ability = Spec.Ability;
		OutRemaining = 0.0f;
		// Running wins over the rest: an ability that is active and already cooling down reads as
		// running, with OutRemaining left at 0.
		if (Spec.IsActive())
		{
			return EAbilityState::Running;
		}
		float Duration = 0.0f;
		// Fills both the remaining time and the full duration, of which only the first is used.
		// With 1.5 seconds left of a 2 second cooldown, OutRemaining is 1.5 and the state is
		// CoolingDown; callers should read it for that state only.
		Ability->GetCooldownTimeRemainingAndDuration(Spec.Handle, ActorInfo, OutRemaining, Duration);
		if (OutRemaining > 0.0f)
		{
			return EAbilityState::CoolingDown;
		}
		if (!Ability->CheckCost(Spec.Handle, ActorInfo))
		{
			return EAbilityState::CannotPay;
		}
		if (!Ability->DoesAbilitySatisfyTagRequirements(Component))
		{
			return EAbilityState::Blocked;
		}
		// The full activation test comes last, so that a cause with a state of its own is named
		// before the general NotReady.
		return Ability->CanActivateAbility(Spec.Handle, ActorInfo) ? EAbilityState::Ready : EAbilityState::NotReady;
	}

	// Wording for people, used by the trace, the picture and a statement's Seen text. It is not
	// what a scenario writes: "cooling down (...)" here is "coolingDown" in a statement.
	std::string AbilityStateText(const UAbilitySystemComponent& Component, const FGameplayAbilitySpec& Spec)
	{
		float Remaining = 0.0f;
		switch (AbilityStateOf(Component, Spec, Remaining))
		{
			case EAbilityState::Running:
				return "running";
			case EAbilityState::CoolingDown:
				return "cooling down (" + SandboxTrace::FormatNumber(Remaining) + "s left)";
			case EAbilityState::CannotPay:
				return "cannot pay its cost";
			case EAbilityState::Blocked:
				return "blocked by tags";
			case EAbilityState::Ready:
				return "ready";
			case EAbilityState::NotReady:
				// Leaves the switch for the return below it, which also gives the function a
				// result on every path.
				break;
		}
		return "not ready";
	}

	// The two statement forms, told apart by their first key; ParseAbilityStatement looks for
	// "attribute" first and otherwise requires "ability".
	constexpr FSandboxStatementForm Statements[] = {
	    {"attribute", FSandboxComparison::Members, true, R"({"atEnd": true, "actor": "Mage", "attribute": "ZRSandboxAttributeSet.Health", "atLeast": 100})", "The attribute's current value against a number."},
	    {"ability", "state", true, R"({"at": 2, "actor": "Mage", "ability": "Mend", "state": "running"})", "A granted ability's state as the trace shows it: ready, running, coolingDown or cannotPay (its cost)."},
	};

	UAbilitySystemComponent* RequireAbilitySystem(const FSandboxJson& Entry, const FSandboxActor& Actor)
	{
		UAbilitySystemComponent* Component = Actor.Actor->FindComponentByClass<UAbilitySystemComponent>();
		if (!Component)
		{
			// The failure is placed at the "actor" entry, since it is the choice of actor that
			// does not fit the statement.
			Entry.Require("actor").Fail("actor '" + Actor.Name + "' has no \"abilitySystem\"");
		}
		return Component;
	}

	// Compares one attribute's current value with the number in the statement, reading it afresh
	// at each call. The component is not owned and may go away during a run: Holds is then false
	// and Seen says why, while Expected needs only the stored name and attribute.
	class FAttributeStatement final : public ISandboxStatement
	{
	public:
		FAttributeStatement(std::string InActorName, const UAbilitySystemComponent& InComponent, FGameplayAttribute InAttribute, FSandboxComparison InComparison)
		    : ActorName(std::move(InActorName))
		    , Component(&InComponent)
		    , Attribute(std::move(InAttribute))
		    , Comparison(std::move(InComparison))
		{
		}

		bool Holds(const FSandboxScenario& /*Scenario*/) const override { return IsValid(Component) && Comparison.Holds(Component->GetNumericAttribute(Attribute), Comparison.GetNumber()); }
		std::string Expected() const override { return ActorName + "'s " + Attribute.GetName().ToStdString() + " to be " + Comparison.Text({}); }
		std::string Seen(const FSandboxScenario& /*Scenario*/) const override
		{
			return IsValid(Component) ? "it is " + SandboxTrace::FormatNumber(Component->GetNumericAttribute(Attribute)) : "its ability system is gone";
		}

	private:
		std::string ActorName;
		const UAbilitySystemComponent* Component;
		FGameplayAttribute Attribute;
		FSandboxComparison Comparison;
	};

	struct FAbilityStateName
	{
		const char* Name;
		EAbilityState State;
	};

	// The states a statement may ask for, matched by exact spelling. The error at the end of
	// ParseAbilityStatement lists these names by hand, twice, so a state added here has to be
	// added there as well.
	constexpr FAbilityStateName AbilityStateNames[] = {{"ready", EAbilityState::Ready}, {"running", EAbilityState::Running}, {"coolingDown", EAbilityState::CoolingDown}, {"cannotPay", EAbilityState::CannotPay}};

	// Compares a granted ability's state with the one asked for. It keeps the class rather than a
	// pointer to the spec and looks the spec up at each call, because the component's list of
	// specs can change while the scenario runs.
	class FAbilityStatement final : public ISandboxStatement
	{
	public:
		FAbilityStatement(std::string InActorName, const UAbilitySystemComponent& InComponent, const UClass& InAbilityClass, const FAbilityStateName& InState)
		    : ActorName(std::move(InActorName))
		    , Component(&InComponent)
		    , AbilityClass(&InAbilityClass)
		    , State(InState)
		{
		}

		bool Holds(const FSandboxScenario& /*Scenario*/) const override
		{
			const FGameplayAbilitySpec* Spec = FindSpec();
			float Remaining = 0.0f;
			// A spec is found only on a valid component, so the dereference relies on the first
			// test. An ability no longer granted matches no state. The remaining time is not
			// needed here.
			return Spec && AbilityStateOf(*Component, *Spec, Remaining) == State.State;
		}
		std::string Expected() const override { return ActorName + "'s ability " + AbilityClass->GetName().ToStdString() + " to be " + State.Name; }
		std::string Seen(const FSandboxScenario& /*Scenario*/) const override
		{
			const FGameplayAbilitySpec* Spec = FindSpec();
			return Spec ? "it is " + AbilityStateText(*Component, *Spec) : "it is no longer granted";
		}

	private:
		const FGameplayAbilitySpec* FindSpec() const
		{
			// The lookup takes a class that is not const; the cast only fits the argument to it.
			return IsValid(Component) ? Component->FindAbilitySpecFromClass(const_cast<UClass*>(AbilityClass)) : nullptr;
		}

		std::string ActorName;
		const UAbilitySystemComponent* Component;
		const UClass* AbilityClass;
		FAbilityStateName State;
	};

	// Turns a statement's JSON into an object that can be tested later. Sets and grants are
	// checked here, so the actor's ability system must be loaded by now, and a wrong name fails
	// while parsing instead of giving a statement that can never hold.
	std::unique_ptr<ISandboxStatement> ParseAbilityStatement(const FSandboxJson& Entry, const FSandboxActor& Actor)
	{
		const UAbilitySystemComponent* Component = RequireAbilitySystem(Entry, Actor);
		if (const std::optional<FSandboxJson> Attribute = Entry.Find("attribute"))
		{
			const FGameplayAttribute Read = RequireAttributeByPath(Attribute->RequireString(), *Attribute);
			if (!Component->HasAttributeSetForAttribute(Read))
			{
				Attribute->Fail("actor '" + Actor.Name + "' has no " + Read.GetAttributeSetClass()->GetName().ToStdString() + " in its \"abilitySystem\" \"attributeSets\"");
			}
			return std::make_unique<FAttributeStatement>(Actor.Name, *Component, Read, FSandboxComparison::Read(Entry, false));
		}
		const FSandboxJson AbilityJson = Entry.Require("ability");
		UClass* AbilityClass = SandboxSettings::FindClass(AbilityJson, UGameplayAbility::StaticClass());
		if (!Component->FindAbilitySpecFromClass(AbilityClass))
		{
			AbilityJson.Fail("actor '" + Actor.Name + "' is not granted " + AbilityClass->GetName().ToStdString());
		}
		const FSandboxJson StateJson = Entry.Require("state");
		const std::string StateName = StateJson.RequireString();
		for (const FAbilityStateName& State : AbilityStateNames)
		{
			if (StateName == State.Name)
			{
				return std::make_unique<FAbilityStatement>(Actor.Name, *Component, *AbilityClass, State);
			}
		}
		// Reached only when no name matched; Fail does not return, so the function needs no result
		// here.
		StateJson.Fail("unknown ability state '" + StateName + "'; expected ready, running, coolingDown or cannotPay" + SandboxText::DidYouMean(StateName, {"ready", "running", "coolingDown", "cannotPay"}));
	}

	// Ties the helpers above to the scenario's stages. LoadWorld has to come before LoadActor,
	// because grants may name classes declared at the root, and LoadActor before statements,
	// events and the lint, which look at the components and grants it made.
	class FAbilitiesFeature final : public ISandboxFeature
	{
	public:
		const char* GetName() const override { return "abilities"; }
		std::span<const FSandboxKey> GetKeys() const override { return Keys; }
		std::span<const FSandboxStatementForm> GetStatements() const override { return Statements; }

		std::unique_ptr<ISandboxStatement> ParseStatement(const FSandboxJson& Entry, const FSandboxActor* Actor, const FSandboxScenario& /*Scenario*/) const override
		{
			// Both statement forms speak of an actor, so Actor must not be null here.
			return ParseAbilityStatement(Entry, *Actor);
		}

		void LoadWorld(const FSandboxJson& Root, FSandboxScenario& /*Scenario*/) override
		{
			if (const std::optional<FSandboxJson> Declarations = Root.Find("abilityClasses"))
			{
				// Makes the declared classes known, so that the FindClass calls for grants and
				// statements can resolve names such as Firebolt.
				Classes.Load(*Declarations);
			}
		}

		/** The component, each attribute set and each ability granted. */
		int64 CountObjects(const FSandboxJson& ActorJson) const override
		{
			const nlohmann::json& Actor = ActorJson.GetValue();
			if (!SandboxWorldBudget::Find(Actor, {"abilitySystem"}))
			{
				return 0;
			}
			// Counted from the JSON alone, before anything is made: an actor with one attribute
			// set and two abilities gives 1 + 1 + 2 = 4.
			return 1 + SandboxWorldBudget::CountEntries(Actor, {"abilitySystem", "attributeSets"}) + SandboxWorldBudget::CountEntries(Actor, {"abilitySystem", "abilities"});
		}

		void LoadActor(const FSandboxJson& ActorJson, const FSandboxActor& Actor, FSandboxScenario& /*Scenario*/) override
		{
			const std::optional<FSandboxJson> AbilitySystem = ActorJson.Find("abilitySystem");
			const std::optional<FSandboxJson> Sets = AbilitySystem ? AbilitySystem->Find("attributeSets") : std::nullopt;
			const std::optional<FSandboxJson> Abilities = AbilitySystem ? AbilitySystem->Find("abilities") : std::nullopt;
			// An "abilitySystem" with neither entry adds no component, and a later statement about
			// that actor fails in RequireAbilitySystem.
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
				LoadAbilities(*Abilities, Actor, *Component, Grants);
			}
		}

		void Lint(const FSandboxScenario& /*Scenario*/, FSandboxLint& Lint) const override
		{
			LintAbilities(Grants, Lint);
		}

		// Does all checking while the scenario is parsed and returns an action that only writes
		// values. Each name is resolved and each number read once, here, so a misspelled attribute
		// fails at its place in the file rather than when the event fires.
		FSandboxEventAction ParseEvent(const FSandboxJson& Event, FSandboxScenario& Scenario) override
		{
			const FSandboxJson ActorName = Event.Require("actor");
			UAbilitySystemComponent* Component = Scenario.RequireActor(ActorName)->FindComponentByClass<UAbilitySystemComponent>();
			std::vector<std::pair<FGameplayAttribute, float>> NewValues;
			for (const auto& [Name, Value] : Event.Require("setAttributes").Members())
			{
				const FGameplayAttribute Attribute = RequireAttributeByPath(Name, Value);
				const float NewValue = Value.RequireFloat();
				// A missing component is reported through the first attribute named, so no
				// separate message is needed; an empty "setAttributes" passes and gives an action
				// that does nothing.
				if (!Component || !Component->HasAttributeSetForAttribute(Attribute))
				{
					Value.Fail("actor '" + ActorName.RequireString() + "' has no " + Attribute.GetAttributeSetClass()->GetName().ToStdString() + " in its \"abilitySystem\" \"attributeSets\"");
				}
				NewValues.emplace_back(Attribute, NewValue);
			}
			// The action runs later and may outlive the component, so it holds a weak pointer to
			// it and its own copy of the values.
			return [Target = TWeakObjectPtr<UAbilitySystemComponent>(Component), NewValues = std::move(NewValues)]
			{
				UAbilitySystemComponent* Live = Target.Get();
				for (const auto& [Attribute, NewValue] : NewValues)
				{
					if (!Live)
					{
						return;
					}
					// Sets the base value, so modifiers active at that moment still apply on top:
					// a base of 80 under a +10 modifier reads as 90.
					Live->SetNumericAttributeBase(Attribute, NewValue);
				}
			};
		}

		void Describe(nlohmann::ordered_json& Sandbox) const override
		{
			// Lists the concrete classes known at the time of the call.
			Sandbox["abilityClasses"] = SandboxSettings::ConcreteClassNames(UGameplayAbility::StaticClass());
			nlohmann::ordered_json Sets = nlohmann::ordered_json::object();
			for (const UClass* Set : SandboxSettings::ConcreteClasses(UAttributeSet::StaticClass()))
			{
				Sets[Set->GetName().ToStdString()] = SandboxSettings::AttributeNamesOf(Set);
			}
			Sandbox["attributeSets"] = std::move(Sets);
		}

		void PrintFrame(const FSandboxScenario& Scenario, std::ostream& Out) const override
		{
			for (const auto& [Name, Actor] : Scenario.GetActors())
			{
				// Actors that are gone or not traced end up with a null component, the same as
				// actors without one, and the test below skips them all.
				const UAbilitySystemComponent* Component = IsValid(Actor) && Scenario.IsTraced(Name) ? Actor->FindComponentByClass<UAbilitySystemComponent>() : nullptr;
				if (!Component)
				{
					continue;
				}
				// No line is printed when there are no attributes to show; the abilities below are
				// still listed.
				if (const std::string Attributes = AttributesText(*Component); !Attributes.empty())
				{
					Out << "  " << Name << " attributes: " << Attributes << "\n";
				}
				for (const FGameplayAbilitySpec& Spec : Component->GetActivatableAbilities())
				{
					Out << "  " << Name << " ability " << AbilityName(Spec) << ": " << AbilityStateText(*Component, Spec) << "\n";
				}
			}
		}

		/** Every actor's attributes and abilities' states, whether the trace shows the actor or not: the report draws them all. */
		void RecordFrame(const FSandboxScenario& Scenario, ISandboxPicture& Picture) const override
		{
			for (const auto& [Name, Actor] : Scenario.GetActors())
			{
				const UAbilitySystemComponent* Component = IsValid(Actor) ? Actor->FindComponentByClass<UAbilitySystemComponent>() : nullptr;
				if (!Component)
				{
					continue;
				}
				for (const auto& [Attribute, Value] : AttributeValues(*Component))
				{
					Picture.AddAttribute(FSandboxActorAttribute{Name, Attribute, Value});
				}
				for (const FGameplayAbilitySpec& Spec : Component->GetActivatableAbilities())
				{
					// Uses the same state text as PrintFrame, remaining cooldown included, so
					// report and trace agree for a frame.
					Picture.AddAbilityState(FSandboxAbilityState{Name, AbilityName(Spec), AbilityStateText(*Component, Spec)});
				}
			}
		}

	private:
		FSandboxAbilityClasses Classes;
		// Filled by LoadActor in the order of loading and read by Lint. The pointers inside are
		// not owned, so the components must still exist when the lint runs.
		std::vector<FSandboxAbilityGrant> Grants;
	};
}

std::unique_ptr<ISandboxFeature> MakeAbilitiesFeature()
{
	return std::make_unique<FAbilitiesFeature>();
}
