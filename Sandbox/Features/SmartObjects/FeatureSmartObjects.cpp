// Smart objects placed as a level places them: an actor with a smart object component whose
// definition lists the slots (offset, enabled, activity tags, user tag filter, behavior definitions
// by class). The trace prints each slot's state with its holder and every SO Claim Handle key of
// every blackboard (what its slot holds now, beside what the subsystem's live check answers), and
// what the use actions' watches find (SandboxUseWatch.h), and beside each claim action's activation
// what it claimed (SmartObjectClaimDeeds.h); the summary lists the
// claims still held; the picture (--svg) draws the objects and their slots coloured by state.

#include "BehaviorTree/BlackboardComponent.h"
#include "BehaviorTree/BlackboardData.h"
#include "BlackboardKeyType_SOClaimHandle.h"
#include "GameFramework/Actor.h"
#include "SandboxBrain.h"
#include "SandboxFeatureList.h"
#include "SandboxInstances.h"
#include "SandboxJson.h"
#include "SandboxLint.h"
#include "SandboxPicture.h"
#include "SandboxScenario.h"
#include "SandboxSettings.h"
#include "SandboxSvg.h"
#include "SandboxTags.h"
#include "SandboxText.h"
#include "SandboxUseWatch.h"
#include "SandboxWorldBudget.h"
#include "SmartObjectClaimDeeds.h"
#include "SmartObjectComponent.h"
#include "SmartObjectDefinition.h"
#include "SmartObjectMisses.h"
#include "SmartObjectNames.h"
#include "SmartObjectSearches.h"
#include "SmartObjectStatements.h"
#include "SmartObjectSubsystem.h"
#include "SmartObjectsLint.h"

