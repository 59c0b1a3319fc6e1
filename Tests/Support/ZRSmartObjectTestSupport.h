#pragma once

#include "CoreMinimal.h"
#include "Delegates/IDelegateInstance.h"
#include "GameplayTagContainer.h"
#include "SmartObjectSubsystem.h"
#include "SmartObjectTypes.h"
#include "Templates/SubclassOf.h"
#include "UObject/WeakObjectPtr.h"

#include <optional>
#include <ostream>
#include <vector>

class AActor;
class FZRTestWorld;
class UBlackboardComponent;
class UGameplayBehaviorSmartObjectBehaviorDefinition;
class USmartObjectBehaviorDefinition;
class USmartObjectComponent;
class USmartObjectDefinition;

/** Readable handles and slot states in failure messages. */
void PrintTo(const FSmartObjectHandle& Handle, std::ostream* Stream);
void PrintTo(ESmartObjectSlotState State, std::ostream* Stream);

/**
 * Places a smart object as a level would: an actor at Location with a component whose definition
 * has one slot per offset. It registers when play begins (at once when play has begun). Tweak the
 * slots through its definition before that.
 */
USmartObjectComponent* SpawnSmartObject(FZRTestWorld& TestWorld, const FVector& Location, const TArray<FVector3f>& SlotOffsets);

/** Adds a behaviour definition of Class to a slot of Definition. */
void AddBehavior(USmartObjectDefinition& Definition, int32 SlotIndex, TSubclassOf<USmartObjectBehaviorDefinition> Class);

/** Adds a gameplay behavior definition to a slot of Definition; its config runs a UZRTimedGameplayBehavior for Duration seconds. */
UGameplayBehaviorSmartObjectBehaviorDefinition* AddGameplayBehavior(USmartObjectDefinition& Definition, int32 SlotIndex, float Duration);

/** The handle of a registered object's slot. */
FSmartObjectSlotHandle SlotOf(const USmartObjectComponent* SmartObject, int32 SlotIndex);

/** Gives Owner a blackboard with an SO Claim Handle key and a Vector key (either may be None), each unset. */
UBlackboardComponent* AddSmartObjectBlackboard(AActor* Owner, FName ClaimKey, FName VectorKey);

/**
 * Whether Claim is the claim its slot holds (claimed or occupied by it). The engine's
 * IsClaimedSmartObjectValid does not answer that; it asks only whether the slot is still there.
 */
bool HoldsItsSlot(const USmartObjectSubsystem& Subsystem, const FSmartObjectClaimHandle& Claim);

/**
 * Keeps what reached the subsystem's FindSmartObject, through its host find observer, and
 * optionally replaces the result it found. Stops listening when it goes.
 */
class FZRFindSmartObjectRecorder
{
public:
	explicit FZRFindSmartObjectRecorder(USmartObjectSubsystem& InSubsystem);
	~FZRFindSmartObjectRecorder();
	FZRFindSmartObjectRecorder(const FZRFindSmartObjectRecorder&) = delete;
	FZRFindSmartObjectRecorder& operator=(const FZRFindSmartObjectRecorder&) = delete;

	int32 NumRequests = 0;
	/** A copy of the last request and its user actor. */
	FSmartObjectRequest LastRequest;
	const AActor* LastUserActor = nullptr;
	/** When set, every search returns this instead of what it found. */
	std::optional<FSmartObjectRequestResult> ResultOverride;

private:
	/** Weak: a test's world may go first. */
	TWeakObjectPtr<USmartObjectSubsystem> Subsystem;
	FDelegateHandle Listening;
};

/**
 * Keeps, in order, every claim, occupation and free that reached the subsystem, refused or not,
 * through its host call observer: for tests in which making a call, or not, is the behaviour.
 * Stops listening when it goes.
 */
class FZRSmartObjectCallRecorder
{
public:
	explicit FZRSmartObjectCallRecorder(USmartObjectSubsystem& InSubsystem);
	~FZRSmartObjectCallRecorder();
	FZRSmartObjectCallRecorder(const FZRSmartObjectCallRecorder&) = delete;
	FZRSmartObjectCallRecorder& operator=(const FZRSmartObjectCallRecorder&) = delete;

	/** The calls of one kind, in order. */
	std::vector<FHostSmartObjectCall> Of(EHostSmartObjectCall Kind) const;

	std::vector<FHostSmartObjectCall> Calls;

private:
	/** Weak: a test's world may go first. */
	TWeakObjectPtr<USmartObjectSubsystem> Subsystem;
	FDelegateHandle Listening;
};

/** The free of Claim as a call recorder keeps it; bFreed when it freed the slot. */
FHostSmartObjectCall FreeCall(const FSmartObjectClaimHandle& Claim, bool bFreed);

void PrintTo(EHostSmartObjectCall Kind, std::ostream* Stream);
void PrintTo(const FHostSmartObjectCall& Call, std::ostream* Stream);
bool operator==(const FHostSmartObjectCall& A, const FHostSmartObjectCall& B);

/** The three filter settings a searching class copies into its request. */
struct FZRSearchSettings
{
	TArray<TSubclassOf<USmartObjectBehaviorDefinition>> BehaviorDefinitionClasses;
	FGameplayTagQuery ActivityRequirements;
	FGameplayTagContainer UserTags;

	/** Copies the settings into a searching class's members of the same names. */
	template <class TSearching>
	void ApplyTo(TSearching& Searching) const
	{
		Searching.BehaviorDefinitionClasses = BehaviorDefinitionClasses;
		Searching.ActivityRequirements = ActivityRequirements;
		Searching.UserTags = UserTags;
	}
};

/** Settings that differ from every default, for checking that they reach the request. */
FZRSearchSettings NonDefaultSearchSettings();

/**
 * Expects the last request to be the search around Center: a valid cube of half-extent Radius,
 * the engine's default filter with Settings copied in, and UserActor as the user.
 */
void ExpectSearchRequest(const FZRFindSmartObjectRecorder& Recorder, const FVector& Center, double Radius, const AActor* UserActor, const FZRSearchSettings& Settings);
