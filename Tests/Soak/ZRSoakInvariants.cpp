// What the soak checks after every frame: each claimed or occupied slot has a live holder that
// means to hold it, no delegate holds a binding of an inactive action, no task outlives the
// activation that started it, scores lie in 0..1, and each finish is followed by one deactivation.

#include "AI/AITask_UseGameplayBehaviorSmartObject.h"
#include "AbilitySystemComponent.h"
#include "BehaviorTree/BlackboardComponent.h"
#include "SmartObjectBlueprintFunctionLibrary.h"
#include "SmartObjectComponent.h"
#include "SmartObjectSubsystem.h"
#include "ZRAction.h"
#include "ZRClaimSmartObjectAction.h"
#include "ZRConsideration.h"
#include "ZRSandboxAIController.h"
#include "ZRSmartObjectTestSupport.h"
#include "ZRSoak.h"
#include "ZRUseGameplayBehaviorSmartObjectAction.h"
#include "ZRUseSmartObjectAction.h"

#include <cmath>
#include <sstream>

namespace
{
	using EKind = FZRBrainEvent::EKind;

	// Both ends are allowed; NaN and the infinities fail.
	bool IsScore(float Score)
	{
		return !std::isnan(Score) && Score >= 0.0f && Score <= 1.0f;
	}

	// A missing or destroyed blackboard reads as the invalid handle, so callers can compare the
	// result without testing the blackboard first.
	FSmartObjectClaimHandle ReadKey(UBlackboardComponent* Blackboard)
	{
		return IsValid(Blackboard) ? USmartObjectBlueprintFunctionLibrary::GetValueAsSOClaimHandle(Blackboard, UE::ZRSoak::ClaimKey) : FSmartObjectClaimHandle::InvalidHandle;
	}

	// The two classes whose active action counts as the holder of a slot in HasHolder. Action must
	// not be null.
	bool IsUseAction(const UZRAction* Action)
	{
		return Action->IsA<UZRUseSmartObjectAction>() || Action->IsA<UZRUseGameplayBehaviorSmartObjectAction>();
	}

	std::string ClassName(const UObject* Object)
	{
		return std::string(*Object->GetClass()->GetName());
	}

	/** A task that has not ended: it still runs, or waits to. */
	bool IsRunning(const UGameplayTask* Task)
	{
		return IsValid(Task) && !Task->IsFinished();
	}
}

// Builds the text that precedes a broken rule: id, deactivation timing, options with their keys,
// and the events of the last frame. With the brain gone it stops after the id, since the rest is
// read through the brain.
std::string FZRSoak::Describe(const FZRSoakAgent& Agent) const
{
	std::ostringstream Text;
	Text << "agent " << Agent.Id << (Agent.Controller.IsValid() || Agent.Options.IsEmpty() ? "" : " (plain actor)");
	const UZRBrainComponent* Brain = Agent.Brain.Get();
	if (!Brain)
	{
		return Text.str();
	}
	Text << ", " << (Brain->DeactivationTiming == EZRDeactivationTiming::InsideFinished ? "InsideFinished" : "EndOfFrame") << ", options:";
	for (const FZRSoakOptionState& State : Agent.Options)
	{
		Text << " " << ClassName(State.Action) << (State.Action->IsActive() ? " (active)" : "");
		if (const UZRClaimSmartObjectAction* Claim = Cast<UZRClaimSmartObjectAction>(State.Action))
		{
			Text << " [key " << *Claim->ClaimHandleKey.ToString() << "]";
		}
		if (const UZRUseSmartObjectAction* Use = Cast<UZRUseSmartObjectAction>(State.Action))
		{
			Text << " [key " << *Use->ClaimHandleKey.ToString() << "]";
		}
	}
	Text << "; last frame:";
	for (const FZRBrainEvent& Event : Brain->GetLastFrame().Events)
	{
		Text << " " << *Event.ToString() << ",";
	}
	return Text.str();
}

