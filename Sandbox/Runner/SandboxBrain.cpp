/*
 * Builds an actor's brain from its JSON and keeps count of what that brain does. Load creates the
 * component, adds each option's action and considerations to it, and records the names and JSON
 * paths in a parallel list of options. An option's index must mean the same in both lists, because
 * CaptureFrame uses the component's indices to update the counters kept here. CaptureFrame is to
 * run once after each frame; a second call on the same frame would count it twice.
 */
#include "SandboxBrain.h"

#include "GameFramework/Actor.h"
#include "GameFramework/Controller.h"
#include "GameFramework/Pawn.h"
#include "SandboxJson.h"
#include "SandboxScenario.h"
#include "SandboxSettings.h"
#include "SandboxWorldBudget.h"
#include "ZRAction.h"
#include "ZRBrainComponent.h"
#include "ZRConsideration.h"

#include <set>

namespace
{
	// A missing value means EndOfFrame. Nothing is returned after the last line, so Fail must not
	// come back.
	EZRDeactivationTiming ReadDeactivation(const FSandboxJson& BrainJson)
	{
		const std::optional<FSandboxJson> Value = BrainJson.Find("deactivation");
		if (!Value)
		{
			return EZRDeactivationTiming::EndOfFrame;
		}
		const std::string Name = Value->RequireString();
		if (Name == "InsideFinished")
		{
			return EZRDeactivationTiming::InsideFinished;
		}
		if (Name == "EndOfFrame")
		{
			return EZRDeactivationTiming::EndOfFrame;
		}
		Value->Fail("unknown deactivation '" + Name + "'; expected InsideFinished or EndOfFrame");
	}

	/** A possessed pawn's AI runs on its controller, as in the engine; the brain controls the pawn from there. */
	AActor* BrainOwnerOf(AActor* Actor)
	{
		// Cast gives null for an actor that is no pawn, and a pawn may have no controller; both
		// fall back to the actor itself. A controller therefore has to possess the pawn before the
		// brain is loaded.
		const APawn* Pawn = Cast<APawn>(Actor);
		AController* Controller = Pawn ? Pawn->GetController() : nullptr;
		return Controller ? Controller : Actor;
	}

	void ApplySettingsIfAny(UObject* Object, const FSandboxJson& ObjectJson)
	{
		if (const std::optional<FSandboxJson> Settings = ObjectJson.Find("settings"))
		{
			SandboxSettings::Apply(Object, *Settings);
		}
	}

	// The class must derive from UZRAction. Settings come last because they are written onto the
	// action that AddAction returns.
	UZRAction* LoadAction(UZRBrainComponent* Brain, const FSandboxJson& ActionJson)
	{
		ActionJson.AllowOnly({"class", "settings"});
		UClass* Class = SandboxSettings::FindClass(ActionJson.Require("class"), UZRAction::StaticClass());
		UZRAction* Action = Brain->AddAction(Class);
		ApplySettingsIfAny(Action, ActionJson);
		return Action;
	}

	/** Returns the name the trace prints for the consideration. */
	std::string LoadConsideration(UZRBrainComponent* Brain, UZRAction* Action, const FSandboxJson& ConsiderationJson)
	{
		ConsiderationJson.AllowOnly({"class", "name", "settings"});
		UClass* Class = SandboxSettings::FindClass(ConsiderationJson.Require("class"), UZRConsideration::StaticClass());
		UZRConsideration* Consideration = Brain->AddConsideration(Action, Class);
		ApplySettingsIfAny(Consideration, ConsiderationJson);
		const std::optional<FSandboxJson> Name = ConsiderationJson.Find("name");
		// Two unnamed considerations of the same class thus get the same name, which LoadOption
		// refuses.
		return Name ? Name->RequireString() : Class->GetName().ToStdString();
	}

