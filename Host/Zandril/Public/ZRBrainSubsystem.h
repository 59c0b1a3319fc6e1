#pragma once

#include "CoreMinimal.h"
#include "Subsystems/WorldSubsystem.h"
#include "UObject/WeakObjectPtrTemplates.h"

#include "ZRBrainSubsystem.generated.h"

class UWorld;
class UZRBrainComponent;

/**
 * Ends the frame of every brain of its world that has begun play, once per world tick end, the
 * brain that began play last first. One binding to the world-wide delegate per world, not one per
 * brain: removing a binding costs the length of the delegate's list, so a crowd's brains leaving
 * one by one would cost the square of the crowd.
 */
UCLASS()
class ZANDRIL_API UZRBrainSubsystem : public UWorldSubsystem
{
	GENERATED_BODY()

public:
	/** The world's subsystem, or null for a null world or one without it. */
	static UZRBrainSubsystem* Get(const UWorld* World);

	//~ Begin UWorldSubsystem Interface
	void Initialize() override;
	void Deinitialize() override;
	//~ End UWorldSubsystem Interface

	/** From the next world tick end on, Brain's frame ends there. */
	void AddBrain(UZRBrainComponent* Brain);
	/** Brain's frame ends no more; safe while the brains' frames are ending. */
	void RemoveBrain(UZRBrainComponent* Brain);

private:
	void OnWorldTickEnd(UWorld* World, float DeltaSeconds);
	/** Closes the gaps removed brains left, unless brains' frames are ending. */
	void CompactIfIdle();

	/** In the order they began play; a removed brain leaves a null until the list is compacted. */
	TArray<TWeakObjectPtr<UZRBrainComponent>> Brains;
	int32 NumRemoved = 0;
	bool bEndingFrames = false;
	FDelegateHandle WorldTickEndHandle;
};
