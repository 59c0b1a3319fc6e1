/*
 * Turns a brain component's record of its last frame into events tied to option indices, and keeps
 * running counts per option. CaptureFrame drives it: ReadEvent parses each line while carrying the
 * current option forward, and FindActiveOption then stores where the next frame's parsing starts.
 * It adds to totals, so it must run once for each played frame.
 */
#include "SandboxBrain.h"

#include "ZRAction.h"
#include "ZRBrainComponent.h"

FSandboxBrain::FSandboxBrain(std::string InActorName, UZRBrainComponent* InComponent)
	: ActorName(std::move(InActorName))
	, Component(InComponent)
{
}

const FZRBrainFrameRecord& FSandboxBrain::GetFrame() const
{
	return Component->GetLastFrame();
}

void FSandboxBrain::CaptureFrame()
{
	const FZRBrainFrameRecord& Record = GetFrame();
	FrameEvents.clear();
	// The brain names events by action class, which options may share; it only ever acts on the
	// running option, deactivating it before it activates the chosen one.
	int32 CurrentOption = ActiveOption;
	for (const FString& Text : Record.Events)
	{
		const FSandboxBrainEvent& Event = FrameEvents.emplace_back(ReadEvent(Text, CurrentOption));
		if (Event.Verb == "activate" && Event.Option != INDEX_NONE)
		{
			++Options[static_cast<size_t>(Event.Option)].Activations;
		}
	}
	// A frame may have no valid choice, so the index is checked before it counts.
	if (Record.ChosenOption >= 0 && static_cast<size_t>(Record.ChosenOption) < Options.size())
	{
		++Options[static_cast<size_t>(Record.ChosenOption)].FramesChosen;
	}
	ActiveOption = FindActiveOption();
}

FSandboxBrainEvent FSandboxBrain::ReadEvent(const FString& Text, int32& InOutCurrentOption) const
{
	const std::string& Line = Text.ToStdString();
	FSandboxBrainEvent Event;
	// Without a space, find returns npos and the whole line becomes the verb.
	Event.Verb = Line.substr(0, Line.find(' '));
	if (Event.Verb == "activate")
	{
		InOutCurrentOption = GetFrame().ChosenOption;
	}
	const bool bKnownVerb = Event.Verb == "activate" || Event.Verb == "finished" || Event.Verb == "deactivate";
	const bool bKnownOption = InOutCurrentOption >= 0 && static_cast<size_t>(InOutCurrentOption) < Options.size();
	if (!bKnownVerb || !bKnownOption)
	{
		// An unknown verb, or one with no option to attach to, keeps its full text.
		Event.Detail = Line;
		return Event;
	}
	Event.Option = InOutCurrentOption;
	const size_t Open = Line.rfind(" (");
	if (Open != std::string::npos && Line.back() == ')')
	{
		// For "finished A (done)", Open is 10 and the size 17, so this takes 4 characters from 12:
		// "done".
		Event.Detail = Line.substr(Open + 2, Line.size() - Open - 3);
	}
	if (Event.Verb == "deactivate")
	{
		// Cleared only after Event.Option is set, so the deactivation itself still names its
		// option.
		InOutCurrentOption = INDEX_NONE;
	}
	return Event;
}

int32 FSandboxBrain::FindActiveOption() const
{
	const UZRAction* Active = Component->GetActiveAction();
	if (!Active || !Active->IsActive())
	{
		return INDEX_NONE;
	}
	const TArray<FZRBrainOption>& BrainOptions = Component->GetOptions();
	for (int32 Index = 0; Index < BrainOptions.Num(); ++Index)
	{
		// Compares the action object, not its class, so options sharing a class stay distinct.
		if (BrainOptions[Index].Action == Active)
		{
			return Index;
		}
	}
	return INDEX_NONE;
}
