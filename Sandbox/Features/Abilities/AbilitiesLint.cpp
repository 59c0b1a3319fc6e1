/*
 * Checks ability and attribute settings against what an actor's ability system component really
 * holds, and warns where the two do not meet. Two passes walk the lint's actions and
 * considerations, and a last one walks the grants. The check helpers both write the warning and
 * return a short reason, which the consideration passes hand on to NeverScoresAboveZero; an empty
 * reason means there is no problem. Components are only read here, so their sets and abilities
 * have to be in place before LintAbilities is called.
 */
#include "AbilitiesLint.h"

#include "Abilities/GameplayAbility.h"
#include "AbilitySystemComponent.h"
#include "AttributeSet.h"
#include "GameFramework/Actor.h"
#include "GameplayAbilitySpec.h"
#include "SandboxLint.h"
#include "SandboxText.h"
#include "SandboxTrace.h"
#include "ZRActivateAbilityAction.h"
#include "ZRCanActivateAbilityConsideration.h"
#include "ZRGameplayAttributeConsideration.h"
#include "ZRSandboxAbilities.h"

namespace
{
	// Gives "none" for a component without sets, so that the sentence in CheckAttribute still
	// reads whole: "(it holds none)".
	std::string SetNamesOf(const UAbilitySystemComponent& Component)
	{
		std::vector<std::string> Names;
		for (const UAttributeSet* Set : Component.GetSpawnedAttributes())
		{
			Names.push_back(Set->GetClass()->GetName().ToStdString());
		}
		return Names.empty() ? "none" : SandboxText::Join(Names);
	}

	// The ability-side twin of SetNamesOf. Each spec's ability is dereferenced without a test, so
	// specs must carry one.
	std::string GrantedNamesOf(const UAbilitySystemComponent& Component)
	{
		std::vector<std::string> Names;
		for (const FGameplayAbilitySpec& Spec : Component.GetActivatableAbilities())
		{
			Names.push_back(Spec.Ability->GetClass()->GetName().ToStdString());
		}
		return Names.empty() ? "nothing" : SandboxText::Join(Names);
	}

	/**
	 * A hint for a setting that names the parent of classes the actor is granted (a declared class's
	 * parent, say): the engine finds specs by their exact class, so the parent finds none.
	 */
	std::string DerivedGrantHint(const UAbilitySystemComponent& Component, const UClass* AbilityClass)
	{
		std::vector<std::string> Names;
		for (const FGameplayAbilitySpec& Spec : Component.GetActivatableAbilities())
		{
			// IsChildOf is also true for the class itself, hence the first test. With AbilityClass
			// ZRTimedAbility and a granted Firebolt declared with that parent, Firebolt is listed.
			if (Spec.Ability->GetClass() != AbilityClass && Spec.Ability->GetClass()->IsChildOf(AbilityClass))
			{
				Names.push_back(Spec.Ability->GetClass()->GetName().ToStdString());
			}
		}
		// The hint brings its own leading "; " because CheckGranted appends it straight to a
		// finished sentence; without a derived grant it adds nothing.
		return Names.empty() ? "" : "; specs are found by their exact class: name the one it is granted that derives from " + AbilityClass->GetName().ToStdString() + " (" + SandboxText::Join(Names) + ")";
	}

	// Null both when the controlled actor is not valid and when it has no component; the checks
	// report either case as "no ability system".
	const UAbilitySystemComponent* AbilitySystemOf(const FSandboxLintObject& Entry)
	{
		const AActor* Actor = Entry.GetControlledActor();
		return IsValid(Actor) ? Actor->FindComponentByClass<UAbilitySystemComponent>() : nullptr;
	}