// Runs after the random destruction and right before the tick, so a key that differs afterwards
// was changed by the frame itself. NoteClaimsLeftByRule compares against this value.
void FZRSoak::RememberKeysBeforeFrame()
{
	for (FZRSoakAgent& Agent : Agents)
	{
		Agent.KeyClaimBefore = ReadKey(Agent.Blackboard.Get());
	}
}

// Returns the first broken rule, or an empty string. The first pass gathers in HeldClaims what the
// keys and tasks of all agents hold; the later steps look claims up there, so they have to wait
// until it is complete. A slot of the first agent's choice may well be held through the last one.
std::string FZRSoak::CheckFrame()
{
	HeldClaims.Reset();
	for (FZRSoakAgent& Agent : Agents)
	{
		// This comes before CheckTasks because it brings bActive and Activations up to date, and
		// CheckTasks judges tasks by both.
		std::string Broken = Agent.Brain.IsValid() ? CheckBrain(Agent) : CheckDeadBrain(Agent);
		if (Broken.empty())
		{
			Broken = CheckBindings(Agent);
		}
		if (Broken.empty())
		{
			Broken = CheckTasks(Agent);
		}
		if (!Broken.empty())
		{
			return Describe(Agent) + ": " + Broken;
		}
		const FSmartObjectClaimHandle InKey = ReadKey(Agent.Blackboard.Get());
		if (InKey.IsValid())
		{
			HeldClaims.Add(InKey);
		}
	}
	for (const FZRSoakAgent& Agent : Agents)
	{
		NoteClaimsLeftByRule(Agent);
	}
	return CheckSlots();
}

// A record with the same frame number as last time means that the brain was skipped. The number is
// stored before the other checks, so each record is replayed once.
std::string FZRSoak::CheckBrain(FZRSoakAgent& Agent)
{
	const FZRBrainFrameRecord& Record = Agent.Brain->GetLastFrame();
	if (Record.Frame == Agent.LastRecordedFrame)
	{
		return "the brain did not tick";
	}
	Agent.LastRecordedFrame = Record.Frame;
	std::string Broken = CheckScores(Agent, Record);
	return Broken.empty() ? CheckEvents(Agent, Record) : Broken;
}

std::string FZRSoak::CheckScores(const FZRSoakAgent& Agent, const FZRBrainFrameRecord& Record) const
{
	for (int32 Option = 0; Option < Record.OptionScores.Num(); ++Option)
	{
		if (!IsScore(Record.OptionScores[Option]))
		{
			return "option " + std::to_string(Option) + " scored " + std::to_string(Record.OptionScores[Option]);
		}
		const TArray<float>& Scores = Record.ConsiderationScores[Option];
		for (int32 Index = 0; Index < Scores.Num(); ++Index)
		{
			if (!IsScore(Scores[Index]))
			{
				const UZRConsideration* Consideration = Agent.Brain->GetOptions()[Option].Considerations[Index];
				return ClassName(Consideration) + " of option " + std::to_string(Option) + " scored " + std::to_string(Scores[Index]);
			}
		}
	}
	return {};
}

