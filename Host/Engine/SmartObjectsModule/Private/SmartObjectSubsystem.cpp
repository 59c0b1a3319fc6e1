/*
 * Keeps the table of registered smart objects and moves their slots between free, claimed and
 * occupied. Registration copies a definition's slots into a table entry and puts its bounds in the
 * hash grid; a search takes candidates from the grid and returns the first slot that passes the
 * filter. Claiming stamps the slot with a new user ID, and occupying, freeing and callback changes
 * work only for a handle that carries that ID. Table, free list, grid and the component's handle
 * must change together. Callbacks for lost claims run after the state they report on is settled.
 */
#include "SmartObjectSubsystem.h"

#include "Engine/World.h"
#include "GameFramework/Actor.h"
#include "Misc/HostFaults.h"
#include "SmartObjectComponent.h"
#include "SmartObjectDefinition.h"

namespace
{
	// An object handle holds its table index in the low 32 bits and a registration serial in the
	// high 32.
	constexpr uint64 EntryIndexMask = 0xFFFFFFFFull;

	bool HasBehaviorDefinitionOfAny(const FSmartObjectSlotDefinition& Slot, const TArray<TSubclassOf<USmartObjectBehaviorDefinition>>& Classes)
	{
		for (const USmartObjectBehaviorDefinition* Definition : Slot.BehaviorDefinitions)
		{
			for (const TSubclassOf<USmartObjectBehaviorDefinition>& Class : Classes)
			{
				// Null definitions and unset classes match nothing, so a filter that lists only
				// unset classes rejects every slot.
				if (Definition && Class.Get() && Definition->IsA(Class.Get()))
				{
					return true;
				}
			}
		}
		return false;
	}

	/** Free slots qualify, and slots claimed below the user's priority, which a claim could take. */
	bool IsAvailableTo(const FSmartObjectRuntimeSlot& Slot, const FSmartObjectRequestFilter& Filter)
	{
		if (!Slot.bEnabled && !Filter.bShouldIncludeDisabledSlots)
		{
			return false;
		}
		switch (Slot.State)
		{
			case ESmartObjectSlotState::Free:
				return true;
			case ESmartObjectSlotState::Claimed:
				// The comparison is strict: a slot claimed at the user's own priority is not
				// offered, just as CanBeTaken would not hand it over.
				return Filter.bShouldIncludeClaimedSlots || Slot.ClaimPriority < Filter.ClaimPriority;
			case ESmartObjectSlotState::Occupied:
				// Priority does not count here, since an occupied slot cannot be taken over at any
				// priority.
				return Filter.bShouldIncludeClaimedSlots;
			default:
				return false;
		}
	}

	// Each filter that is empty lets the slot through; the others must all pass.
	bool PassesTagFilters(const FSmartObjectSlotDefinition& Slot, const FSmartObjectRequestFilter& Filter)
	{
		if (!Filter.BehaviorDefinitionClasses.IsEmpty() && !HasBehaviorDefinitionOfAny(Slot, Filter.BehaviorDefinitionClasses))
		{
			return false;
		}
		if (!Filter.ActivityRequirements.IsEmpty() && !Filter.ActivityRequirements.Matches(Slot.ActivityTags))
		{
			return false;
		}
		// The direction turns round here: the request's query was tested on the slot's tags, and
		// now the slot's query is tested on the user's tags.
		return Slot.UserTagFilter.IsEmpty() || Slot.UserTagFilter.Matches(Filter.UserTags);
	}

	/** Free, or claimed below Priority and not yet in use. */
	bool CanBeTaken(const FSmartObjectRuntimeSlot& Slot, const ESmartObjectClaimPriority Priority)
	{
		// A claim without a priority is not one any user makes (the engine hides None); refusing it is the inferred behaviour.
		if (!Slot.bEnabled || Priority == ESmartObjectClaimPriority::None)
		{
			return false;
		}
		return Slot.State == ESmartObjectSlotState::Free || (Slot.State == ESmartObjectSlotState::Claimed && Slot.ClaimPriority < Priority);
	}

	// Puts the claim's fields back to their free state but leaves the location and the enabled
	// flag. The callback is dropped without being called, so a user who frees a slot is not told
	// of it.
	void ReleaseSlot(FSmartObjectRuntimeSlot& Slot)
	{
		Slot.State = ESmartObjectSlotState::Free;
		Slot.ClaimPriority = ESmartObjectClaimPriority::None;
		Slot.User.Invalidate();
		Slot.UserActor.Reset();
		Slot.OnSlotInvalidatedDelegate.Unbind();
	}

