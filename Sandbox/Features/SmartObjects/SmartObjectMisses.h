#pragma once

#include "CoreMinimal.h"
#include "GameplayTagContainer.h"
#include "Math/Box.h"
#include "SmartObjectTypes.h"
#include "Templates/SubclassOf.h"

#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

class FSandboxSmartObjectNames;
class USmartObjectBehaviorDefinition;
class USmartObjectComponent;
class USmartObjectSubsystem;
struct FSmartObjectSlotDefinition;

/** The definition of a slot of an object registered now; null once its object is gone. */
const FSmartObjectSlotDefinition* FindSlotDefinition(const USmartObjectSubsystem* Subsystem, const FSmartObjectSlotHandle& Slot);

/**
 * A search as the module's smart-object classes make it: a cube of half-extent SearchRadius around
 * Center, and a filter of their three settings at the priority Normal. The settings are the class's
 * own, which outlive this.
 */
struct FSandboxSlotSearch
{
	FVector Center = FVector::ZeroVector;
	float SearchRadius = 0.0f;
	const TArray<TSubclassOf<USmartObjectBehaviorDefinition>>* BehaviorDefinitionClasses = nullptr;
	const FGameplayTagQuery* ActivityRequirements = nullptr;
	const FGameplayTagContainer* UserTags = nullptr;
};

/**
 * Why the smart objects in reach answer no search, worded when a line that says so is printed: the
 * subsystem searches every slot of an object whose bounds touch the box, and each such slot is named
 * with what keeps it out (claimed at Normal or above and by whom, occupied, disabled, none of the
 * behavior classes, activity tags that miss ActivityRequirements, a user tag filter that refuses the
 * user's tags), nearest first; when no object is in reach, the nearest slot outside the box. The slots'
 * states are read as they stand now; where the slots stand is read once a frame (ForgetPlaces) and
 * kept on a grid, so that a line costs what is near its search, not what the world holds.
 */
class FSandboxSlotMisses
{
public:
	/** Objects and Names outlive this. */
	FSandboxSlotMisses(const USmartObjectSubsystem& InSubsystem, const FSandboxSmartObjectNames& InNames, const std::vector<USmartObjectComponent*>& InObjects);

	/** "no slot within 500.000 cm answers the search: Bench slot 0 is disabled; Bench slot 1 is occupied by Ann" */
	std::string DescribeNoSlot(const FSandboxSlotSearch& Search) const;
	/** Why a claim at Priority of the slot was refused, as the slot stands now: "it is claimed at Low by Ann". */
	std::string DescribeRefusedClaim(const FSmartObjectSlotHandle& Slot, ESmartObjectClaimPriority Priority) const;
	/** Before a frame's tick: where the objects and their slots stand is read again at the next line. */
	void ForgetPlaces() { Places.bRead = false; }

private:
	/** A slot of an object registered now, where it stands. */
	struct FPlacedSlot
	{
		const USmartObjectComponent* Object = nullptr;
		int32 Index = 0;
		FSmartObjectSlotHandle Handle;
		FVector Location = FVector::ZeroVector;
	};

	/** An object with slots: its bounds (its actor and its slots) and its slots' run in FPlaces::Slots. */
	struct FPlacedObject
	{
		FBox Bounds;
		int32 FirstSlot = 0;
		int32 NumSlots = 0;
	};

	/**
	 * The objects and slots in the objects' order, and a grid of the ground plane: each object in
	 * the cell of its bounds' centre, each slot in the cell of its location.
	 */
	struct FPlaces
	{
		bool bRead = false;
		std::vector<FPlacedSlot> Slots;
		std::vector<FPlacedObject> Objects;
		std::unordered_map<uint64, std::vector<int32>> ObjectsByCell;
		std::unordered_map<uint64, std::vector<int32>> SlotsByCell;
		/** How far the widest object's bounds reach from their centre across the ground. */
		double MostReach = 0.0;
		/** The cells that hold a slot lie within these. */
		int64 MinCellX = 0;
		int64 MinCellY = 0;
		int64 MaxCellX = -1;
		int64 MaxCellY = -1;
	};

	/** A slot's distance from a search's centre and its place in FPlaces::Slots: their order is the lines'. */
	using FSlotDistance = std::pair<double, int32>;

	/** Reads where the objects registered now and their slots stand, unless this frame already did. */
	const FPlaces& GetPlaces() const;
	/** The slots of the objects whose bounds touch the search's box (those the search looked at), nearest first. */
	std::vector<FSlotDistance> SlotsInReach(const FSandboxSlotSearch& Search, const FBox& Box) const;
	/** The slot nearest the search's centre, the first in the objects' order among equals; none without slots. */
	std::optional<FSlotDistance> NearestSlot(const FVector& Center) const;
	/** What keeps the slot from answering the search; empty when it would answer. */
	std::vector<std::string> WhyNot(const USmartObjectComponent& Object, int32 SlotIndex, const FSmartObjectSlotHandle& Slot, const FSandboxSlotSearch& Search) const;
	/** Claimed at or above Priority (the search's Normal), occupied or disabled; empty for a slot free to take. */
	std::string HeldOrDisabled(const FSmartObjectSlotHandle& Slot, bool bEnabled, ESmartObjectClaimPriority Priority) const;

	const USmartObjectSubsystem& Subsystem;
	const FSandboxSmartObjectNames& Names;
	const std::vector<USmartObjectComponent*>& Objects;
	mutable FPlaces Places;
};
