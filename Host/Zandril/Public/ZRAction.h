#pragma once

#include "CoreMinimal.h"
#include "Tickable.h"
#include "UObject/Object.h"
#include "VisualLogger/VisualLoggerDebugSnapshotInterface.h"

#include "ZRAction.generated.h"

class AAIController;
class AActor;
class UZRBrainComponent;

/**
 * Something the brain can do. The brain activates it when its considerations win, ticks it while it
 * is active and wants ticks, and deactivates it after it calls Finished or when the brain switches
 * to another action.
 */
UCLASS(Abstract, Blueprintable, BlueprintType, EditInlineNew)
class ZANDRIL_API UZRAction : public UObject, public FTickableGameObject, public IVisualLoggerDebugSnapshotInterface
{
	GENERATED_BODY()

public:
	UZRAction();

	UFUNCTION(BlueprintNativeEvent, Category = "Zandril")
	void OnBeginPlay();
	/** Before any activation; sets ControlledActor and AIController from the brain. */
	virtual void OnBeginPlay_Implementation();

	UFUNCTION(BlueprintNativeEvent, Category = "Zandril")
	void OnPossessionChanged();
	virtual void OnPossessionChanged_Implementation();

	UFUNCTION(BlueprintNativeEvent, Category = "Zandril")
	void OnActivate();
	virtual void OnActivate_Implementation();

	UFUNCTION(BlueprintNativeEvent, Category = "Zandril")
	void TickAction(float DeltaTime);
	virtual void TickAction_Implementation(float DeltaTime);

	UFUNCTION(BlueprintNativeEvent, Category = "Zandril")
	void OnDeactivate();
	virtual void OnDeactivate_Implementation();

	UFUNCTION(BlueprintNativeEvent, Category = "Zandril")
	void OnUpdateTargets();
	virtual void OnUpdateTargets_Implementation();

	/** Ends the current activation. Calling it again, or while inactive, does nothing. */
	UFUNCTION(BlueprintCallable, Category = "Zandril")
	void Finished();

	bool IsActive() const { return bIsActive; }
	bool IsFinishing() const { return bFinishRequested; }

	//~ Begin FTickableGameObject Interface
	void Tick(float DeltaTime) override;
	bool IsTickable() const override;
	TStatId GetStatId() const override;
	UWorld* GetTickableGameObjectWorld() const override { return GetWorld(); }
	//~ End FTickableGameObject Interface

protected:
	UPROPERTY(Transient, BlueprintReadOnly, Category = "Zandril")
	TObjectPtr<AAIController> AIController;

	UPROPERTY(Transient, BlueprintReadOnly, Category = "Zandril")
	TObjectPtr<AActor> ControlledActor;

	/** While active, TickAction comes every frame. */
	UPROPERTY(BlueprintReadOnly, Category = "Zandril")
	bool bTickWhileActive = false;

private:
	friend class UZRBrainComponent;

	UZRBrainComponent* GetBrain() const;

	bool bIsActive = false;
	bool bFinishRequested = false;
};
