#include "SmartObjectMisses.h"

#include "GameFramework/Actor.h"
#include "Math/Box.h"
#include "SandboxText.h"
#include "SandboxTrace.h"
#include "SmartObjectComponent.h"
#include "SmartObjectDefinition.h"
#include "SmartObjectNames.h"
#include "SmartObjectSubsystem.h"

#include <algorithm>
#include <optional>

namespace
{
	/** Enough to read; the rest are counted. */
	constexpr size_t MostSlotsNamed = 4;

	bool OffersAny(const FSmartObjectSlotDefinition& Slot, const TArray<TSubclassOf<USmartObjectBehaviorDefinition>>& Classes)
	{
		return std::any_of(Slot.BehaviorDefinitions.begin(), Slot.BehaviorDefinitions.end(), [&Classes](const USmartObjectBehaviorDefinition* Definition)
		                   { return Definition && std::any_of(Classes.begin(), Classes.end(), [Definition](const TSubclassOf<USmartObjectBehaviorDefinition>& Class)
			                                                  { return Class.Get() && Definition->IsA(Class.Get()); }); });
	}

	std::string ClassNames(const TArray<TSubclassOf<USmartObjectBehaviorDefinition>>& Classes)
	{
		std::vector<std::string> Names;
		for (const TSubclassOf<USmartObjectBehaviorDefinition>& Class : Classes)
		{
			Names.push_back(Class.Get() ? Class->GetName().ToStdString() : std::string("None"));
		}
		return SandboxText::Join(Names);
	}

	std::string TagsText(const FGameplayTagContainer& Tags)
	{
		return Tags.IsEmpty() ? std::string("none") : Tags.ToStringSimple().ToStdString();
	}
}

const FSmartObjectSlotDefinition* FindSlotDefinition(const USmartObjectSubsystem* Subsystem, const FSmartObjectSlotHandle& Slot)
{
	// The component is found by the object's handle alone; no claim is needed for that.
	const USmartObjectComponent* Component = Subsystem ? Subsystem->GetSmartObjectComponent(FSmartObjectClaimHandle(Slot.GetSmartObjectHandle(), Slot, FSmartObjectUserHandle())) : nullptr;
	const USmartObjectDefinition* Definition = Component ? Component->GetDefinition() : nullptr;
	return Definition && Definition->GetSlots().IsValidIndex(Slot.GetSlotIndex()) ? &Definition->GetSlots()[Slot.GetSlotIndex()] : nullptr;
}

FSandboxSlotMisses::FSandboxSlotMisses(const USmartObjectSubsystem& InSubsystem, const FSandboxSmartObjectNames& InNames, const std::vector<USmartObjectComponent*>& InObjects)
    : Subsystem(InSubsystem)
    , Names(InNames)
    , Objects(InObjects)
{
}

std::string FSandboxSlotMisses::HeldOrDisabled(const FSmartObjectSlotHandle& Slot, bool bEnabled, ESmartObjectClaimPriority Priority) const
{
	if (!bEnabled)
	{
		return "is disabled";
	}
	const std::string Holder = Names.NameOf(Subsystem.GetSlotUserActor(Slot));
	switch (Subsystem.GetSlotState(Slot))
	{
		case ESmartObjectSlotState::Claimed:
		{
			const ESmartObjectClaimPriority Held = Subsystem.GetSlotClaimPriority(Slot);
			return Held >= Priority ? std::string("is claimed at ") + ClaimPriorityName(Held) + " by " + Holder : std::string();
		}
		case ESmartObjectSlotState::Occupied:
			return "is occupied by " + Holder;
		case ESmartObjectSlotState::Free:
			return {};
		case ESmartObjectSlotState::Invalid:
			break;
	}
	return "is gone";
}

std::vector<std::string> FSandboxSlotMisses::WhyNot(const USmartObjectComponent& Object, int32 SlotIndex, const FSmartObjectSlotHandle& Slot, const FSandboxSlotSearch& Search) const
{
	const FSmartObjectSlotDefinition& Definition = Object.GetDefinition()->GetSlots()[SlotIndex];
	std::vector<std::string> Reasons;
	// The search filters at Normal, whatever its class claims at.
	if (std::string Held = HeldOrDisabled(Slot, Definition.bEnabled, ESmartObjectClaimPriority::Normal); !Held.empty())
	{
		Reasons.push_back(std::move(Held));
	}
	if (!Search.BehaviorDefinitionClasses->IsEmpty() && !OffersAny(Definition, *Search.BehaviorDefinitionClasses))
	{
		Reasons.push_back("offers none of " + ClassNames(*Search.BehaviorDefinitionClasses));
	}
	if (!Search.ActivityRequirements->IsEmpty() && !Search.ActivityRequirements->Matches(Definition.ActivityTags))
	{
		Reasons.push_back("has activity tags (" + TagsText(Definition.ActivityTags) + ") that ActivityRequirements refuse");
	}
	if (!Definition.UserTagFilter.IsEmpty() && !Definition.UserTagFilter.Matches(*Search.UserTags))
	{
		Reasons.push_back("has a user tag filter that refuses UserTags (" + TagsText(*Search.UserTags) + ")");
	}
	return Reasons;
}

