#pragma once

#include "CoreMinimal.h"
#include "GameplayTagContainer.h"
#include "SmartObjectTypes.h"
#include "Templates/SubclassOf.h"

#include <string>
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
 * user's tags), nearest first; when no object is in reach, the nearest slot outside the box. The slots
 * are read as they stand now.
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

private:
	/** A slot of an object registered now, where it stands. */
	struct FPlacedSlot
	{
		const USmartObjectComponent* Object = nullptr;
		int32 Index = 0;
		FSmartObjectSlotHandle Handle;
		FVector Location = FVector::ZeroVector;
		/** Its object's bounds touch the search's box: the search looked at the slot. */
		bool bInReach = false;
		double Distance = 0.0;
	};

	/** Every slot of the objects registered now, nearest the search's centre first. */
	std::vector<FPlacedSlot> SlotsByDistance(const FSandboxSlotSearch& Search) const;
	/** What keeps the slot from answering the search; empty when it would answer. */
	std::vector<std::string> WhyNot(const USmartObjectComponent& Object, int32 SlotIndex, const FSmartObjectSlotHandle& Slot, const FSandboxSlotSearch& Search) const;
	/** Claimed at or above Priority (the search's Normal), occupied or disabled; empty for a slot free to take. */
	std::string HeldOrDisabled(const FSmartObjectSlotHandle& Slot, bool bEnabled, ESmartObjectClaimPriority Priority) const;

	const USmartObjectSubsystem& Subsystem;
	const FSandboxSmartObjectNames& Names;
	const std::vector<USmartObjectComponent*>& Objects;
};