	/** The trace prints each consideration's score by its name, so two of one name in an option cannot be told apart. */
	[[noreturn]] void RefuseSecondName(const FSandboxJson& ConsiderationJson, const std::string& OptionName, const std::string& Name)
	{
		// Tells whether the clashing name was written out or taken from the class, so that the
		// message explains a clash the scenario does not show. The error points at "name" even
		// when that member is absent.
		const bool bNamed = ConsiderationJson.Find("name").has_value();
		throw FSandboxError(ConsiderationJson.GetMemberPath("name"), "two considerations of option '" + OptionName + "' are named '" + Name + "'" + (bNamed ? "" : " (one without a \"name\" takes its class's)") + "; give each a distinct \"name\" so the trace can tell their scores apart");
	}

	FSandboxBrainOption LoadOption(UZRBrainComponent* Brain, const FSandboxJson& OptionJson)
	{
		OptionJson.AllowOnly({"name", "action", "considerations"});
		// Loaded before the name is settled, since an option without a name takes its action's
		// class name.
		UZRAction* Action = LoadAction(Brain, OptionJson.Require("action"));

		FSandboxBrainOption Option;
		const std::optional<FSandboxJson> Name = OptionJson.Find("name");
		Option.Name = Name ? Name->RequireString() : Action->GetClass()->GetName().ToStdString();
		Option.Path = OptionJson.GetPath();
		Option.ActionPath = OptionJson.GetMemberPath("action");
		if (const std::optional<FSandboxJson> Considerations = OptionJson.Find("considerations"))
		{
			// Fresh for each option, so two options may use the same consideration name.
			std::set<std::string> Names;
			for (const FSandboxJson& ConsiderationJson : Considerations->Items())
			{
				// The reference stays valid for this pass only; the next emplace_back may move the
				// strings. Names and paths grow together, so one index serves both.
				const std::string& ConsiderationName = Option.ConsiderationNames.emplace_back(LoadConsideration(Brain, Action, ConsiderationJson));
				Option.ConsiderationPaths.push_back(ConsiderationJson.GetPath());
				if (!Names.insert(ConsiderationName).second)
				{
					RefuseSecondName(ConsiderationJson, Option.Name, ConsiderationName);
				}
			}
		}
		return Option;
	}
}

FSandboxBrain::FSandboxBrain(std::string InActorName, UZRBrainComponent* InComponent)
    : ActorName(std::move(InActorName))
    , Component(InComponent)
{
}

// Works on the raw JSON without building anything. A brain with two options, one with three
// considerations and one with none, counts 1 + (1 + 3) + (1 + 0) = 6.
int64 FSandboxBrain::CountObjects(const nlohmann::json& ActorJson)
{
	if (!SandboxWorldBudget::Find(ActorJson, {"brain"}))
	{
		return 0;
	}
	const nlohmann::json* Options = SandboxWorldBudget::Find(ActorJson, {"brain", "options"});
	if (!Options || !Options->is_array())
	{
		// Options that are missing or not an array still leave the component itself to count.
		return 1;
	}
	int64 Objects = 1;
	for (const nlohmann::json& Option : *Options)
	{
		Objects += 1 + SandboxWorldBudget::CountEntries(Option, {"considerations"});
	}
	return Objects;
}

// Refuses unknown members, a brain without options and repeated option names. The component is
// filled while the options are read, so an error may leave it partly built.
FSandboxBrain FSandboxBrain::Load(const FSandboxJson& BrainJson, const FSandboxActor& Actor)
{
	BrainJson.AllowOnly({"deactivation", "options"});
	UZRBrainComponent* Component = NewObject<UZRBrainComponent>(BrainOwnerOf(Actor.Actor));
	Component->DeactivationTiming = ReadDeactivation(BrainJson);

	FSandboxBrain Brain(Actor.Name, Component);
	std::set<std::string> Names;
	const FSandboxJson OptionsJson = BrainJson.Require("options");
	const std::vector<FSandboxJson> OptionJsons = OptionsJson.Items();
	if (OptionJsons.empty())
	{
		throw FSandboxError(OptionsJson.GetPath(), "a brain without options never acts; give it an option or leave out \"brain\"");
	}
	for (const FSandboxJson& OptionJson : OptionJsons)
	{
		// Has to come before the duplicate check, because only LoadOption knows the name an
		// unnamed option ends up with. Two unnamed options with the same action class are
		// therefore refused.
		FSandboxBrainOption Option = LoadOption(Component, OptionJson);
		if (!Names.insert(Option.Name).second)
		{
			throw FSandboxError(OptionJson.GetMemberPath("name"), "two options are named '" + Option.Name + "'; give each option a distinct \"name\" so the trace can tell them apart");
		}
		// Options are added in scenario order, the same order in which LoadOption added their
		// actions to the component. The set already holds its own copy of the name, so moving the
		// option is fine.
		Brain.AddOption(std::move(Option));
	}
	return Brain;
}

