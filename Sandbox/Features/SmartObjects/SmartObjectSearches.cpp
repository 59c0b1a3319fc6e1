/*
 * Matches the searches a subsystem reports to the considerations that made them, and words the
 * outcome on request. Watch comes first and fills Searchers and ClaimReaders; each frame then runs
 * BeforeTick, the tick during which Hear receives searches, and AfterTick, with Describe reading
 * what was kept. Entries, the printed lists and SearchersByUser all hold positions in those two
 * vectors, so their elements must keep their places.
 */
#include "SmartObjectSearches.h"

#include "BehaviorTree/Blackboard/BlackboardKeyType_Vector.h"
#include "BehaviorTree/BlackboardComponent.h"
#include "BlackboardKeyType_SOClaimHandle.h"
#include "GameFramework/Actor.h"
#include "SandboxBrain.h"
#include "SandboxDescriptions.h"
#include "SandboxScenario.h"
#include "SandboxTrace.h"
#include "Templates/Casts.h"
#include "ZRBrainComponent.h"
#include "ZRHasClaimedSmartObjectConsideration.h"
#include "ZRSmartObjectConsideration.h"

#include <algorithm>
#include <cmath>

namespace
{
	/** The search is the consideration's kind: a box of its radius and its behavior classes. */
	bool IsSearchOf(const FSmartObjectRequest& Request, const UZRSmartObjectConsideration& Consideration)
	{
		// The box is a cube, so one axis is enough, and the tolerance absorbs rounding: a radius
		// of 500 matches an extent of 499.995 but not 500.02. Tag settings are not compared, so
		// two considerations that differ only there both match, and Hear tells them apart by
		// order.
		return std::abs(Request.QueryBox.GetExtent().X - Consideration.SearchRadius) < 0.01 && Request.Filter.BehaviorDefinitionClasses == Consideration.BehaviorDefinitionClasses;
	}

	const AActor* ControlledBy(const FSandboxBrain& Brain)
	{
		return Brain.GetComponent()->GetControlledActor();
	}

	std::string PlaceText(const FVector& Location)
	{
		return "(" + SandboxTrace::FormatNumber(Location.X) + ", " + SandboxTrace::FormatNumber(Location.Y) + ", " + SandboxTrace::FormatNumber(Location.Z) + ")";
	}

}

void FSandboxSmartObjectSearches::Watch(const std::vector<FSandboxBrain>& Brains, USmartObjectSubsystem& InSubsystem, const FSandboxSmartObjectNames& InNames, const FSandboxSlotMisses& InMisses)
{
	Subsystem = &InSubsystem;
	Names = &InNames;
	Misses = &InMisses;
	// Pointers to the elements of Brains are kept, so that vector must outlive this and not
	// reallocate. Walking options and considerations in order is what puts each brain's searchers
	// in scoring order, which Hear relies on.
	for (const FSandboxBrain& Brain : Brains)
	{
		for (const FZRBrainOption& Option : Brain.GetComponent()->GetOptions())
		{
			for (const UZRConsideration* Consideration : Option.Considerations)
			{
				if (const UZRSmartObjectConsideration* Search = Cast<UZRSmartObjectConsideration>(Consideration))
				{
					// The size before the push is the index the new searcher gets, so the entry
					// must be made first.
					Entries.emplace(Consideration, FEntry{true, Searchers.size()});
					Searchers.push_back(FSearcher{&Brain, Search, nullptr, false, FVector::ZeroVector, {}});
				}
				else if (const UZRHasClaimedSmartObjectConsideration* Reader = Cast<UZRHasClaimedSmartObjectConsideration>(Consideration))
				{
					Entries.emplace(Consideration, FEntry{false, ClaimReaders.size()});
					ClaimReaders.push_back(FClaimReader{&Brain, Reader, {}, {}});
				}
			}
		}
	}
	// The listener captures this, so the object must stay at the same address while the subsystem
	// can still broadcast. Without searchers there is nothing to match, and no listener is added.
	if (!Searchers.empty())
	{
		// Only listens: the result the subsystem found goes back unchanged. The subsystem goes with the world, before this.
		InSubsystem.OnHostFindSmartObject.AddLambda([this](const FSmartObjectRequest& Request, const AActor* UserActor, const FSmartObjectRequestResult& Result)
		                                            { Hear(Request, UserActor, Result); });
	}
}

void FSandboxSmartObjectSearches::ChoosePrinted(const FSandboxScenario& Scenario)
{
	// BeforeTick calls this once; a second run would append the same indices again.
	bPrintedChosen = true;
	for (size_t Index = 0; Index < Searchers.size(); ++Index)
	{
		if (Scenario.IsWorded(Searchers[Index].Brain->GetActorName()))
		{
			PrintedSearchers.push_back(Index);
		}
	}
	for (size_t Index = 0; Index < ClaimReaders.size(); ++Index)
	{
		if (Scenario.IsWorded(ClaimReaders[Index].Brain->GetActorName()))
		{
			PrintedReaders.push_back(Index);
		}
	}
}

void FSandboxSmartObjectSearches::IndexSearchersByUser()
{
	// The empty map forces the first build, when User is still null throughout. After that, one
	// brain with a different controlled actor is enough to make the index stale.
	const bool bCurrent = !SearchersByUser.empty() && std::all_of(PrintedSearchers.begin(), PrintedSearchers.end(), [this](size_t Index)
	                                                              { return Searchers[Index].User == ControlledBy(*Searchers[Index].Brain); });
	if (bCurrent || PrintedSearchers.empty())
	{
		return;
	}
	// The whole map is rebuilt, since one actor's list may hold several searchers;
	// PrintedSearchers runs in ascending order, so each list stays in scoring order.
	SearchersByUser.clear();
	for (const size_t Index : PrintedSearchers)
	{
		Searchers[Index].User = ControlledBy(*Searchers[Index].Brain);
		SearchersByUser[Searchers[Index].User].push_back(Index);
	}
}

