#pragma once

#include "CoreMinimal.h"

#include <optional>
#include <string>
#include <vector>

class APawn;
class FSandboxBrain;
class UZRBrainComponent;
class UZRUseSmartObjectAction;
class USmartObjectComponent;
class USmartObjectSubsystem;

/**
 * How far across from its goal path following stops a walk asked to stop on overlap: the feet within
 * AcceptanceRadius plus MinAgentRadiusPct times the pawn's radius.
 */
double WalkStopAcross(double AcceptanceRadius, double MinAgentRadiusPct, const APawn& Pawn);

/**
 * Watches one use action of a brain for a walk that ends where the action's arrival test can never
 * pass: the action counts the pawn arrived only when its root is within AcceptanceRadius of the slot
 * in three dimensions, while path following stops the feet once they are within AcceptanceRadius plus
 * 1.1 times the pawn's radius across. The action then waits until the brain switches away; the watch says so
 * once per activation, with the distance and what would make it arrive.
 */
class FSandboxUseWatch
{
public:
	/** One watch per use action of the brains, labelled "<actor> <option>". */
	static std::vector<FSandboxUseWatch> FindIn(const std::vector<FSandboxBrain>& Brains);

	/** After a frame: Objects are the scenario's smart objects, for a claim the action keeps in no key. */
	void Step(const USmartObjectSubsystem& Subsystem, const std::vector<USmartObjectComponent*>& Objects, double TimeSeconds);
	/** What the frame found, for the trace; empty in most frames. */
	const std::vector<std::string>& GetLines() const { return Lines; }
	/** The actor whose brain the action is in. */
	const std::string& GetActorName() const { return ActorName; }

private:
	FSandboxUseWatch(std::string InActorName, std::string InLabel, UZRBrainComponent* InBrain, const UZRUseSmartObjectAction* InAction);

	/** The slot of the claim in the action's key, or else the one its pawn holds. */
	std::optional<FVector> FindSlot(const USmartObjectSubsystem& Subsystem, const std::vector<USmartObjectComponent*>& Objects, const APawn& Pawn) const;
	std::vector<std::string> Explain(double Seconds, const APawn& Pawn, const FVector& Slot, float MinAgentRadiusPct) const;

	std::string ActorName;
	std::string Label;
	UZRBrainComponent* Brain = nullptr;
	const UZRUseSmartObjectAction* Action = nullptr;
	bool bActive = false;
	double ActivatedAt = 0.0;
	/** Path following moved the pawn during this activation, on a partial path or not. */
	bool bSawMove = false;
	bool bPartialPath = false;
	/** The walk of this activation has ended and its end was looked at. */
	bool bWalkJudged = false;
	std::vector<std::string> Lines;
};
