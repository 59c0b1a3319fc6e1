/*
 * Turns the smart-object searches and claim keys of a frame into one line of text per
 * consideration. Watch collects the considerations once; then each frame BeforeTick empties the
 * records and reads the claim keys, the subsystem's observer adds a record per search during the
 * tick, and AfterTick hands the records out to the searchers. GetFinding only looks up the stored
 * text, so it answers for the last frame stepped.
 */
#include "SmartObjectSearches.h"

#include "BehaviorTree/Blackboard/BlackboardKeyType_Vector.h"
#include "BehaviorTree/BlackboardComponent.h"
#include "BlackboardKeyType_SOClaimHandle.h"
#include "GameFramework/Actor.h"
#include "SandboxBlackboardKeys.h"
#include "SandboxBrain.h"
#include "SandboxTrace.h"
#include "Templates/Casts.h"
#include "ZRBrainComponent.h"
#include "ZRHasClaimedSmartObjectConsideration.h"
#include "ZRSmartObjectConsideration.h"

#include <cmath>

namespace
{
	/** The search is the consideration's: same user, a box of its radius, its behavior classes. */
	bool IsSearchOf(const AActor* UserActor, const FSmartObjectRequest& Request, const AActor* Controlled, const UZRSmartObjectConsideration& Consideration)
	{
		// The extent is half the box's size, so it compares directly with the radius; the
		// tolerance absorbs rounding (500.005 matches a radius of 500, 500.02 does not). Two
		// considerations of one user with equal settings both match, which is why Describe also
		// needs the Taken flags.
		return UserActor == Controlled && std::abs(Request.QueryBox.GetExtent().X - Consideration.SearchRadius) < 0.01 && Request.Filter.BehaviorDefinitionClasses == Consideration.BehaviorDefinitionClasses;
	}

	std::string PlaceText(const FVector& Location)
	{
		return "(" + SandboxTrace::FormatNumber(Location.X) + ", " + SandboxTrace::FormatNumber(Location.Y) + ", " + SandboxTrace::FormatNumber(Location.Z) + ")";
	}

	/** ", into Seat", or why the slot's location is kept nowhere. */
	std::string WhereKept(const UZRSmartObjectConsideration& Consideration, const AActor* Controlled)
	{
		const FName Key = Consideration.ResultLocationKey;
		if (Key.IsNone())
		{
			return ", kept nowhere (ResultLocationKey is None)";
		}
		// Looks only at the key's presence and type, not at the value written there.
		const std::string Problem = FindBlackboardKeyProblem(Controlled, Key, UBlackboardKeyType_Vector::StaticClass());
		return Problem.empty() ? ", into " + Key.ToString().ToStdString() : ", kept nowhere (" + Problem + ")";
	}
}

// Keeps pointers to the brains and their considerations, so both must stay in place while this is
// used. A second call would add every consideration again.
void FSandboxSmartObjectSearches::Watch(const std::vector<FSandboxBrain>& Brains, USmartObjectSubsystem& Subsystem)
{
	for (const FSandboxBrain& Brain : Brains)
	{
		for (const FZRBrainOption& Option : Brain.GetComponent()->GetOptions())
		{
			for (const UZRConsideration* Consideration : Option.Considerations)
			{
				if (const UZRSmartObjectConsideration* Search = Cast<UZRSmartObjectConsideration>(Consideration))
				{
					// The order of brains, options and considerations is kept, since AfterTick
					// deals out equal searches in this order.
					Searchers.push_back(FSearcher{&Brain, Search, {}});
				}
				else if (const UZRHasClaimedSmartObjectConsideration* Reader = Cast<UZRHasClaimedSmartObjectConsideration>(Consideration))
				{
					ClaimReaders.push_back(FClaimReader{&Brain, Reader, {}});
				}
			}
		}
	}
	// Without searchers nobody would read the records, so no request is copied. The observer holds
	// this object's address, so the object must not move once it listens.
	if (!Searchers.empty())
	{
		// Only listens: the result the subsystem found goes back unchanged. The subsystem goes with the world, before this.
		Subsystem.OnHostFindSmartObject.AddLambda([this](const FSmartObjectRequest& Request, const AActor* UserActor, const FSmartObjectRequestResult& Result)
		                                          { Records.push_back(FSearchRecord{UserActor, Request, Result}); });
	}
}