// Replays the frame's events on the soak's own copy of each option's state and then compares that
// copy with the actions. Activated, Finished, Deactivated passes; Activated, Finished, Finished is
// reported as twice in one activation. The state carries over between frames, so an activation may
// span many of them.
std::string FZRSoak::CheckEvents(FZRSoakAgent& Agent, const FZRBrainFrameRecord& Record)
{
	for (const FZRBrainEvent& Event : Record.Events)
	{
		// The event's option number indexes Agent.Options directly. That holds because
		// AddRandomOption appends one state for each action it adds to the brain, in the same
		// order.
		FZRSoakOptionState& State = Agent.Options[Event.Option];
		const std::string What = std::string(*Event.ToString()) + " (option " + std::to_string(Event.Option) + ")";
		switch (Event.Kind)
		{
			case EKind::Activated:
				if (State.bActive)
				{
					return What + " while it was active";
				}
				State.bActive = true;
				// Numbers the activations, so that CheckTasks can tell a task of an earlier
				// activation from one of the current activation of the same option.
				++State.Activations;
				++ActivationsByClass[ClassName(State.Action)];
				break;
			case EKind::Finished:
				if (!State.bActive || State.bFinished)
				{
					return What + (State.bActive ? " twice in one activation" : " while it was inactive");
				}
				State.bFinished = true;
				break;
			case EKind::Deactivated:
				// A deactivation without a Finished before it is allowed, as when another option
				// takes over. One without an activation is not.
				if (!State.bActive)
				{
					return What + " while it was inactive: deactivated twice";
				}
				State.bActive = false;
				State.bFinished = false;
				break;
		}
	}
	for (int32 Option = 0; Option < Agent.Options.Num(); ++Option)
	{
		const FZRSoakOptionState& State = Agent.Options[Option];
		// A flag still set after the replay means that no Deactivated followed the Finished in
		// this frame. Both deactivation timings have to meet this.
		if (State.bFinished)
		{
			return ClassName(State.Action) + " (option " + std::to_string(Option) + ") called Finished and was not deactivated in its frame";
		}
		// The events and the action's own flag must agree once the frame is over, or one of the
		// two missed a change.
		if (State.Action->IsActive() != State.bActive)
		{
			return ClassName(State.Action) + " (option " + std::to_string(Option) + ") is " + (State.Action->IsActive() ? "active" : "inactive") + " against the brain's record";
		}
	}
	return {};
}

// Stands in for CheckBrain when there is no frame record left to read. Every action must have
// become inactive along with its brain. RetireAgents drops the agent after this check, so it runs
// for a dead brain once.
std::string FZRSoak::CheckDeadBrain(FZRSoakAgent& Agent)
{
	// The brain was destroyed since the last check and not collected yet: its actions are still readable.
	for (int32 Option = 0; Option < Agent.Options.Num(); ++Option)
	{
		if (Agent.Options[Option].Action->IsActive())
		{
			return ClassName(Agent.Options[Option].Action) + " (option " + std::to_string(Option) + ") is still active after its brain was destroyed";
		}
		Agent.Options[Option].bActive = false;
	}
	return {};
}

// Looks for each action of the agent in the ability system's delegate. Without an ability system
// there is no delegate to inspect and the check passes.
std::string FZRSoak::CheckBindings(const FZRSoakAgent& Agent)
{
	const UAbilitySystemComponent* AbilitySystem = Agent.AbilitySystem.Get();
	if (!AbilitySystem)
	{
		return {};
	}
	for (int32 Option = 0; Option < Agent.Options.Num(); ++Option)
	{
		const UZRAction* Action = Agent.Options[Option].Action;
		if (!AbilitySystem->AbilityEndedCallbacks.IsBoundToObject(Action))
		{
			continue;
		}
		// Counts bindings that were found, not actions looked at, so the total shows how often the
		// rule below was really put to the test.
		++NumBindingsChecked;
		if (!Action->IsActive())
		{
			return "AbilityEndedCallbacks holds a binding of inactive " + ClassName(Action) + " (option " + std::to_string(Option) + ")";
		}
	}
	return {};
}

