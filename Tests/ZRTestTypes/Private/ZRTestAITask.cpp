/*
 * Counts a task's ticks, activations and destructions, and can end the task from inside its own
 * activation or tick, or end another task in mid-tick.
 */
#include "ZRTestAITask.h"

void UZRTestAITask::TickTask(float DeltaTime)
{
	Super::TickTask(DeltaTime);
	++NumTicks;
	TickedSeconds += DeltaTime;
	if (TaskToEndOnTick)
	{
		TaskToEndOnTick->EndTask();
	}
	if (NumTicks == EndOnTick)
	{
		EndTask();
	}
}

void UZRTestAITask::Activate()
{
	Super::Activate();
	++NumActivations;
	if (bEndOnActivate)
	{
		EndTask();
	}
}

void UZRTestAITask::OnDestroy(bool bInOwnerFinished)
{
	++NumDestroys;
	bDestroyedWithOwnerFinished = bInOwnerFinished;
	Super::OnDestroy(bInOwnerFinished);
}

#include UE_INLINE_GENERATED_CPP_BY_NAME(ZRTestAITask)
