/*
 * Turns actors, slots, claims and enum values into the words that lines print. Actors and objects
 * are added by name first, and IndexRegistered then maps each registered handle to its object's
 * position; slot and claim lookups read that map alone, so they are as fresh as its last call.
 * ViewClaim asks the subsystem about a claim and keeps the answers as plain data, which ClaimText
 * words later without asking again.
 */
#include "SmartObjectNames.h"

#include "GameFramework/Actor.h"
#include "SmartObjectComponent.h"
#include "SmartObjectSubsystem.h"

#include <iterator>
#include <optional>
#include <utility>

const char* ClaimPriorityName(ESmartObjectClaimPriority Priority)
{
	// Indexed by the enum's value, so the order here must follow the enum: index 3 gives "Normal",
	// and 6 or more falls through to "?".
	static const char* const Names[] = {"None", "Low", "BelowNormal", "Normal", "AboveNormal", "High"};
	const size_t Index = static_cast<size_t>(Priority);
	return Index < std::size(Names) ? Names[Index] : "?";
}

void FSandboxSmartObjectNames::AddActor(const AActor* Actor, const std::string& Name)
{
	// emplace keeps the first name when the same actor is added twice.
	ActorNames.emplace(Actor, Name);
}

void FSandboxSmartObjectNames::AddObject(const std::string& Name, const USmartObjectComponent* Component)
{
	// The position in Objects is the number that FindObject returns and FSandboxClaimView keeps,
	// so entries must not be reordered or removed.
	Objects.push_back(FObject{Name, Component});
}

void FSandboxSmartObjectNames::IndexRegistered()
{
	std::vector<std::optional<FSmartObjectHandle>> Handles;
	Handles.reserve(Objects.size());
	for (const FObject& Object : Objects)
	{
		// An object that is gone still takes a place, so that Handles and Objects line up index
		// for index.
		Handles.push_back(IsValid(Object.Component) ? std::optional<FSmartObjectHandle>(Object.Component->GetRegisteredHandle()) : std::nullopt);
	}
	// Objects register when play begins and rarely change after: most frames keep the index.
	if (Handles == IndexedHandles)
	{
		return;
	}
	// Handles is empty to us after the move; the loop below must read IndexedHandles.
	IndexedHandles = std::move(Handles);
	ObjectsByHandle.clear();
	for (size_t Index = 0; Index < IndexedHandles.size(); ++Index)
	{
		if (IndexedHandles[Index])
		{
			// The first object of a handle names it, as a walk through the objects in order would find.
			ObjectsByHandle.emplace(*IndexedHandles[Index], static_cast<int32>(Index));
		}
	}
}

std::string FSandboxSmartObjectNames::NameOf(const AActor* Actor) const
{
	if (!Actor)
	{
		return "an actor that is gone";
	}
	const auto It = ActorNames.find(Actor);
	return It != ActorNames.end() ? It->second : Actor->GetName().ToStdString();
}

int32 FSandboxSmartObjectNames::FindObject(const FSmartObjectHandle& Handle) const
{
	const auto It = ObjectsByHandle.find(Handle);
	return It == ObjectsByHandle.end() ? INDEX_NONE : It->second;
}

// Object must be a real position: INDEX_NONE would index far out of range, so both callers rule it
// out first.
std::string FSandboxSmartObjectNames::SlotText(int32 Object, int32 SlotIndex) const
{
	return Objects[static_cast<size_t>(Object)].Name + " slot " + std::to_string(SlotIndex);
}

std::string FSandboxSmartObjectNames::SlotName(const FSmartObjectSlotHandle& Slot) const
{
	const int32 Object = FindObject(Slot.GetSmartObjectHandle());
	return Object == INDEX_NONE ? std::string() : SlotText(Object, Slot.GetSlotIndex());
}

const char* SlotStateName(ESmartObjectSlotState State)
{
	switch (State)
	{
		case ESmartObjectSlotState::Free:
			return "Free";
		case ESmartObjectSlotState::Claimed:
			return "Claimed";
		case ESmartObjectSlotState::Occupied:
			return "Occupied";
		case ESmartObjectSlotState::Invalid:
			break;
	}
	// Reached by Invalid and by a value that no case names.
	return "gone";
}

FSandboxClaimView FSandboxSmartObjectNames::ViewClaim(const USmartObjectSubsystem& Subsystem, const FSmartObjectClaimHandle& Claim) const
{
	FSandboxClaimView View;
	View.Claim = Claim;
	if (!Claim.IsValid())
	{
		return View;
	}
	View.Object = FindObject(Claim.SmartObjectHandle);
	if (View.Object == INDEX_NONE)
	{
		return View;
	}
	const FSmartObjectClaimHandle Holder = Subsystem.GetSlotClaimHandle(Claim.SlotHandle);
	// A held claim returns here with bLive still false; ClaimText words a held claim without
	// looking at bLive.
	View.bHeld = Holder == Claim;
	if (View.bHeld)
	{
		return View;
	}
	// No valid holder means the slot was given up and nobody took it, which ClaimText words as
	// "freed".
	View.bTaken = Holder.IsValid();
	View.Taker = View.bTaken ? Subsystem.GetSlotUserActor(Claim.SlotHandle) : nullptr;
	View.bLive = Subsystem.IsClaimedSmartObjectValid(Claim);
	return View;
}

std::string FSandboxSmartObjectNames::ClaimText(const FSandboxClaimView& View) const
{
	// These tests follow the order of ViewClaim's early returns, so a field is read only where
	// ViewClaim filled it.
	if (!View.Claim.IsValid())
	{
		return "no claim";
	}
	if (View.Object == INDEX_NONE)
	{
		return "a claim on an object no longer registered";
	}
	const std::string Slot = SlotText(View.Object, View.Claim.SlotHandle.GetSlotIndex());
	if (View.bHeld)
	{
		return Slot + ", held";
	}
	const std::string Now = View.bTaken ? ", taken by " + NameOf(View.Taker) : ", freed";
	return Slot + Now + (View.bLive ? "; the live check still reads it as held" : "; the live check reads it as gone");
}