	/** A claim that lost its slot, and whom to tell. */
	struct FLostClaim
	{
		FSmartObjectClaimHandle ClaimHandle;
		ESmartObjectSlotState State = ESmartObjectSlotState::Invalid;
		FOnSlotInvalidated Callback;

		// Does nothing for a default-made FLostClaim, which lets MarkSlotAsClaimed call it whether
		// or not a claim was displaced.
		void Notify() const { Callback.ExecuteIfBound(ClaimHandle, State); }
	};

	/** Takes the slot's callback for its current claim, leaving the slot unbound. */
	FLostClaim TakeLostClaim(const FSmartObjectHandle Handle, const int32 SlotIndex, FSmartObjectRuntimeSlot& Slot)
	{
		// The handle is built from the slot's present user and state, so this must run before
		// either is overwritten.
		FLostClaim Lost{FSmartObjectClaimHandle(Handle, FSmartObjectSlotHandle(Handle, SlotIndex), Slot.User), Slot.State, Slot.OnSlotInvalidatedDelegate};
		Slot.OnSlotInvalidatedDelegate.Unbind();
		return Lost;
	}
}

USmartObjectSubsystem* USmartObjectSubsystem::GetCurrent(const UWorld* World)
{
	return World ? World->GetSubsystem<USmartObjectSubsystem>() : nullptr;
}

void USmartObjectSubsystem::Deinitialize()
{
	for (FSmartObjectRuntime& Object : RuntimeSmartObjects)
	{
		if (USmartObjectComponent* Component = Object.Component.Get())
		{
			// A component may outlive the table; clearing its handle makes it read as
			// unregistered.
			Component->RegisteredHandle.Invalidate();
		}
	}
	RuntimeSmartObjects.Empty();
	FreeEntries.Empty();
	SpacePartition = FSmartObjectHashGrid();
	Super::Deinitialize();
}

bool USmartObjectSubsystem::RegisterSmartObject(USmartObjectComponent& SmartObjectComponent)
{
	const USmartObjectDefinition* Definition = SmartObjectComponent.GetDefinition();
	const AActor* Owner = SmartObjectComponent.GetOwner();
	// Only a handle that still names a live entry blocks registration; a stale one is overwritten
	// below.
	if (!Definition || !Owner || FindRuntime(SmartObjectComponent.GetRegisteredHandle()))
	{
		return false;
	}

	int32 Index = RuntimeSmartObjects.Num();
	if (FreeEntries.IsEmpty())
	{
		RuntimeSmartObjects.Emplace();
	}
	else
	{
		// The entry freed last is reused first, which keeps the indices of the other objects
		// unchanged.
		Index = FreeEntries.Last();
		FreeEntries.RemoveAt(FreeEntries.Num() - 1);
	}
	FSmartObjectRuntime& Object = RuntimeSmartObjects[Index];
	Object = FSmartObjectRuntime();
	// Serial 3 at index 5 gives 0x0000000300000005. The next object to use entry 5 gets another
	// serial, so handles to the former one stop matching.
	Object.Handle = FSmartObjectHandle((static_cast<uint64>(NextRegistrationSerial++) << 32) | static_cast<uint32>(Index));
	Object.Component = &SmartObjectComponent;
	Object.Definition = Definition;

	// The engine keeps the transform the object registered with; so does the host.
	const FVector Location = Owner->GetActorLocation();
	// Starting from the owner's location gives even an object without slots valid bounds, a single
	// point.
	Object.Bounds = FBox(Location, Location);
	for (const FSmartObjectSlotDefinition& SlotDefinition : Definition->GetSlots())
	{
		FSmartObjectRuntimeSlot& Slot = Object.Slots.Emplace_GetRef();
		Slot.Location = Location + FVector(SlotDefinition.Offset);
		Slot.bEnabled = SlotDefinition.bEnabled;
		// The bounds grow to take in each slot, disabled ones included.
		Object.Bounds += Slot.Location;
	}

	// The bounds must stay as they are from here on: UnregisterSmartObject passes them to the grid
	// again to find the same cell.
	SpacePartition.Add(Object.Handle, Object.Bounds);
	SmartObjectComponent.RegisteredHandle = Object.Handle;
	return true;
}

