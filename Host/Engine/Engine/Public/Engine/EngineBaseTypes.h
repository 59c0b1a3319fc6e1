#pragma once

#include "CoreMinimal.h"

class AActor;
class UActorComponent;

/** What kind of frame a world ticks. */
enum ELevelTick
{
	LEVELTICK_TimeOnly = 0,
	LEVELTICK_ViewportsOnly = 1,
	LEVELTICK_All = 2,
	LEVELTICK_PauseTick = 3,
};

/**
 * Whether something ticks. Its owner registers it at begin play and unregisters it at end of
 * play; registering enables it when bStartWithTickEnabled is set. It ticks while it can ever
 * tick, is registered and is enabled.
 */
struct ENGINE_API FTickFunction
{
	virtual ~FTickFunction() = default;

	/** Set in the owner's constructor: without it the function is never registered and never ticks. */
	uint8 bCanEverTick : 1 = false;
	/** Whether registering enables the function. */
	uint8 bStartWithTickEnabled : 1 = true;

	/** A disabled function does not tick, registered or not. */
	void SetTickFunctionEnable(bool bInEnabled) { bTickEnabled = bInEnabled; }
	bool IsTickFunctionEnabled() const { return bTickEnabled; }
	bool IsTickFunctionRegistered() const { return bRegistered; }

private:
	friend class AActor;
	friend class UActorComponent;

	/** What the engine's RegisterTickFunction and UnRegisterTickFunction do, without levels. */
	void SetRegistered(bool bRegister);
	bool ShouldTick() const { return bCanEverTick && bRegistered && bTickEnabled; }

	bool bRegistered = false;
	bool bTickEnabled = true;
};

/** The tick function of an actor: calls AActor::TickActor. */
struct ENGINE_API FActorTickFunction : public FTickFunction
{
	AActor* Target = nullptr;
};

/** The tick function of an actor component: calls UActorComponent::TickComponent. */
struct ENGINE_API FActorComponentTickFunction : public FTickFunction
{
	UActorComponent* Target = nullptr;
};
