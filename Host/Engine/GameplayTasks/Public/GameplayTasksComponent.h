#pragma once

#include "Components/ActorComponent.h"
#include "CoreMinimal.h"
#include "GameplayTaskOwnerInterface.h"

#include "GameplayTasksComponent.generated.h"

class UGameplayTask;

/**
 * Runs an actor's gameplay tasks: it knows the active ones, ticks those that tick, tells their
 * owners when they start and end, and ends them all (as their owner having finished) when it ends.
 */
UCLASS(BlueprintType)
class GAMEPLAYTASKS_API UGameplayTasksComponent : public UActorComponent, public IGameplayTaskOwnerInterface
{
	GENERATED_BODY()

public:
	UGameplayTasksComponent(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

	//~ Begin IGameplayTaskOwnerInterface
	UGameplayTasksComponent* GetGameplayTasksComponent(const UGameplayTask& Task) const override;
	AActor* GetGameplayTaskOwner(const UGameplayTask* Task) const override;
	AActor* GetGameplayTaskAvatar(const UGameplayTask* Task) const override;
	void OnGameplayTaskActivated(UGameplayTask& Task) override;
	void OnGameplayTaskDeactivated(UGameplayTask& Task) override;
	//~ End IGameplayTaskOwnerInterface

	//~ Begin UActorComponent Interface
	void TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction) override;
	void EndPlay(const EEndPlayReason::Type EndPlayReason) override;
	//~ End UActorComponent Interface

private:
	UPROPERTY()
	TArray<TObjectPtr<UGameplayTask>> KnownTasks;

	UPROPERTY()
	TArray<TObjectPtr<UGameplayTask>> TickingTasks;

	/** The ticking tasks of the frame under way: a tick may end tasks, its own or others. */
	TArray<UGameplayTask*> TasksToTick;
};