void FSandboxSmartObjectSearches::BeforeTick(const FSandboxScenario& Scenario)
{
	if (!bPrintedChosen)
	{
		ChoosePrinted(Scenario);
	}
	IndexSearchersByUser();
	// Clearing the flag is enough: the old Center and Result remain, but DescribeSearch reads them
	// only once bHeard is set again.
	for (const size_t Index : PrintedSearchers)
	{
		Searchers[Index].bHeard = false;
	}
	bHearing = true;
	for (const size_t Index : PrintedReaders)
	{
		ReadClaim(ClaimReaders[Index]);
	}
}

void FSandboxSmartObjectSearches::ReadClaim(FClaimReader& Reader) const
{
	const AActor* Controlled = ControlledBy(*Reader.Brain);
	const FName Key = Reader.Consideration->ClaimHandleKey;
	// Check keeps its default here; DescribeClaimRead tests for None before it looks at Check.
	if (Key.IsNone())
	{
		return;
	}
	Reader.Check = CheckBlackboardKey(Controlled, Key, UBlackboardKeyType_SOClaimHandle::StaticClass());
	// The actor and its blackboard are dereferenced only once the check has found the key.
	// Otherwise Claim keeps an earlier view, which DescribeClaimRead does not word because it
	// tests Check first.
	if (Reader.Check.HasKey())
	{
		const UBlackboardComponent* Blackboard = Controlled->FindComponentByClass<UBlackboardComponent>();
		Reader.Claim = Names->ViewClaim(*Subsystem, Blackboard->GetValue<UBlackboardKeyType_SOClaimHandle>(Key));
	}
}

void FSandboxSmartObjectSearches::AfterTick()
{
	bHearing = false;
}

void FSandboxSmartObjectSearches::Hear(const FSmartObjectRequest& Request, const AActor* UserActor, const FSmartObjectRequestResult& Result)
{
	// Outside the tick the lookup is skipped, so a search made then is not taken for a
	// consideration's.
	const auto It = bHearing ? SearchersByUser.find(UserActor) : SearchersByUser.end();
	if (It == SearchersByUser.end())
	{
		return;
	}
	for (const size_t Index : It->second)
	{
		FSearcher& Searcher = Searchers[Index];
		// Each searcher takes one search a frame. With two alike on one actor, the first search
		// goes to the first, the second to the second, and a third is dropped.
		if (!Searcher.bHeard && IsSearchOf(Request, *Searcher.Consideration))
		{
			Searcher.bHeard = true;
			Searcher.Center = Request.QueryBox.GetCenter();
			Searcher.Result = Result;
			return;
		}
	}
}

std::string FSandboxSmartObjectSearches::Describe(const UZRConsideration& Consideration) const
{
	const auto It = Entries.find(&Consideration);
	if (It == Entries.end())
	{
		return {};
	}
	// Counted only for a watched consideration, as the early return has already left for others.
	SandboxDescriptions::CountOne();
	const FEntry& Entry = It->second;
	return Entry.bSearcher ? DescribeSearch(Searchers[Entry.Index]) : DescribeClaimRead(ClaimReaders[Entry.Index]);
}

std::string FSandboxSmartObjectSearches::DescribeSearch(const FSearcher& Searcher) const
{
	const UZRSmartObjectConsideration& Consideration = *Searcher.Consideration;
	if (!Searcher.bHeard)
	{
		return Consideration.SearchRadius <= 0.0f ? "searched nothing: SearchRadius is 0 or less" : "searched nothing";
	}
	// The location is asked for now, not when the search was heard, so a result whose slot has
	// since lost its location is worded as a miss too.
	const TOptional<FVector> Location = Searcher.Result.IsValid() ? Subsystem->GetSlotLocation(Searcher.Result) : TOptional<FVector>();
	if (!Location.IsSet())
	{
		// The search is put together again from the heard centre and the consideration's current
		// settings; the values must follow the field order of FSandboxSlotSearch.
		return Misses->DescribeNoSlot({Searcher.Center, Consideration.SearchRadius, &Consideration.BehaviorDefinitionClasses, &Consideration.ActivityRequirements, &Consideration.UserTags});
	}
	// Measured in three dimensions from the box's centre: a slot 300 along X and 400 along Y is
	// 500 cm away.
	const double Distance = FVector::Dist(Location.GetValue(), Searcher.Center);
	return "found " + Names->SlotName(Searcher.Result.SlotHandle) + " at " + PlaceText(Location.GetValue()) + ", " + SandboxTrace::FormatNumber(Distance) + " cm away, " + DescribeWhereKept(ControlledBy(*Searcher.Brain), "ResultLocationKey", Consideration.ResultLocationKey, UBlackboardKeyType_Vector::StaticClass());
}

std::string FSandboxSmartObjectSearches::DescribeClaimRead(const FClaimReader& Reader) const
{
	const FName Key = Reader.Consideration->ClaimHandleKey;
	if (Key.IsNone())
	{
		return "read no claim: ClaimHandleKey is None";
	}
	// The reason comes from the check made before the tick, so it tells what stood in the way
	// then, not now.
	if (!Reader.Check.HasKey())
	{
		return "read no claim: " + DescribeBlackboardKeyProblem(Reader.Check, Key, UBlackboardKeyType_SOClaimHandle::StaticClass());
	}
	return "read " + Key.ToString().ToStdString() + ": " + Names->ClaimText(Reader.Claim);
}
