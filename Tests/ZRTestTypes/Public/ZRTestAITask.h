#pragma once

#include "CoreMinimal.h"
#include "Tasks/AITask.h"

#include "ZRTestAITask.generated.h"

/** An AI task that counts what happens to it, and can end itself when it starts or ticks. */
UCLASS()
class ZRTESTTYPES_API UZRTestAITask : public UAITask
{
	GENERATED_BODY()

public:
	int32 NumActivations = 0;
	int32 NumTicks = 0;
	float TickedSeconds = 0.0f;
	int32 NumDestroys = 0;
	bool bDestroyedWithOwnerFinished = false;
	/** Ends the task from inside its activation. */
	bool bEndOnActivate = false;
	/** Ends the task on this tick (1 is the first); 0 never. */
	int32 EndOnTick = 0;
	/** Ended by this task's tick. */
	TObjectPtr<UGameplayTask> TaskToEndOnTick;

	void SetTicking(bool bTicking) { bTickingTask = bTicking; }

	//~ Begin UGameplayTask Interface
	void TickTask(float DeltaTime) override;
	//~ End UGameplayTask Interface

protected:
	//~ Begin UGameplayTask Interface
	void Activate() override;
	void OnDestroy(bool bInOwnerFinished) override;
	//~ End UGameplayTask Interface
};
