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
	for (const FZRBrainEvent& BrainEvent : Record.Events)
	{
		const FSandboxBrainEvent& Event = FrameEvents.emplace_back(ReadEvent(BrainEvent));
		if (BrainEvent.Kind == FZRBrainEvent::EKind::Activated && Event.Option != INDEX_NONE)
		{
			++Options[static_cast<size_t>(Event.Option)].Activations;
		}
	}
	if (Record.ChosenOption >= 0 && static_cast<size_t>(Record.ChosenOption) < Options.size())
	{
		++Options[static_cast<size_t>(Record.ChosenOption)].FramesChosen;
	}
}

FSandboxBrainEvent FSandboxBrain::ReadEvent(const FZRBrainEvent& BrainEvent) const
{
	FSandboxBrainEvent Event;
	const bool bKnownOption = BrainEvent.Option >= 0 && static_cast<size_t>(BrainEvent.Option) < Options.size();
	Event.Option = bKnownOption ? BrainEvent.Option : INDEX_NONE;
	switch (BrainEvent.Kind)
	{
		case FZRBrainEvent::EKind::Activated:
			Event.Verb = "activate";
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
