/*
 * Records what claim actions search for and claim during a tick, and words it afterwards. Watch
 * collects the actions and subscribes to the subsystem's search and call events. Each frame needs
 * BeforeTick, the tick, then AfterTick: the first clears the records and opens hearing, the last
 * closes it. HearSearch ties a search to a claimer through the actor its brain controls and leaves
 * that claimer in Searching, where HearCall looks for the claim that follows. Describe reads the
 * records, which stand until the next BeforeTick.
 */
#include "SmartObjectClaimDeeds.h"

#include "BehaviorTree/Blackboard/BlackboardKeyType_Vector.h"
#include "BlackboardKeyType_SOClaimHandle.h"
#include "SandboxBlackboardKeys.h"
#include "SandboxBrain.h"
#include "SandboxDescriptions.h"
#include "SandboxScenario.h"
#include "SmartObjectMisses.h"
#include "SmartObjectNames.h"
#include "Templates/Casts.h"
#include "ZRBrainComponent.h"
#include "ZRClaimSmartObjectAction.h"

void FSandboxClaimDeeds::Watch(const std::vector<FSandboxBrain>& Brains, USmartObjectSubsystem& InSubsystem, const FSandboxSmartObjectNames& InNames, const FSandboxSlotMisses& InMisses)
{
	Subsystem = &InSubsystem;
	Names = &InNames;
	Misses = &InMisses;
	for (const FSandboxBrain& Brain : Brains)
	{
		for (const FZRBrainOption& Option : Brain.GetComponent()->GetOptions())
		{
			if (const UZRClaimSmartObjectAction* Action = Cast<UZRClaimSmartObjectAction>(Option.Action.Get()))
			{
				// Keeps the address of the element in Brains, so that vector must neither
				// reallocate nor go away while this is in use. Claimers itself must not grow once
				// hearing starts, since Searching points into it.
				Claimers.push_back(FClaimer{&Brain, Action, false, FVector::ZeroVector, {}, false, {}});
			}
		}
	}
	if (Claimers.empty())
	{
		return;
	}
	// Only listens; the subsystem goes with the world, before this.
	InSubsystem.OnHostFindSmartObject.AddLambda([this](const FSmartObjectRequest& Request, const AActor* UserActor, const FSmartObjectRequestResult& Result)
	                                            { HearSearch(UserActor, Result, Request.QueryBox.GetCenter()); });
	InSubsystem.OnHostSmartObjectCall.AddLambda([this](const FHostSmartObjectCall& Call)
	                                            { HearCall(Call); });
}

// Runs once, at the first BeforeTick; the choice of actors then holds for all later frames.
void FSandboxClaimDeeds::ChoosePrinted(const FSandboxScenario& Scenario)
{
	bPrintedChosen = true;
	for (size_t Index = 0; Index < Claimers.size(); ++Index)
	{
		if (Scenario.IsWorded(Claimers[Index].Brain->GetActorName()))
		{
			PrintedByAction.emplace(Claimers[Index].Action, Index);
		}
	}
}

void FSandboxClaimDeeds::BeforeTick(const FSandboxScenario& Scenario)
{
	if (!bPrintedChosen)
	{
		ChoosePrinted(Scenario);
	}
	// A brain may control another actor from one frame to the next; the claimers printed are few.
	PrintedByUser.clear();
	for (const auto& [Action, Index] : PrintedByAction)
	{
		FClaimer& Claimer = Claimers[Index];
		Claimer.bSearched = false;
		Claimer.bClaimHeard = false;
		PrintedByUser[Claimer.Brain->GetComponent()->GetControlledActor()].push_back(Index);
	}
	// With no claimer to print, hearing stays off and HearSearch returns without a lookup.
	bHearing = !PrintedByAction.empty();
}

void FSandboxClaimDeeds::AfterTick()
{
	bHearing = false;
	// A claim made between ticks must not be credited to a search from this one.
	Searching = nullptr;
}

bool FSandboxClaimDeeds::IsActivating(const FClaimer& Claimer)
{
	return Claimer.Action->IsActive() && !Claimer.Action->IsFinishing();
}

