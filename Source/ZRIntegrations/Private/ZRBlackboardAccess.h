// Copyright Zandril. All Rights Reserved.

#pragma once

#include "BehaviorTree/BlackboardComponent.h"
#include "CoreMinimal.h"
#include "GameFramework/Actor.h"

/**
 * How the classes find the controlled actor's blackboard and use its keys: each step written once.
 * The steps are inline because scores take them on every call.
 */
namespace UE::ZRIntegrations::Private
{
	/**
	 * Looks the blackboard up on Actor when Actor is valid, storing whatever the lookup returns;
	 * otherwise leaves Cache as it is. Cache is an object pointer or a plain one.
	 */
	template <typename BlackboardPointerType>
	void CacheBlackboard(AActor* Actor, BlackboardPointerType& Cache)
	{
		if (IsValid(Actor))
		{
			Cache = Actor->FindComponentByClass<UBlackboardComponent>();
		}
	}

	/** A key is read or written only when it is named and the blackboard is valid. */
	inline bool CanUseKey(const UBlackboardComponent* Blackboard, FName KeyName)
	{
		return !KeyName.IsNone() && IsValid(Blackboard);
	}

	inline void WriteVectorKey(UBlackboardComponent* Blackboard, FName KeyName, const FVector& Location)
	{
		if (CanUseKey(Blackboard, KeyName))
		{
			Blackboard->SetValueAsVector(KeyName, Location);
		}
	}
}
