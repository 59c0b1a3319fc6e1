// Copyright Zandril. All Rights Reserved.

#include "ZRBlackboardAccess.h"

namespace UE::ZRIntegrations::Private
{
	// The name is tested first, so a None key is refused without looking at the blackboard; a null
	// one fails IsValid.
	bool CanUseKey(const UBlackboardComponent* Blackboard, FName KeyName)
	{
		return !KeyName.IsNone() && IsValid(Blackboard);
	}

	void WriteVectorKey(UBlackboardComponent* Blackboard, FName KeyName, const FVector& Location)
	{
		if (CanUseKey(Blackboard, KeyName))
		{
			Blackboard->SetValueAsVector(KeyName, Location);
		}
	}
}
