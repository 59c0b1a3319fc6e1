/*
 * Forwards script calls on smart object slots to the subsystem of the world context, and reads and
 * writes claim handles in blackboard keys. The handle a claim returns is what the occupy and free
 * calls take, either directly or after a stay in a blackboard key. No state is kept here: a
 * missing context, subsystem or blackboard gives an invalid handle, null, false or no change.
 */
#include "SmartObjectBlueprintFunctionLibrary.h"

#include "BehaviorTree/BlackboardComponent.h"
#include "BlackboardKeyType_SOClaimHandle.h"
#include "SmartObjectSubsystem.h"
#include "SmartObjectTypes.h"
#include "StructUtils/StructView.h"

namespace
{
	USmartObjectSubsystem* GetSubsystem(const UObject* WorldContextObject)
	{
		// A null context is caught before GetWorld is called on it; a null world is left to
		// GetCurrent, which answers null.
		return WorldContextObject ? USmartObjectSubsystem::GetCurrent(WorldContextObject->GetWorld()) : nullptr;
	}
}

FSmartObjectClaimHandle USmartObjectBlueprintFunctionLibrary::MarkSmartObjectSlotAsClaimed(UObject* WorldContextObject, const FSmartObjectSlotHandle SlotHandle, const AActor* UserActor, ESmartObjectClaimPriority ClaimPriority)
{
	USmartObjectSubsystem* Subsystem = GetSubsystem(WorldContextObject);
	// As the engine's: the actor goes to the subsystem as the claim's user data.
	return Subsystem ? Subsystem->MarkSlotAsClaimed(SlotHandle, ClaimPriority, FConstStructView::Make(FSmartObjectActorUserData(UserActor))) : FSmartObjectClaimHandle::InvalidHandle;
}

const USmartObjectBehaviorDefinition* USmartObjectBlueprintFunctionLibrary::MarkSmartObjectSlotAsOccupied(UObject* WorldContextObject, const FSmartObjectClaimHandle ClaimHandle, TSubclassOf<USmartObjectBehaviorDefinition> DefinitionClass)
{
	USmartObjectSubsystem* Subsystem = GetSubsystem(WorldContextObject);
	// Null also covers a claim that is no longer in the Claimed state and a slot without a fitting
	// behaviour definition.
	return Subsystem ? Subsystem->MarkSlotAsOccupied(ClaimHandle, DefinitionClass) : nullptr;
}

bool USmartObjectBlueprintFunctionLibrary::MarkSmartObjectSlotAsFree(UObject* WorldContextObject, const FSmartObjectClaimHandle ClaimHandle)
{
	USmartObjectSubsystem* Subsystem = GetSubsystem(WorldContextObject);
	return Subsystem && Subsystem->MarkSlotAsFree(ClaimHandle);
}

FSmartObjectClaimHandle USmartObjectBlueprintFunctionLibrary::GetValueAsSOClaimHandle(UBlackboardComponent* BlackboardComponent, const FName& KeyName)
{
	return BlackboardComponent ? BlackboardComponent->GetValue<UBlackboardKeyType_SOClaimHandle>(KeyName) : UBlackboardKeyType_SOClaimHandle::InvalidValue;
}

void USmartObjectBlueprintFunctionLibrary::SetValueAsSOClaimHandle(UBlackboardComponent* BlackboardComponent, const FName& KeyName, FSmartObjectClaimHandle Value)
{
	if (BlackboardComponent)
	{
		BlackboardComponent->SetValue<UBlackboardKeyType_SOClaimHandle>(KeyName, Value);
	}
}

#include UE_INLINE_GENERATED_CPP_BY_NAME(SmartObjectBlueprintFunctionLibrary)
