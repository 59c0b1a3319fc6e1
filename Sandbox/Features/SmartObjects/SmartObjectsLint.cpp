/*
 * Warns about smart object settings in a scenario's brains that cannot work with what the scenario
 * places. LintSmartObjects runs its passes in turn: searches against the enabled slots, claim
 * readers against the keys their brain writes, walks against the slots' heights, then claim
 * priorities and negative radii. The passes visit actions and considerations by class through
 * Lint.ForEach and file warnings under the entry's setting path; considerations that cannot score
 * are reported as such too. No pass hands results to the next, so their order only sets the order
 * of the warnings. LintBehaviorConfigs is a separate entry point for placed behaviors.
 */
#include "SmartObjectsLint.h"

#include "AIController.h"
#include "BehaviorTree/Blackboard/BlackboardKeyType_Vector.h"
#include "BlackboardKeyType_SOClaimHandle.h"
#include "GameFramework/Actor.h"
#include "GameFramework/Pawn.h"
#include "GameplayBehaviorConfig.h"
#include "GameplayBehaviorSmartObjectBehaviorDefinition.h"
#include "Navigation/PathFollowingComponent.h"
#include "SandboxBrain.h"
#include "SandboxLint.h"
#include "SandboxScenario.h"
#include "SandboxText.h"
#include "SandboxTrace.h"
#include "SandboxUseWatch.h"
#include "SmartObjectComponent.h"
#include "SmartObjectDefinition.h"
#include "SmartObjectNames.h"
#include "ZRBrainComponent.h"
#include "ZRClaimSmartObjectAction.h"
#include "ZRHasClaimedSmartObjectConsideration.h"
#include "ZRReleaseSmartObjectAction.h"
#include "ZRSmartObjectConsideration.h"
#include "ZRUseGameplayBehaviorSmartObjectAction.h"
#include "ZRUseSmartObjectAction.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace
{
	/** Where each enabled slot of the scenario's smart objects stands in the world. */
	std::vector<std::pair<const FSmartObjectSlotDefinition*, FVector>> PlacedSlotLocations(const FSandboxScenario& Scenario)
	{
		std::vector<std::pair<const FSmartObjectSlotDefinition*, FVector>> Slots;
		for (const FSandboxActor& Actor : Scenario.GetActors())
		{
			const USmartObjectComponent* Component = Actor.Actor->FindComponentByClass<USmartObjectComponent>();
			const USmartObjectDefinition* Definition = Component ? Component->GetDefinition() : nullptr;
			for (int32 Index = 0; Definition && Index < Definition->GetSlots().Num(); ++Index)
			{
				const FSmartObjectSlotDefinition& Slot = Definition->GetSlots()[Index];
				if (Slot.bEnabled)
				{
					// The offset is added without the actor's rotation; only Z is read from these
					// positions, in SlotHeightsOffering, and a turn about the vertical leaves that
					// unchanged. The slot pointer leads into the definition's own array.
					Slots.emplace_back(&Slot, Actor.Actor->GetActorLocation() + FVector(Slot.Offset));
				}
			}
		}
		return Slots;
	}

	/** The enabled slots the scenario's smart objects offer; a disabled slot answers no search. */
	std::vector<const FSmartObjectSlotDefinition*> PlacedSlots(const FSandboxScenario& Scenario)
	{
		std::vector<const FSmartObjectSlotDefinition*> Slots;
		for (const std::pair<const FSmartObjectSlotDefinition*, FVector>& Slot : PlacedSlotLocations(Scenario))
		{
			Slots.push_back(Slot.first);
		}
		return Slots;
	}

	// IsA lets a subclass of DefinitionClass count as an offer; unset entries are skipped.
	bool Offers(const FSmartObjectSlotDefinition& Slot, const UClass* DefinitionClass)
	{
		return std::any_of(Slot.BehaviorDefinitions.begin(), Slot.BehaviorDefinitions.end(), [DefinitionClass](const USmartObjectBehaviorDefinition* Definition)
		                   { return Definition && Definition->IsA(DefinitionClass); });
	}

	std::string OfferedClassNames(const std::vector<const FSmartObjectSlotDefinition*>& Slots)
	{
		std::set<std::string> Names;
		for (const FSmartObjectSlotDefinition* Slot : Slots)
		{
			for (const USmartObjectBehaviorDefinition* Definition : Slot->BehaviorDefinitions)
			{
				if (Definition)
				{
					Names.insert(Definition->GetClass()->GetName().ToStdString());
				}
			}
		}
		return Names.empty() ? "none" : SandboxText::Join(std::vector<std::string>(Names.begin(), Names.end()));
	}

	/** What a search asks of a slot, whichever class makes it. */
	struct FSearchSettings
	{
		// The setting's name for the warning's path, since the use action takes one class and the
		// other searchers a list.
		const char* ClassesSetting;
		// Alternatives, of which a slot needs to offer one; an empty list asks for no class in
		// particular.
		std::vector<const UClass*> Classes;
		const FGameplayTagQuery* ActivityRequirements;
		float SearchRadius;
	};

	/** Warns of what no placed slot can answer; the reason in short, or empty when some slot may. */
	std::string CheckSearch(const FSandboxLintObject& Entry, const FSearchSettings& Search, const std::vector<const FSmartObjectSlotDefinition*>& Slots, FSandboxLint& Lint)
	{
		// Comes first, so a search that its radius rules out gets no warnings about slots or tags.
		// Nothing is warned here either: the reason reaches only callers that use it, and
		// LintNegativeRadii covers the actions' negative values.
		if (Search.SearchRadius <= 0.0f)
		{
			return "SearchRadius 0 or less makes no search";
		}
		if (Slots.empty())
		{
			Lint.Warn(Entry.Path + "/class", Entry.GetName() + " searches for a smart object slot, but the scenario places none (an actor's \"smartObject\")");
			return "no smart object slot";
		}
		std::string Reason;
		std::vector<std::string> Unoffered;
		for (const UClass* Class : Search.Classes)
		{
			if (std::none_of(Slots.begin(), Slots.end(), [Class](const FSmartObjectSlotDefinition* Slot)
			                 { return Offers(*Slot, Class); }))
			{
				Unoffered.push_back(Class->GetName().ToStdString());
			}
		}
		if (!Unoffered.empty())
		{
			Lint.Warn(Entry.SettingPath(Search.ClassesSetting), Entry.GetName() + " looks for " + SandboxText::Join(Unoffered) + ", which no slot offers (the slots offer " + OfferedClassNames(Slots) + ")");
			// A reason is given only if all the classes are missing. With classes A and B and
			// slots that offer only B, A is warned about but the search may still succeed through
			// B, so Reason stays empty.
			Reason = Unoffered.size() == Search.Classes.size() ? "no slot offers " + SandboxText::Join(Unoffered) : Reason;
		}
		// Tags are tested apart from classes: one slot may offer the class and another meet the
		// tags, and no reason results, which is why an empty result only says that a slot may
		// answer. An empty query asks nothing and is skipped.
		if (!Search.ActivityRequirements->IsEmpty() && std::none_of(Slots.begin(), Slots.end(), [&Search](const FSmartObjectSlotDefinition* Slot)
		                                                            { return Search.ActivityRequirements->Matches(Slot->ActivityTags); }))
		{
			Lint.Warn(Entry.SettingPath("ActivityRequirements"), Entry.GetName() + "'s ActivityRequirements are met by no slot's activity tags");
			Reason = Reason.empty() ? "no slot meets ActivityRequirements" : Reason;
		}
		return Reason;
	}

	// Unset entries are dropped, so a list with nothing else in it ends up empty and CheckSearch
	// treats it as no class filter.
	std::vector<const UClass*> ClassesOf(const TArray<TSubclassOf<USmartObjectBehaviorDefinition>>& Classes)
	{
		std::vector<const UClass*> Result;
		for (const TSubclassOf<USmartObjectBehaviorDefinition>& Class : Classes)
		{
			if (Class)
			{
				Result.push_back(Class.Get());
			}
		}
		return Result;
	}

	/** The claim keys each brain's claim and use actions write. */
	std::map<const FSandboxBrain*, std::set<std::string>> ClaimKeysWritten(FSandboxLint& Lint)
	{
		std::map<const FSandboxBrain*, std::set<std::string>> Written;
		Lint.ForEach<UZRClaimSmartObjectAction>([&Written](const UZRClaimSmartObjectAction& Action, const FSandboxLintObject& Entry)
		                                        { Written[Entry.Brain].insert(Action.ClaimHandleKey.ToString().ToStdString()); });
		Lint.ForEach<UZRUseSmartObjectAction>([&Written](const UZRUseSmartObjectAction& Action, const FSandboxLintObject& Entry)
		                                      { Written[Entry.Brain].insert(Action.ClaimHandleKey.ToString().ToStdString()); });
		return Written;
	}

	/** Warns when a claim key read is None, missing, of another type or written by nothing in the brain; false then. */
	bool CheckClaimKeyRead(const FSandboxLintObject& Entry, FName Key, const std::map<const FSandboxBrain*, std::set<std::string>>& Written, FSandboxLint& Lint)
	{
		// The tests go from the key itself to its writers and stop at the first failure, so one
		// mistake does not bring a string of warnings.
		if (Key.IsNone())
		{
			Lint.Warn(Entry.SettingPath("ClaimHandleKey"), "ClaimHandleKey of " + Entry.GetName() + " is None: there is no claim to read");
			return false;
		}
		if (!Lint.CheckKey(Entry, "ClaimHandleKey", Key, UBlackboardKeyType_SOClaimHandle::StaticClass()))
		{
			return false;
		}
		const auto It = Written.find(Entry.Brain);
		// Looked up by brain: a claim that another brain writes under the same key name does not
		// count.
		if (It == Written.end() || It->second.count(Key.ToString().ToStdString()) == 0)
		{
			Lint.Warn(Entry.SettingPath("ClaimHandleKey"), Entry.GetName() + " reads a claim from '" + Key.ToString().ToStdString() + "', but nothing in " + Entry.GetActorName() + "'s brain claims into it (a ZRClaimSmartObjectAction or ZRUseSmartObjectAction with that ClaimHandleKey)");
			return false;
		}
		return true;
	}

	// The consideration is the one searcher whose reason is used, as it has a score to report on;
	// for the actions CheckSearch is called for its warnings alone.
	void LintSearchers(const std::vector<const FSmartObjectSlotDefinition*>& Slots, FSandboxLint& Lint)
	{
		Lint.ForEach<UZRSmartObjectConsideration>([&Slots, &Lint](const UZRSmartObjectConsideration& Consideration, const FSandboxLintObject& Entry)
		                                          {
			const std::string Reason = CheckSearch(Entry, {"BehaviorDefinitionClasses", ClassesOf(Consideration.BehaviorDefinitionClasses), &Consideration.ActivityRequirements, Consideration.SearchRadius}, Slots, Lint);
			if (!Reason.empty())
			{
				Lint.NeverScoresAboveZero(Entry, Reason);
			}
			Lint.CheckKey(Entry, "ResultLocationKey", Consideration.ResultLocationKey, UBlackboardKeyType_Vector::StaticClass()); });
		Lint.ForEach<UZRClaimSmartObjectAction>([&Slots, &Lint](const UZRClaimSmartObjectAction& Action, const FSandboxLintObject& Entry)
		                                        {
			CheckSearch(Entry, {"BehaviorDefinitionClasses", ClassesOf(Action.BehaviorDefinitionClasses), &Action.ActivityRequirements, Action.SearchRadius}, Slots, Lint);
			if (Action.ClaimHandleKey.IsNone())
			{
				Lint.Warn(Entry.SettingPath("ClaimHandleKey"), "ClaimHandleKey of " + Entry.GetName() + " is None: the claim is kept nowhere, and nothing can release it");
			}
			Lint.CheckKey(Entry, "ClaimHandleKey", Action.ClaimHandleKey, UBlackboardKeyType_SOClaimHandle::StaticClass());
			Lint.CheckKey(Entry, "SlotLocationKey", Action.SlotLocationKey, UBlackboardKeyType_Vector::StaticClass()); });
		Lint.ForEach<UZRUseSmartObjectAction>([&Slots, &Lint](const UZRUseSmartObjectAction& Action, const FSandboxLintObject& Entry)
		                                      {
			// The single class is wrapped in a list to fit CheckSearch; unset, it becomes an empty
			// list, which asks for no class in particular.
			const std::vector<const UClass*> Classes = Action.BehaviorDefinitionClass ? std::vector<const UClass*>{Action.BehaviorDefinitionClass.Get()} : std::vector<const UClass*>{};
			CheckSearch(Entry, {"BehaviorDefinitionClass", Classes, &Action.ActivityRequirements, Action.SearchRadius}, Slots, Lint);
			Lint.CheckKey(Entry, "ClaimHandleKey", Action.ClaimHandleKey, UBlackboardKeyType_SOClaimHandle::StaticClass()); });
		Lint.ForEach<UZRUseGameplayBehaviorSmartObjectAction>([&Slots, &Lint](const UZRUseGameplayBehaviorSmartObjectAction& Action, const FSandboxLintObject& Entry)
		                                                      { CheckSearch(Entry, {"BehaviorDefinitionClasses", ClassesOf(Action.BehaviorDefinitionClasses), &Action.ActivityRequirements, Action.SearchRadius}, Slots, Lint); });
	}

	/** Where a walk with stop on overlap can end at best: how far across and up from the slot the root stands. */
	struct FBestArrival
	{
		double Across = 0.0;
		double Up = 0.0;

		// Straight-line distance: 30 across and 40 up give 50.
		double Distance() const { return std::sqrt(Across * Across + Up * Up); }
	};

	/** One height at which enabled slots stand, with the first of them in placing order. */
	struct FSlotHeight
	{
		double Z = 0.0;
		// Index into the slots of PlacedSlotLocations, kept to settle ties by placing order.
		size_t FirstSlot = 0;
	};

	/** The distinct heights of the placed slots that offer DefinitionClass (every slot for null), lowest first. */
	std::vector<FSlotHeight> SlotHeightsOffering(const UClass* DefinitionClass, const std::vector<std::pair<const FSmartObjectSlotDefinition*, FVector>>& Slots)
	{
		std::map<double, size_t> FirstSlotAt;
		for (size_t Index = 0; Index < Slots.size(); ++Index)
		{
			if (!DefinitionClass || Offers(*Slots[Index].first, DefinitionClass))
			{
				// emplace leaves an existing height alone, so the lowest index stays, and the map
				// hands the heights back sorted. Slots at heights 50, 0 and 50 give height 0 with
				// slot 1, then height 50 with slot 0.
				FirstSlotAt.emplace(Slots[Index].second.Z, Index);
			}
		}
		std::vector<FSlotHeight> Heights;
		for (const std::pair<const double, size_t>& Height : FirstSlotAt)
		{
			Heights.push_back({Height.first, Height.second});
		}
		return Heights;
	}

	/**
	 * The best arrival of one walking pawn at a slot, which hangs on the slot's height alone. Path
	 * following stops the feet within the stop across, and the last step may carry them up to its
	 * length inside it.
	 */
	class FArrivalAtHeight
	{
	public:
		// Across is the stop distance less one step, floored at 0. A stop of 60 at speed 600 and
		// steps of 0.05 s gives 60 - 30 = 30; at speed 1500 the step of 75 is longer than the
		// stop, so it is 0.
		FArrivalAtHeight(const UZRUseSmartObjectAction& Action, const APawn& InPawn, float MinAgentRadiusPct, double DeltaSeconds)
		    : Pawn(InPawn)
		    , Across(std::max(0.0, WalkStopAcross(Action.AcceptanceRadius, MinAgentRadiusPct, InPawn) - InPawn.GetHostMaxSpeed() * DeltaSeconds))
		{
		}

		double GetUp(double SlotZ) const { return std::abs(Pawn.GetActorLocation().Z - SlotZ); }
		// Beyond this height the overlap never counts and the walk goes on to the slot itself.
		bool StopsOnOverlap(double SlotZ) const { return GetUp(SlotZ) <= 1.05 * Pawn.GetSimpleCollisionHalfHeight(); }
		// Without the overlap the walk ends on the slot, so only the height counts. For a half
		// height of 88 the limit is 92.4: a rise of 90 keeps Across, a rise of 100 gives 0 across
		// and 100 up.
		FBestArrival At(double SlotZ) const { return {StopsOnOverlap(SlotZ) ? Across : 0.0, GetUp(SlotZ)}; }

	private:
		const APawn& Pawn;
		double Across = 0.0;
	};

	/** The nearest arrival found so far, and the first slot in placing order that gives it. */
	struct FNearestArrival
	{
		FBestArrival Arrival;
		size_t FirstSlot = 0;
	};

	/**
	 * Weighs heights from Begin on, ordered so that the rise from the pawn grows, while they arrive
	 * as near as the first: a rise that grows never brings a run nearer.
	 */
	template <typename FIterator>
	void WeighRun(FIterator Begin, FIterator End, const FArrivalAtHeight& Arrivals, std::optional<FNearestArrival>& Nearest)
	{
		const double Distance = Begin == End ? 0.0 : Arrivals.At(Begin->Z).Distance();
		// Rises that differ slightly can round to the same distance when Across is much larger, so
		// ties after the first height are still weighed for a lower FirstSlot; the first different
		// distance ends the run.
		for (FIterator Height = Begin; Height != End && Arrivals.At(Height->Z).Distance() == Distance; ++Height)
		{
			// Nearest carries over from the runs before. With the pawn at 100, slot 3 at height
			// 110 and slot 1 at 90 tie; the side above is weighed first and stores slot 3, then
			// slot 1 replaces it as the earlier one.
			if (!Nearest || Distance < Nearest->Arrival.Distance() || (Distance == Nearest->Arrival.Distance() && Height->FirstSlot < Nearest->FirstSlot))
			{
				Nearest = FNearestArrival{Arrivals.At(Height->Z), Height->FirstSlot};
			}
		}
	}

	/**
	 * Weighs the heights on one side of the pawn, nearest first. The walk stops on the overlap up to
	 * a rise and no further, so the nearest arrival on the side starts one of those two runs.
	 */
	template <typename FIterator>
	void WeighSide(FIterator Begin, FIterator End, const FArrivalAtHeight& Arrivals, std::optional<FNearestArrival>& Nearest)
	{
		// The binary search needs the rise to grow from Begin to End. Both runs matter because the
		// distance can fall where the overlap ends: with Across 60 and a limit of 92.4, a rise of
		// 92 gives about 109.8, but a rise of 93 gives 93.
		const FIterator Beyond = std::partition_point(Begin, End, [&Arrivals](const FSlotHeight& Height)
		                                              { return Arrivals.StopsOnOverlap(Height.Z); });
		WeighRun(Begin, Beyond, Arrivals, Nearest);
		WeighRun(Beyond, End, Arrivals, Nearest);
	}

	/** The nearest arrival over every slot of those heights, the first slot placed winning ties; none without a slot. */
	std::optional<FBestArrival> NearestArrival(const std::vector<FSlotHeight>& Heights, const FArrivalAtHeight& Arrivals, double PawnZ)
	{
		// Needs the heights sorted upwards; a slot level with the pawn falls on the side above.
		// PawnZ must be the height that Arrivals measures from, or the rise would not grow
		// steadily away from Above.
		const auto Above = std::lower_bound(Heights.begin(), Heights.end(), PawnZ, [](const FSlotHeight& Height, double Z)
		                                    { return Height.Z < Z; });
		std::optional<FNearestArrival> Nearest;
		WeighSide(Above, Heights.end(), Arrivals, Nearest);
		// The reverse iterator starts at the height just below Above and runs down, so here too
		// the rise grows. For a pawn at 100 and heights 0, 50, 120 and 200, the sides are 120, 200
		// and then 50, 0.
		WeighSide(std::make_reverse_iterator(Above), Heights.rend(), Arrivals, Nearest);
		return Nearest ? std::optional<FBestArrival>(Nearest->Arrival) : std::nullopt;
	}

	std::string Number(double Value)
	{
		return SandboxTrace::FormatNumber(Value);
	}

	/** Warns when no slot the action may walk to lets its walking pawn count as arrived, even at the walk's best. */
	void LintUseArrival(const FSandboxScenario& Scenario, FSandboxLint& Lint)
	{
		const std::vector<std::pair<const FSmartObjectSlotDefinition*, FVector>> Slots = PlacedSlotLocations(Scenario);
		// A crowd's use actions ask after a few classes: each class's heights are found once.
		std::map<const UClass*, std::vector<FSlotHeight>> HeightsByClass;
		Lint.ForEach<UZRUseSmartObjectAction>([&Slots, &HeightsByClass, &Scenario, &Lint](const UZRUseSmartObjectAction& Action, const FSandboxLintObject& Entry)
		                                      {
			const APawn* Pawn = Cast<APawn>(Entry.GetControlledActor());
			const AAIController* Controller = Entry.Brain->GetComponent()->GetAIController();
			const UPathFollowingComponent* PathFollowing = Controller ? Controller->GetPathFollowingComponent() : nullptr;
			// Without a walk, a pawn or path following there is no arrival to judge.
			if (!Action.bMoveToSlot || !Pawn || !PathFollowing)
			{
				return;
			}
			const UClass* DefinitionClass = Action.BehaviorDefinitionClass.Get();
			auto Heights = HeightsByClass.find(DefinitionClass);
			if (Heights == HeightsByClass.end())
			{
				// A null class is a key of its own, for the heights of all enabled slots.
				Heights = HeightsByClass.emplace(DefinitionClass, SlotHeightsOffering(DefinitionClass, Slots)).first;
			}
			const FArrivalAtHeight Arrivals(Action, *Pawn, PathFollowing->GetHostMinAgentRadiusPct(), Scenario.GetDeltaSeconds());
			const std::optional<FBestArrival> Nearest = NearestArrival(Heights->second, Arrivals, Pawn->GetActorLocation().Z);
			// Warns only when even the best case misses; Nearest is empty when no slot offers the
			// class, which is a matter for LintSearchers. With 30 across and a radius of 50, a
			// rise of 40 gives exactly 50 and passes; a rise of 45 gives about 54.1 and is warned
			// about.
			if (Nearest && Nearest->Distance() > Action.AcceptanceRadius)
			{
				Lint.Warn(Entry.SettingPath("bMoveToSlot"), Entry.GetName() + " never counts " + Entry.GetActorName() + "'s walking pawn as arrived: at best its walk ends with the root " + Number(Nearest->Across) + " across and " + Number(Nearest->Up) + " up from a slot, " + Number(Nearest->Distance()) + " cm, outside AcceptanceRadius " + Number(Action.AcceptanceRadius) + " (path following stops the feet within AcceptanceRadius + " + Number(PathFollowing->GetHostMinAgentRadiusPct()) + " x the pawn's radius " + Number(Pawn->GetSimpleCollisionRadius()) + " across, less a last step of speed x deltaSeconds, " + Number(Pawn->GetHostMaxSpeed() * Scenario.GetDeltaSeconds()) + "); a slot at the root's height, a thinner pawn or a longer step, bMoveToSlot false, or ZRUseGameplayBehaviorSmartObjectAction changes that");
			} });
	}

	/** One class that claims slots, at the priority it claims at. */
	struct FClaimer
	{
		// A copy, so that it outlasts the ForEach callback it came from.
		FSandboxLintObject Entry;
		ESmartObjectClaimPriority Priority;
	};

	std::vector<FClaimer> Claimers(FSandboxLint& Lint)
	{
		std::vector<FClaimer> Result;
		Lint.ForEach<UZRClaimSmartObjectAction>([&Result](const UZRClaimSmartObjectAction& Action, const FSandboxLintObject& Entry)
		                                        { Result.push_back({Entry, Action.ClaimPriority}); });
		Lint.ForEach<UZRUseSmartObjectAction>([&Result](const UZRUseSmartObjectAction& Action, const FSandboxLintObject& Entry)
		                                      { Result.push_back({Entry, Action.ClaimPriority}); });
		Lint.ForEach<UZRUseGameplayBehaviorSmartObjectAction>([&Result](const UZRUseGameplayBehaviorSmartObjectAction& Action, const FSandboxLintObject& Entry)
		                                                      { Result.push_back({Entry, Action.ClaimPriority}); });
		return Result;
	}

	/** Another claimer whose claims the search at Normal shows to Claimer wrongly: Claimer cannot take them, or cannot see them. */
	const FClaimer* FindMisjudgedClaimer(const FClaimer& Claimer, const std::vector<FClaimer>& All)
	{
		// The two sides of Normal go wrong in opposite ways. Above it, a claimer could take over
		// claims from Normal up to just under its own priority, but the search hides them. Below
		// it, the search offers slots claimed under Normal, yet the claim fails on those at the
		// claimer's own priority or higher. For a claimer at Normal neither range holds anything.
		const bool bAbove = Claimer.Priority > ESmartObjectClaimPriority::Normal;
		for (const FClaimer& Other : All)
		{
			// Also true of the claimer itself, and leaves out others in the same option of the
			// same brain.
			const bool bSame = Other.Entry.Brain == Claimer.Entry.Brain && Other.Entry.Option == Claimer.Entry.Option;
			const bool bSeenWrongly = bAbove ? Other.Priority >= ESmartObjectClaimPriority::Normal && Other.Priority < Claimer.Priority
			                                 : Other.Priority < ESmartObjectClaimPriority::Normal && Other.Priority >= Claimer.Priority;
			if (!bSame && Other.Priority != ESmartObjectClaimPriority::None && bSeenWrongly)
			{
				// The first match is enough, as one example serves the warning; the pointer leads
				// into All and lasts only as long as it does.
				return &Other;
			}
		}
		return nullptr;
	}

	/** The searches filter at Normal whatever a class claims at; warns where the scene's other claimers make that matter. */
	void LintClaimPriorities(FSandboxLint& Lint)
	{
		const std::vector<FClaimer> All = Claimers(Lint);
		for (const FClaimer& Claimer : All)
		{
			const std::string Path = Claimer.Entry.SettingPath("ClaimPriority");
			const std::string Name = Claimer.Entry.GetName() + " of " + Claimer.Entry.GetActorName();
			// Handled before the comparison, which is meant for claimers that can hold a slot.
			if (Claimer.Priority == ESmartObjectClaimPriority::None)
			{
				Lint.Warn(Path, "ClaimPriority of " + Name + " is None: every claim it makes fails");
				continue;
			}
			const FClaimer* Other = Claimer.Priority == ESmartObjectClaimPriority::Normal ? nullptr : FindMisjudgedClaimer(Claimer, All);
			if (!Other)
			{
				continue;
			}
			const std::string Prefix = Name + " claims at " + ClaimPriorityName(Claimer.Priority) + ", but its search filters at Normal: ";
			const std::string OtherName = Other->Entry.GetName() + " of " + Other->Entry.GetActorName() + " claims at " + ClaimPriorityName(Other->Priority);
			if (Claimer.Priority > ESmartObjectClaimPriority::Normal)
			{
				Lint.Warn(Path, Prefix + "it never sees the slots that " + OtherName + ", so it never takes them over");
			}
			else
			{
				Lint.Warn(Path, Prefix + "it can be handed a slot that " + OtherName + ", which it then cannot take, every frame, while free slots wait");
			}
		}
	}

	/** The engine takes any value for these; a negative one cannot be meant. */
	void WarnOfNegative(const FSandboxLintObject& Entry, const char* Setting, float Value, const char* Consequence, FSandboxLint& Lint)
	{
		if (Value < 0.0f)
		{
			Lint.Warn(Entry.SettingPath(Setting), Setting + std::string(" of ") + Entry.GetName() + " is negative (" + Number(Value) + "): " + Consequence);
		}
	}

	void LintNegativeRadii(FSandboxLint& Lint)
	{
		// constexpr lets the lambdas below use it without a capture.
		constexpr const char* NoSearch = "its search finds no slot";
		Lint.ForEach<UZRClaimSmartObjectAction>([&Lint](const UZRClaimSmartObjectAction& Action, const FSandboxLintObject& Entry)
		                                        { WarnOfNegative(Entry, "SearchRadius", Action.SearchRadius, NoSearch, Lint); });
		Lint.ForEach<UZRUseSmartObjectAction>([&Lint](const UZRUseSmartObjectAction& Action, const FSandboxLintObject& Entry)
		                                      {
			WarnOfNegative(Entry, "SearchRadius", Action.SearchRadius, NoSearch, Lint);
			WarnOfNegative(Entry, "AcceptanceRadius", Action.AcceptanceRadius, "no pawn is ever within it, so none counts as arrived", Lint); });
		Lint.ForEach<UZRUseGameplayBehaviorSmartObjectAction>([&Lint](const UZRUseGameplayBehaviorSmartObjectAction& Action, const FSandboxLintObject& Entry)
		                                                      { WarnOfNegative(Entry, "SearchRadius", Action.SearchRadius, NoSearch, Lint); });
	}

	void LintClaimReaders(FSandboxLint& Lint)
	{
		// Built over all brains before the readers are visited, since a reader may come before the
		// action that writes its key.
		const std::map<const FSandboxBrain*, std::set<std::string>> Written = ClaimKeysWritten(Lint);
		Lint.ForEach<UZRReleaseSmartObjectAction>([&Written, &Lint](const UZRReleaseSmartObjectAction& Action, const FSandboxLintObject& Entry)
		                                          { CheckClaimKeyRead(Entry, Action.ClaimHandleKey, Written, Lint); });
		Lint.ForEach<UZRHasClaimedSmartObjectConsideration>([&Written, &Lint](const UZRHasClaimedSmartObjectConsideration& Consideration, const FSandboxLintObject& Entry)
		                                                    {
			// The check stands first so that its warnings are given for inverted considerations
			// too; those are then not reported as scoreless, since with bInvert the lack of a
			// claim can be what scores.
			if (!CheckClaimKeyRead(Entry, Consideration.ClaimHandleKey, Written, Lint) && !Consideration.bInvert)
			{
				Lint.NeverScoresAboveZero(Entry, "no claim is ever in ClaimHandleKey");
			} });
	}
}

