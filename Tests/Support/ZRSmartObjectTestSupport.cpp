/*
 * Builds smart objects, behaviour definitions and blackboards for tests, and records what reaches
 * a smart object subsystem so that it can be compared with expected values. Objects made here are
 * outered to the owner actor, or to the definition or behaviour they belong to. The two recorders
 * bind to the subsystem's host delegates when constructed and unbind when destroyed, so their
 * lifetime is the period they listen. ExpectSearchRequest reads a find recorder's last request,
 * while the comparison and PrintTo overloads let GoogleTest compare and report recorded calls.
 */
#include "ZRSmartObjectTestSupport.h"

#include "BehaviorTree/Blackboard/BlackboardKeyType_Vector.h"
#include "BehaviorTree/BlackboardComponent.h"
#include "BehaviorTree/BlackboardData.h"
#include "BlackboardKeyType_SOClaimHandle.h"
#include "GameFramework/Actor.h"
#include "GameplayBehaviorSmartObjectBehaviorDefinition.h"
#include "SmartObjectComponent.h"
#include "SmartObjectDefinition.h"
#include "ZRSandboxBehaviorDefinition.h"
#include "ZRTestBehaviorDefinitions.h"
#include "ZRTestWorld.h"
#include "ZRTimedGameplayBehavior.h"

#include <gtest/gtest.h>

void PrintTo(const FSmartObjectHandle& Handle, std::ostream* Stream)
{
	*Stream << LexToString(Handle).ToStdString();
}

void PrintTo(ESmartObjectSlotState State, std::ostream* Stream)
{
	// Indexed by the enumerator's value, so the names must stay in enumerator order; a value of 4
	// or more prints as "?".
	static const char* const Names[] = {"Invalid", "Free", "Claimed", "Occupied"};
	const uint8 Index = static_cast<uint8>(State);
	*Stream << (Index < UE_ARRAY_COUNT(Names) ? Names[Index] : "?");
}

