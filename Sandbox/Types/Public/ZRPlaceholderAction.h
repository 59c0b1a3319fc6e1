#pragma once

#include "CoreMinimal.h"
#include "ZRAction.h"

#include "ZRPlaceholderAction.generated.h"

/**
 * An action that does nothing but count what the brain does to it, and runs until switched away: a
 * stand-in for a game's own action, so that a scenario shows what its brain chose and when.
 */
UCLASS()
class ZRSANDBOXTYPES_API UZRPlaceholderAction : public UZRAction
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