bool USmartObjectSubsystem::UnregisterSmartObject(USmartObjectComponent& SmartObjectComponent)
{
	const FSmartObjectHandle Handle = SmartObjectComponent.GetRegisteredHandle();
	if (!FindRuntime(Handle))
	{
		return false;
	}
	// Dropping the entry releases every claim on its slots: their handles no longer name a registered object.
	const int32 Index = static_cast<int32>(Handle.ID & EntryIndexMask);
	TArray<FLostClaim> LostClaims;
	TArray<FSmartObjectRuntimeSlot>& Slots = RuntimeSmartObjects[Index].Slots;
	// Claims are collected before the entry is reset, because the reset wipes the user IDs and
	// callbacks they are built from.
	for (int32 SlotIndex = 0; SlotIndex < Slots.Num(); ++SlotIndex)
	{
		if (Slots[SlotIndex].State != ESmartObjectSlotState::Free)
		{
			LostClaims.Add(TakeLostClaim(Handle, SlotIndex, Slots[SlotIndex]));
		}
	}
	// This needs the entry's bounds, so it comes before the reset.
	SpacePartition.Remove(Handle, RuntimeSmartObjects[Index].Bounds);
	RuntimeSmartObjects[Index] = FSmartObjectRuntime();
	// The index may be reused only now that the entry is blank and out of the grid.
	FreeEntries.Add(Index);
	SmartObjectComponent.RegisteredHandle.Invalidate();
	// Told once the object is gone, so that what they do finds it gone.
	for (const FLostClaim& Lost : LostClaims)
	{
		Lost.Notify();
	}
	return true;
}

FSmartObjectRequestResult USmartObjectSubsystem::FindSmartObject(const FSmartObjectRequest& Request, const AActor* UserActor) const
{
	FSmartObjectRequestResult Result;
	// The visitor's true ends the query, so the result is the first match in grid order, not the
	// nearest one.
	SpacePartition.Query(Request.QueryBox, [this, &Request, &Result](const FSmartObjectHandle Handle)
	                     { return FindMatchingSlot(Handle, Request, Result); });
	// Listeners are told of failed searches too; the result then is still the default one.
	OnHostFindSmartObject.Broadcast(Request, UserActor, Result);
	return Result;
}

bool USmartObjectSubsystem::FindMatchingSlot(const FSmartObjectHandle Handle, const FSmartObjectRequest& Request, FSmartObjectRequestResult& OutResult) const
{
	const FSmartObjectRuntime* Object = FindRuntime(Handle);
	const USmartObjectDefinition* Definition = Object ? Object->Definition.Get() : nullptr;
	// The grid's cells reach past the box, so the bounds are tested exactly here. The test is on
	// the whole object, so the slot returned may itself lie outside the box. The predicate comes
	// last and runs only for objects that touch it.
	if (!Definition || !Object->Bounds.Intersect(Request.QueryBox) || (Request.Filter.Predicate && !Request.Filter.Predicate(Handle)))
	{
		return false;
	}
	const TArray<FSmartObjectSlotDefinition>& SlotDefinitions = Definition->GetSlots();
	// Runtime slots were copied at registration while the definition can still gain slots, so the
	// index is held within both arrays.
	for (int32 Index = 0; Index < Object->Slots.Num() && Index < SlotDefinitions.Num(); ++Index)
	{
		if (IsAvailableTo(Object->Slots[Index], Request.Filter) && PassesTagFilters(SlotDefinitions[Index], Request.Filter))
		{
			OutResult = FSmartObjectRequestResult(Handle, FSmartObjectSlotHandle(Handle, Index));
			return true;
		}
	}
	return false;
}

