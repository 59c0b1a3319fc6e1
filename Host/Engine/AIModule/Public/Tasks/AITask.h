#pragma once

#include "CoreMinimal.h"
#include "GameplayTask.h"

#include "AITask.generated.h"

class AAIController;

/** A gameplay task run for an AI controller, on its pawn's gameplay tasks component. */
UCLASS(Abstract)
class AIMODULE_API UAITask : public UGameplayTask
{
	GENERATED_BODY()

public:
	UAITask(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

	AAIController* GetAIController() const { return OwnerController; }
	void InitAIController(AAIController& AIOwner);
	/** Initialises the task for AIOwner, owned by InTaskOwner. */
	void InitAITask(AAIController& AIOwner, IGameplayTaskOwnerInterface& InTaskOwner, uint8 InPriority);
	/** As above, at InTaskOwner's default priority. */
	void InitAITask(AAIController& AIOwner, IGameplayTaskOwnerInterface& InTaskOwner);

	/** A new task of class T for AIOwner, owned by InTaskOwner and awaiting activation. */
	template <class T>
	static T* NewAITask(AAIController& AIOwner, IGameplayTaskOwnerInterface& InTaskOwner, FName InInstanceName = FName())
	{
		T* Task = NewObject<T>();
		Task->InstanceName = InInstanceName;
		Task->InitAITask(AIOwner, InTaskOwner);
		return Task;
	}
	/** A new task of class T owned by AIOwner itself. */
	template <class T>
	static T* NewAITask(AAIController& AIOwner, FName InInstanceName = FName())
	{
		return NewAITask<T>(AIOwner, AsTaskOwner(AIOwner), InInstanceName);
	}

protected:
	UPROPERTY()
	TObjectPtr<AAIController> OwnerController;

private:
	static IGameplayTaskOwnerInterface& AsTaskOwner(AAIController& AIOwner);
};
