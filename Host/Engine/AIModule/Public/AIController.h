#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Controller.h"
#include "VisualLogger/VisualLoggerDebugSnapshotInterface.h"

#include "AIController.generated.h"

/** A controller driven by AI logic. */
UCLASS(ClassGroup = AI, BlueprintType, Blueprintable)
class AIMODULE_API AAIController : public AController, public IVisualLoggerDebugSnapshotInterface
{
	GENERATED_BODY()
};
