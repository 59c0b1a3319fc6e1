/*
 * Explains in words why a smart object search found no slot, or why a claim was refused. GetPlaces
 * reads the objects' slots once into flat lists with two grids over X and Y, one of object centres
 * and one of slots. DescribeNoSlot asks SlotsInReach for the slots near the search and gives each
 * one's reasons from WhyNot; when there are none it names the closest from NearestSlot. Slot
 * states are read from the subsystem at the time of wording, while locations come from the lists.
 */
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
#include <cmath>
#include <optional>

namespace
{
	/** Enough to read; the rest are counted. */
	constexpr size_t MostSlotsNamed = 4;

	/** The grid's cells across, in cm; its cells are clamped so far either way, which keeps them in order. */
	constexpr double CellSize = 500.0;
	constexpr double MostCell = 1.0e9;

	// Rounds down rather than toward zero, so cells keep one width across the origin: 100 falls in
	// cell 0 and -100 in cell -1, where truncation would put both in 0. The clamp also keeps a
	// cell number within 32 bits, which CellKey depends on.
	int64 ToCell(double Coordinate)
	{
		const double Cell = std::floor(Coordinate / CellSize);
		return Cell < MostCell ? (Cell > -MostCell ? static_cast<int64>(Cell) : static_cast<int64>(-MostCell)) : static_cast<int64>(MostCell);
	}

	// X fills the upper half and Y the lower. Y passes through uint32 first because a negative
	// value widened directly would set the upper bits too and disturb X.
	uint64 CellKey(int64 X, int64 Y)
	{
		return (static_cast<uint64>(X) << 32) ^ static_cast<uint64>(static_cast<uint32>(Y));
	}