	/** "ZRSandboxAttributeSet.Health" */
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
		// The order matters: the later branches dereference Component, and the last one needs a
		// class to look up and to name.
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
			Detail = Name + " was never granted to " + Entry.GetActorName() + " (it is granted " + GrantedNamesOf(*Component) + ")" + DerivedGrantHint(*Component, AbilityClass);
		}
		if (!Reason.empty())
		{
			// An entry without a consideration index is the action itself, so the wording is
			// "activate"; with an index it is a consideration, which only tests.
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
		// The attribute is tested before the component, the reverse of CheckGranted, because the
		// last branch takes the set's class from it. The warning below likewise falls back to the
		// setting's name when the attribute is None.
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
			Lint.Warn(Entry.SettingPath(Setting), Entry.GetName() + " reads " + (Attribute.IsValid() ? AttributeText(Attribute) : std::string(Setting)) + ", but " + Detail);
		}
		return Reason;
	}

	void LintActivateAbility(FSandboxLint& Lint)
	{
		// The returned reason is dropped: for an action the warning is all there is to report,
		// while the considerations below also have a score to judge.
		Lint.ForEach<UZRActivateAbilityAction>([&Lint](const UZRActivateAbilityAction& Action, const FSandboxLintObject& Entry)
		                                       { CheckGranted(Entry, Action.AbilityClass, Lint); });
		Lint.ForEach<UZRCanActivateAbilityConsideration>([&Lint](const UZRCanActivateAbilityConsideration& Consideration, const FSandboxLintObject& Entry)
		                                                 {
			const std::string Problem = CheckGranted(Entry, Consideration.AbilityClass, Lint);
			// With bInvert set, a failing test no longer means a score of zero, so only the
			// warning from CheckGranted remains.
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
			if (Consideration.bNormalizeByAttribute)
			{
				const std::string MaxProblem = CheckAttribute(Entry, "MaxAttribute", Consideration.MaxAttribute, Lint);
				// Both attributes are checked, so both can be warned about, but the score message
				// keeps the first problem found.
				Problem = Problem.empty() ? MaxProblem : Problem;
			}
			else
			{
				if (Consideration.MaxAttribute.IsValid())
				{
					Lint.Warn(Entry.SettingPath("MaxAttribute"), "MaxAttribute of " + Entry.GetName() + " is set, but bNormalizeByAttribute is false: the value is divided by MaxValue (" + SandboxTrace::FormatNumber(Consideration.MaxValue) + ") instead");
				}
				// A fixed maximum of 0 or less has no warning of its own; it shows up as the
				// reason for the zero score, unless the attribute already gave one.
				if (Consideration.MaxValue <= 0.0f)
				{
					Problem = Problem.empty() ? "MaxValue is " + SandboxTrace::FormatNumber(Consideration.MaxValue) : Problem;
				}
			}
			if (!Problem.empty())
			{
				Lint.NeverScoresAboveZero(Entry, Problem);
			} });
	}

	/** A granted sandbox ability's cost and changes name attributes its actor's component must hold; warned at the grant, which pairs the class with the actor. */
	void LintGrant(const FSandboxAbilityGrant& Grant, FSandboxLint& Lint)
	{
		const UZRSandboxAbility* Ability = Cast<UZRSandboxAbility>(Grant.Ability);
		// Only this class and those derived from it have the cost and change settings read below;
		// other abilities are passed over.
		if (!Ability)
		{
			return;
		}
		const std::string Name = Ability->GetClass()->GetName().ToStdString();
		const std::string Where = Grant.Path + "/class";
		// A cost without an attribute, or with an amount of 0 or less, is no cost here and needs
		// no set.
		if (Ability->CostAttribute.IsValid() && Ability->CostAmount > 0.0f && !Grant.Component->HasAttributeSetForAttribute(Ability->CostAttribute))
		{
			Lint.Warn(Where, Name + " pays its cost from " + AttributeText(Ability->CostAttribute) + ", but " + Grant.ActorName + "'s ability system holds no " + Ability->CostAttribute.GetAttributeSetClass()->GetName().ToStdString() + ": it can never be activated");
		}
		for (int32 Index = 0; Index < Ability->ChangesOnEnd.Num(); ++Index)
		{
			const FGameplayAttribute& Attribute = Ability->ChangesOnEnd[Index].Attribute;
			// Unlike a missing cost attribute, an unset one is reported here too. It is tested
			// first so that only a valid attribute is looked up. The index in the message counts
			// from 0.
			if (!Attribute.IsValid() || !Grant.Component->HasAttributeSetForAttribute(Attribute))
			{
				Lint.Warn(Where, Name + " changes " + (Attribute.IsValid() ? AttributeText(Attribute) : std::string("no attribute")) + " when it ends (ChangesOnEnd " + std::to_string(Index) + "), which " + Grant.ActorName + "'s ability system does not hold: the change is left out");
			}
		}
	}
}

void LintAbilities(const std::vector<FSandboxAbilityGrant>& Grants, FSandboxLint& Lint)
{
	LintActivateAbility(Lint);
	LintAttributes(Lint);
	// Each grant is judged by its own component, so one class granted to two actors may be warned
	// about for one and not the other.
	for (const FSandboxAbilityGrant& Grant : Grants)
	{
		LintGrant(Grant, Lint);
	}
}