USmartObjectComponent* SpawnSmartObject(FZRTestWorld& TestWorld, const FVector& Location, const TArray<FVector3f>& SlotOffsets)
{
	AActor* Owner = TestWorld.SpawnActor(Location);
	USmartObjectDefinition* Definition = NewObject<USmartObjectDefinition>(Owner);
	// Slots are added in the order of the offsets, so the slot indices other helpers take are
	// indices into SlotOffsets.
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

UGameplayBehaviorSmartObjectBehaviorDefinition* AddGameplayBehavior(USmartObjectDefinition& Definition, int32 SlotIndex, float Duration)
{
	UGameplayBehaviorSmartObjectBehaviorDefinition* Behavior = NewObject<UGameplayBehaviorSmartObjectBehaviorDefinition>(&Definition);
	UZRTimedBehaviorConfig* Config = NewObject<UZRTimedBehaviorConfig>(Behavior);
	Config->Duration = Duration;
	Behavior->GameplayBehaviorConfig = Config;
	Definition.GetMutableSlot(SlotIndex).BehaviorDefinitions.Add(Behavior);
	return Behavior;
}

FSmartObjectSlotHandle SlotOf(const USmartObjectComponent* SmartObject, int32 SlotIndex)
{
	// Reads the registered handle at the time of the call, so call it only once the component has
	// registered.
	return FSmartObjectSlotHandle(SmartObject->GetRegisteredHandle(), SlotIndex);
}

UBlackboardComponent* AddSmartObjectBlackboard(AActor* Owner, FName ClaimKey, FName VectorKey)
{
	UBlackboardData* Asset = NewObject<UBlackboardData>(Owner);
	Asset->AddKey<UBlackboardKeyType_SOClaimHandle>(ClaimKey);
	Asset->AddKey<UBlackboardKeyType_Vector>(VectorKey);
	UBlackboardComponent* Blackboard = NewObject<UBlackboardComponent>(Owner);
	// Both keys must be in the asset by now, since the blackboard lays out its values from the
	// asset's keys.
	Blackboard->InitializeBlackboard(*Asset);
	return Blackboard;
}

bool HoldsItsSlot(const USmartObjectSubsystem& Subsystem, const FSmartObjectClaimHandle& Claim)
{
	const ESmartObjectSlotState State = Subsystem.GetSlotState(Claim.SlotHandle);
	// The state alone is not enough: a slot freed and then claimed by another user is Claimed too,
	// and only comparing the claim handles tells the two apart.
	return (State == ESmartObjectSlotState::Claimed || State == ESmartObjectSlotState::Occupied) && Subsystem.GetSlotClaimHandle(Claim.SlotHandle) == Claim;
}

FZRFindSmartObjectRecorder::FZRFindSmartObjectRecorder(USmartObjectSubsystem& InSubsystem)
    : Subsystem(&InSubsystem)
{
	// Captures this, so the recorder must stay at one address while it listens; that is why it
	// cannot be copied.
	auto Record = [this](const FSmartObjectRequest& Request, const AActor* UserActor, FSmartObjectRequestResult& InOutResult)
	{
		++NumRequests;
		LastRequest = Request;
		LastUserActor = UserActor;
		// Runs after the request is stored, so an overridden search is still counted and recorded.
		if (ResultOverride)
		{
			InOutResult = *ResultOverride;
		}
	};
	Listening = InSubsystem.OnHostFindSmartObject.AddLambda(Record);
}

FZRFindSmartObjectRecorder::~FZRFindSmartObjectRecorder()
{
	// Null once the subsystem is gone, in which case there is nothing left to unbind from.
	if (USmartObjectSubsystem* Listened = Subsystem.Get())
	{
		Listened->OnHostFindSmartObject.Remove(Listening);
	}
}

FZRSmartObjectCallRecorder::FZRSmartObjectCallRecorder(USmartObjectSubsystem& InSubsystem)
    : Subsystem(&InSubsystem)
{
	// Stores a copy of each call as it is broadcast, so Calls keeps their order.
	Listening = InSubsystem.OnHostSmartObjectCall.AddLambda([this](const FHostSmartObjectCall& Call)
	                                                        { Calls.push_back(Call); });
}

FZRSmartObjectCallRecorder::~FZRSmartObjectCallRecorder()
{
	if (USmartObjectSubsystem* Listened = Subsystem.Get())
	{
		Listened->OnHostSmartObjectCall.Remove(Listening);
	}
}

std::vector<FHostSmartObjectCall> FZRSmartObjectCallRecorder::Of(EHostSmartObjectCall Kind) const
{
	std::vector<FHostSmartObjectCall> Found;
	for (const FHostSmartObjectCall& Call : Calls)
	{
		if (Call.Kind == Kind)
		{
			Found.push_back(Call);
		}
	}
	return Found;
}

FHostSmartObjectCall FreeCall(const FSmartObjectClaimHandle& Claim, bool bFreed)
{
	// The slot comes from the claim itself and the priority is None, so a recorded free equals
	// this one only if it agrees on both.
	return FHostSmartObjectCall{EHostSmartObjectCall::Free, Claim.SlotHandle, Claim, ESmartObjectClaimPriority::None, bFreed};
}

void PrintTo(EHostSmartObjectCall Kind, std::ostream* Stream)
{
	// Also indexed by enumerator value, so a new kind needs its name added at the same position.
	static const char* const Names[] = {"Claim", "Occupy", "Free"};
	const uint8 Index = static_cast<uint8>(Kind);
	*Stream << (Index < UE_ARRAY_COUNT(Names) ? Names[Index] : "?");
}

// Prints the slot the call named and then the claim's own object and slot, so a claim used on the
// wrong slot shows in the message.
void PrintTo(const FHostSmartObjectCall& Call, std::ostream* Stream)
{
	PrintTo(Call.Kind, Stream);
	*Stream << " of slot " << Call.SlotHandle.GetSlotIndex() << " of ";
	PrintTo(Call.SlotHandle.GetSmartObjectHandle(), Stream);
	*Stream << " by claim ";
	PrintTo(Call.ClaimHandle.SmartObjectHandle, Stream);
	*Stream << "/" << Call.ClaimHandle.SlotHandle.GetSlotIndex() << (Call.ClaimHandle.IsValid() ? "" : " (invalid)") << " at priority " << static_cast<int>(Call.ClaimPriority) << (Call.bSucceeded ? ", done" : ", refused");
}

bool operator==(const FHostSmartObjectCall& A, const FHostSmartObjectCall& B)
{
	// Compares all five values FreeCall fills in, so a refused call never equals a successful one
	// that is otherwise the same.
	return A.Kind == B.Kind && A.SlotHandle == B.SlotHandle && A.ClaimHandle == B.ClaimHandle && A.ClaimPriority == B.ClaimPriority && A.bSucceeded == B.bSucceeded;
}

FZRSearchSettings NonDefaultSearchSettings()
{
	FZRSearchSettings Settings;
	// Each of the three settings is non-empty, so a searching class that fails to copy one is
	// caught by the matching comparison in ExpectSearchRequest.
	Settings.BehaviorDefinitionClasses = {UZRSandboxBehaviorDefinition::StaticClass(), UZRTestOtherBehaviorDefinition::StaticClass()};
	Settings.ActivityRequirements = FGameplayTagQuery::MakeQuery_MatchAnyTags(FGameplayTagContainer(FGameplayTag::RequestGameplayTag(FName("Activity.Sit"))));
	Settings.UserTags.AddTag(FGameplayTag::RequestGameplayTag(FName("Role.Villager")));
	return Settings;
}

void ExpectSearchRequest(const FZRFindSmartObjectRecorder& Recorder, const FVector& Center, double Radius, const AActor* UserActor, const FZRSearchSettings& Settings)
{
	// Looks only at the last request and not at NumRequests, so a test that cares how many
	// searches ran must check that itself.
	const FSmartObjectRequest& Request = Recorder.LastRequest;
	EXPECT_TRUE(Request.QueryBox.IsValid);
	// The corners are compared exactly: a Center of (300, 0, 0) with a Radius of 1000 expects Min
	// (-700, -1000, -1000) and Max (1300, 1000, 1000).
	EXPECT_EQ(Request.QueryBox.Min, Center - FVector(Radius, Radius, Radius)) << "a cube: the vertical half-extent is the horizontal one";
	EXPECT_EQ(Request.QueryBox.Max, Center + FVector(Radius, Radius, Radius));
	EXPECT_EQ(Recorder.LastUserActor, UserActor);

	const FSmartObjectRequestFilter& Filter = Request.Filter;
	EXPECT_TRUE(Filter.BehaviorDefinitionClasses == Settings.BehaviorDefinitionClasses);
	EXPECT_EQ(Filter.ActivityRequirements, Settings.ActivityRequirements);
	EXPECT_EQ(Filter.UserTags, Settings.UserTags);
	EXPECT_EQ(Filter.ClaimPriority, ESmartObjectClaimPriority::Normal) << "the filter's own priority stays the engine default";
	// Settings has no say in the remaining fields, so a searching class that changes one of them
	// fails here.
	EXPECT_TRUE(Filter.bShouldEvaluateConditions);
	EXPECT_FALSE(Filter.bShouldIncludeClaimedSlots);
	EXPECT_FALSE(Filter.bShouldIncludeDisabledSlots);
	EXPECT_FALSE(Filter.Predicate.IsSet());
}