void FSandboxSmartObjectSearches::BeforeTick(const FClaimNamer& ClaimName)
{
	Records.clear();
	for (FClaimReader& Reader : ClaimReaders)
	{
		const AActor* Controlled = Reader.Brain->GetComponent()->GetControlledActor();
		const FName Key = Reader.Consideration->ClaimHandleKey;
		const std::string Problem = Key.IsNone() ? std::string("ClaimHandleKey is None") : FindBlackboardKeyProblem(Controlled, Key, UBlackboardKeyType_SOClaimHandle::StaticClass());
		if (!Problem.empty())
		{
			// A key that cannot be read still replaces the finding, so no line of an earlier frame
			// lingers.
			Reader.Finding = "read no claim: " + Problem;
			continue;
		}
		// Needs no null check: an empty problem means the actor is valid and has a blackboard with
		// this key.
		const UBlackboardComponent* Blackboard = Controlled->FindComponentByClass<UBlackboardComponent>();
		Reader.Finding = "read " + Key.ToString().ToStdString() + ": " + ClaimName(Blackboard->GetValue<UBlackboardKeyType_SOClaimHandle>(Key));
	}
}

void FSandboxSmartObjectSearches::AfterTick(const USmartObjectSubsystem& Subsystem, const FSlotNamer& SlotName)
{
	// One flag per record, shared by all searchers of the frame. With two equal searchers and
	// records 0 and 1, the first takes 0, and the second skips it and takes 1.
	std::vector<bool> Taken(Records.size(), false);
	for (FSearcher& Searcher : Searchers)
	{
		Searcher.Finding = Describe(Searcher, Subsystem, SlotName, Taken);
	}
}

std::string FSandboxSmartObjectSearches::Describe(const FSearcher& Searcher, const USmartObjectSubsystem& Subsystem, const FSlotNamer& SlotName, std::vector<bool>& Taken) const
{
	const AActor* Controlled = Searcher.Brain->GetComponent()->GetControlledActor();
	const UZRSmartObjectConsideration& Consideration = *Searcher.Consideration;
	for (size_t Index = 0; Index < Records.size(); ++Index)
	{
		const FSearchRecord& Record = Records[Index];
		if (Taken[Index] || !IsSearchOf(Record.UserActor, Record.Request, Controlled, Consideration))
		{
			continue;
		}
		// Marked before the result is looked at, so a search that found nothing is used up too and
		// is not given to the next equal searcher.
		Taken[Index] = true;
		// An invalid result and a slot without a location both end as an unset value, and so in
		// the same sentence.
		const TOptional<FVector> Location = Record.Result.IsValid() ? Subsystem.GetSlotLocation(Record.Result) : TOptional<FVector>();
		if (!Location.IsSet())
		{
			return "no slot within " + SandboxTrace::FormatNumber(Consideration.SearchRadius) + " cm answers the search";
		}
		// Measured from the centre of the box that was searched, not from where the actor stands
		// after the tick.
		const double Distance = FVector::Dist(Location.GetValue(), Record.Request.QueryBox.GetCenter());
		return "found " + SlotName(Record.Result.SlotHandle) + " at " + PlaceText(Location.GetValue()) + ", " + SandboxTrace::FormatNumber(Distance) + " cm away" + WhereKept(Consideration, Controlled);
	}
	// Reached when no record was left for this consideration; only a radius of 0 or less is named
	// as the reason.
	return Consideration.SearchRadius <= 0.0f ? "searched nothing: SearchRadius is 0 or less" : "searched nothing";
}

std::string FSandboxSmartObjectSearches::GetFinding(const UZRConsideration& Consideration) const
{
	for (const FSearcher& Searcher : Searchers)
	{
		// Compared by address, so equal settings do not confuse two considerations.
		if (Searcher.Consideration == &Consideration)
		{
			return Searcher.Finding;
		}
	}
	for (const FClaimReader& Reader : ClaimReaders)
	{
		if (Reader.Consideration == &Consideration)
		{
			return Reader.Finding;
		}
	}
	return {};
}
