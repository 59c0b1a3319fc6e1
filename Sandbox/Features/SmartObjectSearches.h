#pragma once

#include "CoreMinimal.h"
#include "SmartObjectRuntime.h"
#include "SmartObjectSubsystem.h"

#include <functional>
#include <string>
#include <vector>

class FSandboxBrain;
class UZRConsideration;
class UZRHasClaimedSmartObjectConsideration;
class UZRSmartObjectConsideration;

/**
 * What the smart-object considerations found each frame, for their lines in the trace: the slot a
 * search came to (heard from the subsystem's host find observer, a search told from another by its user,
 * its box and its behavior classes, in the order the brain scores), and the claim a has-claimed
 * consideration saw in its key before the frame's actions ran.
 */
class FSandboxSmartObjectSearches
{
public:
	/** "Bench slot 1" for a slot of a placed object. */
	using FSlotNamer = std::function<std::string(const FSmartObjectSlotHandle&)>;
	/** "Bench slot 0, held", or what is left of a claim. */
	using FClaimNamer = std::function<std::string(const FSmartObjectClaimHandle&)>;

	/** Finds the brains' smart-object considerations and listens to the subsystem's searches from now on. */
	void Watch(const std::vector<FSandboxBrain>& Brains, USmartObjectSubsystem& Subsystem);
	/** Before the frame's tick: forgets the last frame's searches and notes each claim key as the scores will see it. */
	void BeforeTick(const FClaimNamer& ClaimName);
	/** After the tick: what each search came to. */
	void AfterTick(const USmartObjectSubsystem& Subsystem, const FSlotNamer& SlotName);
	/** The line of a consideration this watches; empty for another. */
	std::string GetFinding(const UZRConsideration& Consideration) const;

private:
	struct FSearchRecord
	{
		const AActor* UserActor = nullptr;
		FSmartObjectRequest Request;
		FSmartObjectRequestResult Result;
	};
	struct FSearcher
	{
		const FSandboxBrain* Brain = nullptr;
		const UZRSmartObjectConsideration* Consideration = nullptr;
		std::string Finding;
	};
	struct FClaimReader
	{
		const FSandboxBrain* Brain = nullptr;
		const UZRHasClaimedSmartObjectConsideration* Consideration = nullptr;
		std::string Finding;
	};

	std::string Describe(const FSearcher& Searcher, const USmartObjectSubsystem& Subsystem, const FSlotNamer& SlotName, std::vector<bool>& Taken) const;

	std::vector<FSearcher> Searchers;
	std::vector<FClaimReader> ClaimReaders;
	std::vector<FSearchRecord> Records;
};
