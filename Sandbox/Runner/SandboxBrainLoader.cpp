/*
 * Builds a brain from raw nlohmann JSON and passes each value's path along as text, so that an
 * error can name the place. LoadSandboxBrain creates the component and hands each option to
 * LoadOption, which loads the action and then attaches the considerations to it. Child extends the
 * path at each step down, so value and path must always be passed on together. A refused value
 * throws, and no partly built brain is returned.
 */
#include "SandboxBrainLoader.h"

#include "GameFramework/Actor.h"
#include "SandboxClasses.h"
#include "SandboxJson.h"
#include "SandboxScenario.h"
#include "SandboxSettings.h"
#include "ZRAction.h"
#include "ZRBrainComponent.h"
#include "ZRConsideration.h"

#include <set>

using SandboxJson::Child;

namespace
{
	// A missing value means EndOfFrame; a present one must match one of the two names exactly,
	// including case.
	EZRDeactivationTiming ReadDeactivation(const nlohmann::json& BrainJson, const std::string& Path)
	{
		const nlohmann::json* Value = SandboxJson::Find(BrainJson, "deactivation");
		if (!Value)
		{
			return EZRDeactivationTiming::EndOfFrame;
		}
		const std::string ValuePath = Child(Path, "deactivation");
		const std::string Name = SandboxJson::RequireString(*Value, ValuePath);
		if (Name == "InsideFinished")
		{
			return EZRDeactivationTiming::InsideFinished;
		}
		if (Name == "EndOfFrame")
		{
			return EZRDeactivationTiming::EndOfFrame;
		}
		throw FSandboxError(ValuePath, "unknown deactivation '" + Name + "'; expected InsideFinished or EndOfFrame");
	}

	// The path is extended with "settings" here, so callers pass the path of the object that holds
	// the settings.
	void ApplySettingsIfAny(UObject* Object, const nlohmann::json& ObjectJson, const std::string& Path)
	{
		if (const nlohmann::json* Settings = SandboxJson::Find(ObjectJson, "settings"))
		{
			SandboxSettings::Apply(Object, *Settings, Child(Path, "settings"));
		}
	}

	UZRAction* LoadAction(UZRBrainComponent* Brain, const nlohmann::json& ActionJson, const std::string& Path)
	{
		SandboxJson::RefuseUnknownKeys(ActionJson, Path, {"class", "settings"});
		UClass* Class = FindSandboxClass(SandboxJson::Require(ActionJson, Path, "class"), UZRAction::StaticClass(), Child(Path, "class"));
		UZRAction* Action = Brain->AddAction(Class);
		// Applied to the instance the brain has just returned, so the order of adding and then
		// setting is fixed.
		ApplySettingsIfAny(Action, ActionJson, Path);
		return Action;
	}

	/** Returns the name the trace prints for the consideration. */
	std::string LoadConsideration(UZRBrainComponent* Brain, UZRAction* Action, const nlohmann::json& ConsiderationJson, const std::string& Path)
	{
		SandboxJson::RefuseUnknownKeys(ConsiderationJson, Path, {"class", "name", "settings"});
		UClass* Class = FindSandboxClass(SandboxJson::Require(ConsiderationJson, Path, "class"), UZRConsideration::StaticClass(), Child(Path, "class"));
		UZRConsideration* Consideration = Brain->AddConsideration(Action, Class);
		ApplySettingsIfAny(Consideration, ConsiderationJson, Path);
		const nlohmann::json* Name = SandboxJson::Find(ConsiderationJson, "name");
		// The class name stands in when no name is given. Unlike option names, consideration names
		// may repeat.
		return Name ? SandboxJson::RequireString(*Name, Child(Path, "name")) : Class->GetName().ToStdString();
	}

	// Loads the action before anything else: the considerations need it as their target, and its
	// class name is the option's default name.
	FSandboxBrainOption LoadOption(UZRBrainComponent* Brain, const nlohmann::json& OptionJson, const std::string& Path)
	{
		SandboxJson::RefuseUnknownKeys(OptionJson, Path, {"name", "action", "considerations"});
		const std::string ActionPath = Child(Path, "action");
		UZRAction* Action = LoadAction(Brain, SandboxJson::Require(OptionJson, Path, "action"), ActionPath);

		FSandboxBrainOption Option;
		const nlohmann::json* Name = SandboxJson::Find(OptionJson, "name");
		Option.Name = Name ? SandboxJson::RequireString(*Name, Child(Path, "name")) : Action->GetClass()->GetName().ToStdString();
		if (const nlohmann::json* Considerations = SandboxJson::Find(OptionJson, "considerations"))
		{
			const std::string ListPath = Child(Path, "considerations");
			// Checked before the loop, because indexing an object or a string by number would
			// throw a JSON exception that lacks this path.
			SandboxJson::RequireArray(*Considerations, ListPath);
			for (size_t Index = 0; Index < Considerations->size(); ++Index)
			{
				Option.ConsiderationNames.push_back(LoadConsideration(Brain, Action, (*Considerations)[Index], Child(ListPath, Index)));
			}
		}
		return Option;
	}
}

// Path is where BrainJson stands in the scenario and serves only for error messages. The given
// actor itself becomes the component's outer.
FSandboxBrain LoadSandboxBrain(const nlohmann::json& BrainJson, const std::string& Path, const std::string& ActorName, AActor* Actor)
{
	SandboxJson::RefuseUnknownKeys(BrainJson, Path, {"deactivation", "options"});
	UZRBrainComponent* Component = NewObject<UZRBrainComponent>(Actor);
	Component->DeactivationTiming = ReadDeactivation(BrainJson, Path);

	FSandboxBrain Brain(ActorName, Component);
	const std::string OptionsPath = Child(Path, "options");
	const nlohmann::json& Options = SandboxJson::RequireArray(SandboxJson::Require(BrainJson, Path, "options"), OptionsPath);
	std::set<std::string> Names;
	// Options are added in array order, so an index in the brain's list follows the order of the
	// scenario.
	for (size_t Index = 0; Index < Options.size(); ++Index)
	{
		const std::string OptionPath = Child(OptionsPath, Index);
		FSandboxBrainOption Option = LoadOption(Component, Options[Index], OptionPath);
		// A second option with the same name makes insert report false. This includes names taken
		// from the action's class, so two unnamed options sharing a class are refused, with the
		// error placed at "name".
		if (!Names.insert(Option.Name).second)
		{
			throw FSandboxError(Child(OptionPath, "name"), "two options are named '" + Option.Name + "'; give each option a distinct \"name\" so the trace can tell them apart");
		}
		// Names holds its own copy of the name, so the option can be moved away here.
		Brain.AddOption(std::move(Option));
	}
	return Brain;
}
