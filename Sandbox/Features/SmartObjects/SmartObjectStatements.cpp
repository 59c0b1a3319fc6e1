/*
 * Turns the "expect" entries about smart objects into statements that a running scenario can be
 * checked against. Parse picks the kind by the entry's keys, and the parsing functions settle
 * actors, slot numbers, states and key types at once, failing on the JSON value at fault. What
 * remains is a small object that asks the subsystem or the blackboard afresh in Holds and Seen, so
 * its answers follow the run. The statements keep raw pointers and references to components, the
 * name lookup and the component list, which therefore have to outlive them.
 */
#include "SmartObjectStatements.h"

#include "BehaviorTree/BlackboardComponent.h"
#include "BehaviorTree/BlackboardData.h"
#include "BlackboardKeyType_SOClaimHandle.h"
#include "GameFramework/Actor.h"
#include "SandboxJson.h"
#include "SandboxScenario.h"
#include "SandboxText.h"
#include "SmartObjectComponent.h"
#include "SmartObjectDefinition.h"
#include "SmartObjectNames.h"
#include "SmartObjectSubsystem.h"

#include <algorithm>
#include <set>
#include <string>

namespace
{
	// The second text lists the keys that go with the first, and the flag matches what Parse does:
	// it dereferences the actor for slot and claimKey but not for claimsHeld.
	constexpr FSandboxStatementForm Forms[] = {
	    {"slot", "state holder", true, R"({"at": 14, "actor": "Bench", "slot": 0, "state": "Occupied", "holder": "Villager"})", "The smart object's slot by index: its state (Free, Claimed or Occupied) and the actor holding it, as the trace shows them."},
	    {"claimKey", "held", true, R"({"at": 3, "actor": "Villager", "claimKey": "Seat", "held": true})", "Whether the claim in the actor's SO Claim Handle key holds its slot: the slot's state and holder say so (the live check would not)."},
	    {"claimsHeld", "", false, R"({"atEnd": true, "claimsHeld": 0})", "How many slots are claimed or occupied, over every smart object."},
	};

	// A slot has a user to ask for only in these two states, so callers test this before they look
	// one up or print one.
	bool IsHeldState(ESmartObjectSlotState State)
	{
		return State == ESmartObjectSlotState::Claimed || State == ESmartObjectSlotState::Occupied;
	}

	const USmartObjectSubsystem* SubsystemOf(const FSandboxScenario& Scenario)
	{
		return USmartObjectSubsystem::GetCurrent(Scenario.GetWorld());
	}

	// A destroyed component or one without a definition counts as having 0 slots, so loops over it
	// do nothing and no index is in range.
	int32 NumSlots(const USmartObjectComponent* Component)
	{
		return IsValid(Component) && Component->GetDefinition() ? Component->GetDefinition()->GetSlots().Num() : 0;
	}

	// Reads the registered handle at the time of the call. The index is taken as it is: ParseSlot
	// and the loop in HeldSlots keep it in range.
	FSmartObjectSlotHandle SlotOf(const USmartObjectComponent* Component, int32 Index)
	{
		return FSmartObjectSlotHandle(IsValid(Component) ? Component->GetRegisteredHandle() : FSmartObjectHandle::Invalid, Index);
	}

	class FSlotStatement final : public ISandboxStatement
	{
	public:
		FSlotStatement(std::string InName, const USmartObjectComponent& InComponent, int32 InIndex, std::optional<ESmartObjectSlotState> InState, std::set<const AActor*> InHolders, std::string InHolderName, const FSandboxSmartObjectNames& InNames)
		    : Name(std::move(InName))
		    , Component(&InComponent)
		    , Index(InIndex)
		    , State(InState)
		    , Holders(std::move(InHolders))
		    , HolderName(std::move(InHolderName))
		    , Names(InNames)
		{
		}

