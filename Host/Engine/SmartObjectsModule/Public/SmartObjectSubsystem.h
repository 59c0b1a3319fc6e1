#pragma once

#include "CoreMinimal.h"
#include "Delegates/Delegate.h"
#include "GameplayTagContainer.h"
#include "Math/Box.h"
#include "SmartObjectHashGrid.h"
#include "SmartObjectRuntime.h"
#include "SmartObjectTypes.h"
#include "StructUtils/StructView.h"
#include "Subsystems/WorldSubsystem.h"
#include "Templates/Function.h"
#include "Templates/SubclassOf.h"

#include "SmartObjectSubsystem.generated.h"

class AActor;
class UWorld;
class USmartObjectBehaviorDefinition;
class USmartObjectComponent;
class USmartObjectDefinition;

/**
 * What a search accepts. The defaults restrict nothing but the slots' states: slots claimed at the
 * user's priority or above, occupied slots and disabled slots are left out. The C++ defaults of the
 * priority and of the three flags are not documented; these are the engine's likely ones.
 */
USTRUCT(BlueprintType)
struct SMARTOBJECTSMODULE_API FSmartObjectRequestFilter
{
	GENERATED_BODY()

	/** The user's tags, matched against each slot's user tag filter. */
	FGameplayTagContainer UserTags;

	/** The user's priority: slots claimed at a lower one qualify as well as free ones. */
	ESmartObjectClaimPriority ClaimPriority = ESmartObjectClaimPriority::Normal;

	/** Only slots whose activity tags match; the empty query requires nothing. */
	FGameplayTagQuery ActivityRequirements;

	/** When not empty, only slots offering a behaviour definition of one of these classes. */
	TArray<TSubclassOf<USmartObjectBehaviorDefinition>> BehaviorDefinitionClasses;

	/** Evaluate the slots' and objects' selection conditions; the host's definitions have none. */
	bool bShouldEvaluateConditions = true;

	/** Include claimed and occupied slots, whatever their priority. */
	bool bShouldIncludeClaimedSlots = false;

	bool bShouldIncludeDisabledSlots = false;

	/** When set, only objects it accepts. */
	TFunction<bool(FSmartObjectHandle)> Predicate;
};

/** A search: the area, in world space, and the filter. */
USTRUCT(BlueprintType)
struct SMARTOBJECTSMODULE_API FSmartObjectRequest
{
	GENERATED_BODY()

	FSmartObjectRequest() = default;
	FSmartObjectRequest(const FBox& InQueryBox, const FSmartObjectRequestFilter& InFilter)
	    : QueryBox(InQueryBox)
	    , Filter(InFilter)
	{
	}

	/** An object whose bounds touch the box is searched; an invalid box finds nothing. */
	FBox QueryBox;
	FSmartObjectRequestFilter Filter;
};

/** What a search found: an object and one of its slots, or two invalid handles. */
USTRUCT(BlueprintType)
struct SMARTOBJECTSMODULE_API FSmartObjectRequestResult
{
	GENERATED_BODY()

	FSmartObjectRequestResult() = default;
	FSmartObjectRequestResult(const FSmartObjectHandle InSmartObjectHandle, const FSmartObjectSlotHandle InSlotHandle)
	    : SmartObjectHandle(InSmartObjectHandle)
	    , SlotHandle(InSlotHandle)
	{
	}

	bool IsValid() const { return SmartObjectHandle.IsValid() && SlotHandle.IsValid(); }

	bool operator==(const FSmartObjectRequestResult& Other) const { return SmartObjectHandle == Other.SmartObjectHandle && SlotHandle == Other.SlotHandle; }
	bool operator!=(const FSmartObjectRequestResult& Other) const { return !(*this == Other); }

	FSmartObjectHandle SmartObjectHandle;
	FSmartObjectSlotHandle SlotHandle;
};

//~ Begin Host Set-up
/** A call that changes a slot: a claim of it, or an occupation or a free of a claim on it. */
enum class EHostSmartObjectCall : uint8
{
	Claim,
	Occupy,
	Free,
};

