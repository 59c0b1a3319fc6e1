#pragma once

#include "CoreMinimal.h"
#include "Delegates/Delegate.h"
#include "Math/Box.h"
#include "SmartObjectTypes.h"
#include "UObject/WeakObjectPtr.h"

#include "SmartObjectRuntime.generated.h"

class AActor;
class USmartObjectComponent;
class USmartObjectDefinition;

/**
 * A reservation of a slot by a user, as a claim returns it. Well-formed (IsValid) says only that a
 * claim made it; whether the subsystem still holds the claim is IsClaimedSmartObjectValid's answer.
 */
USTRUCT(BlueprintType)
struct SMARTOBJECTSMODULE_API FSmartObjectClaimHandle
{
	GENERATED_BODY()

	FSmartObjectClaimHandle() = default;
	FSmartObjectClaimHandle(const FSmartObjectHandle InSmartObjectHandle, const FSmartObjectSlotHandle InSlotHandle, const FSmartObjectUserHandle& InUser)
	    : SmartObjectHandle(InSmartObjectHandle)
	    , SlotHandle(InSlotHandle)
	    , UserHandle(InUser)
	{
	}

	static const FSmartObjectClaimHandle InvalidHandle;

	bool IsValid() const { return SmartObjectHandle.IsValid() && SlotHandle.IsValid() && UserHandle.IsValid(); }
	void Invalidate() { *this = InvalidHandle; }

	bool operator==(const FSmartObjectClaimHandle& Other) const { return SmartObjectHandle == Other.SmartObjectHandle && SlotHandle == Other.SlotHandle && UserHandle == Other.UserHandle; }
	bool operator!=(const FSmartObjectClaimHandle& Other) const { return !(*this == Other); }

	FSmartObjectHandle SmartObjectHandle;
	FSmartObjectSlotHandle SlotHandle;
	FSmartObjectUserHandle UserHandle;
};

/** Tells a claim's holder that it lost the slot: its object went, or a higher priority took it. State is the slot's state before. */
DECLARE_DELEGATE_TwoParams(FOnSlotInvalidated, const FSmartObjectClaimHandle& /*ClaimHandle*/, const ESmartObjectSlotState /*State*/);

/**
 * A slot's state in the subsystem: its claim, who holds it, and where the slot stands. The
 * engine's keeps them behind accessors; the host's subsystem alone reads these.
 */
struct FSmartObjectRuntimeSlot
{
	//~ Begin Host Set-up
	ESmartObjectSlotState State = ESmartObjectSlotState::Free;
	/** The priority of the claim on the slot; None while it is free. */
	ESmartObjectClaimPriority ClaimPriority = ESmartObjectClaimPriority::None;
	FSmartObjectUserHandle User;
	/** The user actor of the claim's user data; the engine keeps the whole user data. */
	TWeakObjectPtr<const AActor> UserActor;
	FVector Location = FVector::ZeroVector;
	bool bEnabled = true;
	/** The claim's holder, told when the claim is lost; unbound as the slot goes free. */
	FOnSlotInvalidated OnSlotInvalidatedDelegate;
	//~ End Host Set-up
};

/** A registered smart object: its definition, where it was registered and its slots. Like the slot's, read by the host's subsystem alone. */
struct FSmartObjectRuntime
{
	//~ Begin Host Set-up
	/** Invalid while the entry holds no object. */
	FSmartObjectHandle Handle;
	TWeakObjectPtr<USmartObjectComponent> Component;
	TWeakObjectPtr<const USmartObjectDefinition> Definition;
	/** The object and its slots, for the spatial search. */
	FBox Bounds;
	TArray<FSmartObjectRuntimeSlot> Slots;
	//~ End Host Set-up
};