FSmartObjectClaimHandle USmartObjectSubsystem::MarkSlotAsClaimed(const FSmartObjectSlotHandle SlotHandle, ESmartObjectClaimPriority ClaimPriority, const FConstStructView UserData)
{
	FSmartObjectRuntimeSlot* Slot = FindRuntimeSlot(SlotHandle);
	// HostRefuses is asked last, only for a claim that would otherwise succeed.
	if (!Slot || !CanBeTaken(*Slot, ClaimPriority) || HostRefuses(EHostFault::SlotClaim))
	{
		OnHostSmartObjectCall.Broadcast({EHostSmartObjectCall::Claim, SlotHandle, FSmartObjectClaimHandle::InvalidHandle, ClaimPriority, false});
		return FSmartObjectClaimHandle::InvalidHandle;
	}
	FLostClaim Taken;
	if (Slot->State == ESmartObjectSlotState::Claimed)
	{
		// This has to come before the new user ID is written, so that the displaced holder is told
		// of its own claim handle.
		Taken = TakeLostClaim(SlotHandle.GetSmartObjectHandle(), SlotHandle.GetSlotIndex(), *Slot);
	}
	// A new user ID for every claim: the claim this one took stops matching the slot.
	Slot->State = ESmartObjectSlotState::Claimed;
	Slot->ClaimPriority = ClaimPriority;
	Slot->User = FSmartObjectUserHandle(NextUserID++);
	// User data of another type gives null here: the claim still goes through, but with no actor
	// on record.
	const FSmartObjectActorUserData* ActorData = UserData.GetPtr<const FSmartObjectActorUserData>();
	Slot->UserActor = ActorData ? ActorData->UserActor : nullptr;
	// The handle is a local copy made before any listener runs, and the slot is not touched after
	// that, so whatever listeners do to the slot leaves the returned value alone.
	const FSmartObjectClaimHandle ClaimHandle(SlotHandle.GetSmartObjectHandle(), SlotHandle, Slot->User);
	OnHostSmartObjectCall.Broadcast({EHostSmartObjectCall::Claim, SlotHandle, ClaimHandle, ClaimPriority, true});
	// The displaced user is told last, when the slot already belongs to the new claim.
	Taken.Notify();
	return ClaimHandle;
}

const USmartObjectBehaviorDefinition* USmartObjectSubsystem::MarkSlotAsOccupied(const FSmartObjectClaimHandle& ClaimHandle, TSubclassOf<USmartObjectBehaviorDefinition> DefinitionClass)
{
	FSmartObjectRuntimeSlot* Slot = FindClaimedSlot(ClaimHandle);
	const USmartObjectBehaviorDefinition* Definition = nullptr;
	// Only a claimed slot can become occupied, so a second call with the same handle returns null.
	if (Slot && Slot->State == ESmartObjectSlotState::Claimed)
	{
		Definition = GetBehaviorDefinition(ClaimHandle, DefinitionClass);
		if (Definition && HostRefuses(EHostFault::SlotOccupation))
		{
			// With no definition, whether none fits or the host refuses, the slot stays claimed
			// and the handle stays usable.
			Definition = nullptr;
		}
		if (Definition)
		{
			Slot->State = ESmartObjectSlotState::Occupied;
		}
	}
	OnHostSmartObjectCall.Broadcast({EHostSmartObjectCall::Occupy, ClaimHandle.SlotHandle, ClaimHandle, ESmartObjectClaimPriority::None, Definition != nullptr});
	return Definition;
}

bool USmartObjectSubsystem::MarkSlotAsFree(const FSmartObjectClaimHandle& ClaimHandle)
{
	// Both claimed and occupied slots are found. Freeing wipes the user ID, so a second call with
	// the same handle returns false.
	FSmartObjectRuntimeSlot* Slot = FindClaimedSlot(ClaimHandle);
	if (Slot)
	{
		ReleaseSlot(*Slot);
	}
	OnHostSmartObjectCall.Broadcast({EHostSmartObjectCall::Free, ClaimHandle.SlotHandle, ClaimHandle, ESmartObjectClaimPriority::None, Slot != nullptr});
	return Slot != nullptr;
}

void USmartObjectSubsystem::RegisterSlotInvalidationCallback(const FSmartObjectClaimHandle& ClaimHandle, const FOnSlotInvalidated& Callback)
{
	if (FSmartObjectRuntimeSlot* Slot = FindClaimedSlot(ClaimHandle))
	{
		// A slot holds one callback, so a later registration replaces the earlier one. A claim
		// that has lost its slot changes nothing.
		Slot->OnSlotInvalidatedDelegate = Callback;
	}
}

void USmartObjectSubsystem::UnregisterSlotInvalidationCallback(const FSmartObjectClaimHandle& ClaimHandle)
{
	// The lookup by claim keeps a displaced user from unbinding the callback of the slot's new
	// holder.
	if (FSmartObjectRuntimeSlot* Slot = FindClaimedSlot(ClaimHandle))
	{
		Slot->OnSlotInvalidatedDelegate.Unbind();
	}
}

