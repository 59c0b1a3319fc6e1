#include "ZRSmartObjectTestSupport.h"

#include "BehaviorTree/Blackboard/BlackboardKeyType_Vector.h"
#include "BehaviorTree/BlackboardComponent.h"
#include "BehaviorTree/BlackboardData.h"
#include "BlackboardKeyType_SOClaimHandle.h"
#include "GameFramework/Actor.h"
#include "SmartObjectComponent.h"
#include "SmartObjectDefinition.h"
#include "ZRTestWorld.h"

USmartObjectComponent* SpawnSmartObject(FZRTestWorld& TestWorld, const FVector& Location, const TArray<FVector3f>& SlotOffsets)
{
	AActor* Owner = TestWorld.SpawnActor(Location);
	USmartObjectDefinition* Definition = NewObject<USmartObjectDefinition>(Owner);
	for (const FVector3f& Offset : SlotOffsets)
	{
		Definition->AddSlot().Offset = Offset;
	}
	USmartObjectComponent* Component = NewObject<USmartObjectComponent>(Owner);
	Component->SetDefinition(Definition);
	return Component;
}

void AddBehavior(USmartObjectDefinition& Definition, int32 SlotIndex, TSubclassOf<USmartObjectBehaviorDefinition> Class)
{
	Definition.GetMutableSlot(SlotIndex).BehaviorDefinitions.Add(NewObject<USmartObjectBehaviorDefinition>(&Definition, Class.Get()));
}

FSmartObjectSlotHandle SlotOf(const USmartObjectComponent* SmartObject, int32 SlotIndex)
{
	return FSmartObjectSlotHandle(SmartObject->GetRegisteredHandle(), SlotIndex);
}

UBlackboardComponent* AddSmartObjectBlackboard(AActor* Owner, FName ClaimKey, FName VectorKey)
{
	UBlackboardData* Asset = NewObject<UBlackboardData>(Owner);
	Asset->AddKey<UBlackboardKeyType_SOClaimHandle>(ClaimKey);
	Asset->AddKey<UBlackboardKeyType_Vector>(VectorKey);
	UBlackboardComponent* Blackboard = NewObject<UBlackboardComponent>(Owner);
	Blackboard->InitializeBlackboard(*Asset);
	return Blackboard;
}

FZRFindSmartObjectRecorder::FZRFindSmartObjectRecorder(USmartObjectSubsystem& InSubsystem)
    : Subsystem(InSubsystem)
{
	Subsystem.FindSmartObjectHookForTesting = [this](const FSmartObjectRequest& Request, const AActor* UserActor, FSmartObjectRequestResult& InOutResult)
	{
		++NumRequests;
		LastRequest = Request;
		LastUserActor = UserActor;
		if (ResultOverride)
		{
			InOutResult = *ResultOverride;
		}
	};
}

FZRFindSmartObjectRecorder::~FZRFindSmartObjectRecorder()
{
	Subsystem.FindSmartObjectHookForTesting.Reset();
}
