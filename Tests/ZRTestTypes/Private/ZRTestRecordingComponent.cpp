/*
 * Records play and tick events, and appends "component" to an optional TickOrder list so that its
 * place in the tick order can be read.
 */
#include "ZRTestRecordingComponent.h"

UZRTestRecordingComponent::UZRTestRecordingComponent()
{
	PrimaryComponentTick.bCanEverTick = true;
}

void UZRTestRecordingComponent::BeginPlay()
{
	Super::BeginPlay();
	++NumBeginPlays;
}

void UZRTestRecordingComponent::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
	EndPlayReasons.Add(EndPlayReason);
	Super::EndPlay(EndPlayReason);
}

void UZRTestRecordingComponent::TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction)
{
	Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
	++NumTicks;
	LastTickType = TickType;
	LastTickFunction = ThisTickFunction;
	if (TickOrder)
	{
		TickOrder->Add(FString("component"));
	}
	// Runs last, so the callback sees this tick already counted and logged.
	if (OnTick)
	{
		OnTick();
	}
}

#include UE_INLINE_GENERATED_CPP_BY_NAME(ZRTestRecordingComponent)