	// One matching pair is enough, and a definition of a derived class counts for its base. Null
	// definitions and unset classes match nothing.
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

// Null when the subsystem, the component or its definition is missing, or when the slot index is
// out of range. The result points into the definition's own slot array, so it is not the caller's
// to keep beyond that.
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

// Returns the end of a sentence about the slot, or an empty string when nothing here stands in the
// way of a claim at Priority. A claimed slot blocks only an equal or lower priority: one held at
// Normal is reported for a claim at Normal, but not for one at High. An occupied slot is reported
// whatever the priority.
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

// Collects all the reasons that apply instead of stopping at the first, so one reading shows
// everything to change. An empty filter refuses nothing and is skipped. The object must have a
// definition, SlotIndex must be valid in it, and the pointers in Search must be set.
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

// Fills the lists on the first call and returns them as they are while bRead stays set, so a slot
// that moves later keeps its old location here.
const FSandboxSlotMisses::FPlaces& FSandboxSlotMisses::GetPlaces() const
{
	if (Places.bRead)
	{
		return Places;
	}
	Places = FPlaces();
	Places.bRead = true;
	TArray<FSmartObjectSlotHandle> Handles;
	for (const USmartObjectComponent* Object : Objects)
	{
		const AActor* Owner = IsValid(Object) ? Object->GetOwner() : nullptr;
		Subsystem.GetAllSlots(Owner ? Object->GetRegisteredHandle() : FSmartObjectHandle::Invalid, Handles);
		// Also guards Owner, which is dereferenced below: an object without one is asked for by
		// the Invalid handle and has to come back with no slots.
		if (Handles.IsEmpty())
		{
			continue;
		}
		FPlacedObject Placed;
		// The bounds start at the owner's location and grow with each slot, so they cover both.
		Placed.Bounds = FBox(Owner->GetActorLocation(), Owner->GetActorLocation());
		// An object's slots lie side by side in Places.Slots. If the first object has three slots
		// and the second two, the second has FirstSlot 3 and NumSlots 2, meaning entries 3 and 4.
		Placed.FirstSlot = static_cast<int32>(Places.Slots.size());
		Placed.NumSlots = Handles.Num();
		for (int32 Index = 0; Index < Handles.Num(); ++Index)
		{
			const FVector Location = Subsystem.GetSlotLocation(Handles[Index]).Get(FVector::ZeroVector);
			Placed.Bounds += Location;
			const int64 CellX = ToCell(Location.X);
			const int64 CellY = ToCell(Location.Y);
			// The index is the list's size before the slot is added, so the push_back must stay
			// last in this loop. The minimum and maximum cells below also rely on it: an empty
			// list tells them to start from this slot.
			Places.SlotsByCell[CellKey(CellX, CellY)].push_back(static_cast<int32>(Places.Slots.size()));
			Places.MinCellX = Places.Slots.empty() ? CellX : std::min(Places.MinCellX, CellX);
			Places.MinCellY = Places.Slots.empty() ? CellY : std::min(Places.MinCellY, CellY);
			Places.MaxCellX = Places.Slots.empty() ? CellX : std::max(Places.MaxCellX, CellX);
			Places.MaxCellY = Places.Slots.empty() ? CellY : std::max(Places.MaxCellY, CellY);
			Places.Slots.push_back(FPlacedSlot{Object, Index, Handles[Index], Location});
		}
		const FVector Center = Placed.Bounds.GetCenter();
		const FVector Extent = Placed.Bounds.GetExtent();
		// The largest half-width of any object across X or Y. SlotsInReach widens its box by this
		// much, because the grid holds an object only under the cell of its centre.
		Places.MostReach = std::max({Places.MostReach, Extent.X, Extent.Y});
		Places.ObjectsByCell[CellKey(ToCell(Center.X), ToCell(Center.Y))].push_back(static_cast<int32>(Places.Objects.size()));
		Places.Objects.push_back(Placed);
	}
	return Places;
}

// Lists all slots of each object whose bounds touch the box, paired with their distance to the
// search centre. A single slot may therefore lie outside the box itself.
std::vector<FSandboxSlotMisses::FSlotDistance> FSandboxSlotMisses::SlotsInReach(const FSandboxSlotSearch& Search, const FBox& Box) const
{
	const FPlaces& Placed = GetPlaces();
	std::vector<FSlotDistance> InReach;
	const auto Visit = [&Placed, &Search, &Box, &InReach](int32 ObjectIndex)
	{
		const FPlacedObject& Object = Placed.Objects[ObjectIndex];
		if (!Object.Bounds.Intersect(Box))
		{
			return;
		}
		for (int32 Slot = Object.FirstSlot; Slot < Object.FirstSlot + Object.NumSlots; ++Slot)
		{
			InReach.emplace_back(FVector::Dist(Placed.Slots[Slot].Location, Search.Center), Slot);
		}
	};
	// An object whose bounds touch the box has its centre within the widest reach of the box. Over
	// more cells than there are objects, reading every object costs less.
	const int64 MinX = ToCell(Box.Min.X - Placed.MostReach);
	const int64 MinY = ToCell(Box.Min.Y - Placed.MostReach);
	const int64 MaxX = ToCell(Box.Max.X + Placed.MostReach);
	const int64 MaxY = ToCell(Box.Max.Y + Placed.MostReach);
	// A range of cells 0 to 2 both ways makes 9 cells: with 8 objects all are read directly, with
	// 9 or more the cells are looked up. Both ways test the same bounds, so the choice affects
	// cost and not the result.
	if (static_cast<double>(MaxX - MinX + 1) * static_cast<double>(MaxY - MinY + 1) > static_cast<double>(Placed.Objects.size()))
	{
		for (int32 ObjectIndex = 0; ObjectIndex < static_cast<int32>(Placed.Objects.size()); ++ObjectIndex)
		{
			Visit(ObjectIndex);
		}
	}
	else
	{
		for (int64 X = MinX; X <= MaxX; ++X)
		{
			for (int64 Y = MinY; Y <= MaxY; ++Y)
			{
				if (const auto Found = Placed.ObjectsByCell.find(CellKey(X, Y)); Found != Placed.ObjectsByCell.end())
				{
					// An object is filed under exactly one cell, so it is visited once and its
					// slots are not listed twice.
					std::for_each(Found->second.begin(), Found->second.end(), Visit);
				}
			}
		}
	}
	// By distance, and among equals in the objects' order, as the subsystem's slots are listed.
	std::sort(InReach.begin(), InReach.end());
	return InReach;
}

// Empty only when there are no slots at all.
std::optional<FSandboxSlotMisses::FSlotDistance> FSandboxSlotMisses::NearestSlot(const FVector& Center) const
{
	const FPlaces& Placed = GetPlaces();
	std::optional<FSlotDistance> Nearest;
	const auto Visit = [&Placed, &Center, &Nearest](int32 Slot)
	{
		const FSlotDistance Candidate(FVector::Dist(Placed.Slots[Slot].Location, Center), Slot);
		// Pairs compare by distance first and slot index second, so of two equally near slots the
		// one listed earlier wins, whatever order the cells are visited in.
		Nearest = Nearest ? std::min(*Nearest, Candidate) : Candidate;
	};
	const auto VisitCell = [&Placed, &Visit](int64 X, int64 Y)
	{
		if (const auto Found = Placed.SlotsByCell.find(CellKey(X, Y)); Found != Placed.SlotsByCell.end())
		{
			std::for_each(Found->second.begin(), Found->second.end(), Visit);
		}
	};
	// Rings of cells around the centre's: a slot in ring R lies more than R - 1 cells away, so the
	// rings stop once that is beyond the nearest found. Rings over more cells than there are slots
	// cost more than reading every slot, which is done instead.
	const int64 CenterX = ToCell(Center.X);
	const int64 CenterY = ToCell(Center.Y);
	double CellsVisited = 0.0;
	for (int64 Ring = 0;; ++Ring)
	{
		// With the nearest at 700 cm, ring 2 is still read, since 500 is not beyond 700, and ring
		// 3 is not, since 1000 is. The first slot found is not enough to stop: one in a
		// neighbouring cell can be closer than one in the centre's own.
		if (Nearest && static_cast<double>(Ring - 1) * CellSize > Nearest->first)
		{
			return Nearest;
		}
		// Ring R is the border of a square 2R + 1 cells wide, which has 8R cells, so the total
		// runs 1, 9, 25. With 20 slots the search gives up before ring 2. With none it gives up
		// before ring 0, so the loop ends even when there is nothing to find.
		CellsVisited += Ring == 0 ? 1.0 : 8.0 * static_cast<double>(Ring);
		if (CellsVisited > static_cast<double>(Placed.Slots.size()))
		{
			break;
		}
		if (Ring == 0)
		{
			VisitCell(CenterX, CenterY);
		}
		// The two rows take the full width, corners included, and the two columns skip the corners
		// so that no cell is read twice. Ring 1 makes 3 + 3 + 2 = 8 cells.
		for (int64 Step = -Ring; Ring > 0 && Step <= Ring; ++Step)
		{
			VisitCell(CenterX + Step, CenterY - Ring);
			VisitCell(CenterX + Step, CenterY + Ring);
			if (Step != -Ring && Step != Ring)
			{
				VisitCell(CenterX - Ring, CenterY + Step);
				VisitCell(CenterX + Ring, CenterY + Step);
			}
		}
		// The rings now cover all cells that hold a slot, so going further out could add nothing.
		if (CenterX - Ring <= Placed.MinCellX && CenterX + Ring >= Placed.MaxCellX && CenterY - Ring <= Placed.MinCellY && CenterY + Ring >= Placed.MaxCellY)
		{
			return Nearest;
		}
	}
	// Starts afresh over all slots, which include those the rings have already seen.
	Nearest.reset();
	for (int32 Slot = 0; Slot < static_cast<int32>(Placed.Slots.size()); ++Slot)
	{
		Visit(Slot);
	}
	return Nearest;
}

std::string FSandboxSlotMisses::DescribeNoSlot(const FSandboxSlotSearch& Search) const
{
	const double Radius = Search.SearchRadius;
	// The reach is a cube and not a ball: with a radius of 100 its corners are about 173 cm from
	// the centre.
	const FBox Box(Search.Center - FVector(Radius, Radius, Radius), Search.Center + FVector(Radius, Radius, Radius));
	const std::vector<FSlotDistance> InReach = SlotsInReach(Search, Box);
	const std::string Heading = "no slot within " + SandboxTrace::FormatNumber(Search.SearchRadius) + " cm answers the search";
	if (InReach.empty())
	{
		const std::optional<FSlotDistance> Nearest = NearestSlot(Search.Center);
		// Places can be read directly here and below because SlotsInReach has already filled it
		// through GetPlaces.
		return !Nearest ? Heading + ": no smart object is registered" : Heading + ": none lies in its box; the nearest, " + Names.SlotName(Places.Slots[Nearest->second].Handle) + ", is " + SandboxTrace::FormatNumber(Nearest->first) + " cm away, outside it";
	}
	std::string Text = Heading + ": ";
	// The list is sorted by distance, so the nearest slots are the ones named. Of six in reach,
	// four are named and the text ends with 2 more.
	const size_t NumNamed = std::min(InReach.size(), MostSlotsNamed);
	for (size_t Index = 0; Index < NumNamed; ++Index)
	{
		const FPlacedSlot& Slot = Places.Slots[InReach[Index].second];
		const std::vector<std::string> Reasons = WhyNot(*Slot.Object, Slot.Index, Slot.Handle, Search);
		// A slot without reasons was refused for something that no longer holds or that WhyNot
		// does not test, so the text speaks only of now.
		Text += (Index == 0 ? "" : "; ") + Names.SlotName(Slot.Handle) + " " + (Reasons.empty() ? std::string("answers it now") : SandboxText::Join(Reasons));
	}
	return InReach.size() > NumNamed ? Text + "; and " + std::to_string(InReach.size() - NumNamed) + " more in reach" : Text;
}

std::string FSandboxSlotMisses::DescribeRefusedClaim(const FSmartObjectSlotHandle& Slot, ESmartObjectClaimPriority Priority) const
{
	// Settled before the slot is looked at, since its state has no part in this answer.
	if (Priority == ESmartObjectClaimPriority::None)
	{
		return "ClaimPriority None claims nothing";
	}
	const FSmartObjectSlotDefinition* Definition = FindSlotDefinition(&Subsystem, Slot);
	// Without a definition the slot counts as enabled, which leaves the answer to the state the
	// subsystem gives for it.
	const std::string Held = HeldOrDisabled(Slot, !Definition || Definition->bEnabled, Priority);
	return Held.empty() ? "the slot takes it now" : "it " + Held;
}
