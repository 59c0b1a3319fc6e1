#pragma once

#include "CoreMinimal.h"
#include "SandboxBlackboardKeys.h"
#include "SmartObjectMisses.h"
#include "SmartObjectNames.h"
#include "SmartObjectSubsystem.h"

#include <string>
#include <unordered_map>
#include <vector>

class AActor;
class FSandboxBrain;
class FSandboxScenario;
class UZRConsideration;
class UZRHasClaimedSmartObjectConsideration;
class UZRSmartObjectConsideration;

/**
 * What the smart-object considerations found each frame, for their lines in the trace: the slot a
 * search came to (heard from the subsystem's host find observer, a search told from another by its
 * user, its box and its behavior classes, in the order the brain scores), and the claim a
 * has-claimed consideration saw in its key before the frame's actions ran. A frame keeps these as
 * data, for the actors whose lines the trace prints only; Describe words one when it prints it.
 */
class FSandboxSmartObjectSearches
{
public:
	/** Finds the brains' smart-object considerations and listens to the subsystem's searches from now on; Names and Misses outlive this. */
	void Watch(const std::vector<FSandboxBrain>& Brains, USmartObjectSubsystem& Subsystem, const FSandboxSmartObjectNames& Names, const FSandboxSlotMisses& Misses);
	/** Before the frame's tick: forgets the last frame's searches and notes each claim key as the scores will see it. */
	void BeforeTick(const FSandboxScenario& Scenario);
	/** After the tick: the frame's searches are all heard. */
	void AfterTick();
	/** The line of a consideration this watches, worded now; empty for another. */
	std::string Describe(const UZRConsideration& Consideration) const;

private:
	struct FSearcher
	{
		const FSandboxBrain* Brain = nullptr;
		const UZRSmartObjectConsideration* Consideration = nullptr;
		/** The brain's controlled actor when the searchers were indexed by user. */
		const AActor* User = nullptr;
		/** The frame heard the search; where its box stood and what it found. */
		bool bHeard = false;
		FVector Center = FVector::ZeroVector;
		FSmartObjectRequestResult Result;
	};
	struct FClaimReader
	{
		const FSandboxBrain* Brain = nullptr;
		const UZRHasClaimedSmartObjectConsideration* Consideration = nullptr;
		/** Before the tick: whether the key could be read, and what it held. */
		FSandboxBlackboardKeyCheck Check;
		FSandboxClaimView Claim;
	};
	/** Where a watched consideration's frame is kept. */
	struct FEntry
	{
		bool bSearcher = false;
		size_t Index = 0;
	};

	/** A search the subsystem made: the first searcher of its user, in scoring order, that has heard none of its kind this frame takes it. */
	void Hear(const FSmartObjectRequest& Request, const AActor* UserActor, const FSmartObjectRequestResult& Result);
	/** Keeps track of the considerations of the actors the trace prints, and of no others. */
	void ChoosePrinted(const FSandboxScenario& Scenario);
	/** The searchers by the actor each brain controls now; rebuilt only when a brain controls another actor. */
	void IndexSearchersByUser();
	void ReadClaim(FClaimReader& Reader) const;
	std::string DescribeSearch(const FSearcher& Searcher) const;
	std::string DescribeClaimRead(const FClaimReader& Reader) const;

	const USmartObjectSubsystem* Subsystem = nullptr;
	const FSandboxSmartObjectNames* Names = nullptr;
	const FSandboxSlotMisses* Misses = nullptr;
	/** Each watched consideration's place among the searchers or the readers. */
	std::unordered_map<const UZRConsideration*, FEntry> Entries;
	std::vector<FSearcher> Searchers;
	std::vector<FClaimReader> ClaimReaders;
	/** Of those, the ones whose actors the trace prints, chosen before the first frame. */
	bool bPrintedChosen = false;
	std::vector<size_t> PrintedSearchers;
	std::vector<size_t> PrintedReaders;
	std::unordered_map<const AActor*, std::vector<size_t>> SearchersByUser;
	/** Between BeforeTick and AfterTick: a search heard belongs to the frame. */
	bool bHearing = false;
};
