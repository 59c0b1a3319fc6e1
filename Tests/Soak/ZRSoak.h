#pragma once

#include "CoreMinimal.h"
#include "Misc/HostFaults.h"
#include "SmartObjectRuntime.h"
#include "UObject/WeakObjectPtr.h"
#include "ZRBrainComponent.h"
#include "ZRTestWorld.h"

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <random>
#include <string>

class AAIController;
class AActor;
class AZRSandboxAIController;
class UAbilitySystemComponent;
class UBlackboardComponent;
class UGameplayTask;
class USmartObjectComponent;
class USmartObjectSubsystem;
class UZRAction;
class UZRFixedConsideration;

namespace UE::ZRSoak
{
	/** Every blackboard's keys, the influence map's name and the tag the tag considerations read. */
	inline const FName ClaimKey("Claim");
	inline const FName SpotKey("Spot");
	inline const FName MapName("Threat");
	inline const FName AlertTag("State.Alert");
}

/** What the soak is asked to do. */
struct FZRSoakSettings
{
	uint64 Seed = 0;
	int32 NumAgents = 48;
	int64 AgentFrames = 60000;
	/** The share of the engine calls the host could refuse that it refuses, at random; 0 refuses none. */
	double FaultRate = 0.1;
};

/** How many calls of each kind the host refused. */
using FZRSoakFaultCounts = std::array<int64, static_cast<size_t>(EHostFault::Count)>;

/** An option's life as the brain's records tell it. */
struct FZRSoakOptionState
{
	/** Kept raw as well: a destroyed brain's actions stay readable until the next collection. */
	UZRAction* Action = nullptr;
	bool bActive = false;
	bool bFinished = false;
	int32 Activations = 0;
};

/** A gameplay task the soak saw running, and the activation that started it. */
struct FZRSoakTask
{
	TWeakObjectPtr<UGameplayTask> Task;
	int32 Option = INDEX_NONE;
	int32 Activation = 0;
};

/** One brain and what it controls: a pawn possessed by an AI controller, or a plain actor. */
struct FZRSoakAgent
{
	int32 Id = 0;
	TWeakObjectPtr<AActor> Controlled;
	TWeakObjectPtr<AZRSandboxAIController> Controller;
	TWeakObjectPtr<UZRBrainComponent> Brain;
	TWeakObjectPtr<UBlackboardComponent> Blackboard;
	TWeakObjectPtr<UAbilitySystemComponent> AbilitySystem;
	/** Each option's random gate, so that the brain switches at random. */
	TArray<TWeakObjectPtr<UZRFixedConsideration>> Gates;
	TArray<FZRSoakOptionState> Options;
	TArray<FZRSoakTask> Tasks;
	/** The claim in the key before the frame, to tell a claim the claim action overwrote. */
	FSmartObjectClaimHandle KeyClaimBefore;
	int32 LastRecordedFrame = INDEX_NONE;
};

/**
 * Many agents with brains drawn at random from every class of the module, in one world, while
 * actors, components, smart objects, tasks and behaviors are destroyed at random and garbage is
 * collected. After every frame it checks that no claim, binding or task is left behind, that
 * scores stay in 0..1 and that each finish is followed by one deactivation.
 */
class FZRSoak
{
public:
	explicit FZRSoak(const FZRSoakSettings& InSettings);

	/** Plays until the agent-frames are done or an invariant breaks; empty when none broke, else what broke. */
	std::string Run();

