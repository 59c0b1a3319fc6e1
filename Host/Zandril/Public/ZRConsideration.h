#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "VisualLogger/VisualLoggerDebugSnapshotInterface.h"

#include "ZRConsideration.generated.h"

class AActor;

/** A scorer: the brain multiplies the scores of an action's considerations to rank the action. */
UCLASS(Abstract, Blueprintable, BlueprintType, EditInlineNew)
class ZANDRIL_API UZRConsideration : public UObject, public IVisualLoggerDebugSnapshotInterface
{
	GENERATED_BODY()

public:
	UZRConsideration(const FObjectInitializer& ObjectInitializer);

	UFUNCTION(BlueprintNativeEvent, Category = "Zandril")
	void OnBeginPlay();
	/** Before the first score; ControlledActor is already set. */
	virtual void OnBeginPlay_Implementation();

	UFUNCTION(BlueprintNativeEvent, Category = "Zandril")
	void OnPossessionChanged();
	virtual void OnPossessionChanged_Implementation();

	UFUNCTION(BlueprintNativeEvent, Category = "Zandril")
	float GetValue(const AActor* Actor);
	virtual float GetValue_Implementation(const AActor* Actor);

protected:
	UPROPERTY(Transient, BlueprintReadOnly, Category = "Zandril")
	TWeakObjectPtr<AActor> ControlledActor;

private:
	friend class UZRBrainComponent;
};