// Follows each running task from the frame it appears until it ends, and adds the claims of
// running use tasks to HeldClaims. Known tasks are judged first, then new ones are tied to the
// active option.
std::string FZRSoak::CheckTasks(FZRSoakAgent& Agent)
{
	// Tasks seen before: each must have ended, or still run under the activation that started it.
	for (const FZRSoakTask& Seen : Agent.Tasks)
	{
		const UGameplayTask* Task = Seen.Task.Get();
		const FZRSoakOptionState& State = Agent.Options[Seen.Option];
		// Being active is not enough: a task noted under activation 3 that still runs when the
		// option counts 4 has outlived its own activation, although the option is active again.
		if (IsRunning(Task) && (!State.bActive || State.Activations != Seen.Activation || !Agent.Brain.IsValid()))
		{
			return ClassName(Task) + " outlived activation " + std::to_string(Seen.Activation) + " of " + ClassName(State.Action) + " (option " + std::to_string(Seen.Option) + ")";
		}
	}
	Agent.Tasks.RemoveAll([](const FZRSoakTask& Seen)
	                      { return !IsRunning(Seen.Task.Get()); });

	// Tasks new this frame belong to the active gameplay-behavior use action.
	AZRSandboxAIController* Controller = Agent.Controller.Get();
	// The tasks already known were judged above; without the controller there is no list in which
	// to find new ones.
	if (!Controller)
	{
		return {};
	}
	for (const TObjectPtr<UGameplayTask>& Made : Controller->Tasks)
	{
		UGameplayTask* Task = Made.Get();
		if (!IsRunning(Task))
		{
			continue;
		}
		if (const UAITask_UseGameplayBehaviorSmartObject* UseTask = Cast<UAITask_UseGameplayBehaviorSmartObject>(Task))
		{
			// Has to come before the skip for known tasks below: HeldClaims is emptied every
			// frame, so a task must add its claim again in each frame it runs.
			HeldClaims.Add(UseTask->GetHostClaimHandle());
		}
		if (Agent.Tasks.ContainsByPredicate([Task](const FZRSoakTask& Seen)
		                                    { return Seen.Task.Get() == Task; }))
		{
			continue;
		}
		const int32 Option = Agent.Options.IndexOfByPredicate([](const FZRSoakOptionState& State)
		                                                      { return State.bActive && State.Action->IsA<UZRUseGameplayBehaviorSmartObjectAction>(); });
		// A task seen for the first time while no such action is active, or after the brain died,
		// has nothing that could have rightly started it or would end it.
		if (Option == INDEX_NONE || !Agent.Brain.IsValid())
		{
			return ClassName(Task) + " runs with no gameplay-behavior use action active";
		}
		// The activation count stored here is what later frames compare with.
		Agent.Tasks.Add(FZRSoakTask{Task, Option, Agent.Options[Option].Activations});
		++NumTasksFollowed;
	}
	// The controller keeps every task made for it; ended ones are of no more interest.
	Controller->Tasks.RemoveAll([](const TObjectPtr<UGameplayTask>& Task)
	                            { return !IsRunning(Task.Get()); });
	return {};
}

// Finds claims that a claim action left without a holder in this frame, and lists them so that
// CheckSlots does not report them. Only activations are looked at. If the key held claim A before
// the frame, now reads B, and A still has its slot, then A is listed.
void FZRSoak::NoteClaimsLeftByRule(const FZRSoakAgent& Agent)
{
	if (!Agent.Brain.IsValid())
	{
		return;
	}
	for (const FZRBrainEvent& Event : Agent.Brain->GetLastFrame().Events)
	{
		const UZRClaimSmartObjectAction* Claim = Event.Kind == EKind::Activated ? Cast<UZRClaimSmartObjectAction>(Agent.Options[Event.Option].Action) : nullptr;
		if (!Claim)
		{
			continue;
		}
		if (Claim->ClaimHandleKey.IsNone() || !Agent.Blackboard.IsValid())
		{
			// A claim made without a key or without a blackboard: it is stored nowhere, by the claim action's documented rule.
			for (const TWeakObjectPtr<USmartObjectComponent>& SmartObject : SmartObjects)
			{
				TArray<FSmartObjectSlotHandle> Slots;
				Subsystem->GetAllSlots(SmartObject.IsValid() ? SmartObject->GetRegisteredHandle() : FSmartObjectHandle(), Slots);
				for (const FSmartObjectSlotHandle& Slot : Slots)
				{
					const FSmartObjectClaimHandle SlotClaim = Subsystem->GetSlotClaimHandle(Slot);
					// The null user makes HasHolder go by HeldClaims alone, so an active use
					// action does not hide the claim. The last test keeps a claim from being
					// listed and counted twice.
					if (SlotClaim.IsValid() && Subsystem->GetSlotUserActor(Slot) == Agent.Controlled.Get() && !HasHolder(SlotClaim, nullptr) && !LeftByRule.Contains(SlotClaim))
					{
						LeftByRule.Add(SlotClaim);
						++NumLeftByRule;
					}
				}
			}
		}
		else if (HoldsItsSlot(*Subsystem, Agent.KeyClaimBefore) && ReadKey(Agent.Blackboard.Get()) != Agent.KeyClaimBefore)
		{
			// The claim action overwrote a claim holding its slot in its key without freeing it: its documented rule.
			LeftByRule.Add(Agent.KeyClaimBefore);
			++NumLeftByRule;
		}
	}
}

