// What happens to the soak's world at random between frames: gates and tags change, things are
// destroyed, garbage is collected, and the dead are replaced.

#include "AI/AITask_UseGameplayBehaviorSmartObject.h"
#include "AbilitySystemComponent.h"
#include "BehaviorTree/BlackboardComponent.h"
#include "GameFramework/Actor.h"
#include "GameplayBehavior.h"
#include "GameplayTagContainer.h"
#include "SmartObjectBlueprintFunctionLibrary.h"
#include "SmartObjectComponent.h"
#include "SmartObjectSubsystem.h"
#include "ZRFixedConsideration.h"
#include "ZRSandboxAIController.h"
#include "ZRSandboxAttributeSet.h"
#include "ZRSmartObjectTestSupport.h"
#include "ZRSoak.h"

namespace
{
	/** The odds, per frame, that something is done to one agent, to one smart object, and that garbage is collected. */
	constexpr double AgentDestructionOdds = 1.0 / 400.0;
	constexpr double SmartObjectDestructionOdds = 1.0 / 800.0;
	constexpr double CollectionOdds = 1.0 / 40.0;
	// Rolled once for each live gate, so an agent with five options, and so five gates, sees a
	// change about every second frame: 5 * 0.1 = 0.5.
	constexpr double GateChangeOdds = 0.1;
	constexpr double TagChangeOdds = 0.02;

	/** The first task the controller runs that has not ended, or null. */
	UAITask_UseGameplayBehaviorSmartObject* FindRunningTask(const AZRSandboxAIController* Controller)
	{
		if (!IsValid(Controller))
		{
			return nullptr;
		}
		for (const TObjectPtr<UGameplayTask>& Task : Controller->Tasks)
		{
			UAITask_UseGameplayBehaviorSmartObject* UseTask = Cast<UAITask_UseGameplayBehaviorSmartObject>(Task.Get());
			if (IsValid(UseTask) && !UseTask->IsFinished())
			{
				return UseTask;
			}
		}
		return nullptr;
	}
}

// The constructor hands this to Faults, which asks it about each refusable call; true means
// refuse. It draws from FaultRandom, so that asking does not itself use up numbers of Random,
// which builds and shakes the world. FaultRate has to lie in 0..1, as the distribution requires.
bool FZRSoak::RefuseAtRandom(EHostFault Kind)
{
	if (!std::bernoulli_distribution(Settings.FaultRate)(FaultRandom))
	{
		return false;
	}
	// The kind's numeric value is the index, so FaultCounts needs an element for each enumerator.
	++FaultCounts[static_cast<size_t>(Kind)];
	return true;
}

// Runs before the tick, so the brains score this frame with the new values. Each live gate is
// rolled on its own; the alert tag and the health share one roll per agent.
void FZRSoak::ShakeGates()
{
	std::uniform_real_distribution<double> Chance(0.0, 1.0);
	for (FZRSoakAgent& Agent : Agents)
	{
		for (const TWeakObjectPtr<UZRFixedConsideration>& Gate : Agent.Gates)
		{
			if (Gate.IsValid() && Chance(Random) < GateChangeOdds)
			{
				const double Draw = Chance(Random);
				// A Draw of 0.2 closes the gate, 0.4 opens it fully and 0.7 takes a fresh uniform
				// value: shares of 30, 20 and 50 percent. The exact ends 0 and 1 have shares of
				// their own because a uniform draw would hardly ever land on them.
				Gate->Value = Draw < 0.3 ? 0.0f : (Draw < 0.5 ? 1.0f : static_cast<float>(Chance(Random)));
			}
		}
		UAbilitySystemComponent* AbilitySystem = Agent.AbilitySystem.Get();
		if (AbilitySystem && Chance(Random) < TagChangeOdds)
		{
			const FGameplayTag Alert = FGameplayTag::RequestGameplayTag(UE::ZRSoak::AlertTag);
			if (AbilitySystem->HasMatchingGameplayTag(Alert))
			{
				AbilitySystem->RemoveLooseGameplayTag(Alert);
			}
			else
			{
				AbilitySystem->AddLooseGameplayTag(Alert);
			}
			// Stays within 0 to 100, matching the maximum health of 100 that SpawnControlled sets.
			AbilitySystem->SetNumericAttributeBase(UZRSandboxAttributeSet::GetHealthAttribute(), static_cast<float>(Chance(Random) * 100.0));
		}
	}
}

void FZRSoak::DestroyAtRandom()
{
	std::uniform_real_distribution<double> Chance(0.0, 1.0);
	// Collection comes before the destruction below, so what this call destroys is not collected
	// here. CheckDeadBrain depends on that: it reads the actions of a brain that was just
	// destroyed.
	if (Chance(Random) < CollectionOdds)
	{
		CollectGarbage();
		++NumCollections;
	}
	for (FZRSoakAgent& Agent : Agents)
	{
		if (Chance(Random) < AgentDestructionOdds)
		{
			DestroyOne(Agent);
		}
	}
	for (const TWeakObjectPtr<USmartObjectComponent>& SmartObject : SmartObjects)
	{
		if (SmartObject.IsValid() && Chance(Random) < SmartObjectDestructionOdds)
		{
			SmartObject->GetOwner()->Destroy();
			++NumDestructions;
		}
	}
}