#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace
{
	constexpr FSandboxKey Keys[] = {
	    {ESandboxKeyLevel::Actor, "smartObject",
	     R"({"slots": [{"offset": [0, 100, 0], "enabled": true, "activityTags": ["Activity.Sit"], "userTagFilter": {"none": ["Status.Muddy"]}, "behaviors": [{"class": "ZRSandboxBehaviorDefinition", "settings": {}}]}]})",
	     "The actor is a smart object with these slots: each an offset from the actor, enabled (default true), activity tags, a user tag filter ({\"any\"|\"all\"|\"none\": [tags or queries]}, default none) and behavior definitions, each a class with settings of its own, where an Instanced object setting (GameplayBehaviorConfig) is a {\"class\", \"settings\"} object too."},
	};

	constexpr double ObjectMarkerSize = 60.0;
	/** In pixels, as the actors' markers. */
	constexpr double SlotMarkerPixels = 4.0;

	/** A slot as the trace and the picture show it after a frame. */
	struct FSlotView
	{
		ESmartObjectSlotState State = ESmartObjectSlotState::Invalid;
		bool bEnabled = true;
		/** The claim's holder by its scenario name; empty while the slot is free. */
		std::string Holder;
		/** An actor the trace shows has held it in a frame so far: its line stays in the trace. */
		bool bHeldByTraced = false;
		FVector Location = FVector::ZeroVector;
	};

	struct FPlacedObject
	{
		std::string Name;
		USmartObjectComponent* Component = nullptr;
		std::vector<FSlotView> Slots;
	};

	/** An SO Claim Handle key of an actor's blackboard, whose line says what it holds after the frame. */
	struct FClaimKey
	{
		std::string ActorName;
		std::string Label;
		UBlackboardComponent* Blackboard = nullptr;
		FName Key;
	};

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

	std::string SlotText(const FSlotView& Slot)
	{
		std::string Text = SlotStateName(Slot.State);
		if (!Slot.Holder.empty())
		{
			Text += " by " + Slot.Holder;
		}
		return Slot.bEnabled ? Text : Text + ", disabled";
	}

	bool RequireBool(const FSandboxJson& Value)
	{
		if (!Value.GetValue().is_boolean())
		{
			Value.Fail("expected true or false, found " + Value.KindOf());
		}
		return Value.GetValue().get<bool>();
	}

	/** Adds the slot to Definition; each behavior definition it offers goes to Behaviors with its place. */
	void LoadSlot(const FSandboxJson& SlotJson, const std::string& SlotLabel, USmartObjectDefinition& Definition, std::vector<FSandboxPlacedBehavior>& Behaviors)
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
		if (const std::optional<FSandboxJson> BehaviorsJson = SlotJson.Find("behaviors"))
		{
			for (const FSandboxJson& Entry : BehaviorsJson->Items())
			{
				const USmartObjectBehaviorDefinition* Behavior = Slot.BehaviorDefinitions.Emplace_GetRef(static_cast<USmartObjectBehaviorDefinition*>(SandboxInstances::Make(Entry, USmartObjectBehaviorDefinition::StaticClass(), &Definition)));
				Behaviors.push_back(FSandboxPlacedBehavior{Behavior, Entry.GetPath(), SlotLabel});
			}
		}
	}

	class FSmartObjectsFeature final : public ISandboxFeature
	{
	public:
		const char* GetName() const override { return "smart objects"; }
		std::span<const FSandboxKey> GetKeys() const override { return Keys; }
		std::span<const FSandboxStatementForm> GetStatements() const override { return SmartObjectStatements::GetForms(); }

		std::unique_ptr<ISandboxStatement> ParseStatement(const FSandboxJson& Entry, const FSandboxActor* Actor, const FSandboxScenario& Scenario) const override
		{
			return SmartObjectStatements::Parse(Entry, Actor, Scenario, Names, Components);
		}

		/** The component and its definition, and each slot with its behavior definitions. */
		int64 CountObjects(const FSandboxJson& ActorJson) const override
		{
			if (!SandboxWorldBudget::Find(ActorJson.GetValue(), {"smartObject"}))
			{
				return 0;
			}
			const nlohmann::json* Slots = SandboxWorldBudget::Find(ActorJson.GetValue(), {"smartObject", "slots"});
			if (!Slots || !Slots->is_array())
			{
				return 2;
			}
			int64 Count = 2 + static_cast<int64>(Slots->size());
			for (const nlohmann::json& Slot : *Slots)
			{
				Count += SandboxWorldBudget::CountEntries(Slot, {"behaviors"});
			}
			return Count;
		}

		void LoadActor(const FSandboxJson& ActorJson, const FSandboxActor& Actor, FSandboxScenario& /*Scenario*/) override
		{
			Names.AddActor(Actor.Actor, Actor.Name);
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
			// The copies of an entry offer what its first copy offers: the lint looks at that one.
			const bool bFirstOfEntry = LintedEntries.insert(SmartObject->GetPath()).second;
			std::vector<FSandboxPlacedBehavior> SlotBehaviors;
			for (size_t Index = 0; Index < SlotList.size(); ++Index)
			{
				LoadSlot(SlotList[Index], "slot " + std::to_string(Index) + " of " + Actor.Name, *Definition, SlotBehaviors);
			}
			if (bFirstOfEntry)
			{
				Behaviors.insert(Behaviors.end(), SlotBehaviors.begin(), SlotBehaviors.end());
			}
			USmartObjectComponent* Component = NewObject<USmartObjectComponent>(Actor.Actor);
			// Registered when play begins, as a placed object is.
			Component->SetDefinition(Definition);
			FPlacedObject& Placed = Objects.emplace_back(FPlacedObject{Actor.Name, Component, {}});
			Components.push_back(Component);
			Names.AddObject(Actor.Name, Component);
			for (const FSmartObjectSlotDefinition& Slot : Definition->GetSlots())
			{
				Placed.Slots.push_back(FSlotView{ESmartObjectSlotState::Invalid, Slot.bEnabled, {}, false, Actor.Actor->GetActorLocation() + FVector(Slot.Offset)});
			}
		}

		void OnBrainsBuilt(const std::vector<FSandboxBrain>& Brains, FSandboxScenario& Scenario) override
		{
			UseWatches = FSandboxUseWatch::FindIn(Brains);
			if (USmartObjectSubsystem* Subsystem = USmartObjectSubsystem::GetCurrent(Scenario.GetWorld()))
			{
				Misses.emplace(*Subsystem, Names, Components);
				Searches.Watch(Brains, *Subsystem, Names, *Misses);
				ClaimDeeds.Watch(Brains, *Subsystem, Names, *Misses);
			}
		}

		void AddFigures(nlohmann::ordered_json& Figures) const override
		{
			if (Objects.empty())
			{
				return;
			}
			Figures["firstUse"] = FirstUseFrame == INDEX_NONE ? nlohmann::ordered_json() : nlohmann::ordered_json(FirstUseFrame);
			Figures["claimsMade"] = ClaimsMade;
		}

		void Describe(nlohmann::ordered_json& Sandbox) const override
		{
			Sandbox["behaviorDefinitionClasses"] = SandboxSettings::ConcreteClassNames(USmartObjectBehaviorDefinition::StaticClass());
		}

		void Lint(const FSandboxScenario& Scenario, FSandboxLint& Lint) const override
		{
			LintSmartObjects(Scenario, Lint);
			LintBehaviorConfigs(Behaviors, Lint);
		}

		void StepBeforeTick(FSandboxScenario& Scenario) override
		{
			if (USmartObjectSubsystem::GetCurrent(Scenario.GetWorld()))
			{
				Names.IndexRegistered();
				if (Misses)
				{
					Misses->ForgetPlaces();
				}
				Searches.BeforeTick(Scenario);
				ClaimDeeds.BeforeTick(Scenario);
			}
		}

		void StepAfterTick(FSandboxScenario& Scenario) override
		{
			const USmartObjectSubsystem* Subsystem = USmartObjectSubsystem::GetCurrent(Scenario.GetWorld());
			if (!Subsystem)
			{
				return;
			}
			Names.IndexRegistered();
			for (FPlacedObject& Object : Objects)
			{
				RecordSlots(*Subsystem, Scenario, Object);
			}
			for (FSandboxUseWatch& Watch : UseWatches)
			{
				Watch.Step(*Subsystem, Components, Scenario.GetTimeSeconds());
			}
			Searches.AfterTick();
			ClaimDeeds.AfterTick();
		}

		std::string GetFinding(const UZRConsideration& Consideration, const FSandboxScenario& /*Scenario*/) const override
		{
			return Searches.Describe(Consideration);
		}

		std::string GetDeed(const UZRAction& Action, const FSandboxScenario& /*Scenario*/) const override
		{
			return ClaimDeeds.Describe(Action);
		}

		void PrintFrame(const FSandboxScenario& Scenario, std::ostream& Out) const override
		{
			for (const FPlacedObject& Object : Objects)
			{
				for (size_t Index = 0; Index < Object.Slots.size(); ++Index)
				{
					if (IsTraced(Object, Object.Slots[Index], Scenario))
					{
						Out << "  " << Object.Name << " slot " << Index << ": " << SlotText(Object.Slots[Index]) << "\n";
					}
				}
			}
			const USmartObjectSubsystem* Subsystem = USmartObjectSubsystem::GetCurrent(Scenario.GetWorld());
			for (const FClaimKey& Key : ClaimKeys)
			{
				if (Scenario.IsTraced(Key.ActorName))
				{
					Out << "  " << Key.Label << ": " << (Subsystem ? KeyText(*Subsystem, Key) : std::string()) << "\n";
				}
			}
			for (const FSandboxUseWatch& Watch : UseWatches)
			{
				for (const std::string& Line : Scenario.IsTraced(Watch.GetActorName()) ? Watch.GetLines() : std::vector<std::string>{})
				{
					Out << Line << "\n";
				}
			}
		}

		void PrintSummary(const FSandboxScenario& Scenario, std::ostream& Out) const override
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
					if ((Slot.State == ESmartObjectSlotState::Claimed || Slot.State == ESmartObjectSlotState::Occupied) && IsTraced(Object, Slot, Scenario))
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
				const AActor* Owner = IsValid(Object.Component) ? Object.Component->GetOwner() : nullptr;
				const FVector Where = Owner ? Owner->GetActorLocation() : FVector::ZeroVector;
				const double Half = ObjectMarkerSize * 0.5;
				Svg.Include(Where.X - Half, Where.Y - Half);
				Svg.Include(Where.X + Half, Where.Y + Half);
				Out << "<rect x=\"" << Where.X - Half << "\" y=\"" << Where.Y - Half << "\" width=\"" << ObjectMarkerSize << "\" height=\"" << ObjectMarkerSize << "\" fill=\"#8c564b\" fill-opacity=\"0.4\" stroke=\"#8c564b\" vector-effect=\"non-scaling-stroke\"/>\n";
				Svg.AddLegend(ESandboxSvgSwatch::Fill, "#8c564b", "a smart object");
				Svg.KeepClear(Where.X, Where.Y, Half);
				for (size_t Index = 0; Index < Object.Slots.size(); ++Index)
				{
					const FSlotView& Slot = Object.Slots[Index];
					Svg.Marker(Slot.Location.X, Slot.Location.Y, SlotMarkerPixels, StateColour(Slot), "#8c564b", Object.Name + " slot " + std::to_string(Index) + ": " + SlotText(Slot));
					Svg.AddLegend(ESandboxSvgSwatch::Dot, StateColour(Slot), std::string("slot: ") + (Slot.bEnabled ? SlotStateName(Slot.State) : "disabled"));
				}
			}
		}

		/** Each object, and each slot in its state with its holder, as the report's picture shows them frame by frame; what the use watches said. */
		void RecordFrame(const FSandboxScenario& /*Scenario*/, ISandboxPicture& Picture) const override
		{
			for (const FPlacedObject& Object : Objects)
			{
				const AActor* Owner = IsValid(Object.Component) ? Object.Component->GetOwner() : nullptr;
				Picture.AddMarker(FSandboxMarker{Object.Name, Object.Name, "object", Owner ? Owner->GetActorLocation() : FVector::ZeroVector, Owner ? "placed" : "gone", {}});
				for (size_t Index = 0; Index < Object.Slots.size(); ++Index)
				{
					const FSlotView& Slot = Object.Slots[Index];
					const std::string Name = Object.Name + " slot " + std::to_string(Index);
					Picture.AddMarker(FSandboxMarker{Name, Name, "slot", Slot.Location, RecordedState(Slot), Slot.Holder});
				}
			}
			for (const FSandboxUseWatch& Watch : UseWatches)
			{
				for (const std::string& Line : Watch.GetLines())
				{
					// Without the trace's indent.
					Picture.AddNote(FSandboxNote{Watch.GetActorName(), Line.substr(std::min(Line.size(), Line.find_first_not_of(' ')))});
				}
			}
		}

	private:
		/** "free", "claimed", "occupied", "disabled" or "gone": the states the report colours. */
		static std::string RecordedState(const FSlotView& Slot)
		{
			const std::string State = SandboxText::Lowercase(SlotStateName(Slot.State));
			return Slot.bEnabled || Slot.State == ESmartObjectSlotState::Invalid ? State : "disabled";
		}

		/** A slot's line goes with its object and with every actor that has held it. */
		static bool IsTraced(const FPlacedObject& Object, const FSlotView& Slot, const FSandboxScenario& Scenario)
		{
			return Slot.bHeldByTraced || Scenario.IsTraced(Object.Name);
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
					ClaimKeys.push_back(FClaimKey{Actor.Name, Actor.Name + " " + Entry.EntryName.ToString().ToStdString(), Blackboard, Entry.EntryName});
				}
			}
		}

		/** Each slot's state and holder now; a slot newly held counts as a claim made, the first one occupied as the first use. */
		void RecordSlots(const USmartObjectSubsystem& Subsystem, const FSandboxScenario& Scenario, FPlacedObject& Object)
		{
			const FSmartObjectHandle Handle = IsValid(Object.Component) ? Object.Component->GetRegisteredHandle() : FSmartObjectHandle::Invalid;
			for (size_t Index = 0; Index < Object.Slots.size(); ++Index)
			{
				FSlotView& Slot = Object.Slots[Index];
				const FSmartObjectSlotHandle SlotHandle(Handle, static_cast<int32>(Index));
				Slot.State = Subsystem.GetSlotState(SlotHandle);
				const bool bHeld = Slot.State == ESmartObjectSlotState::Claimed || Slot.State == ESmartObjectSlotState::Occupied;
				std::string Holder = bHeld ? Names.NameOf(Subsystem.GetSlotUserActor(SlotHandle)) : std::string();
				ClaimsMade += bHeld && Holder != Slot.Holder ? 1 : 0;
				Slot.Holder = std::move(Holder);
				Slot.bHeldByTraced = Slot.bHeldByTraced || (!Slot.Holder.empty() && Scenario.IsTraced(Slot.Holder));
				if (Slot.State == ESmartObjectSlotState::Occupied && FirstUseFrame == INDEX_NONE)
				{
					FirstUseFrame = Scenario.GetFrame();
				}
				if (const TOptional<FVector> Location = Subsystem.GetSlotLocation(SlotHandle); Location.IsSet())
				{
					Slot.Location = Location.GetValue();
				}
			}
		}

		/** What the key holds now, as its line after the tick says it. */
		std::string KeyText(const USmartObjectSubsystem& Subsystem, const FClaimKey& Key) const
		{
			return IsValid(Key.Blackboard) ? Names.ClaimText(Names.ViewClaim(Subsystem, Key.Blackboard->GetValue<UBlackboardKeyType_SOClaimHandle>(Key.Key))) : "(its blackboard is gone)";
		}

		std::vector<FPlacedObject> Objects;
		int32 ClaimsMade = 0;
		/** The first frame after which a slot was occupied; INDEX_NONE while none was. */
		int32 FirstUseFrame = INDEX_NONE;
		/** The objects' components, as the use watches look for a slot among them. */
		std::vector<USmartObjectComponent*> Components;
		std::vector<FClaimKey> ClaimKeys;
		/** The behavior definitions of the first copy of each entry, for the lint. */
		std::vector<FSandboxPlacedBehavior> Behaviors;
		std::set<std::string> LintedEntries;
		std::vector<FSandboxUseWatch> UseWatches;
		FSandboxSmartObjectNames Names;
		/** Made once the world has its subsystem, before the first frame. */
		std::optional<FSandboxSlotMisses> Misses;
		FSandboxSmartObjectSearches Searches;
		FSandboxClaimDeeds ClaimDeeds;
	};
}

std::unique_ptr<ISandboxFeature> MakeSmartObjectsFeature()
{
	return std::make_unique<FSmartObjectsFeature>();
}
