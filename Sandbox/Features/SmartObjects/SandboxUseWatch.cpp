/*
 * Reports a walk toward a smart object slot that path following ended too far away for the use
 * action to count as arrival. FindIn makes one watch per use action, and Step, run after a frame,
 * follows that action through an activation: it notes that path following moved the pawn, waits
 * for the move to stop, then measures once. FindSlot supplies the slot to measure against, and
 * Explain turns the distance into lines. Those lines last until the next Step, so they have to be
 * read before it.
 */
#include "SandboxUseWatch.h"

#include "AIController.h"
#include "BehaviorTree/BlackboardComponent.h"
#include "BlackboardKeyType_SOClaimHandle.h"
#include "GameFramework/Pawn.h"
#include "Navigation/PathFollowingComponent.h"
#include "SandboxBrain.h"
#include "SandboxTrace.h"
#include "SmartObjectComponent.h"
#include "SmartObjectSubsystem.h"
#include "ZRBrainComponent.h"
#include "ZRUseSmartObjectAction.h"

#include <cmath>

namespace
{
	/** Below what the trace prints with three decimals. */
	constexpr double PrintedPrecision = 0.0005;

	std::string Number(double Value)
	{
		return SandboxTrace::FormatNumber(Value);
	}
}

double WalkStopAcross(double AcceptanceRadius, double MinAgentRadiusPct, const APawn& Pawn)
{
	return AcceptanceRadius + MinAgentRadiusPct * Pawn.GetSimpleCollisionRadius();
}

FSandboxUseWatch::FSandboxUseWatch(std::string InActorName, std::string InLabel, UZRBrainComponent* InBrain, const UZRUseSmartObjectAction* InAction)
    : ActorName(std::move(InActorName))
    , Label(std::move(InLabel))
    , Brain(InBrain)
    , Action(InAction)
{
}

std::vector<FSandboxUseWatch> FSandboxUseWatch::FindIn(const std::vector<FSandboxBrain>& Brains)
{
	std::vector<FSandboxUseWatch> Watches;
	for (const FSandboxBrain& SandboxBrain : Brains)
	{
		const TArray<FZRBrainOption>& Options = SandboxBrain.GetComponent()->GetOptions();
		for (int32 Index = 0; Index < Options.Num(); ++Index)
		{
			if (const UZRUseSmartObjectAction* UseAction = Cast<UZRUseSmartObjectAction>(Options[Index].Action.Get()))
			{
				// Index runs over the component's options but also picks the name from the sandbox
				// brain's own list, so both lists must keep the same order and length. The watch
				// keeps plain pointers to the brain component and the action, and owns neither.
				Watches.push_back(FSandboxUseWatch(SandboxBrain.GetActorName(), SandboxBrain.GetActorName() + " " + SandboxBrain.GetOptions()[static_cast<size_t>(Index)].Name, SandboxBrain.GetComponent(), UseAction));
			}
		}
	}
	return Watches;
}

// The action is still active after a walk that path following has ended, with the pawn outside
// AcceptanceRadius: its arrival test ran at that very spot in the frame the walk ended and in this
// one, and nothing moves the pawn again.
void FSandboxUseWatch::Step(const USmartObjectSubsystem& Subsystem, const std::vector<USmartObjectComponent*>& Objects, double TimeSeconds)
{
	// Cleared before any early return, so a finding is shown for one frame and not repeated.
	Lines.clear();
	if (Brain->GetActiveAction() != Action)
	{
		// The next frame that finds the action active then starts a new activation, with its own
		// clock and its own single report.
		bActive = false;
		return;
	}
	if (!bActive)
	{
		bActive = true;
		ActivatedAt = TimeSeconds;
		bSawMove = false;
		bPartialPath = false;
		bWalkJudged = false;
	}
	const APawn* Pawn = Cast<APawn>(Brain->GetControlledActor());
	const AAIController* Controller = Brain->GetAIController();
	const UPathFollowingComponent* PathFollowing = Controller ? Controller->GetPathFollowingComponent() : nullptr;
	if (!IsValid(Pawn) || !IsValid(PathFollowing) || bWalkJudged)
	{
		return;
	}
	if (PathFollowing->GetStatus() == EPathFollowingStatus::Moving)
	{
		bSawMove = true;
		// Read again in each moving frame, so the answer from the last one is kept for Explain
		// after the walk has stopped.
		bPartialPath = PathFollowing->HasPartialPath();
		return;
	}
	// Without a move seen in this activation there is no walk to judge: the pawn may not have set
	// off yet.
	if (!bSawMove)
	{
		return;
	}
	// The walk is over: the pawn stands where it will stay for this activation, so one look is enough.
	bWalkJudged = true;
	// With no slot found, or the pawn within AcceptanceRadius, no line is written, and this
	// activation is still not looked at again.
	const std::optional<FVector> Slot = FindSlot(Subsystem, Objects, *Pawn);
	if (Slot && FVector::Dist(Pawn->GetActorLocation(), *Slot) > Action->AcceptanceRadius)
	{
		Lines = Explain(TimeSeconds - ActivatedAt, *Pawn, *Slot, PathFollowing->GetHostMinAgentRadiusPct());
	}
}