void FSandboxClaimDeeds::HearSearch(const AActor* User, const FSmartObjectRequestResult& Result, const FVector& Center)
{
	const auto It = bHearing ? PrintedByUser.find(User) : PrintedByUser.end();
	if (It == PrintedByUser.end())
	{
		return;
	}
	// Several claimers may share one actor, so the search goes to the first that is inside its
	// activation and has none recorded yet. Later searches in the same activation leave the record
	// as it is.
	for (const size_t Index : It->second)
	{
		FClaimer& Claimer = Claimers[Index];
		if (IsActivating(Claimer) && !Claimer.bSearched)
		{
			Claimer.bSearched = true;
			Claimer.Center = Center;
			Claimer.Found = Result;
			Searching = &Claimer;
			return;
		}
	}
}

void FSandboxClaimDeeds::HearCall(const FHostSmartObjectCall& Call)
{
	// Calls of other kinds leave Searching in place, so they may come between the search and its
	// claim.
	if (!Searching || Call.Kind != EHostSmartObjectCall::Claim)
	{
		return;
	}
	// The slot must be the one the search found; otherwise the claim is not recorded. The next
	// claim heard ends the wait either way.
	if (IsActivating(*Searching) && !Searching->bClaimHeard && Call.SlotHandle == Searching->Found.SlotHandle)
	{
		Searching->bClaimHeard = true;
		Searching->Claim = Call;
	}
	Searching = nullptr;
}

std::string FSandboxClaimDeeds::Describe(const UZRAction& Action) const
{
	const auto It = PrintedByAction.find(&Action);
	if (It == PrintedByAction.end())
	{
		return {};
	}
	SandboxDescriptions::CountOne();
	return DescribeClaimer(Claimers[It->second]);
}

// Follows the order of the deed: no search, a search without a result, a slot found but not
// claimed, a claim refused, a claim made. The first step that did not happen decides the text, so
// the fields of later steps are read only once they are filled.
std::string FSandboxClaimDeeds::DescribeClaimer(const FClaimer& Claimer) const
{
	const UZRClaimSmartObjectAction& Action = *Claimer.Action;
	if (!Claimer.bSearched)
	{
		return Action.SearchRadius <= 0.0f ? "claimed nothing: SearchRadius is 0 or less, so it searched nothing" : "claimed nothing: it searched nothing";
	}
	if (!Claimer.Found.IsValid())
	{
		// Misses reads the slots as they are now, not as they were during the search, so wording
		// this late can give a different picture from the one the search met.
		return "claimed nothing: " + Misses->DescribeNoSlot({Claimer.Center, Action.SearchRadius, &Action.BehaviorDefinitionClasses, &Action.ActivityRequirements, &Action.UserTags});
	}
	const std::string Slot = Names->SlotName(Claimer.Found.SlotHandle);
	if (!Claimer.bClaimHeard)
	{
		return "claimed nothing: the search found " + Slot + ", which it did not claim";
	}
	const std::string Priority = ClaimPriorityName(Claimer.Claim.ClaimPriority);
	if (!Claimer.Claim.bSucceeded)
	{
		return "claimed nothing: the search found " + Slot + ", but the subsystem refused its claim at " + Priority + ": " + Misses->DescribeRefusedClaim(Claimer.Found.SlotHandle, Claimer.Claim.ClaimPriority);
	}
	const AActor* Controlled = Claimer.Brain->GetComponent()->GetControlledActor();
	std::string Text = "claimed " + Slot + " at " + Priority + ", " + DescribeWhereKept(Controlled, "ClaimHandleKey", Action.ClaimHandleKey, UBlackboardKeyType_SOClaimHandle::StaticClass());
	if (!Action.SlotLocationKey.IsNone())
	{
		Text += "; its location " + DescribeWhereKept(Controlled, "SlotLocationKey", Action.SlotLocationKey, UBlackboardKeyType_Vector::StaticClass());
	}
	return Text;
}
