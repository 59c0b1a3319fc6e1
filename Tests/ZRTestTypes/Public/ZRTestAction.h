#pragma once

#include "CoreMinimal.h"
#include "ZRAction.h"

#include "ZRTestAction.generated.h"

/** An action that only counts what the brain does to it, so tests can score considerations through a brain. */
UCLASS()
class ZRTESTTYPES_API UZRTestAction : public UZRAction
{
	GENERATED_BODY()

public:
	int32 NumActivations = 0;
	int32 NumDeactivations = 0;
	int32 NumTicks = 0;
	/** Calls Finished from inside its own activation. */
	bool bFinishOnActivate = false;

	//~ Begin UZRAction Interface
	void OnActivate_Implementation() override;
	void TickAction_Implementation(float DeltaTime) override;
	void OnDeactivate_Implementation() override;
	//~ End UZRAction Interface

	void SetTickWhileActive(bool bTick) { bTickWhileActive = bTick; }
	AActor* GetControlledActor() const { return ControlledActor; }
};
