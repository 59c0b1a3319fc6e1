// Smart objects placed as a level places them: an actor with a smart object component whose
// definition lists the slots (offset, enabled, activity tags, user tag filter, behavior definitions
// by class). The trace prints each slot's state with its holder and every SO Claim Handle key of
// every blackboard, and says once per activation when a use action waits for good because path
// following stopped its pawn outside AcceptanceRadius; the summary lists the claims still held; the
// picture (--svg) draws the objects and their slots coloured by state.

#include "AIController.h"
#include "BehaviorTree/BlackboardComponent.h"
#include "BehaviorTree/BlackboardData.h"
#include "BlackboardKeyType_SOClaimHandle.h"
#include "GameFramework/Actor.h"
#include "GameFramework/Pawn.h"
#include "Navigation/PathFollowingComponent.h"
#include "SandboxBrain.h"
#include "SandboxFeatureList.h"
#include "SandboxJson.h"
#include "SandboxScenario.h"
#include "SandboxSettings.h"
#include "SandboxSvg.h"
#include "SandboxTags.h"
#include "SandboxTrace.h"
#include "SmartObjectComponent.h"
#include "SmartObjectDefinition.h"
#include "SmartObjectSubsystem.h"
#include "UObject/UnrealType.h"
#include "ZRBrainComponent.h"
#include "ZRUseSmartObjectAction.h"