// Seven equally likely ways to disturb one agent, each about once in 2800 frames (1/400 * 1/7).
// The count goes up even when the drawn target is already gone and nothing happens.
void FZRSoak::DestroyOne(FZRSoakAgent& Agent)
{
	++NumDestructions;
	AZRSandboxAIController* Controller = Agent.Controller.Get();
	switch (std::uniform_int_distribution<int32>(0, 6)(Random))
	{
		case 0:
			DestroyActorAndNote(Agent.Controlled.Get());
			break;
		case 1:
			if (Controller)
			{
				// The blackboard sits on the controlled actor, not on the controller, so no claim
				// has to be noted here.
				Controller->Destroy();
			}
			break;
		case 2:
			if (UAbilitySystemComponent* AbilitySystem = Agent.AbilitySystem.Get())
			{
				AbilitySystem->DestroyComponent();
			}
			break;
		case 3:
			DestroyBlackboardAndNote(Agent.Blackboard.Get());
			break;
		case 4:
			if (UZRBrainComponent* Brain = Agent.Brain.Get())
			{
				Brain->DestroyComponent();
			}
			break;
		case 5:
			if (UAITask_UseGameplayBehaviorSmartObject* Task = FindRunningTask(Controller))
			{
				Task->ExternalCancel();
			}
			break;
		default:
		{
			// Draw 6 ends the behavior itself, behind the back of the task and the action that
			// wait for it. It needs a running task with a behavior and a live avatar.
			UAITask_UseGameplayBehaviorSmartObject* Task = FindRunningTask(Controller);
			UGameplayBehavior* Behavior = Task ? Task->GetHostGameplayBehavior() : nullptr;
			AActor* Avatar = Agent.Controlled.Get();
			if (IsValid(Behavior) && Avatar)
			{
				if (std::bernoulli_distribution(0.5)(Random))
				{
					Behavior->AbortBehavior(*Avatar);
				}
				else
				{
					Behavior->EndBehavior(*Avatar, std::bernoulli_distribution(0.5)(Random));
				}
			}
			break;
		}
	}
}

// Has to run before the blackboard is destroyed, while the key can still be read. A claim noted
// here excuses its slot in CheckSlots, since nobody is left who could release it.
void FZRSoak::NoteClaimLeftInBlackboard(const UBlackboardComponent* Blackboard)
{
	if (!IsValid(Blackboard))
	{
		return;
	}
	const FSmartObjectClaimHandle Claim = USmartObjectBlueprintFunctionLibrary::GetValueAsSOClaimHandle(const_cast<UBlackboardComponent*>(Blackboard), UE::ZRSoak::ClaimKey);
	// A stale handle, whose slot was freed or claimed anew, leaves nothing behind and is not
	// noted.
	if (HoldsItsSlot(*Subsystem, Claim))
	{
		LeftWithBlackboard.Add(Claim);
		++NumLeftWithBlackboard;
	}
}

void FZRSoak::DestroyBlackboardAndNote(UBlackboardComponent* Blackboard)
{
	if (IsValid(Blackboard))
	{
		NoteClaimLeftInBlackboard(Blackboard);
		Blackboard->DestroyComponent();
	}
}

void FZRSoak::DestroyActorAndNote(AActor* Actor)
{
	if (IsValid(Actor))
	{
		NoteClaimLeftInBlackboard(Actor->FindComponentByClass<UBlackboardComponent>());
		Actor->Destroy();
	}
}

// Follows CheckFrame, so that a dead brain is checked once before its agent is dropped. Walking
// backwards keeps RemoveAt from shifting agents not yet visited. An agent that lost its pawn or
// blackboard but still has its brain stays.
void FZRSoak::RetireAgents()
{
	for (int32 Index = Agents.Num() - 1; Index >= 0; --Index)
	{
		FZRSoakAgent& Agent = Agents[Index];
		if (!Agent.Brain.IsValid())
		{
			// What the brain controlled goes too, so that the world does not fill with leftovers.
			DestroyActorAndNote(Agent.Controlled.Get());
			DestroyActorAndNote(Agent.Controller.Get());
			Agents.RemoveAt(Index);
		}
	}
	// Dead smart objects leave the list first, because RefillWorld goes by its length.
	SmartObjects.RemoveAll([](const TWeakObjectPtr<USmartObjectComponent>& SmartObject)
	                       { return !SmartObject.IsValid(); });
	RefillWorld();
}
