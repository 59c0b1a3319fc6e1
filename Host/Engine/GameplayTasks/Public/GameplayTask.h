#pragma once

#include "CoreMinimal.h"
#include "GameplayTaskOwnerInterface.h"
#include "UObject/Object.h"

#include "GameplayTask.generated.h"

class AActor;
class UGameplayTasksComponent;

UENUM(BlueprintType)
enum class EGameplayTaskState : uint8
{
	Uninitialized,
	AwaitingActivation,
	Paused,
	Active,
	Finished,
};

DECLARE_MULTICAST_DELEGATE(FGenericGameplayTaskDelegate);

/**
 * A latent piece of gameplay run by a gameplay tasks component for its owner. A task is made and
 * initialised by its owner, started with ReadyForActivation and ends once, through EndTask,
 * ExternalCancel or its owner's end; as it ends it is marked as garbage, so references to it stop
 * resolving. The host has no priorities or resources: a task ready for activation starts at once.
 */
UCLASS(Abstract, BlueprintType)
class GAMEPLAYTASKS_API UGameplayTask : public UObject
{
	GENERATED_BODY()

public:
	UGameplayTask(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

	/** Starts a task awaiting activation; without a tasks component it ends instead. */
	void ReadyForActivation();
	/** Something outside asks the task to stop; by default it ends. */
	virtual void ExternalCancel();
	/** Something outside confirms the task; by default it ends when bEndTask is set. */
	virtual void ExternalConfirm(bool bEndTask);
	/** Ends the task, once. Call it before telling anyone that the task has completed. */
	void EndTask();
	/** The owner has ended, so the task ends as well. */
	void TaskOwnerEnded();
	/** Called every frame while a ticking task is active. */
	virtual void TickTask(float /*DeltaTime*/) {}

	/** Sets the owner and the tasks component the owner names; the task then awaits activation. */
	void InitTask(IGameplayTaskOwnerInterface& InTaskOwner, uint8 InPriority);

	EGameplayTaskState GetState() const { return TaskState; }
	bool IsActive() const { return TaskState == EGameplayTaskState::Active; }
	bool IsPaused() const { return TaskState == EGameplayTaskState::Paused; }
	bool IsFinished() const { return TaskState == EGameplayTaskState::Finished; }
	bool IsTickingTask() const { return bTickingTask; }
	bool HasOwnerFinished() const { return bOwnerFinished; }
	bool IsOwnedByTasksComponent() const { return bOwnedByTasksComponent; }
	uint8 GetPriority() const { return Priority; }
	FName GetInstanceName() const { return InstanceName; }
	UGameplayTasksComponent* GetGameplayTasksComponent() const;
	/** Null once the owner is gone. */
	IGameplayTaskOwnerInterface* GetTaskOwner() const;
	AActor* GetOwnerActor() const;
	AActor* GetAvatarActor() const;

	//~ Begin UObject Interface
	UWorld* GetWorld() const override;
	//~ End UObject Interface

protected:
	/** Where the task's work begins; it may end the task at once. */
	virtual void Activate() {}
	/**
	 * Where the task's work stops, called once as it ends: by EndTask, or with bInOwnerFinished by
	 * TaskOwnerEnded. Overrides call the base last: it marks the task as garbage.
	 */
	virtual void OnDestroy(bool bInOwnerFinished);

	FName InstanceName;
	uint8 Priority = FGameplayTasks::DefaultPriority;
	/** Set in a constructor: the task is ticked while active. */
	bool bTickingTask = false;

private:
	void PerformActivation();

	EGameplayTaskState TaskState = EGameplayTaskState::Uninitialized;
	bool bOwnerFinished = false;
	bool bOwnedByTasksComponent = false;
	TWeakObjectPtr<UObject> TaskOwner;
	TWeakObjectPtr<UGameplayTasksComponent> TasksComponent;
};