	int64 GetAgentFramesRun() const { return AgentFramesRun; }
	int32 GetFramesRun() const { return Frame; }
	/** Claims the module leaves held by its documented rules, and those left in a destroyed blackboard. */
	int32 GetClaimsLeftByRule() const { return NumLeftByRule; }
	int32 GetClaimsLeftWithBlackboard() const { return NumLeftWithBlackboard; }
	int32 GetDestructions() const { return NumDestructions; }
	/** What the checks met, so that a run shows it exercised them: activations per action class, tasks followed, bindings and held slots checked. */
	const std::map<std::string, int64>& GetActivationsByClass() const { return ActivationsByClass; }
	int64 GetTasksFollowed() const { return NumTasksFollowed; }
	int64 GetBindingsChecked() const { return NumBindingsChecked; }
	int64 GetHeldSlotsChecked() const { return NumHeldSlotsChecked; }
	int32 GetCollections() const { return NumCollections; }
	const FZRSoakFaultCounts& GetFaultCounts() const { return FaultCounts; }

private:
	// Set-up (ZRSoakWorld.cpp).
	void SetUpWorld();
	void SpawnSmartObject();
	void SpawnAgent();
	void AddRandomOption(FZRSoakAgent& Agent);
	void AddModuleConsideration(UZRBrainComponent& Brain, UZRAction& Action);
	AActor* SpawnControlled(bool bPawn, const FVector& Location);
	FVector RandomLocation();

	// Chaos (ZRSoakChaos.cpp).
	/** Whether the host refuses this call: a draw at the fault rate, counted. */
	bool RefuseAtRandom(EHostFault Kind);
	void ShakeGates();
	void DestroyAtRandom();
	void DestroyOne(FZRSoakAgent& Agent);
	/** Destroys an actor, noting the claim its blackboard's key held while it holds its slot: the engine frees nothing there. */
	void DestroyActorAndNote(AActor* Actor);
	void DestroyBlackboardAndNote(UBlackboardComponent* Blackboard);
	void NoteClaimLeftInBlackboard(const UBlackboardComponent* Blackboard);
	void RetireAgents();
	void RefillWorld();

	// Invariants (ZRSoakInvariants.cpp); each returns what broke, or an empty text.
	void RememberKeysBeforeFrame();
	std::string CheckFrame();
	std::string CheckBrain(FZRSoakAgent& Agent);
	std::string CheckScores(const FZRSoakAgent& Agent, const FZRBrainFrameRecord& Record) const;
	std::string CheckEvents(FZRSoakAgent& Agent, const FZRBrainFrameRecord& Record);
	std::string CheckDeadBrain(FZRSoakAgent& Agent);
	std::string CheckBindings(const FZRSoakAgent& Agent);
	std::string CheckTasks(FZRSoakAgent& Agent);
	void NoteClaimsLeftByRule(const FZRSoakAgent& Agent);
	std::string CheckSlots();
	bool HasHolder(const FSmartObjectClaimHandle& Claim, const AActor* UserActor) const;
	std::string Describe(const FZRSoakAgent& Agent) const;

	FZRSoakSettings Settings;
	std::mt19937_64 Random;
	/** The refusals' own draws, so that the scene's draws do not depend on how many calls the engine got. */
	std::mt19937_64 FaultRandom;
	FZRSoakFaultCounts FaultCounts{};
	FZRTestWorld TestWorld;
	/** After the world: ends before it, so that nothing is refused while the world is torn down. */
	std::optional<FHostFaultScope> Faults;
	USmartObjectSubsystem* Subsystem = nullptr;
	TArray<FZRSoakAgent> Agents;
	TArray<TWeakObjectPtr<USmartObjectComponent>> SmartObjects;
	/** The claims live tasks and live blackboards hold, gathered each frame. */
	TArray<FSmartObjectClaimHandle> HeldClaims;
	/** Claims the claim action leaves held by rule: one it overwrote in its key, or one made without a key. */
	TArray<FSmartObjectClaimHandle> LeftByRule;
	/** Claims in the key of a blackboard the soak destroyed: neither the engine nor the module frees them. */
	TArray<FSmartObjectClaimHandle> LeftWithBlackboard;
	int32 Frame = 0;
	int32 NextAgentId = 0;
	int64 AgentFramesRun = 0;
	int32 NumLeftByRule = 0;
	int32 NumLeftWithBlackboard = 0;
	int32 NumDestructions = 0;
	int32 NumCollections = 0;
	std::map<std::string, int64> ActivationsByClass;
	int64 NumTasksFollowed = 0;
	int64 NumBindingsChecked = 0;
	int64 NumHeldSlotsChecked = 0;
};
