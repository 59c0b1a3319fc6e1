#pragma once

#include "CoreMinimal.h"
#include "SmartObjectSubsystem.h"

#include <string>
#include <unordered_map>
#include <vector>

class AActor;
class FSandboxBrain;
class FSandboxScenario;
class FSandboxSlotMisses;
class FSandboxSmartObjectNames;
class UZRAction;
class UZRClaimSmartObjectAction;

/**
 * What each claim action did when the brain activated it, for its activation's line in the trace:
 * the slot it claimed and the key it wrote the claim into, or that it claimed nothing and why (no
 * search, no slot answering it, a claim the subsystem refused). The action searches and claims inside
 * its activation and finishes there, so a search or claim made for its actor while it is active and
 * not yet finishing is its own. Heard as data for the actors the trace prints only; Describe words it.
 */
class FSandboxClaimDeeds
{
public:
	/** Finds the brains' claim actions and listens to the subsystem from now on; Names and Misses outlive this. */
	void Watch(const std::vector<FSandboxBrain>& Brains, USmartObjectSubsystem& Subsystem, const FSandboxSmartObjectNames& Names, const FSandboxSlotMisses& Misses);
	/** Before the frame's tick: forgets the last frame's deeds. */
	void BeforeTick(const FSandboxScenario& Scenario);
	void AfterTick();
	/** What the action did in its activation this frame, worded now; empty for an action this does not watch. */
	std::string Describe(const UZRAction& Action) const;

private:
	struct FClaimer
	{
		const FSandboxBrain* Brain = nullptr;
		const UZRClaimSmartObjectAction* Action = nullptr;
		bool bSearched = false;
		FVector Center = FVector::ZeroVector;
		FSmartObjectRequestResult Found;
		bool bClaimHeard = false;
		FHostSmartObjectCall Claim;
	};

	/** Inside the action's activation: active, and Finished not yet called. */
	static bool IsActivating(const FClaimer& Claimer);
	void ChoosePrinted(const FSandboxScenario& Scenario);
	void HearSearch(const AActor* User, const FSmartObjectRequestResult& Result, const FVector& Center);
	void HearCall(const FHostSmartObjectCall& Call);
	std::string DescribeClaimer(const FClaimer& Claimer) const;

	const USmartObjectSubsystem* Subsystem = nullptr;
	const FSandboxSmartObjectNames* Names = nullptr;
	const FSandboxSlotMisses* Misses = nullptr;
	std::vector<FClaimer> Claimers;
	bool bPrintedChosen = false;
	/** The claimers of the actors the trace prints, by the action and by the actor each brain controls now. */
	std::unordered_map<const UZRAction*, size_t> PrintedByAction;
	std::unordered_map<const AActor*, std::vector<size_t>> PrintedByUser;
	/** The claimer whose search was heard last, whose claim comes next. */
	FClaimer* Searching = nullptr;
	bool bHearing = false;
};
