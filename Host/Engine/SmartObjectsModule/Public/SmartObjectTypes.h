#pragma once

#include "CoreMinimal.h"
#include "UObject/WeakObjectPtr.h"

#include "SmartObjectTypes.generated.h"

class AActor;
class USmartObjectSubsystem;

/** How strongly a user wants a slot: a claim at a higher priority takes a slot claimed at a lower one, unless it is in use. */
UENUM(BlueprintType)
enum class ESmartObjectClaimPriority : uint8
{
	None = 0 UMETA(Hidden),
	Low,
	BelowNormal,
	Normal,
	AboveNormal,
	High,
	MIN = 0 UMETA(Hidden),
	MAX = 5 UMETA(Hidden),
};

/** Where a slot is in its life: free, reserved by a claim, or in use by the claim's holder. */
UENUM(BlueprintType)
enum class ESmartObjectSlotState : uint8
{
	/** No such slot, or its object is no longer registered. */
	Invalid,
	Free,
	Claimed,
	Occupied,
};

/**
 * A registered smart object. The ID is opaque (the engine changes its form between versions): it
 * is assigned by the subsystem at registration and never reused, so a handle to an object that
 * was unregistered stays different from every later one.
 */
USTRUCT(BlueprintType)
struct SMARTOBJECTSMODULE_API FSmartObjectHandle
{
	GENERATED_BODY()

	FSmartObjectHandle() = default;

	static const FSmartObjectHandle Invalid;

	/** Assigned by a registration; says nothing about whether the object is still registered. */
	bool IsValid() const { return ID != 0; }
	void Invalidate() { ID = 0; }

	bool operator==(const FSmartObjectHandle& Other) const { return ID == Other.ID; }
	bool operator!=(const FSmartObjectHandle& Other) const { return ID != Other.ID; }
	/** For sorting only. */
	bool operator<(const FSmartObjectHandle& Other) const { return ID < Other.ID; }

	friend uint32 GetTypeHash(const FSmartObjectHandle Handle) { return static_cast<uint32>(Handle.ID ^ (Handle.ID >> 32)); }
	friend SMARTOBJECTSMODULE_API FString LexToString(const FSmartObjectHandle Handle);

private:
	friend class USmartObjectSubsystem;

	explicit FSmartObjectHandle(const uint64 InID)
	    : ID(InID)
	{
	}

	uint64 ID = 0;
};

/** One slot of a registered smart object. */
USTRUCT(BlueprintType)
struct SMARTOBJECTSMODULE_API FSmartObjectSlotHandle
{
	GENERATED_BODY()

	FSmartObjectSlotHandle() = default;
	FSmartObjectSlotHandle(const FSmartObjectHandle InSmartObjectHandle, const int32 InSlotIndex)
	    : SmartObjectHandle(InSmartObjectHandle)
	    , SlotIndex(InSlotIndex)
	{
	}

	FSmartObjectHandle GetSmartObjectHandle() const { return SmartObjectHandle; }
	int32 GetSlotIndex() const { return SlotIndex; }

	bool IsValid() const { return SmartObjectHandle.IsValid() && SlotIndex != INDEX_NONE; }
	void Invalidate()
	{
		SmartObjectHandle.Invalidate();
		SlotIndex = INDEX_NONE;
	}

	bool operator==(const FSmartObjectSlotHandle& Other) const { return SmartObjectHandle == Other.SmartObjectHandle && SlotIndex == Other.SlotIndex; }
	bool operator!=(const FSmartObjectSlotHandle& Other) const { return !(*this == Other); }
	/** For sorting only. */
	bool operator<(const FSmartObjectSlotHandle& Other) const { return SmartObjectHandle == Other.SmartObjectHandle ? SlotIndex < Other.SlotIndex : SmartObjectHandle < Other.SmartObjectHandle; }

protected:
	FSmartObjectHandle SmartObjectHandle;
	int32 SlotIndex = INDEX_NONE;
};

/** The user side of a claim. The subsystem gives every claim a user ID of its own. */
USTRUCT()
struct SMARTOBJECTSMODULE_API FSmartObjectUserHandle
{
	GENERATED_BODY()

	FSmartObjectUserHandle() = default;
	explicit FSmartObjectUserHandle(const uint32 InID)
	    : ID(InID)
	{
	}

	static const FSmartObjectUserHandle Invalid;

	bool IsValid() const { return ID != 0; }
	void Invalidate() { ID = 0; }

	bool operator==(const FSmartObjectUserHandle& Other) const { return ID == Other.ID; }
	bool operator!=(const FSmartObjectUserHandle& Other) const { return ID != Other.ID; }

private:
	uint32 ID = 0;
};

/**
 * User data naming the actor that uses a smart object: given to a claim (wrapped in a struct view),
 * it stays with the slot as its holder's data.
 */
USTRUCT()
struct SMARTOBJECTSMODULE_API FSmartObjectActorUserData
{
	GENERATED_BODY()

	FSmartObjectActorUserData() = default;
	explicit FSmartObjectActorUserData(const AActor* InUserActor);

	UPROPERTY()
	TWeakObjectPtr<const AActor> UserActor;
};