void LintSmartObjects(const FSandboxScenario& Scenario, FSandboxLint& Lint)
{
	// The slot list is a temporary that lives until LintSearchers returns, so the lambdas inside
	// may hold it by reference.
	LintSearchers(PlacedSlots(Scenario), Lint);
	LintClaimReaders(Lint);
	LintUseArrival(Scenario, Lint);
	LintClaimPriorities(Lint);
	LintNegativeRadii(Lint);
}

void LintBehaviorConfigs(const std::vector<FSandboxPlacedBehavior>& Behaviors, FSandboxLint& Lint)
{
	for (const FSandboxPlacedBehavior& Behavior : Behaviors)
	{
		// Other kinds of definition cast to null and pass through both tests below without a
		// warning.
		const UGameplayBehaviorSmartObjectBehaviorDefinition* Definition = Cast<UGameplayBehaviorSmartObjectBehaviorDefinition>(Behavior.Definition);
		const UGameplayBehaviorConfig* Config = Definition ? Definition->GameplayBehaviorConfig.Get() : nullptr;
		const std::string Offer = Behavior.SlotLabel + " offers a gameplay behavior ";
		const std::string Consequence = ": a ZRUseGameplayBehaviorSmartObjectAction claims the slot and its task ends at once, with no behavior run";
		if (Definition && !Config)
		{
			Lint.Warn(Behavior.Path + "/settings/GameplayBehaviorConfig", Offer + "without a GameplayBehaviorConfig" + Consequence + "; give it {\"class\": \"ZRTimedBehaviorConfig\", \"settings\": {...}}");
		}
		else if (Config && !Config->BehaviorClass)
		{
			// Reached only with a config present, so its class can be named in the warning.
			Lint.Warn(Behavior.Path + "/settings/GameplayBehaviorConfig", Offer + "whose " + Config->GetClass()->GetName().ToStdString() + " names no BehaviorClass" + Consequence);
		}
	}
}