/** One such call as the subsystem answered it. */
struct FHostSmartObjectCall
{
	EHostSmartObjectCall Kind = EHostSmartObjectCall::Claim;
	/** The slot claimed, or the slot of the claim occupied or freed. */
	FSmartObjectSlotHandle SlotHandle;
	/** The claim occupied or freed; for a claim, the one made (invalid when refused). */
	FSmartObjectClaimHandle ClaimHandle;
	/** A claim's priority; None for an occupation or a free. */
	ESmartObjectClaimPriority ClaimPriority = ESmartObjectClaimPriority::None;
	/** The slot changed: claimed, occupied or freed. */
	bool bSucceeded = false;
};

DECLARE_MULTICAST_DELEGATE_OneParam(FOnHostSmartObjectCall, const FHostSmartObjectCall& /*Call*/);
/** A search, its user and the result found, which a listener may replace for those after it and the caller. */
DECLARE_MULTICAST_DELEGATE_ThreeParams(FOnHostFindSmartObject, const FSmartObjectRequest& /*Request*/, const AActor* /*UserActor*/, FSmartObjectRequestResult& /*InOutResult*/);
//~ End Host Set-up

/**
 * The world's smart objects: registration, spatial search and the slots' claims. A slot goes
 * Free -> Claimed -> Occupied -> Free; a claim at a higher priority takes a slot that is only
 * claimed, and the claim it took no longer holds the slot: it can neither occupy nor free it.
 * Unregistering an object releases its slots. Whether a claim still holds its slot is not
 * something the engine's calls answer: IsClaimedSmartObjectValid asks only whether the slot is
 * still there. Not thread-safe; everything runs on the game thread.
 */
UCLASS()
class SMARTOBJECTSMODULE_API USmartObjectSubsystem : public UWorldSubsystem
{
	GENERATED_BODY()

public:
	/** The world's subsystem, or null. */
	static USmartObjectSubsystem* GetCurrent(const UWorld* World);

	//~ Begin UWorldSubsystem Interface
	void Deinitialize() override;
	//~ End UWorldSubsystem Interface

	/** False when the component has no definition or is registered already. */
	bool RegisterSmartObject(USmartObjectComponent& SmartObjectComponent);
	/** Releases the object's slots; its handles stop resolving. False when it was not registered. */
	bool UnregisterSmartObject(USmartObjectComponent& SmartObjectComponent);

	/** The first qualifying slot the space partition yields, not the closest; invalid handles when none qualifies. */
	UFUNCTION(BlueprintCallable, Category = "SmartObject")
	FSmartObjectRequestResult FindSmartObject(const FSmartObjectRequest& Request, const AActor* UserActor = nullptr) const;

	/**
	 * Claims a free slot, or one claimed at a lower priority, which the earlier claim then loses. The
	 * slot keeps the user actor of UserData (an FSmartObjectActorUserData) as its holder's. An
	 * invalid handle when refused: unknown or disabled slot, occupied slot, priority not higher,
	 * or None.
	 */
	FSmartObjectClaimHandle MarkSlotAsClaimed(const FSmartObjectSlotHandle SlotHandle, ESmartObjectClaimPriority ClaimPriority, const FConstStructView UserData = {});
	/** Turns the claim's slot occupied; the slot's behaviour definition of that class, or null (nothing changes) when it has none, the claim no longer holds the slot or the slot is occupied already. */
	const USmartObjectBehaviorDefinition* MarkSlotAsOccupied(const FSmartObjectClaimHandle& ClaimHandle, TSubclassOf<USmartObjectBehaviorDefinition> DefinitionClass);
	template <class DefinitionType>
	const DefinitionType* MarkSlotAsOccupied(const FSmartObjectClaimHandle& ClaimHandle)
	{
		return static_cast<const DefinitionType*>(MarkSlotAsOccupied(ClaimHandle, ::StaticClass<DefinitionType>()));
	}
	/** Frees the slot the claim holds; false, changing nothing, for a claim that no longer holds it (freed, taken, or its object gone). */
	bool MarkSlotAsFree(const FSmartObjectClaimHandle& ClaimHandle);

	/**
	 * Callback is told when the claim loses the slot it holds: the object is unregistered or a
	 * higher priority takes the slot. Not when the claim is freed. One per slot; a later one
	 * replaces it. Nothing binds for a claim that no longer holds its slot.
	 */
	void RegisterSlotInvalidationCallback(const FSmartObjectClaimHandle& ClaimHandle, const FOnSlotInvalidated& Callback);
	void UnregisterSlotInvalidationCallback(const FSmartObjectClaimHandle& ClaimHandle);