const FZRBrainFrameRecord& FSandboxBrain::GetFrame() const
{
	return Component->GetLastFrame();
}

void FSandboxBrain::CaptureFrame()
{
	const FZRBrainFrameRecord& Record = GetFrame();
	// Events cover one frame only, while the counters in Options and Finishes add up over the
	// whole run.
	FrameEvents.clear();
	for (const FZRBrainEvent& BrainEvent : Record.Events)
	{
		const FSandboxBrainEvent& Event = FrameEvents.emplace_back(ReadEvent(BrainEvent));
		// Without the INDEX_NONE test, -1 cast to size_t would index far outside Options.
		if (BrainEvent.Kind == FZRBrainEvent::EKind::Activated && Event.Option != INDEX_NONE)
		{
			++Options[static_cast<size_t>(Event.Option)].Activations;
		}
		// Counted even when the event's option is unknown, unlike activations, which need an
		// option to be counted on.
		Finishes += BrainEvent.Kind == FZRBrainEvent::EKind::Finished ? 1 : 0;
	}
	// False when nothing was chosen, as a negative index fails the first test before the cast.
	const bool bChose = Record.ChosenOption >= 0 && static_cast<size_t>(Record.ChosenOption) < Options.size();
	if (bChose)
	{
		++Options[static_cast<size_t>(Record.ChosenOption)].FramesChosen;
	}
	const UZRAction* Active = Component->GetActiveAction();
	const TArray<FZRBrainOption>& BrainOptions = Component->GetOptions();
	// Reset each frame, so it stays INDEX_NONE when there is no active action or the action has
	// stopped being active; the loop then ends at once.
	RunningOption = INDEX_NONE;
	for (int32 Index = 0; Active && Active->IsActive() && Index < BrainOptions.Num(); ++Index)
	{
		RunningOption = BrainOptions[Index].Action == Active ? Index : RunningOption;
	}
	// A frame counts as chosen or as kept running, not both. An option chosen in 6 frames and left
	// running in 3 more without a choice has FramesChosen 6 and FramesKeptRunning 3.
	if (!bChose && RunningOption != INDEX_NONE && static_cast<size_t>(RunningOption) < Options.size())
	{
		++Options[static_cast<size_t>(RunningOption)].FramesKeptRunning;
	}
}

const UZRConsideration* FSandboxBrain::GetConsideration(int32 Option, int32 Index) const
{
	const TArray<FZRBrainOption>& BrainOptions = Component->GetOptions();
	// Both indices are checked, the option's first, since the second check already reads that
	// option.
	return BrainOptions.IsValidIndex(Option) && BrainOptions[Option].Considerations.IsValidIndex(Index) ? BrainOptions[Option].Considerations[Index].Get() : nullptr;
}

FSandboxBrainEvent FSandboxBrain::ReadEvent(const FZRBrainEvent& BrainEvent) const
{
	FSandboxBrainEvent Event;
	// An index outside Options becomes INDEX_NONE, so users of the event need only that one test
	// before indexing.
	const bool bKnownOption = BrainEvent.Option >= 0 && static_cast<size_t>(BrainEvent.Option) < Options.size();
	Event.Option = bKnownOption ? BrainEvent.Option : INDEX_NONE;
	switch (BrainEvent.Kind)
	{
		case FZRBrainEvent::EKind::Activated:
			Event.Verb = "activate";
			Event.bActivation = true;
			break;
		case FZRBrainEvent::EKind::Finished:
			Event.Verb = "finished";
			break;
		case FZRBrainEvent::EKind::Deactivated:
			Event.Verb = "deactivate";
			Event.Detail = BrainEvent.Reason.ToStdString();
			break;
	}
	return Event;
}