		bool Holds(const FSandboxScenario& Scenario) const override
		{
			const USmartObjectSubsystem* Subsystem = SubsystemOf(Scenario);
			if (!Subsystem)
			{
				return false;
			}
			const ESmartObjectSlotState Now = Subsystem->GetSlotState(SlotOf(Component, Index));
			// A part the entry left out passes. With only the holder Villager given, Claimed by
			// Villager holds, while Free fails before a user is looked up; if the holder's name
			// stood for several actors, one of them is enough.
			return (!State || Now == *State) && (Holders.empty() || (IsHeldState(Now) && Holders.count(Subsystem->GetSlotUserActor(SlotOf(Component, Index))) > 0));
		}

		// With no holders State is dereferenced untested, so a statement must be built with a
		// state or at least one holder. With both, it reads like "Bench slot 0 to be Occupied by
		// Villager"; with a holder alone, "held" stands for Claimed or Occupied.
		std::string Expected() const override
		{
			const std::string Slot = Name + " slot " + std::to_string(Index);
			if (Holders.empty())
			{
				return Slot + " to be " + SlotStateName(*State);
			}
			return Slot + " to be " + (State ? SlotStateName(*State) : "held") + " by " + HolderName;
		}

		std::string Seen(const FSandboxScenario& Scenario) const override
		{
			const USmartObjectSubsystem* Subsystem = SubsystemOf(Scenario);
			if (!Subsystem)
			{
				return "there is no smart object subsystem";
			}
			const ESmartObjectSlotState Now = Subsystem->GetSlotState(SlotOf(Component, Index));
			return std::string("it is ") + SlotStateName(Now) + (IsHeldState(Now) ? " by " + Names.NameOf(Subsystem->GetSlotUserActor(SlotOf(Component, Index))) : std::string());
		}

	private:
		std::string Name;
		const USmartObjectComponent* Component;
		int32 Index;
		std::optional<ESmartObjectSlotState> State;
		// Compared by address only, never dereferenced; empty means that any holder or none will
		// do.
		std::set<const AActor*> Holders;
		std::string HolderName;
		const FSandboxSmartObjectNames& Names;
	};

	class FClaimKeyStatement final : public ISandboxStatement
	{
	public:
		FClaimKeyStatement(std::string InActorName, const UBlackboardComponent& InBlackboard, FName InKey, bool bInHeld, const FSandboxSmartObjectNames& InNames)
		    : ActorName(std::move(InActorName))
		    , Blackboard(&InBlackboard)
		    , Key(InKey)
		    , bHeld(bInHeld)
		    , Names(InNames)
		{
		}

		bool Holds(const FSandboxScenario& Scenario) const override
		{
			const USmartObjectSubsystem* Subsystem = SubsystemOf(Scenario);
			// Judges the handle now in the key through ViewClaim and compares the result with
			// bHeld, so "held": false passes when the key holds no claim. Without a subsystem or
			// blackboard the statement fails whichever value was expected.
			return Subsystem && IsValid(Blackboard) && Names.ViewClaim(*Subsystem, Blackboard->GetValue<UBlackboardKeyType_SOClaimHandle>(Key)).bHeld == bHeld;
		}

		std::string Expected() const override { return ActorName + "'s " + Key.ToString().ToStdString() + (bHeld ? " to hold a claim" : " to hold no claim"); }

		std::string Seen(const FSandboxScenario& Scenario) const override
		{
			const USmartObjectSubsystem* Subsystem = SubsystemOf(Scenario);
			if (!Subsystem || !IsValid(Blackboard))
			{
				return "its blackboard or the smart object subsystem is gone";
			}
			return "it holds " + Names.ClaimText(Names.ViewClaim(*Subsystem, Blackboard->GetValue<UBlackboardKeyType_SOClaimHandle>(Key)));
		}

	private:
		std::string ActorName;
		const UBlackboardComponent* Blackboard;
		FName Key;
		bool bHeld;
		const FSandboxSmartObjectNames& Names;
	};