bool USmartObjectSubsystem::IsClaimedSmartObjectValid(const FSmartObjectClaimHandle& ClaimHandle) const
{
	// Whether the claim still holds the slot is not asked: the engine documents only the slot's accessibility.
	return ClaimHandle.IsValid() && IsSmartObjectSlotValid(ClaimHandle.SlotHandle);
}

bool USmartObjectSubsystem::IsSmartObjectSlotValid(const FSmartObjectSlotHandle& SlotHandle) const
{
	return FindRuntimeSlot(SlotHandle) != nullptr;
}

bool USmartObjectSubsystem::IsSmartObjectValid(const FSmartObjectHandle SmartObjectHandle) const
{
	return FindRuntime(SmartObjectHandle) != nullptr;
}

const USmartObjectBehaviorDefinition* USmartObjectSubsystem::GetBehaviorDefinition(const FSmartObjectClaimHandle& ClaimHandle, TSubclassOf<USmartObjectBehaviorDefinition> DefinitionClass) const
{
	// The claim is not checked for being live, only its slot handle is used; MarkSlotAsOccupied
	// makes that check before it calls this.
	const FSmartObjectRuntime* Object = FindRuntime(ClaimHandle.SlotHandle.GetSmartObjectHandle());
	const USmartObjectDefinition* Definition = Object ? Object->Definition.Get() : nullptr;
	return Definition ? Definition->GetBehaviorDefinition(ClaimHandle.SlotHandle.GetSlotIndex(), DefinitionClass) : nullptr;
}

TOptional<FVector> USmartObjectSubsystem::GetSlotLocation(const FSmartObjectSlotHandle SlotHandle) const
{
	const FSmartObjectRuntimeSlot* Slot = FindRuntimeSlot(SlotHandle);
	return Slot ? TOptional<FVector>(Slot->Location) : TOptional<FVector>();
}

TOptional<FVector> USmartObjectSubsystem::GetSlotLocation(const FSmartObjectRequestResult& Result) const
{
	return GetSlotLocation(Result.SlotHandle);
}

TOptional<FVector> USmartObjectSubsystem::GetSlotLocation(const FSmartObjectClaimHandle& ClaimHandle) const
{
	return GetSlotLocation(ClaimHandle.SlotHandle);
}

bool USmartObjectSubsystem::GetSlotLocation(const FSmartObjectClaimHandle& ClaimHandle, FVector& OutSlotLocation) const
{
	const TOptional<FVector> Location = GetSlotLocation(ClaimHandle.SlotHandle);
	if (!Location.IsSet())
	{
		// The out parameter keeps its former value on failure.
		return false;
	}
	OutSlotLocation = Location.GetValue();
	return true;
}

USmartObjectComponent* USmartObjectSubsystem::GetSmartObjectComponent(const FSmartObjectClaimHandle& ClaimHandle) const
{
	// Looks up the claim's own object handle, not the one inside its slot handle, and does not ask
	// whether the claim still holds.
	const FSmartObjectRuntime* Object = FindRuntime(ClaimHandle.SmartObjectHandle);
	return Object ? Object->Component.Get() : nullptr;
}

ESmartObjectSlotState USmartObjectSubsystem::GetSlotState(const FSmartObjectSlotHandle SlotHandle) const
{
	const FSmartObjectRuntimeSlot* Slot = FindRuntimeSlot(SlotHandle);
	// Invalid tells an unknown slot or unregistered object apart from a slot that is free.
	return Slot ? Slot->State : ESmartObjectSlotState::Invalid;
}

void USmartObjectSubsystem::GetAllSlots(const FSmartObjectHandle Handle, TArray<FSmartObjectSlotHandle>& OutSlots) const
{
	// Cleared before the lookup, so an unknown object gives an empty list and not the caller's old
	// contents.
	OutSlots.Reset();
	if (const FSmartObjectRuntime* Object = FindRuntime(Handle))
	{
		for (int32 Index = 0; Index < Object->Slots.Num(); ++Index)
		{
			OutSlots.Add(FSmartObjectSlotHandle(Handle, Index));
		}
	}
}

