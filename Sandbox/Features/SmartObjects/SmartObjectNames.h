#pragma once

#include "CoreMinimal.h"
#include "SmartObjectRuntime.h"
#include "SmartObjectTypes.h"

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

class AActor;
class USmartObjectComponent;
class USmartObjectSubsystem;

/** "Normal", as a scenario names the priority. */
const char* ClaimPriorityName(ESmartObjectClaimPriority Priority);
/** "Free", "Claimed", "Occupied", or "gone" for a slot no object holds. */
const char* SlotStateName(ESmartObjectSlotState State);

/** What a claim handle held against its slot at one moment, as data, to be worded later by FSandboxSmartObjectNames::ClaimText. */
struct FSandboxClaimView
{
	FSmartObjectClaimHandle Claim;
	/** The placed object registered under the claim's object handle then; INDEX_NONE for none. */
	int32 Object = INDEX_NONE;
	/** The slot's claim was this one. */
	bool bHeld = false;
	/** Another claim held the slot, Taker's. */
	bool bTaken = false;
	const AActor* Taker = nullptr;
	/** What the subsystem's live check answered. */
	bool bLive = false;
};

/**
 * How the smart-object lines name what they show: actors by their scenario names, slots by the
 * placed object registered under their handle ("Bench slot 1"), claims by what their slot holds.
 * Each lookup is hashed, so that a line costs the same in a crowd of any size.
 */
class FSandboxSmartObjectNames
{
public:
	void AddActor(const AActor* Actor, const std::string& Name);
	/** A placed object, in the order the objects are loaded. */
	void AddObject(const std::string& Name, const USmartObjectComponent* Component);
	/** Notes the handle each object is registered under now, for the lookups until the next call. */
	void IndexRegistered();

	/** The actor's scenario name, else its object name; "an actor that is gone" for null. */
	std::string NameOf(const AActor* Actor) const;
	/** "Bench slot 1", or empty for a slot of no object registered. */
	std::string SlotName(const FSmartObjectSlotHandle& Slot) const;
	FSandboxClaimView ViewClaim(const USmartObjectSubsystem& Subsystem, const FSmartObjectClaimHandle& Claim) const;
	/**
	 * "Bench slot 0, held" while the claim held its slot; otherwise what the slot held and what the
	 * subsystem's live check answered, which asks only whether the slot is still there:
	 * "Bench slot 0, taken by Bouncer; the live check still reads it as held".
	 */
	std::string ClaimText(const FSandboxClaimView& View) const;

private:
	struct FHandleHash
	{
		size_t operator()(const FSmartObjectHandle& Handle) const { return GetTypeHash(Handle); }
	};
	struct FObject
	{
		std::string Name;
		const USmartObjectComponent* Component = nullptr;
	};

	int32 FindObject(const FSmartObjectHandle& Handle) const;
	std::string SlotText(int32 Object, int32 SlotIndex) const;

	std::vector<FObject> Objects;
	/** Each object's registered handle when the index was made; none for an object gone. */
	std::vector<std::optional<FSmartObjectHandle>> IndexedHandles;
	std::unordered_map<FSmartObjectHandle, int32, FHandleHash> ObjectsByHandle;
	std::unordered_map<const AActor*, std::string> ActorNames;
};
