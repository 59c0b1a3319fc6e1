/*
 * Appends each initialized gameplay task to Tasks after the base class has handled it.
 */
#include "ZRSandboxAIController.h"

#include "GameplayTask.h"

void AZRSandboxAIController::OnGameplayTaskInitialized(UGameplayTask& Task)
{
	Super::OnGameplayTaskInitialized(Task);
	Tasks.Add(&Task);
}

#include UE_INLINE_GENERATED_CPP_BY_NAME(ZRSandboxAIController)