#include <cmath>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace
{
	// The names here match the ones LoadActor and LoadSlot pass to AllowOnly and Find, so a new
	// slot field has to be added in both places to be documented and accepted.
	constexpr FSandboxKey Keys[] = {
	    {ESandboxKeyLevel::Actor, "smartObject",
	     R"({"slots": [{"offset": [0, 100, 0], "enabled": true, "activityTags": ["Activity.Sit"], "userTagFilter": {"none": ["Status.Muddy"]}, "behaviors": [{"class": "ZRTestBehaviorDefinition", "settings": {}}]}]})",
	     "The actor is a smart object with these slots: each an offset from the actor, enabled (default true), activity tags, a user tag filter ({\"any\"|\"all\"|\"none\": [tags or queries]}, default none) and behavior definitions, each a class with settings of its own, where an Instanced object setting (GameplayBehaviorConfig) is a {\"class\", \"settings\"} object too."},
	};

	constexpr double ObjectMarkerSize = 60.0;
	constexpr double SlotMarkerRadius = 20.0;
	/** Below what the trace prints with three decimals. */
	constexpr double PrintedPrecision = 0.0005;

	/** A slot as the trace and the picture show it after a frame. */
	struct FSlotView
	{
		// Invalid until the first StepAfterTick that finds a subsystem, so a slot not yet recorded
		// reads "gone".
		ESmartObjectSlotState State = ESmartObjectSlotState::Invalid;
		// Copied from the definition in LoadActor; RecordSlots refreshes the other fields and
		// leaves this one as it is.
		bool bEnabled = true;
		/** The claim's holder by its scenario name; empty while the slot is free. */
		std::string Holder;
		// Holds the last location known: RecordSlots overwrites it just when the subsystem reports
		// one.
		FVector Location = FVector::ZeroVector;
	};

	// A smart object of the scenario. Slots keeps the order of the definition's slots, because
	// RecordSlots builds each slot handle from the index in this vector; sorting or filtering it
	// would pair views with the wrong slots.
	struct FPlacedObject
	{
		std::string Name;
		USmartObjectComponent* Component = nullptr;
		std::vector<FSlotView> Slots;
	};

	/** An SO Claim Handle key of an actor's blackboard, and what it held after the last frame. */
	struct FClaimKey
	{
		// Actor name and key name together, such as "Guard SeatClaim", built once at load so that
		// printing a frame needs no lookup.
		std::string Label;
		UBlackboardComponent* Blackboard = nullptr;
		FName Key;
		// Written by StepAfterTick as finished text, since the const PrintFrame prints it without
		// asking the subsystem again.
		std::string Shown;
	};

	/** A use action of a brain, watched for a walk that ends where its arrival test can never pass. */
	struct FUseWatch
	{
		std::string Label;
		UZRBrainComponent* Brain = nullptr;
		const UZRUseSmartObjectAction* Action = nullptr;
		bool bActive = false;
		double ActivatedAt = 0.0;
		/** Path following moved the pawn during this activation, on a partial path or not. */
		bool bSawMove = false;
		bool bPartialPath = false;
		bool bReported = false;
		/** What the frame found, printed with it. */
		std::vector<std::string> Lines;
	};

	std::string Number(double Value)
	{
		return SandboxTrace::FormatNumber(Value);
	}

	/**
	 * The action measures from the pawn's root in three dimensions with no tolerance; path following
	 * stops the feet on overlap, within AcceptanceRadius plus the pawn's radius across. Says how far
	 * each part is off, and what would close it.
	 */
	std::vector<std::string> StallLines(const FUseWatch& Watch, double Seconds, const APawn& Pawn, const FVector& Slot)
	{
		const FVector Root = Pawn.GetActorLocation();
		const double Radius = Watch.Action->AcceptanceRadius;
		const double Across = FVector::Dist2D(Root, Slot);
		const double Above = Root.Z - Slot.Z;
		std::vector<std::string> Lines;
		Lines.push_back("  " + Watch.Label + ": moving for " + Number(Seconds) + "s, and path following has stopped the pawn " + Number(FVector::Dist(Root, Slot)) + " cm from its slot, outside AcceptanceRadius " + Number(Radius) + " (" + Number(Across) + " across, " + Number(std::abs(Above)) + (Above >= 0.0 ? " above it" : " below it") + "): the action waits there until the brain switches away");
		std::string Why = "    it counts the pawn arrived only when its root is within AcceptanceRadius of the slot in three dimensions";
		if (std::abs(Above) >= PrintedPrecision)
		{
			Why += "; the root stands " + Number(std::abs(Above)) + (Above >= 0.0 ? " above" : " below") + " the slot (a pawn's root is half its height, " + Number(Pawn.GetSimpleCollisionHalfHeight()) + ", above its feet): a slot offset " + Number(std::abs(Above)) + (Above >= 0.0 ? " higher" : " lower") + " removes that";
		}
		if (Watch.bPartialPath)
		{
			Why += "; no path reaches the slot: path following took a partial path to the nearest point it could reach";
		}
		else if (Across > Radius)
		{
			Why += "; path following stops on overlap once the feet are within AcceptanceRadius + the pawn's radius (" + Number(Radius) + " + " + Number(Pawn.GetSimpleCollisionRadius()) + ") across, so only a last step that ends within " + Number(Radius) + " across arrives, or a pawn the move request finds there already";
		}
		Lines.push_back(Why);
		return Lines;
	}

	// Invalid shares the fallback with any value not listed, so the result is a printable string
	// for every input. RecordedState lowercases these names for the report, so renaming one
	// changes the report's states as well.
	const char* StateName(ESmartObjectSlotState State)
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
		return "gone";
	}

	// Disabled is tested before the state, so a disabled slot is grey even while someone holds it.
	// Its tooltip still tells the two apart, because SlotText names both.
	const char* StateColour(const FSlotView& Slot)
	{
		if (!Slot.bEnabled)
		{
			return "#888888";
		}
		switch (Slot.State)
		{
			case ESmartObjectSlotState::Free:
				return "#2ca02c";
			case ESmartObjectSlotState::Claimed:
				return "#ff7f0e";
			case ESmartObjectSlotState::Occupied:
				return "#d62728";
			case ESmartObjectSlotState::Invalid:
				break;
		}
		return "#cccccc";
	}

	// Builds the text in up to three parts: a free slot gives "Free", one held by Guard "Claimed
	// by Guard", and the same slot disabled "Claimed by Guard, disabled".
	std::string SlotText(const FSlotView& Slot)
	{
		std::string Text = StateName(Slot.State);
		if (!Slot.Holder.empty())
		{
			Text += " by " + Slot.Holder;
		}
		return Slot.bEnabled ? Text : Text + ", disabled";
	}

	// The kind is tested before get<bool>, so a wrong value is reported through Fail with the kind
	// that was found, not as the JSON library's own type error.
	bool RequireBool(const FSandboxJson& Value)
	{
		if (!Value.GetValue().is_boolean())
		{
			Value.Fail("expected true or false, found " + Value.KindOf());
		}
		return Value.GetValue().get<bool>();
	}

	/** An Instanced object setting, which takes a {"class", "settings"} object of its own rather than a path. */
	const FObjectProperty* FindInstancedSetting(const UClass* Class, const std::string& Name)
	{
		const FObjectProperty* Property = CastField<FObjectProperty>(Class->FindPropertyByName(FName(Name.c_str())));
		const bool bInstanced = Property && Property->HasAnyPropertyFlags(CPF_InstancedReference) && SandboxSettings::IsDesignerSetting(*Property);
		return bInstanced && Property->GetName().ToStdString() == Name ? Property : nullptr;
	}

	UObject* MakeInstance(const FSandboxJson& Entry, UClass* RequiredBase, UObject* Outer);

	/** Settings as SandboxSettings::Apply sets them, but an Instanced object setting given as an object gets a new instance. */
	void ApplySettings(UObject* Object, const FSandboxJson& Settings)
	{
		nlohmann::json Plain = nlohmann::json::object();
		for (const auto& [Name, Value] : Settings.RequireObject().Members())
		{
			const FObjectProperty* Instanced = FindInstancedSetting(Object->GetClass(), Name);
			if (Instanced && Value.GetValue().is_object())
			{
				Instanced->SetObjectPropertyValue(Instanced->ContainerPtrToValuePtr(Object), MakeInstance(Value, Instanced->PropertyClass, Object));
			}
			else
			{
				Plain[Name] = Value.GetValue();
			}
		}
		SandboxSettings::Apply(Object, FSandboxJson(Plain, Settings.GetPath()));
	}

	/** {"class": "...", "settings": {...}}: a new object of the class inside Outer. */
	UObject* MakeInstance(const FSandboxJson& Entry, UClass* RequiredBase, UObject* Outer)
	{
		Entry.RequireObject().AllowOnly({"class", "settings"});
		UClass* Class = SandboxSettings::FindClass(Entry.Require("class"), RequiredBase);
		UObject* Instance = NewObject<UObject>(Outer, Class);
		if (const std::optional<FSandboxJson> Settings = Entry.Find("settings"))
		{
			ApplySettings(Instance, *Settings);
		}
		return Instance;
	}

	void LoadSlot(const FSandboxJson& SlotJson, USmartObjectDefinition& Definition)
	{
		SlotJson.RequireObject().AllowOnly({"offset", "enabled", "activityTags", "userTagFilter", "behaviors"});
		FSmartObjectSlotDefinition& Slot = Definition.AddSlot();
		if (const std::optional<FSandboxJson> Offset = SlotJson.Find("offset"))
		{
			Slot.Offset = FVector3f(Offset->RequireVector(3));
		}
		if (const std::optional<FSandboxJson> Enabled = SlotJson.Find("enabled"))
		{
			Slot.bEnabled = RequireBool(*Enabled);
		}
		Slot.ActivityTags = SandboxTags::RequireTags(SlotJson.Find("activityTags"));
		if (const std::optional<FSandboxJson> Filter = SlotJson.Find("userTagFilter"))
		{
			Slot.UserTagFilter = SandboxTags::RequireTagQuery(*Filter);
		}
		if (const std::optional<FSandboxJson> Behaviors = SlotJson.Find("behaviors"))
		{
			for (const FSandboxJson& Entry : Behaviors->Items())
			{
				Slot.BehaviorDefinitions.Add(static_cast<USmartObjectBehaviorDefinition*>(MakeInstance(Entry, USmartObjectBehaviorDefinition::StaticClass(), &Definition)));
			}
		}
	}

	class FSmartObjectsFeature final : public ISandboxFeature
	{
	public:
		const char* GetName() const override { return "smart objects"; }
		std::span<const FSandboxKey> GetKeys() const override { return Keys; }

		void LoadActor(const FSandboxJson& ActorJson, const FSandboxActor& Actor, FSandboxScenario& /*Scenario*/) override
		{
			Names.emplace(Actor.Actor, Actor.Name);
			FindClaimKeys(Actor);
			const std::optional<FSandboxJson> SmartObject = ActorJson.Find("smartObject");
			if (!SmartObject)
			{
				return;
			}
			SmartObject->RequireObject().AllowOnly({"slots"});
			USmartObjectDefinition* Definition = NewObject<USmartObjectDefinition>(Actor.Actor);
			const std::vector<FSandboxJson> SlotList = SmartObject->Require("slots").Items();
			if (SlotList.empty())
			{
				SmartObject->Require("slots").Fail("a smart object needs at least one slot");
			}
			for (const FSandboxJson& SlotJson : SlotList)
			{
				LoadSlot(SlotJson, *Definition);
			}
			USmartObjectComponent* Component = NewObject<USmartObjectComponent>(Actor.Actor);
			// Registered when play begins, as a placed object is.
			Component->SetDefinition(Definition);
			FPlacedObject& Placed = Objects.emplace_back(FPlacedObject{Actor.Name, Component, {}});
			for (const FSmartObjectSlotDefinition& Slot : Definition->GetSlots())
			{
				Placed.Slots.push_back(FSlotView{ESmartObjectSlotState::Invalid, Slot.bEnabled, {}, Actor.Actor->GetActorLocation() + FVector(Slot.Offset)});
			}
		}

		void OnBrainsBuilt(const std::vector<FSandboxBrain>& Brains, FSandboxScenario& /*Scenario*/) override
		{
			for (const FSandboxBrain& Brain : Brains)
			{
				const TArray<FZRBrainOption>& Options = Brain.GetComponent()->GetOptions();
				for (int32 Index = 0; Index < Options.Num(); ++Index)
				{
					if (const UZRUseSmartObjectAction* Action = Cast<UZRUseSmartObjectAction>(Options[Index].Action.Get()))
					{
						UseWatches.push_back(FUseWatch{Brain.GetActorName() + " " + Brain.GetOptions()[static_cast<size_t>(Index)].Name, Brain.GetComponent(), Action, false, 0.0, false, false, false, {}});
					}
				}
			}
		}

		void StepAfterTick(FSandboxScenario& Scenario) override
		{
			const USmartObjectSubsystem* Subsystem = USmartObjectSubsystem::GetCurrent(Scenario.GetWorld());
			if (!Subsystem)
			{
				return;
			}
			for (FPlacedObject& Object : Objects)
			{
				RecordSlots(*Subsystem, Object);
			}
			for (FClaimKey& Key : ClaimKeys)
			{
				Key.Shown = IsValid(Key.Blackboard) ? ClaimText(*Subsystem, Key.Blackboard->GetValue<UBlackboardKeyType_SOClaimHandle>(Key.Key)) : "(its blackboard is gone)";
			}
			for (FUseWatch& Watch : UseWatches)
			{
				WatchUse(*Subsystem, Scenario.GetTimeSeconds(), Watch);
			}
		}

		void PrintFrame(const FSandboxScenario& /*Scenario*/, std::ostream& Out) const override
		{
			for (const FPlacedObject& Object : Objects)
			{
				for (size_t Index = 0; Index < Object.Slots.size(); ++Index)
				{
					Out << "  " << Object.Name << " slot " << Index << ": " << SlotText(Object.Slots[Index]) << "\n";
				}
			}
			for (const FClaimKey& Key : ClaimKeys)
			{
				Out << "  " << Key.Label << ": " << Key.Shown << "\n";
			}
			for (const FUseWatch& Watch : UseWatches)
			{
				for (const std::string& Line : Watch.Lines)
				{
					Out << Line << "\n";
				}
			}
		}

		void PrintSummary(const FSandboxScenario& /*Scenario*/, std::ostream& Out) const override
		{
			if (Objects.empty())
			{
				return;
			}
			std::vector<std::string> Held;
			for (const FPlacedObject& Object : Objects)
			{
				for (size_t Index = 0; Index < Object.Slots.size(); ++Index)
				{
					const FSlotView& Slot = Object.Slots[Index];
					if (Slot.State == ESmartObjectSlotState::Claimed || Slot.State == ESmartObjectSlotState::Occupied)
					{
						Held.push_back(Object.Name + " slot " + std::to_string(Index) + ": " + SlotText(Slot));
					}
				}
			}
			if (Held.empty())
			{
				Out << "  Smart objects: no claim held at the end\n";
				return;
			}
			Out << "  Smart objects: " << Held.size() << (Held.size() == 1 ? " claim" : " claims") << " still held at the end\n";
			for (const std::string& Line : Held)
			{
				Out << "    " << Line << "\n";
			}
		}

		/** The object under its actor's marker and label, which the actors' paths draw; each slot with its state as a tooltip. */
		void DrawSvg(const FSandboxScenario& /*Scenario*/, FSandboxSvg& Svg) const override
		{
			std::ostream& Out = Svg.Body();
			for (const FPlacedObject& Object : Objects)
			{
				const AActor* Owner = Object.Component->GetOwner();
				const FVector Where = Owner ? Owner->GetActorLocation() : FVector::ZeroVector;
				const double Half = ObjectMarkerSize * 0.5;
				Svg.Include(Where.X - Half, Where.Y - Half);
				Svg.Include(Where.X + Half, Where.Y + Half);
				Out << "<rect x=\"" << Where.X - Half << "\" y=\"" << Where.Y - Half << "\" width=\"" << ObjectMarkerSize << "\" height=\"" << ObjectMarkerSize << "\" fill=\"#8c564b\" fill-opacity=\"0.4\" stroke=\"#8c564b\" vector-effect=\"non-scaling-stroke\"/>\n";
				for (size_t Index = 0; Index < Object.Slots.size(); ++Index)
				{
					const FSlotView& Slot = Object.Slots[Index];
					Svg.Include(Slot.Location.X, Slot.Location.Y);
					Out << "<circle cx=\"" << Slot.Location.X << "\" cy=\"" << Slot.Location.Y << "\" r=\"" << SlotMarkerRadius << "\" fill=\"" << StateColour(Slot) << "\" stroke=\"#8c564b\" vector-effect=\"non-scaling-stroke\"><title>"
					    << FSandboxSvg::Escape(Object.Name + " slot " + std::to_string(Index) + ": " + SlotText(Slot)) << "</title></circle>\n";
				}
			}
		}

	private:
		// Prefers the scenario's name for the actor. An actor that LoadActor did not see, such as
		// one spawned during the run, goes by its engine name, and null gets a fixed phrase.
		std::string NameOf(const AActor* Actor) const
		{
			if (!Actor)
			{
				return "an actor that is gone";
			}
			const auto It = Names.find(Actor);
			return It != Names.end() ? It->second : Actor->GetName().ToStdString();
		}

		void FindClaimKeys(const FSandboxActor& Actor)
		{
			UBlackboardComponent* Blackboard = Actor.Actor->FindComponentByClass<UBlackboardComponent>();
			const UBlackboardData* Asset = Blackboard ? Blackboard->GetBlackboardAsset() : nullptr;
			if (!Asset)
			{
				return;
			}
			for (const FBlackboardEntry& Entry : Asset->Keys)
			{
				if (Cast<UBlackboardKeyType_SOClaimHandle>(Entry.KeyType.Get()))
				{
					ClaimKeys.push_back(FClaimKey{Actor.Name + " " + Entry.EntryName.ToString().ToStdString(), Blackboard, Entry.EntryName, {}});
				}
			}
		}

		void RecordSlots(const USmartObjectSubsystem& Subsystem, FPlacedObject& Object) const
		{
			// The handle is asked for on each call and not stored at load, because the component
			// is registered later, when play begins.
			const FSmartObjectHandle Handle = IsValid(Object.Component) ? Object.Component->GetRegisteredHandle() : FSmartObjectHandle::Invalid;
			for (size_t Index = 0; Index < Object.Slots.size(); ++Index)
			{
				FSlotView& Slot = Object.Slots[Index];
				const FSmartObjectSlotHandle SlotHandle(Handle, static_cast<int32>(Index));
				Slot.State = Subsystem.GetSlotState(SlotHandle);
				const bool bHeld = Slot.State == ESmartObjectSlotState::Claimed || Slot.State == ESmartObjectSlotState::Occupied;
				// Cleared as soon as the slot is no longer held, so a former holder does not
				// linger in the trace or make IsTraced show the slot on its account.
				Slot.Holder = bHeld ? NameOf(Subsystem.GetSlotUserActor(SlotHandle)) : std::string();
				if (const TOptional<FVector> Location = Subsystem.GetSlotLocation(SlotHandle); Location.IsSet())
				{
					Slot.Location = Location.GetValue();
				}
			}
		}

		/** "Bench slot 0, held" for a live claim; what is left of it otherwise. */
		std::string ClaimText(const USmartObjectSubsystem& Subsystem, const FSmartObjectClaimHandle& Claim) const
		{
			if (!Claim.IsValid())
			{
				return "no claim";
			}
			for (const FPlacedObject& Object : Objects)
			{
				if (IsValid(Object.Component) && Object.Component->GetRegisteredHandle() == Claim.SmartObjectHandle)
				{
					const std::string Slot = Object.Name + " slot " + std::to_string(Claim.SlotHandle.GetSlotIndex());
					return Slot + (Subsystem.IsClaimedSmartObjectValid(Claim) ? ", held" : ", no longer held");
				}
			}
			return "a claim on an object no longer registered";
		}

		/**
		 * Once per activation: the action is still active after a walk that path following has ended,
		 * with the pawn outside AcceptanceRadius. Its arrival test ran at that very spot in the frame the
		 * walk ended and in this one, and the pawn will not move again, so it waits for good.
		 */
		void WatchUse(const USmartObjectSubsystem& Subsystem, double TimeSeconds, FUseWatch& Watch) const
		{
			Watch.Lines.clear();
			if (Watch.Brain->GetActiveAction() != Watch.Action)
			{
				Watch.bActive = false;
				return;
			}
			if (!Watch.bActive)
			{
				Watch = FUseWatch{Watch.Label, Watch.Brain, Watch.Action, true, TimeSeconds, false, false, false, {}};
			}
			const APawn* Pawn = Cast<APawn>(Watch.Brain->GetControlledActor());
			const AAIController* Controller = Watch.Brain->GetAIController();
			const UPathFollowingComponent* PathFollowing = Controller ? Controller->GetPathFollowingComponent() : nullptr;
			if (!IsValid(Pawn) || !IsValid(PathFollowing) || Watch.bReported)
			{
				return;
			}
			if (PathFollowing->GetStatus() == EPathFollowingStatus::Moving)
			{
				Watch.bSawMove = true;
				Watch.bPartialPath = PathFollowing->HasPartialPath();
				return;
			}
			const std::optional<FVector> Slot = Watch.bSawMove ? SlotOfUse(Subsystem, *Watch.Action, *Pawn) : std::nullopt;
			if (Slot && FVector::Dist(Pawn->GetActorLocation(), *Slot) > Watch.Action->AcceptanceRadius)
			{
				Watch.Lines = StallLines(Watch, TimeSeconds - Watch.ActivatedAt, *Pawn, *Slot);
				Watch.bReported = true;
			}
		}

		/** The slot of the claim in the action's key, or else the one its pawn holds (an own claim with no key). */
		std::optional<FVector> SlotOfUse(const USmartObjectSubsystem& Subsystem, const UZRUseSmartObjectAction& Action, const APawn& Pawn) const
		{
			const UBlackboardComponent* Blackboard = Pawn.FindComponentByClass<UBlackboardComponent>();
			FVector Location;
			if (Blackboard && !Action.ClaimHandleKey.IsNone() && Subsystem.GetSlotLocation(Blackboard->GetValue<UBlackboardKeyType_SOClaimHandle>(Action.ClaimHandleKey), Location))
			{
				return Location;
			}
			for (const FPlacedObject& Object : Objects)
			{
				for (int32 Index = 0; IsValid(Object.Component) && Index < static_cast<int32>(Object.Slots.size()); ++Index)
				{
					const FSmartObjectSlotHandle Slot(Object.Component->GetRegisteredHandle(), Index);
					if (Subsystem.GetSlotUserActor(Slot) == &Pawn)
					{
						return Subsystem.GetSlotLocation(Slot).GetValue();
					}
				}
			}
			return std::nullopt;
		}

		std::vector<FPlacedObject> Objects;
		std::vector<FClaimKey> ClaimKeys;
		std::vector<FUseWatch> UseWatches;
		// Scenario names by actor, for NameOf. The pointers serve as lookup keys and are not
		// dereferenced through this map.
		std::unordered_map<const AActor*, std::string> Names;
	};
}

std::unique_ptr<ISandboxFeature> MakeSmartObjectsFeature()
{
	return std::make_unique<FSmartObjectsFeature>();
}
