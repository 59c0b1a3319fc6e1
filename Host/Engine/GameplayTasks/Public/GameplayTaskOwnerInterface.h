#pragma once

#include "CoreMinimal.h"

class AActor;
class UGameplayTask;
class UGameplayTasksComponent;

namespace FGameplayTasks
{
	inline constexpr uint8 DefaultPriority = 127;
}

/** Implemented by what owns gameplay tasks: it names the tasks component that runs them and hears of their life. */
class IGameplayTaskOwnerInterface
{
public:
	virtual ~IGameplayTaskOwnerInterface() = default;

	/** The component that runs Task; it may not be set on the task yet. */
	virtual UGameplayTasksComponent* GetGameplayTasksComponent(const UGameplayTask& Task) const = 0;
	virtual AActor* GetGameplayTaskOwner(const UGameplayTask* Task) const = 0;
	virtual AActor* GetGameplayTaskAvatar(const UGameplayTask* Task) const { return GetGameplayTaskOwner(Task); }
	virtual uint8 GetGameplayTaskDefaultPriority() const { return FGameplayTasks::DefaultPriority; }

	virtual void OnGameplayTaskInitialized(UGameplayTask& /*Task*/) {}
	virtual void OnGameplayTaskActivated(UGameplayTask& /*Task*/) {}
	virtual void OnGameplayTaskDeactivated(UGameplayTask& /*Task*/) {}
};
