/*
 * Words how a finished gameplay-behavior task ended, for the task's line in the trace. The task's
 * own broadcast counts are read first, then its behavior, and the slot's definition is examined
 * only when there is no behavior to name. An empty string means the task is of another class, and
 * the trace then shows its state alone.
 */
#include "GameplayBehaviorTaskEnds.h"

#include "AI/AITask_UseGameplayBehaviorSmartObject.h"
#include "GameplayBehavior.h"
#include "GameplayBehaviorConfig.h"
#include "GameplayBehaviorSmartObjectBehaviorDefinition.h"
#include "SmartObjectDefinition.h"
#include "SmartObjectMisses.h"
#include "SmartObjectSubsystem.h"
#include "Templates/Casts.h"

namespace
{
	/** What the slot offers that keeps the task from making a behavior. */
	std::string WhyNoBehavior(const FSmartObjectSlotDefinition* Slot)
	{
		if (!Slot)
		{
			return "its slot's object is gone";
		}
		const UGameplayBehaviorSmartObjectBehaviorDefinition* Definition = nullptr;
		for (const USmartObjectBehaviorDefinition* Offered : Slot->BehaviorDefinitions)
		{
			// Keeps the first offer that casts: with one of another class, then B and C that both
			// match, the result is B.
			Definition = Definition ? Definition : Cast<UGameplayBehaviorSmartObjectBehaviorDefinition>(Offered);
		}
		if (!Definition)
		{
			return "its slot offers no GameplayBehaviorSmartObjectBehaviorDefinition";
		}
		const UGameplayBehaviorConfig* Config = Definition->GameplayBehaviorConfig.Get();
		if (!Config)
		{
			return "its slot's GameplayBehaviorSmartObjectBehaviorDefinition has no GameplayBehaviorConfig";
		}
		if (!Config->BehaviorClass)
		{
			return "its slot's " + Config->GetClass()->GetName().ToStdString() + " names no BehaviorClass";
		}
		// Reached by elimination, once slot, definition, config and class are all found; the claim
		// itself is not checked here.
		return "its claim no longer held the slot";
	}
}

std::string DescribeGameplayBehaviorTaskEnd(const UGameplayTask& Task, const USmartObjectSubsystem* Subsystem)
{
	const UAITask_UseGameplayBehaviorSmartObject* UseTask = Cast<UAITask_UseGameplayBehaviorSmartObject>(&Task);
	if (!UseTask)
	{
		return {};
	}
	const UAITask_UseGameplayBehaviorSmartObject::FHostBroadcasts& Broadcasts = UseTask->GetHostBroadcasts();
	// Success outranks a failed move if both counts are above zero.
	if (Broadcasts.Succeeded > 0)
	{
		return "its behavior ran and ended";
	}
	if (Broadcasts.MoveToFailed > 0)
	{
		return "the move to its slot failed; no behavior ran";
	}
	const UGameplayBehavior* Behavior = UseTask->GetHostGameplayBehavior();
	if (!Behavior)
	{
		// The slot is looked up now, after the task ended, so the reason reflects its present
		// definition.
		return "no behavior ran: " + WhyNoBehavior(FindSlotDefinition(Subsystem, UseTask->GetHostSlotHandle()));
	}
	const std::string BehaviorName = Behavior->GetClass()->GetName().ToStdString();
	// Here a behavior exists but neither count rose, so this flag alone picks the wording.
	if (UseTask->DidHostBehaviorEndInTrigger())
	{
		return "its behavior " + BehaviorName + " ended as it was triggered, and the task with it";
	}
	return "it ended before its behavior " + BehaviorName + " did: cancelled, or its slot lost";
}