std::vector<FSandboxSlotMisses::FPlacedSlot> FSandboxSlotMisses::SlotsByDistance(const FSandboxSlotSearch& Search) const
{
	const double Radius = Search.SearchRadius;
	const FBox Box(Search.Center - FVector(Radius, Radius, Radius), Search.Center + FVector(Radius, Radius, Radius));
	std::vector<FPlacedSlot> Slots;
	TArray<FSmartObjectSlotHandle> Handles;
	for (const USmartObjectComponent* Object : Objects)
	{
		const AActor* Owner = IsValid(Object) ? Object->GetOwner() : nullptr;
		Subsystem.GetAllSlots(Owner ? Object->GetRegisteredHandle() : FSmartObjectHandle::Invalid, Handles);
		FBox Bounds(Owner ? Owner->GetActorLocation() : FVector::ZeroVector, Owner ? Owner->GetActorLocation() : FVector::ZeroVector);
		const size_t First = Slots.size();
		for (int32 Index = 0; Index < Handles.Num(); ++Index)
		{
			const FVector Location = Subsystem.GetSlotLocation(Handles[Index]).Get(FVector::ZeroVector);
			Bounds += Location;
			Slots.push_back(FPlacedSlot{Object, Index, Handles[Index], Location, false, FVector::Dist(Location, Search.Center)});
		}
		for (size_t Index = First; Index < Slots.size(); ++Index)
		{
			Slots[Index].bInReach = Bounds.Intersect(Box);
		}
	}
	std::stable_sort(Slots.begin(), Slots.end(), [](const FPlacedSlot& A, const FPlacedSlot& B)
	                 { return A.Distance < B.Distance; });
	return Slots;
}

std::string FSandboxSlotMisses::DescribeNoSlot(const FSandboxSlotSearch& Search) const
{
	const std::vector<FPlacedSlot> Slots = SlotsByDistance(Search);
	const std::string Heading = "no slot within " + SandboxTrace::FormatNumber(Search.SearchRadius) + " cm answers the search";
	std::vector<std::string> Named;
	size_t InReach = 0;
	for (const FPlacedSlot& Slot : Slots)
	{
		if (!Slot.bInReach)
		{
			continue;
		}
		++InReach;
		if (Named.size() < MostSlotsNamed)
		{
			const std::vector<std::string> Reasons = WhyNot(*Slot.Object, Slot.Index, Slot.Handle, Search);
			Named.push_back(Names.SlotName(Slot.Handle) + " " + (Reasons.empty() ? std::string("answers it now") : SandboxText::Join(Reasons)));
		}
	}
	if (InReach == 0)
	{
		return Slots.empty() ? Heading + ": no smart object is registered" : Heading + ": none lies in its box; the nearest, " + Names.SlotName(Slots.front().Handle) + ", is " + SandboxTrace::FormatNumber(Slots.front().Distance) + " cm away, outside it";
	}
	std::string Text = Heading + ": ";
	for (size_t Index = 0; Index < Named.size(); ++Index)
	{
		Text += (Index == 0 ? "" : "; ") + Named[Index];
	}
	return InReach > Named.size() ? Text + "; and " + std::to_string(InReach - Named.size()) + " more in reach" : Text;
}

std::string FSandboxSlotMisses::DescribeRefusedClaim(const FSmartObjectSlotHandle& Slot, ESmartObjectClaimPriority Priority) const
{
	if (Priority == ESmartObjectClaimPriority::None)
	{
		return "ClaimPriority None claims nothing";
	}
	const FSmartObjectSlotDefinition* Definition = FindSlotDefinition(&Subsystem, Slot);
	const std::string Held = HeldOrDisabled(Slot, !Definition || Definition->bEnabled, Priority);
	return Held.empty() ? "the slot takes it now" : "it " + Held;
}
