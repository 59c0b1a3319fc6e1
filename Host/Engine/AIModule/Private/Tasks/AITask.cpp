/*
 * Ties a gameplay task to its AI controller; both InitAITask overloads store the controller, and
 * the shorter one takes the priority from the task owner.
 */
#include "Tasks/AITask.h"

#include "AIController.h"

UAITask::UAITask(const FObjectInitializer& ObjectInitializer)
    : Super(ObjectInitializer)
{
}

void UAITask::InitAIController(AAIController& AIOwner)
{
	OwnerController = &AIOwner;
}

void UAITask::InitAITask(AAIController& AIOwner, IGameplayTaskOwnerInterface& InTaskOwner, uint8 InPriority)
{
	// Stored before InitTask, so the controller is already set while the base class initializes
	// the task.
	OwnerController = &AIOwner;
	InitTask(InTaskOwner, InPriority);
}

void UAITask::InitAITask(AAIController& AIOwner, IGameplayTaskOwnerInterface& InTaskOwner)
{
	InitAITask(AIOwner, InTaskOwner, InTaskOwner.GetGameplayTaskDefaultPriority());
}

IGameplayTaskOwnerInterface& UAITask::AsTaskOwner(AAIController& AIOwner)
{
	return AIOwner;
}

#include UE_INLINE_GENERATED_CPP_BY_NAME(AITask)