	/**
	 * True when the handle is well-formed and its object and slot are still registered, whoever
	 * holds the slot now: a claim freed or taken by a higher priority stays valid while its object
	 * does. Only for handles kept for later.
	 */
	bool IsClaimedSmartObjectValid(const FSmartObjectClaimHandle& ClaimHandle) const;
	/** True when the handle is well-formed and its object and slot are still registered. */
	bool IsSmartObjectSlotValid(const FSmartObjectSlotHandle& SlotHandle) const;
	bool IsSmartObjectValid(const FSmartObjectHandle SmartObjectHandle) const;

	/** The claimed slot's behaviour definition of that class or a subclass, or null. */
	const USmartObjectBehaviorDefinition* GetBehaviorDefinition(const FSmartObjectClaimHandle& ClaimHandle, TSubclassOf<USmartObjectBehaviorDefinition> DefinitionClass) const;

	/** World locations, unset (or false) when the slot's object is not registered. */
	TOptional<FVector> GetSlotLocation(const FSmartObjectSlotHandle SlotHandle) const;
	TOptional<FVector> GetSlotLocation(const FSmartObjectRequestResult& Result) const;
	TOptional<FVector> GetSlotLocation(const FSmartObjectClaimHandle& ClaimHandle) const;
	UFUNCTION(BlueprintCallable, Category = "SmartObject")
	bool GetSlotLocation(const FSmartObjectClaimHandle& ClaimHandle, FVector& OutSlotLocation) const;

	/** The component of the claim's object, or null once it is unregistered. */
	USmartObjectComponent* GetSmartObjectComponent(const FSmartObjectClaimHandle& ClaimHandle) const;

	ESmartObjectSlotState GetSlotState(const FSmartObjectSlotHandle SlotHandle) const;
	void GetAllSlots(const FSmartObjectHandle Handle, TArray<FSmartObjectSlotHandle>& OutSlots) const;

	//~ Begin Host Set-up
	/** The actor of the user data the slot's claim was made with, or null while it is free or that actor is gone; the engine keeps the user data private. */
	const AActor* GetSlotUserActor(const FSmartObjectSlotHandle SlotHandle) const;
	/** The claim holding a slot, or the invalid handle while it is free; the engine keeps it private. For checks of who holds what. */
	FSmartObjectClaimHandle GetSlotClaimHandle(const FSmartObjectSlotHandle SlotHandle) const;
	/** The priority the slot's claim was made at, or None while it is free; the engine keeps it private. */
	ESmartObjectClaimPriority GetSlotClaimPriority(const FSmartObjectSlotHandle SlotHandle) const;

	/** The space partition the searches walk, for checks of what it holds. */
	const FSmartObjectHashGrid& GetSpacePartition() const { return SpacePartition; }

	/** Told of every search once it found its result; the listener added last hears first. */
	FOnHostFindSmartObject OnHostFindSmartObject;
	/** Told of every claim, occupation and free, refused or not, once it is answered. */
	FOnHostSmartObjectCall OnHostSmartObjectCall;
	//~ End Host Set-up

private:
	const FSmartObjectRuntime* FindRuntime(const FSmartObjectHandle Handle) const;
	const FSmartObjectRuntimeSlot* FindRuntimeSlot(const FSmartObjectSlotHandle SlotHandle) const;
	FSmartObjectRuntimeSlot* FindRuntimeSlot(const FSmartObjectSlotHandle SlotHandle);
	/** The slot the claim holds, or null when the claim is not live. */
	FSmartObjectRuntimeSlot* FindClaimedSlot(const FSmartObjectClaimHandle& ClaimHandle);
	const FSmartObjectRuntimeSlot* FindClaimedSlot(const FSmartObjectClaimHandle& ClaimHandle) const;
	/** Whether the object takes part in the search and has a slot the filter passes; the first such slot goes to OutResult. */
	bool FindMatchingSlot(const FSmartObjectHandle Handle, const FSmartObjectRequest& Request, FSmartObjectRequestResult& OutResult) const;

	/** A slot map: a handle names its entry's index and the registration that filled it. */
	TArray<FSmartObjectRuntime> RuntimeSmartObjects;
	TArray<int32> FreeEntries;
	uint32 NextRegistrationSerial = 1;
	uint32 NextUserID = 1;
	//~ Begin Host Set-up
	FSmartObjectHashGrid SpacePartition;
	//~ End Host Set-up
};