	class FClaimsHeldStatement final : public ISandboxStatement
	{
	public:
		FClaimsHeldStatement(int32 InCount, const FSandboxSmartObjectNames& InNames, const std::vector<USmartObjectComponent*>& InComponents)
		    : Count(InCount)
		    , Names(InNames)
		    , Components(InComponents)
		{
		}

		bool Holds(const FSandboxScenario& Scenario) const override { return static_cast<int32>(HeldSlots(Scenario).size()) == Count; }

		std::string Expected() const override
		{
			return Count == 0 ? std::string("no smart-object claim to be held") : std::to_string(Count) + (Count == 1 ? " smart-object claim to be held" : " smart-object claims to be held");
		}

		std::string Seen(const FSandboxScenario& Scenario) const override
		{
			const std::vector<std::string> Held = HeldSlots(Scenario);
			// A crowd's claims would fill the line; the first few say where to look.
			constexpr size_t MostListed = 5;
			// The min keeps the end iterator within the list when fewer than MostListed are held.
			// With 7 held, the text opens with "7 are held: ", names the first 5 and ends in ",
			// ...".
			const std::vector<std::string> Listed(Held.begin(), Held.begin() + static_cast<std::ptrdiff_t>(std::min(Held.size(), MostListed)));
			return std::to_string(Held.size()) + (Held.size() == 1 ? " is held" : " are held") + (Held.empty() ? std::string() : ": " + SandboxText::Join(Listed) + (Held.size() > MostListed ? ", ..." : ""));
		}

	private:
		/** "Bench slot 0 by Villager" for each slot claimed or occupied. */
		std::vector<std::string> HeldSlots(const FSandboxScenario& Scenario) const
		{
			std::vector<std::string> Held;
			const USmartObjectSubsystem* Subsystem = SubsystemOf(Scenario);
			if (!Subsystem)
			{
				return Held;
			}
			for (const USmartObjectComponent* Component : Components)
			{
				for (int32 Index = 0; Index < NumSlots(Component); ++Index)
				{
					const FSmartObjectSlotHandle Slot = SlotOf(Component, Index);
					if (IsHeldState(Subsystem->GetSlotState(Slot)))
					{
						Held.push_back(Names.SlotName(Slot) + " by " + Names.NameOf(Subsystem->GetSlotUserActor(Slot)));
					}
				}
			}
			return Held;
		}

		int32 Count;
		const FSandboxSmartObjectNames& Names;
		// A reference, not a copy, so components that join the list after parsing are counted too.
		const std::vector<USmartObjectComponent*>& Components;
	};

	// An absent value gives nullopt, which means that any state will do. Fail must not return, as
	// no return statement follows it.
	std::optional<ESmartObjectSlotState> RequireSlotState(const std::optional<FSandboxJson>& Value)
	{
		if (!Value)
		{
			return std::nullopt;
		}
		const std::string Name = Value->RequireString();
		for (const ESmartObjectSlotState State : {ESmartObjectSlotState::Free, ESmartObjectSlotState::Claimed, ESmartObjectSlotState::Occupied})
		{
			// Matching against SlotStateName keeps the accepted spelling the same as the one
			// printed by Expected and Seen; the match is exact, case included.
			if (Name == SlotStateName(State))
			{
				return State;
			}
		}
		Value->Fail("unknown slot state '" + Name + "'; expected Free, Claimed or Occupied" + SandboxText::DidYouMean(Name, {"Free", "Claimed", "Occupied"}));
	}

