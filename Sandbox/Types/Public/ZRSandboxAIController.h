#pragma once

#include "AIController.h"
#include "CoreMinimal.h"

#include "ZRSandboxAIController.generated.h"

class UGameplayTask;

/** An AI controller that keeps every task made for it, so that the sandbox and tests can follow the tasks an action starts. */
UCLASS()
class ZRSANDBOXTYPES_API AZRSandboxAIController : public AAIController
{
	GENERATED_BODY()

public:
	//~ Begin IGameplayTaskOwnerInterface
	void OnGameplayTaskInitialized(UGameplayTask& Task) override;
	//~ End IGameplayTaskOwnerInterface

	/** The last task made of class T, or null. */
	template <class T>
	T* GetLastTask() const
	{
		return Tasks.IsEmpty() ? nullptr : Cast<T>(Tasks.Last().Get());
	}

	/** In the order they were made; ended tasks stay readable until collected. */
	UPROPERTY()
	TArray<TObjectPtr<UGameplayTask>> Tasks;
};
