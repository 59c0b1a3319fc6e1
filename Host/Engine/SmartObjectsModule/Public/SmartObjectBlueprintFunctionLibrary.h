#pragma once

#include "CoreMinimal.h"
#include "Kismet/BlueprintFunctionLibrary.h"
#include "SmartObjectRuntime.h"
#include "SmartObjectTypes.h"
#include "Templates/SubclassOf.h"

#include "SmartObjectBlueprintFunctionLibrary.generated.h"

class AActor;
class UBlackboardComponent;
class USmartObjectBehaviorDefinition;

/** The smart object calls for scripts: claims through the world context's subsystem, and claims kept in blackboard keys. */
UCLASS(meta = (ScriptName = "SmartObjectLibrary"))
class SMARTOBJECTSMODULE_API USmartObjectBlueprintFunctionLibrary : public UBlueprintFunctionLibrary
{
	GENERATED_BODY()

public:
	/** An invalid handle when the world context has no subsystem or the claim is refused. */
	UFUNCTION(BlueprintCallable, Category = "SmartObject", meta = (WorldContext = "WorldContextObject"))
	static FSmartObjectClaimHandle MarkSmartObjectSlotAsClaimed(UObject* WorldContextObject, const FSmartObjectSlotHandle SlotHandle, const AActor* UserActor = nullptr, ESmartObjectClaimPriority ClaimPriority = ESmartObjectClaimPriority::Normal);

	UFUNCTION(BlueprintCallable, Category = "SmartObject", meta = (WorldContext = "WorldContextObject"))
	static const USmartObjectBehaviorDefinition* MarkSmartObjectSlotAsOccupied(UObject* WorldContextObject, const FSmartObjectClaimHandle ClaimHandle, TSubclassOf<USmartObjectBehaviorDefinition> DefinitionClass);

	/** True when the claim was live and its slot is now free. */
	UFUNCTION(BlueprintCallable, Category = "SmartObject", meta = (WorldContext = "WorldContextObject"))
	static bool MarkSmartObjectSlotAsFree(UObject* WorldContextObject, const FSmartObjectClaimHandle ClaimHandle);

	/** The key's claim; the invalid handle for no blackboard, a missing key or one of another type. */
	UFUNCTION(BlueprintCallable, Category = "AI|Components|Blackboard")
	static FSmartObjectClaimHandle GetValueAsSOClaimHandle(UBlackboardComponent* BlackboardComponent, const FName& KeyName);

	/** Changes nothing for no blackboard, a missing key or one of another type. */
	UFUNCTION(BlueprintCallable, Category = "AI|Components|Blackboard")
	static void SetValueAsSOClaimHandle(UBlackboardComponent* BlackboardComponent, const FName& KeyName, FSmartObjectClaimHandle Value);

	UFUNCTION(BlueprintPure, Category = "SmartObject")
	static bool IsValidSmartObjectClaimHandle(const FSmartObjectClaimHandle Handle) { return Handle.IsValid(); }

	UFUNCTION(BlueprintPure, Category = "SmartObject")
	static FSmartObjectClaimHandle SmartObjectClaimHandle_Invalid() { return FSmartObjectClaimHandle::InvalidHandle; }
};
