/*
 * Carries a task from set-up to its end: InitTask ties it to an owner and that owner's tasks
 * component, ReadyForActivation starts it and OnDestroy finishes it. TaskState guards starting and
 * ending, so repeating either does nothing. Owner and component are held weakly, so the getters
 * return null once those are gone.
 */
#include "GameplayTask.h"

#include "GameplayTasksComponent.h"

UGameplayTask::UGameplayTask(const FObjectInitializer& ObjectInitializer)
    : Super(ObjectInitializer)
{
}

void UGameplayTask::ReadyForActivation()
{
	if (TaskState != EGameplayTaskState::AwaitingActivation)
	{
		return;
	}
	if (TasksComponent.IsValid())
	{
		PerformActivation();
	}
	else
	{
		// Ending, rather than just returning, still runs OnDestroy, so overrides can clean up.
		EndTask();
	}
}

void UGameplayTask::ExternalCancel()
{
	EndTask();
}

void UGameplayTask::ExternalConfirm(bool bEndTask)
{
	if (bEndTask)
	{
		EndTask();
	}
}

void UGameplayTask::EndTask()
{
	if (TaskState != EGameplayTaskState::Finished && IsValid(this))
	{
		OnDestroy(false);
	}
}

void UGameplayTask::TaskOwnerEnded()
{
	if (TaskState == EGameplayTaskState::Finished)
	{
		return;
	}
	// Set before OnDestroy, because the component reads it there and then does not call back the
	// ending owner.
	bOwnerFinished = true;
	if (IsValid(this))
	{
		OnDestroy(true);
	}
	else
	{
		TaskState = EGameplayTaskState::Finished;
	}
}

void UGameplayTask::InitTask(IGameplayTaskOwnerInterface& InTaskOwner, uint8 InPriority)
{
	UObject* OwnerObject = dynamic_cast<UObject*>(&InTaskOwner);
	TaskOwner = OwnerObject;
	TaskState = EGameplayTaskState::AwaitingActivation;
	Priority = InPriority;
	UGameplayTasksComponent* Component = InTaskOwner.GetGameplayTasksComponent(*this);
	TasksComponent = Component;
	bOwnedByTasksComponent = Component && OwnerObject == Component;
	// A component that is itself the owner is told by the last call below; telling it here too
	// would notify it twice.
	if (Component && !bOwnedByTasksComponent)
	{
		Component->OnGameplayTaskInitialized(*this);
	}
	InTaskOwner.OnGameplayTaskInitialized(*this);
}

UGameplayTasksComponent* UGameplayTask::GetGameplayTasksComponent() const
{
	return TasksComponent.Get();
}

IGameplayTaskOwnerInterface* UGameplayTask::GetTaskOwner() const
{
	return dynamic_cast<IGameplayTaskOwnerInterface*>(TaskOwner.Get());
}

AActor* UGameplayTask::GetOwnerActor() const
{
	const IGameplayTaskOwnerInterface* Owner = GetTaskOwner();
	return Owner ? Owner->GetGameplayTaskOwner(this) : nullptr;
}

AActor* UGameplayTask::GetAvatarActor() const
{
	const IGameplayTaskOwnerInterface* Owner = GetTaskOwner();
	return Owner ? Owner->GetGameplayTaskAvatar(this) : nullptr;
}

UWorld* UGameplayTask::GetWorld() const
{
	const UGameplayTasksComponent* Component = TasksComponent.Get();
	return Component ? Component->GetWorld() : nullptr;
}

void UGameplayTask::OnDestroy(bool /*bInOwnerFinished*/)
{
	// Set first: the component drops only finished tasks from KnownTasks, and a nested EndTask
	// then does nothing.
	TaskState = EGameplayTaskState::Finished;
	if (UGameplayTasksComponent* Component = TasksComponent.Get())
	{
		Component->OnGameplayTaskDeactivated(*this);
	}
	MarkAsGarbage();
}

void UGameplayTask::PerformActivation()
{
	// Set before Activate; set afterwards, it would overwrite Finished on a task that ended at
	// once.
	TaskState = EGameplayTaskState::Active;
	Activate();
	// Activate may have ended the task already; the component never hears of it then.
	if (!IsFinished())
	{
		TasksComponent->OnGameplayTaskActivated(*this);
	}
}

#include UE_INLINE_GENERATED_CPP_BY_NAME(GameplayTask)