const AActor* USmartObjectSubsystem::GetSlotUserActor(const FSmartObjectSlotHandle SlotHandle) const
{
	const FSmartObjectRuntimeSlot* Slot = FindRuntimeSlot(SlotHandle);
	// Null can mean an unknown slot, a free one or a claim made without an actor.
	return Slot && Slot->State != ESmartObjectSlotState::Free ? Slot->UserActor.Get() : nullptr;
}

FSmartObjectClaimHandle USmartObjectSubsystem::GetSlotClaimHandle(const FSmartObjectSlotHandle SlotHandle) const
{
	const FSmartObjectRuntimeSlot* Slot = FindRuntimeSlot(SlotHandle);
	// Rebuilt from the slot's current user ID, so it names the same claim as the handle
	// MarkSlotAsClaimed returned and works in its place.
	return Slot && Slot->State != ESmartObjectSlotState::Free ? FSmartObjectClaimHandle(SlotHandle.GetSmartObjectHandle(), SlotHandle, Slot->User) : FSmartObjectClaimHandle::InvalidHandle;
}

ESmartObjectClaimPriority USmartObjectSubsystem::GetSlotClaimPriority(const FSmartObjectSlotHandle SlotHandle) const
{
	const FSmartObjectRuntimeSlot* Slot = FindRuntimeSlot(SlotHandle);
	// An occupied slot still reports the priority it was claimed with, as occupying leaves that
	// field alone.
	return Slot && Slot->State != ESmartObjectSlotState::Free ? Slot->ClaimPriority : ESmartObjectClaimPriority::None;
}

const FSmartObjectRuntime* USmartObjectSubsystem::FindRuntime(const FSmartObjectHandle Handle) const
{
	// An index half too large for int32 turns negative here and is rejected by the range check
	// below.
	const int32 Index = static_cast<int32>(Handle.ID & EntryIndexMask);
	if (!Handle.IsValid() || !RuntimeSmartObjects.IsValidIndex(Index))
	{
		return nullptr;
	}
	const FSmartObjectRuntime& Object = RuntimeSmartObjects[Index];
	// The whole ID is compared, serial included: after entry 5 is reused, 0x0000000300000005 still
	// finds the entry but no longer equals its handle.
	return Object.Handle == Handle ? &Object : nullptr;
}

const FSmartObjectRuntimeSlot* USmartObjectSubsystem::FindRuntimeSlot(const FSmartObjectSlotHandle SlotHandle) const
{
	const FSmartObjectRuntime* Object = FindRuntime(SlotHandle.GetSmartObjectHandle());
	return Object && Object->Slots.IsValidIndex(SlotHandle.GetSlotIndex()) ? &Object->Slots[SlotHandle.GetSlotIndex()] : nullptr;
}

FSmartObjectRuntimeSlot* USmartObjectSubsystem::FindRuntimeSlot(const FSmartObjectSlotHandle SlotHandle)
{
	// The const overload does the lookup; casting const away is allowed because this object is not
	// const here.
	return const_cast<FSmartObjectRuntimeSlot*>(std::as_const(*this).FindRuntimeSlot(SlotHandle));
}

const FSmartObjectRuntimeSlot* USmartObjectSubsystem::FindClaimedSlot(const FSmartObjectClaimHandle& ClaimHandle) const
{
	// The claim's own object handle must name the slot's object too: a handle put together from parts is not a claim.
	if (!ClaimHandle.IsValid() || ClaimHandle.SmartObjectHandle != ClaimHandle.SlotHandle.GetSmartObjectHandle())
	{
		return nullptr;
	}
	const FSmartObjectRuntimeSlot* Slot = FindRuntimeSlot(ClaimHandle.SlotHandle);
	// The user ID decides: once a higher priority has taken the slot, the old handle's ID differs
	// and every call made with it fails.
	return Slot && Slot->State != ESmartObjectSlotState::Free && Slot->User == ClaimHandle.UserHandle ? Slot : nullptr;
}

FSmartObjectRuntimeSlot* USmartObjectSubsystem::FindClaimedSlot(const FSmartObjectClaimHandle& ClaimHandle)
{
	return const_cast<FSmartObjectRuntimeSlot*>(std::as_const(*this).FindClaimedSlot(ClaimHandle));
}

#include UE_INLINE_GENERATED_CPP_BY_NAME(SmartObjectSubsystem)
