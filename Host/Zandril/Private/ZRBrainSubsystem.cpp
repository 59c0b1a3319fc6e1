#include "ZRBrainSubsystem.h"

#include "Engine/World.h"
#include "ZRBrainComponent.h"

UZRBrainSubsystem* UZRBrainSubsystem::Get(const UWorld* World)
{
	return World ? World->GetSubsystem<UZRBrainSubsystem>() : nullptr;
}

void UZRBrainSubsystem::Initialize()
{
	Super::Initialize();
	WorldTickEndHandle = FWorldDelegates::OnWorldTickEnd.AddUObject(this, &UZRBrainSubsystem::OnWorldTickEnd);
}

void UZRBrainSubsystem::Deinitialize()
{
	FWorldDelegates::OnWorldTickEnd.Remove(WorldTickEndHandle);
	WorldTickEndHandle.Reset();
	Super::Deinitialize();
}

void UZRBrainSubsystem::AddBrain(UZRBrainComponent* Brain)
{
	if (Brain->FrameListIndex == INDEX_NONE)
	{
		Brain->FrameListIndex = Brains.Add(Brain);
	}
}

void UZRBrainSubsystem::RemoveBrain(UZRBrainComponent* Brain)
{
	if (!Brains.IsValidIndex(Brain->FrameListIndex) || Brains[Brain->FrameListIndex].Get() != Brain)
	{
		return;
	}
	Brains[Brain->FrameListIndex].Reset();
	Brain->FrameListIndex = INDEX_NONE;
	++NumRemoved;
	CompactIfIdle();
}

void UZRBrainSubsystem::OnWorldTickEnd(UWorld* World, float /*DeltaSeconds*/)
{
	if (World != GetWorld())
	{
		return;
	}
	// Brains that begin play meanwhile land past the start and wait for the next frame, as the
	// bindings of a broadcast do.
	bEndingFrames = true;
	for (int32 Index = Brains.Num() - 1; Index >= 0; --Index)
	{
		// A brain collected without ending play reads as null here, as its binding would.
		if (UZRBrainComponent* Brain = Brains[Index].Get())
		{
			Brain->EndFrame();
		}
	}
	bEndingFrames = false;
	CompactIfIdle();
}

void UZRBrainSubsystem::CompactIfIdle()
{
	// Once the gaps are as many as the brains, so that each removal costs a constant on average.
	if (bEndingFrames || NumRemoved * 2 < Brains.Num())
	{
		return;
	}
	int32 Kept = 0;
	for (const TWeakObjectPtr<UZRBrainComponent>& Entry : Brains)
	{
		if (UZRBrainComponent* Brain = Entry.Get())
		{
			Brain->FrameListIndex = Kept;
			Brains[Kept++] = Brain;
		}
	}
	Brains.SetNum(Kept);
	NumRemoved = 0;
}

#include UE_INLINE_GENERATED_CPP_BY_NAME(ZRBrainSubsystem)