	std::unique_ptr<ISandboxStatement> ParseSlot(const FSandboxJson& Entry, const FSandboxActor& Actor, const FSandboxScenario& Scenario, const FSandboxSmartObjectNames& Names)
	{
		const USmartObjectComponent* Component = Actor.Actor->FindComponentByClass<USmartObjectComponent>();
		if (!Component)
		{
			Entry.Require("actor").Fail("actor '" + Actor.Name + "' is no \"smartObject\"");
		}
		const FSandboxJson SlotJson = Entry.Require("slot");
		const int64 Index = SlotJson.RequireInteger(0);
		// Compared as int64, before the cast to int32 below, so a huge number is refused rather
		// than cut down to a valid index. With 2 slots, index 2 fails and the message offers 0 to
		// 1.
		if (Index >= NumSlots(Component))
		{
			SlotJson.Fail("'" + Actor.Name + "' has slots 0 to " + std::to_string(NumSlots(Component) - 1) + ", not " + std::to_string(Index));
		}
		const std::optional<FSandboxJson> HolderJson = Entry.Find("holder");
		const std::optional<ESmartObjectSlotState> State = RequireSlotState(Entry.Find("state"));
		if (!State && !HolderJson)
		{
			Entry.Fail("a slot's statement needs a \"state\", a \"holder\" or both");
		}
		if (HolderJson && State == ESmartObjectSlotState::Free)
		{
			HolderJson->Fail("a Free slot has no holder");
		}
		std::set<const AActor*> Holders;
		// One holder value may resolve to several actors; the set takes them all.
		for (const FSandboxActor* Holder : HolderJson ? Scenario.RequireActors(*HolderJson) : std::vector<const FSandboxActor*>{})
		{
			Holders.insert(Holder->Actor);
		}
		return std::make_unique<FSlotStatement>(Actor.Name, *Component, static_cast<int32>(Index), State, std::move(Holders), HolderJson ? HolderJson->RequireString() : std::string(), Names);
	}

	std::unique_ptr<ISandboxStatement> ParseClaimKey(const FSandboxJson& Entry, const FSandboxActor& Actor, const FSandboxSmartObjectNames& Names)
	{
		const FSandboxJson KeyJson = Entry.Require("claimKey");
		const FName Key(KeyJson.RequireString().c_str());
		const UBlackboardComponent* Blackboard = Actor.Actor->FindComponentByClass<UBlackboardComponent>();
		const UBlackboardData* Asset = Blackboard ? Blackboard->GetBlackboardAsset() : nullptr;
		// Both name and type must match, because the statement later reads the key as a claim
		// handle. A missing component or asset makes this false too, which is what lets
		// *Blackboard below be dereferenced.
		const bool bClaimKey = Asset && std::any_of(Asset->Keys.begin(), Asset->Keys.end(), [&Key](const FBlackboardEntry& KeyEntry)
		                                            { return KeyEntry.EntryName == Key && Cast<UBlackboardKeyType_SOClaimHandle>(KeyEntry.KeyType.Get()); });
		if (!bClaimKey)
		{
			KeyJson.Fail("actor '" + Actor.Name + "' has no SOClaimHandle key '" + KeyJson.RequireString() + "' in its \"blackboard\"");
		}
		const FSandboxJson HeldJson = Entry.Require("held");
		if (!HeldJson.GetValue().is_boolean())
		{
			HeldJson.Fail("expected true or false, found " + HeldJson.KindOf());
		}
		return std::make_unique<FClaimKeyStatement>(Actor.Name, *Blackboard, Key, HeldJson.GetValue().get<bool>(), Names);
	}
}

std::span<const FSandboxStatementForm> SmartObjectStatements::GetForms()
{
	return Forms;
}

// claimsHeld is tested first because it concerns no actor: Actor may be null for it, but the other
// two kinds dereference it. An entry with neither claimsHeld nor claimKey is read as a slot's, so
// "slot" is then required.
std::unique_ptr<ISandboxStatement> SmartObjectStatements::Parse(const FSandboxJson& Entry, const FSandboxActor* Actor, const FSandboxScenario& Scenario, const FSandboxSmartObjectNames& Names, const std::vector<USmartObjectComponent*>& Components)
{
	if (const std::optional<FSandboxJson> Count = Entry.Find("claimsHeld"))
	{
		return std::make_unique<FClaimsHeldStatement>(static_cast<int32>(Count->RequireInteger(0, INT32_MAX)), Names, Components);
	}
	if (Entry.Find("claimKey"))
	{
		return ParseClaimKey(Entry, *Actor, Names);
	}
	return ParseSlot(Entry, *Actor, Scenario, Names);
}
