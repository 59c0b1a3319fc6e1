// Copyright Zandril. All Rights Reserved.

#pragma once

#include "CoreMinimal.h"
#include "ZRAction.h"

#include "ZRReleaseSmartObjectAction.generated.h"

class UBlackboardComponent;

/**
 * Frees a Smart Object claim stored in a blackboard key of type "SO Claim Handle" and clears the key, then finishes.
 * Use this to give up a reservation made by a UZRClaimSmartObjectAction (or any other system) when the brain decides
 * it no longer wants the object. Does nothing (still succeeds) if the key holds no valid claim.
 */
UCLASS(Blueprintable, BlueprintType)
class ZRINTEGRATIONS_API UZRReleaseSmartObjectAction : public UZRAction
{
	GENERATED_BODY()

public:
	UZRReleaseSmartObjectAction();

	/** Blackboard key (type SO Claim Handle) holding the claim to free. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Zandril|SmartObject")
	FName ClaimHandleKey;

	//~ Begin UZRAction Interface
	virtual void OnBeginPlay_Implementation() override;
	virtual void OnActivate_Implementation() override;
	//~ End UZRAction Interface

protected:
	UPROPERTY(Transient)
	TObjectPtr<UBlackboardComponent> Blackboard;

private:
	/** Frees the key's claim and clears the key, when the key holds one. */
	void ReleaseStoredClaim();
};
