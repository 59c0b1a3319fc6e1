#pragma once

#include "Components/ActorComponent.h"
#include "CoreMinimal.h"
#include "Templates/Function.h"

#include "ZRTestRecordingComponent.generated.h"

/** A component that can tick and records what its owner and the world do to it. */
UCLASS()
class ZRTESTTYPES_API UZRTestRecordingComponent : public UActorComponent
{
	GENERATED_BODY()

public:
	UZRTestRecordingComponent();

	int32 NumBeginPlays = 0;
	int32 NumTicks = 0;
	ELevelTick LastTickType = LEVELTICK_TimeOnly;
	const FActorComponentTickFunction* LastTickFunction = nullptr;
	TArray<EEndPlayReason::Type> EndPlayReasons;
	/** When set, each tick adds "component" to it. */
	TArray<FString>* TickOrder = nullptr;
	/** When set, called at the end of each tick: for cases that change the world while it ticks. */
	TFunction<void()> OnTick;

	//~ Begin UActorComponent Interface
	void BeginPlay() override;
	void EndPlay(const EEndPlayReason::Type EndPlayReason) override;
	void TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction) override;
	//~ End UActorComponent Interface
};