// The blackboard key is tried first because it names the claim directly. If the key is unset or
// its claim yields no location, the objects' slots are searched in order and the first one whose
// user is this pawn is taken. Empty when neither way finds a slot.
std::optional<FVector> FSandboxUseWatch::FindSlot(const USmartObjectSubsystem& Subsystem, const std::vector<USmartObjectComponent*>& Objects, const APawn& Pawn) const
{
	const UBlackboardComponent* Blackboard = Pawn.FindComponentByClass<UBlackboardComponent>();
	FVector Location;
	if (Blackboard && !Action->ClaimHandleKey.IsNone() && Subsystem.GetSlotLocation(Blackboard->GetValue<UBlackboardKeyType_SOClaimHandle>(Action->ClaimHandleKey), Location))
	{
		return Location;
	}
	TArray<FSmartObjectSlotHandle> Slots;
	for (const USmartObjectComponent* Object : Objects)
	{
		Subsystem.GetAllSlots(IsValid(Object) ? Object->GetRegisteredHandle() : FSmartObjectHandle::Invalid, Slots);
		for (const FSmartObjectSlotHandle Slot : Slots)
		{
			if (Subsystem.GetSlotUserActor(Slot) == &Pawn)
			{
				return Subsystem.GetSlotLocation(Slot).GetValue();
			}
		}
	}
	return std::nullopt;
}

std::vector<std::string> FSandboxUseWatch::Explain(double Seconds, const APawn& Pawn, const FVector& Slot, float MinAgentRadiusPct) const
{
	const FVector Root = Pawn.GetActorLocation();
	const double Radius = Action->AcceptanceRadius;
	const double Across = FVector::Dist2D(Root, Slot);
	const double Above = Root.Z - Slot.Z;
	std::vector<std::string> Explained;
	Explained.push_back("  " + Label + ": moving for " + Number(Seconds) + "s, and path following has stopped the pawn " + Number(FVector::Dist(Root, Slot)) + " cm from its slot, outside AcceptanceRadius " + Number(Radius) + " (" + Number(Across) + " across, " + Number(std::abs(Above)) + (Above >= 0.0 ? " above it" : " below it") + "): the action waits there until the brain switches away");
	std::string Why = "    it counts the pawn arrived only when its root is within AcceptanceRadius of the slot in three dimensions";
	// A height difference that would print as 0.000 is left out. Height alone can prevent arrival:
	// 30 across and 88 above is about 93 cm in three dimensions, outside a radius of 50.
	if (std::abs(Above) >= PrintedPrecision)
	{
		Why += "; the root stands " + Number(std::abs(Above)) + (Above >= 0.0 ? " above" : " below") + " the slot (a pawn's root is half its height, " + Number(Pawn.GetSimpleCollisionHalfHeight()) + ", above its feet): a slot offset " + Number(std::abs(Above)) + (Above >= 0.0 ? " higher" : " lower") + " removes that";
	}
	// The partial path is given as the cause before the overlap stop is considered, so only one of
	// the two is named. Neither is when the pawn is within the radius across and height alone
	// keeps it out.
	if (bPartialPath)
	{
		Why += "; no path reaches the slot: path following took a partial path to the nearest point it could reach";
	}
	else if (Across > Radius)
	{
		Why += "; path following stops on overlap once the feet are within AcceptanceRadius + MinAgentRadiusPct x the pawn's radius (" + Number(Radius) + " + " + Number(MinAgentRadiusPct) + " x " + Number(Pawn.GetSimpleCollisionRadius()) + " = " + Number(WalkStopAcross(Radius, MinAgentRadiusPct, Pawn)) + ") across, so only a last step that ends within " + Number(Radius) + " across arrives, or a pawn the move request finds there already";
	}
	Explained.push_back(Why);
	return Explained;
}