// A claim is held if a key or a running task has it, or if the slot's user is an agent whose
// active action is a use action. A null UserActor leaves out the second way.
bool FZRSoak::HasHolder(const FSmartObjectClaimHandle& Claim, const AActor* UserActor) const
{
	if (HeldClaims.Contains(Claim))
	{
		return true;
	}
	if (!UserActor)
	{
		return false;
	}
	// A use action holds its own claim while it is active; an inactive one owns nothing.
	for (const FZRSoakAgent& Agent : Agents)
	{
		if (Agent.Brain.IsValid() && Agent.Controlled.Get() == UserActor)
		{
			// Decided by the class of the active action, since such an action keeps its claim to
			// itself and no key has to show it.
			const UZRAction* Active = Agent.Brain->GetActiveAction();
			return Active && IsUseAction(Active);
		}
	}
	return false;
}

// Walks every slot of the live smart objects. One that is not free needs a holder or an entry in
// one of the two lists of excused claims; the first slot with neither is reported.
std::string FZRSoak::CheckSlots()
{
	// An excuse lasts as long as its claim keeps the slot. Once the slot is freed, the entry goes,
	// and the next claim on it has to have a holder of its own.
	LeftByRule.RemoveAll([this](const FSmartObjectClaimHandle& Claim)
	                     { return !HoldsItsSlot(*Subsystem, Claim); });
	LeftWithBlackboard.RemoveAll([this](const FSmartObjectClaimHandle& Claim)
	                             { return !HoldsItsSlot(*Subsystem, Claim); });
	for (const TWeakObjectPtr<USmartObjectComponent>& SmartObject : SmartObjects)
	{
		// Smart objects destroyed this frame stay listed until RetireAgents, so they have to be
		// skipped here.
		if (!SmartObject.IsValid())
		{
			continue;
		}
		TArray<FSmartObjectSlotHandle> Slots;
		Subsystem->GetAllSlots(SmartObject->GetRegisteredHandle(), Slots);
		for (int32 Index = 0; Index < Slots.Num(); ++Index)
		{
			const ESmartObjectSlotState State = Subsystem->GetSlotState(Slots[Index]);
			if (State == ESmartObjectSlotState::Free)
			{
				continue;
			}
			const FSmartObjectClaimHandle Claim = Subsystem->GetSlotClaimHandle(Slots[Index]);
			// The holder is looked for before the excuses, so that NumHeldSlotsChecked counts
			// slots whose holder was really found.
			if (HasHolder(Claim, Subsystem->GetSlotUserActor(Slots[Index])))
			{
				++NumHeldSlotsChecked;
				continue;
			}
			if (LeftByRule.Contains(Claim) || LeftWithBlackboard.Contains(Claim))
			{
				continue;
			}
			// From here on the rule is broken; the user is looked up for the message alone. A user
			// that is null or belongs to no agent keeps the default text.
			const AActor* User = Subsystem->GetSlotUserActor(Slots[Index]);
			std::string Who = "a user that is gone";
			for (const FZRSoakAgent& Agent : Agents)
			{
				if (User && Agent.Controlled.Get() == User)
				{
					Who = Describe(Agent);
				}
			}
			return std::string("slot ") + std::to_string(Index) + " of a smart object is " + (State == ESmartObjectSlotState::Claimed ? "claimed" : "occupied") + " by " + Who + " and nothing alive holds the claim";
		}
	}
	return {};
}
