/*
 * Records each gameplay task this controller is told was initialized, after the base class has
 * handled it.
 */
#include "ZRTestAIController.h"

#include "GameplayTask.h"

void AZRTestAIController::OnGameplayTaskInitialized(UGameplayTask& Task)
{
	Super::OnGameplayTaskInitialized(Task);
	Tasks.Add(&Task);
}

#include UE_INLINE_GENERATED_CPP_BY_NAME(ZRTestAIController)
