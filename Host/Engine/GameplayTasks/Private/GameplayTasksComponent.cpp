/*
 * Keeps the activated tasks, ticks those that want it and ends the remaining ones when play ends.
 * Tasks report their own activation and end here. The component passes both on to the task's
 * owner, unless it is that owner itself.
 */
#include "GameplayTasksComponent.h"

#include "GameplayTask.h"

UGameplayTasksComponent::UGameplayTasksComponent(const FObjectInitializer& ObjectInitializer)
    : Super(ObjectInitializer)
{
	PrimaryComponentTick.bCanEverTick = true;
}

UGameplayTasksComponent* UGameplayTasksComponent::GetGameplayTasksComponent(const UGameplayTask& /*Task*/) const
{
	return const_cast<UGameplayTasksComponent*>(this);
}

AActor* UGameplayTasksComponent::GetGameplayTaskOwner(const UGameplayTask* /*Task*/) const
{
	return GetOwner();
}

AActor* UGameplayTasksComponent::GetGameplayTaskAvatar(const UGameplayTask* /*Task*/) const
{
	return GetOwner();
}

void UGameplayTasksComponent::OnGameplayTaskActivated(UGameplayTask& Task)
{
	KnownTasks.AddUnique(&Task);
	if (Task.IsTickingTask())
	{
		TickingTasks.AddUnique(&Task);
	}
	IGameplayTaskOwnerInterface* Owner = Task.GetTaskOwner();
	// For a task the component owns, this call would come straight back here and recurse without
	// end.
	if (!Task.IsOwnedByTasksComponent() && Owner)
	{
		Owner->OnGameplayTaskActivated(Task);
	}
}

void UGameplayTasksComponent::OnGameplayTaskDeactivated(UGameplayTask& Task)
{
	TickingTasks.Remove(&Task);
	if (Task.IsFinished())
	{
		KnownTasks.Remove(&Task);
	}
	IGameplayTaskOwnerInterface* Owner = Task.GetTaskOwner();
	if (!Task.IsOwnedByTasksComponent() && !Task.HasOwnerFinished() && Owner)
	{
		Owner->OnGameplayTaskDeactivated(Task);
	}
}

void UGameplayTasksComponent::TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction)
{
	Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
	// TickTask may start or end tasks and so change TickingTasks, hence the loop over a copy.
	TasksToTick.Reset();
	for (UGameplayTask* Task : TickingTasks)
	{
		TasksToTick.Add(Task);
	}
	for (UGameplayTask* Task : TasksToTick)
	{
		// Skips a task that an earlier one ended during this same pass.
		if (IsValid(Task) && Task->IsActive())
		{
			Task->TickTask(DeltaTime);
		}
	}
}

void UGameplayTasksComponent::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
	// Each task ending takes itself off the list.
	while (!KnownTasks.IsEmpty())
	{
		UGameplayTask* Task = KnownTasks.Last();
		// Removed before the call: a null entry or an already finished task would not take itself
		// off, and the loop would never end.
		KnownTasks.RemoveAt(KnownTasks.Num() - 1);
		if (Task)
		{
			Task->TaskOwnerEnded();
		}
	}
	TickingTasks.Reset();
	Super::EndPlay(EndPlayReason);
}

#include UE_INLINE_GENERATED_CPP_BY_NAME(GameplayTasksComponent)
