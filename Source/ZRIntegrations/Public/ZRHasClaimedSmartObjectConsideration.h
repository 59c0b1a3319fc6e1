// Copyright Zandril. All Rights Reserved.

#pragma once

#include "CoreMinimal.h"
#include "ZRConsideration.h"

#include "ZRHasClaimedSmartObjectConsideration.generated.h"

class UBlackboardComponent;
class USmartObjectSubsystem;

/**
 * Returns 1 when the blackboard SO Claim Handle key holds a valid claim, 0 otherwise. Use it to gate the Smart Object
 * actions in a utility flow: score a UZRUseSmartObjectAction / UZRReleaseSmartObjectAction high only when a claim is
 * held, or set bInvert to score a UZRClaimSmartObjectAction high only when no claim is held yet.
 *
 * Requires the blackboard to contain a key of type SOClaimHandle named ClaimHandleKey.
 */
UCLASS(Blueprintable, BlueprintType)
class ZRINTEGRATIONS_API UZRHasClaimedSmartObjectConsideration : public UZRConsideration
{
	GENERATED_BODY()

public:
	UZRHasClaimedSmartObjectConsideration(const FObjectInitializer& ObjectInitializer);

	/** Blackboard key (type SO Claim Handle) to check. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Zandril|SmartObject")
	FName ClaimHandleKey;

	/** Also confirm with the Smart Object subsystem that the claim is still live, not just a non-empty handle. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Zandril|SmartObject")
	bool bValidateWithSubsystem = true;

	/** Invert the result: return 1 when there is NO valid claim. Handy for gating a Claim action. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Zandril|SmartObject")
	bool bInvert = false;

	//~ Begin UZRConsideration Interface
	virtual void OnBeginPlay_Implementation() override;
	virtual float GetValue_Implementation(const AActor* Actor) override;
	//~ End UZRConsideration Interface

protected:
	UPROPERTY(Transient)
	TObjectPtr<USmartObjectSubsystem> Subsystem;

	UPROPERTY(Transient)
	TObjectPtr<UBlackboardComponent> Blackboard;

private:
	bool HoldsClaim() const;
};
