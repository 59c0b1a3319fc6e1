#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"

#include "ZRTestRecordingActor.generated.h"

/** An actor that can tick, with a root component made in its constructor as placed actors have. */
UCLASS()
class ZRTESTTYPES_API AZRTestRecordingActor : public AActor
{
	GENERATED_BODY()

public:
	AZRTestRecordingActor();

	int32 NumTicks = 0;
	/** When set, each tick adds "actor" to it. */
	TArray<FString>* TickOrder = nullptr;

	//~ Begin AActor Interface
	void Tick(float DeltaSeconds) override;
	//~ End AActor Interface
};
