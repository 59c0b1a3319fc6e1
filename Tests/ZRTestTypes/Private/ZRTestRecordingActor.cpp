/*
 * Counts its ticks and, when a TickOrder list is set, appends "actor" to it, so its place among
 * other tickers can be read.
 */
#include "ZRTestRecordingActor.h"

#include "Components/SceneComponent.h"

AZRTestRecordingActor::AZRTestRecordingActor()
{
	PrimaryActorTick.bCanEverTick = true;
	SetRootComponent(CreateDefaultSubobject<USceneComponent>(TEXT("Root")));
}

void AZRTestRecordingActor::Tick(float DeltaSeconds)
{
	Super::Tick(DeltaSeconds);
	++NumTicks;
	if (TickOrder)
	{
		TickOrder->Add(FString("actor"));
	}
}

#include UE_INLINE_GENERATED_CPP_BY_NAME(ZRTestRecordingActor)
