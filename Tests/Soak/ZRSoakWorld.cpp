// The soak's world: a floor, an influence map, smart objects and agents whose brains are drawn
// at random from every class of the module.

#include "AbilitySystemComponent.h"
#include "BehaviorTree/BlackboardComponent.h"
#include "GameFramework/Pawn.h"
#include "GameplayBehaviorSmartObjectBehaviorDefinition.h"
#include "GameplayTagContainer.h"
#include "Navigation/HostNavigationSubsystem.h"
#include "SmartObjectComponent.h"
#include "SmartObjectDefinition.h"
#include "SmartObjectSubsystem.h"
#include "ZRActivateAbilityAction.h"
#include "ZRCanActivateAbilityConsideration.h"
#include "ZRClaimSmartObjectAction.h"
#include "ZRFixedConsideration.h"
#include "ZRGameplayAttributeConsideration.h"
#include "ZRGameplayTagConsideration.h"
#include "ZRHasClaimedSmartObjectConsideration.h"
#include "ZRInfluenceMap.h"
#include "ZRInfluenceMapConsideration.h"
#include "ZRReleaseSmartObjectAction.h"
#include "ZRSandboxAIController.h"
#include "ZRSandboxAbilities.h"
#include "ZRSandboxAttributeSet.h"
#include "ZRSandboxBehaviorDefinition.h"
#include "ZRSmartObjectConsideration.h"
#include "ZRSmartObjectTestSupport.h"
#include "ZRSoak.h"
#include "ZRTestAbilities.h"
#include "ZRUseGameplayBehaviorSmartObjectAction.h"
#include "ZRUseSmartObjectAction.h"

namespace
{
	// Things are placed from -1500 to 1500 on both axes. The influence map starts at the lower
	// corner, and its 30 cells of 100 units reach exactly the upper one.
	constexpr double HalfArea = 1500.0;
	// Both counts must match the switches that draw from them, in AddRandomOption and
	// AddModuleConsideration. The last class falls to the default branch; a class added without
	// raising the count would not be drawn.
	constexpr int32 NumActionClasses = 5;
	constexpr int32 NumConsiderationClasses = 6;

	// Built on the first call instead of at program start, when the engine's classes may not be
	// registered yet. SpawnControlled grants this whole list and the options pick from it, so an
	// agent is given each ability it may be asked to use.
	const TArray<TSubclassOf<UGameplayAbility>>& AbilityClasses()
	{
		static const TArray<TSubclassOf<UGameplayAbility>> Classes = {UZRTestInstantAbility::StaticClass(), UZRTimedAbility::StaticClass(), UZRTestCostAbility::StaticClass()};
		return Classes;
	}
}

// The world and the refusals have a generator each. The XOR gives the second a different seed, so
// the two do not run through the same numbers.
FZRSoak::FZRSoak(const FZRSoakSettings& InSettings)
    : Settings(InSettings)
    , Random(InSettings.Seed)
    , FaultRandom(InSettings.Seed ^ 0x5DEECE66DULL)
{
	// At a rate of 0 nothing is installed. The hook is in place before SetUpWorld, so refusable
	// calls made while the world is built can be refused too. It captures this, so the soak must
	// stay where it is in memory as long as Faults lives.
	if (Settings.FaultRate > 0.0)
	{
		Faults.emplace([this](EHostFault Kind)
		               { return RefuseAtRandom(Kind); });
	}
	SetUpWorld();
}

// Puts the surroundings in place before the first smart objects and agents, and begins play once
// they exist. The order of the random draws is part of what a seed means: moving one changes the
// world that follows from it.
void FZRSoak::SetUpWorld()
{
	UWorld* World = TestWorld.GetWorld();
	// The bounds reach 500 beyond the area, to 2000. A smart object at the very edge with three
	// slots has its last one 200 further out, at 1700, which is still inside.
	World->GetSubsystem<UHostNavigationSubsystem>()->AddNavigationBounds(FVector(-HalfArea - 500.0, -HalfArea - 500.0, 0.0), FVector(HalfArea + 500.0, HalfArea + 500.0, 200.0));
	Subsystem = USmartObjectSubsystem::GetCurrent(World);

	AZRInfluenceMap* Map = TestWorld.Spawn<AZRInfluenceMap>(FVector(-HalfArea, -HalfArea, 0.0));
	Map->MapName = UE::ZRSoak::MapName;
	Map->InitializeGrid(30, 30, 100.0f);
	for (int32 X = 0; X < 30; ++X)
	{
		for (int32 Y = 0; Y < 30; ++Y)
		{
			Map->SetValue(X, Y, std::uniform_real_distribution<float>(0.0f, 1.0f)(Random));
		}
	}

	RefillWorld();
	TestWorld.BeginPlay();
}

// Each round disturbs the world, remembers the keys, ticks, checks, and only then clears away and
// replaces the dead. Returns an empty string when the budget is used up, or the first broken rule.
std::string FZRSoak::Run()
{
	while (AgentFramesRun < Settings.AgentFrames)
	{
		DestroyAtRandom();
		ShakeGates();
		RememberKeysBeforeFrame();
		TestWorld.Tick();
		++Frame;
		// The budget counts agents times frames: with 10 agents and AgentFrames at 1000, the loop
		// runs 100 frames. It is compared between frames, so the last one may go over.
		AgentFramesRun += Agents.Num();
		const std::string Broken = CheckFrame();
		if (!Broken.empty())
		{
			// The seed and the frame number come first, so that a failing run can be started again
			// and followed to the same frame.
			return "seed " + std::to_string(Settings.Seed) + ", frame " + std::to_string(Frame) + ": " + Broken;
		}
		RetireAgents();
	}
	return {};
}

FVector FZRSoak::RandomLocation()
{
	std::uniform_real_distribution<double> Coordinate(-HalfArea, HalfArea);
	// X is drawn in a statement of its own because C++ leaves the order of evaluating arguments
	// open. With both draws inside the call, one seed could give swapped coordinates under another
	// compiler.
	const double X = Coordinate(Random);
	return FVector(X, Coordinate(Random), 0.0);
}

// Serves both the first filling and the replacement after each frame. There is one smart object
// for every three agents but at least two: 12 agents get 4, and 4 agents get 2. Having fewer smart
// objects than agents makes agents compete for slots.
void FZRSoak::RefillWorld()
{
	while (SmartObjects.Num() < FMath::Max(2, Settings.NumAgents / 3))
	{
		SpawnSmartObject();
	}
	while (Agents.Num() < Settings.NumAgents)
	{
		SpawnAgent();
	}
}

void FZRSoak::SpawnSmartObject()
{
	const int32 NumSlots = std::uniform_int_distribution<int32>(1, 3)(Random);
	TArray<FVector3f> Offsets;
	for (int32 Index = 0; Index < NumSlots; ++Index)
	{
		// The slots stand in a row 100 units apart; three of them lie at 0, 100 and 200 along X.
		Offsets.Add(FVector3f(static_cast<float>(Index) * 100.0f, 0.0f, 0.0f));
	}
	// The leading colons pick the free helper; inside the class, the member function of the same
	// name would hide it.
	USmartObjectComponent* Component = ::SpawnSmartObject(TestWorld, RandomLocation(), Offsets);
	USmartObjectDefinition& Definition = *Component->GetDefinition();
	for (int32 Index = 0; Index < NumSlots; ++Index)
	{
		// The two kinds of behavior are drawn independently, so a slot has both in 49 percent of
		// cases (0.7 * 0.7) and neither in 9 percent (0.3 * 0.3).
		if (std::bernoulli_distribution(0.7)(Random))
		{
			AddBehavior(Definition, Index, UZRSandboxBehaviorDefinition::StaticClass());
		}
		if (std::bernoulli_distribution(0.7)(Random))
		{
			AddGameplayBehavior(Definition, Index, std::uniform_real_distribution<float>(0.1f, 2.0f)(Random));
		}
	}
	SmartObjects.Add(Component);
}

// Makes the body of an agent, a pawn or a plain actor, with the same ability system and blackboard
// either way. SpawnAgent finds both components again by class.
AActor* FZRSoak::SpawnControlled(bool bPawn, const FVector& Location)
{
	AActor* Actor = bPawn ? TestWorld.Spawn<APawn>(Location + FVector(0.0, 0.0, 88.0)) : TestWorld.SpawnActor(Location);
	UAbilitySystemComponent* Component = NewObject<UAbilitySystemComponent>(Actor);
	// The attribute set has to exist before the base values below are written to it.
	Component->GetOrCreateAttributeSubobject(UZRSandboxAttributeSet::StaticClass());
	Component->SetNumericAttributeBase(UZRSandboxAttributeSet::GetHealthAttribute(), std::uniform_real_distribution<float>(0.0f, 100.0f)(Random));
	Component->SetNumericAttributeBase(UZRSandboxAttributeSet::GetMaxHealthAttribute(), 100.0f);
	Component->SetNumericAttributeBase(UZRSandboxAttributeSet::GetManaAttribute(), 100.0f);
	for (const TSubclassOf<UGameplayAbility>& Class : AbilityClasses())
	{
		Component->GiveAbility(FGameplayAbilitySpec(Class));
	}
	AddSmartObjectBlackboard(Actor, UE::ZRSoak::ClaimKey, UE::ZRSoak::SpotKey);
	return Actor;
}

// About 60 percent of the agents are pawns with a controller that carries the brain; the others
// are plain actors that carry it themselves. For these Controller stays unset, and CheckTasks has
// no task list to search.
void FZRSoak::SpawnAgent()
{
	// The reference points into the Agents array, so nothing further down may add or remove an
	// agent while it is in use.
	FZRSoakAgent& Agent = Agents.Emplace_GetRef();
	Agent.Id = NextAgentId++;
	const bool bPawn = std::bernoulli_distribution(0.6)(Random);
	AActor* Controlled = SpawnControlled(bPawn, RandomLocation());
	AActor* BrainOwner = Controlled;
	if (bPawn)
	{
		AZRSandboxAIController* Controller = TestWorld.Spawn<AZRSandboxAIController>();
		// Possession comes before the brain is added, so the controller already has its pawn when
		// the brain arrives.
		Controller->Possess(CastChecked<APawn>(Controlled));
		Agent.Controller = Controller;
		BrainOwner = Controller;
	}
	Agent.Controlled = Controlled;
	Agent.Blackboard = Controlled->FindComponentByClass<UBlackboardComponent>();
	Agent.AbilitySystem = Controlled->FindComponentByClass<UAbilitySystemComponent>();
	const EZRDeactivationTiming Timing = std::bernoulli_distribution(0.5)(Random) ? EZRDeactivationTiming::InsideFinished : EZRDeactivationTiming::EndOfFrame;
	UZRBrainComponent* Brain = TestWorld.AddBrain(BrainOwner, Timing);
	Agent.Brain = Brain;
	const int32 NumOptions = std::uniform_int_distribution<int32>(2, 5)(Random);
	for (int32 Index = 0; Index < NumOptions; ++Index)
	{
		AddRandomOption(Agent);
	}
}

// Adds one action of a random class with random settings, a gate that ShakeGates can move, and up
// to two further considerations. The agent's brain must be alive.
void FZRSoak::AddRandomOption(FZRSoakAgent& Agent)
{
	UZRBrainComponent& Brain = *Agent.Brain.Get();
	std::bernoulli_distribution Coin(0.5);
	// The cast relies on the priorities having the values 1 to 5.
	const auto Priority = [this]()
	{ return static_cast<ESmartObjectClaimPriority>(std::uniform_int_distribution<int32>(1, 5)(Random)); };
	const auto Radius = [this]()
	{ return std::uniform_real_distribution<float>(100.0f, 1500.0f)(Random); };
	// A key of None now and then: the claim then has no holder by the claim action's rule.
	const auto ClaimKeyOrNone = [this]()
	{ return std::bernoulli_distribution(0.15)(Random) ? NAME_None : UE::ZRSoak::ClaimKey; };

	UZRAction* Action = nullptr;
	switch (std::uniform_int_distribution<int32>(0, NumActionClasses - 1)(Random))
	{
		case 0:
		{
			UZRActivateAbilityAction* Activate = Brain.AddAction<UZRActivateAbilityAction>();
			Activate->AbilityClass = AbilityClasses()[std::uniform_int_distribution<int32>(0, AbilityClasses().Num() - 1)(Random)];
			Activate->bFinishWhenAbilityEnds = Coin(Random);
			Action = Activate;
			break;
		}
		case 1:
		{
			UZRClaimSmartObjectAction* Claim = Brain.AddAction<UZRClaimSmartObjectAction>();
			Claim->ClaimHandleKey = ClaimKeyOrNone();
			Claim->SlotLocationKey = Coin(Random) ? UE::ZRSoak::SpotKey : NAME_None;
			Claim->ClaimPriority = Priority();
			Claim->SearchRadius = Radius();
			Action = Claim;
			break;
		}
		case 2:
		{
			UZRReleaseSmartObjectAction* Release = Brain.AddAction<UZRReleaseSmartObjectAction>();
			// Unlike the claim and use actions, this one gets the real key each time, the one in
			// which claims are stored.
			Release->ClaimHandleKey = UE::ZRSoak::ClaimKey;
			Action = Release;
			break;
		}
		case 3:
		{
			UZRUseSmartObjectAction* Use = Brain.AddAction<UZRUseSmartObjectAction>();
			Use->BehaviorDefinitionClass = UZRSandboxBehaviorDefinition::StaticClass();
			Use->ClaimHandleKey = ClaimKeyOrNone();
			Use->ClaimPriority = Priority();
			Use->SearchRadius = Radius();
			Use->bMoveToSlot = Coin(Random);
			Use->AcceptanceRadius = std::uniform_real_distribution<float>(20.0f, 300.0f)(Random);
			// The range starts at 0, so uses that last hardly any time occur as well as long ones.
			Use->UseDuration = std::uniform_real_distribution<float>(0.0f, 2.0f)(Random);
			Action = Use;
			break;
		}
		default:
		{
			UZRUseGameplayBehaviorSmartObjectAction* Use = Brain.AddAction<UZRUseGameplayBehaviorSmartObjectAction>();
			// In the other half of the cases the list stays as the action class sets it up.
			if (Coin(Random))
			{
				Use->BehaviorDefinitionClasses.Add(UGameplayBehaviorSmartObjectBehaviorDefinition::StaticClass());
			}
			Use->ClaimPriority = Priority();
			Use->SearchRadius = Radius();
			Use->bMoveToSlot = Coin(Random);
			Action = Use;
			break;
		}
	}

	UZRFixedConsideration* Gate = Brain.AddConsideration<UZRFixedConsideration>(Action);
	Gate->Value = std::uniform_real_distribution<float>(0.0f, 1.0f)(Random);
	Agent.Gates.Add(Gate);
	const int32 NumMore = std::uniform_int_distribution<int32>(0, 2)(Random);
	for (int32 Index = 0; Index < NumMore; ++Index)
	{
		AddModuleConsideration(Brain, *Action);
	}
	// Has to happen once for each action added, in the same order, because the checks use the
	// brain's option numbers as indices into this array.
	Agent.Options.Add(FZRSoakOptionState{Action});
}

// Attaches one of six kinds of consideration. Coin flips decide most switches, so that inverted
// and plain scores both reach CheckScores.
void FZRSoak::AddModuleConsideration(UZRBrainComponent& Brain, UZRAction& Action)
{
	std::bernoulli_distribution Coin(0.5);
	switch (std::uniform_int_distribution<int32>(0, NumConsiderationClasses - 1)(Random))
	{
		case 0:
		{
			UZRGameplayTagConsideration* Tags = Brain.AddConsideration<UZRGameplayTagConsideration>(&Action);
			Tags->Tags.AddTag(FGameplayTag::RequestGameplayTag(UE::ZRSoak::AlertTag));
			Tags->bRequireAll = Coin(Random);
			Tags->bInvert = Coin(Random);
			break;
		}
		case 1:
		{
			UZRGameplayAttributeConsideration* Attribute = Brain.AddConsideration<UZRGameplayAttributeConsideration>(&Action);
			Attribute->Attribute = UZRSandboxAttributeSet::GetHealthAttribute();
			Attribute->bNormalizeByAttribute = Coin(Random);
			Attribute->MaxAttribute = UZRSandboxAttributeSet::GetMaxHealthAttribute();
			// The range deliberately runs below zero: 10 of its 160 units, about 6 percent of the
			// draws, give a negative maximum, and the score still has to lie in 0..1.
			Attribute->MaxValue = std::uniform_real_distribution<float>(-10.0f, 150.0f)(Random);
			Attribute->bInvert = Coin(Random);
			break;
		}
		case 2:
		{
			UZRCanActivateAbilityConsideration* Ready = Brain.AddConsideration<UZRCanActivateAbilityConsideration>(&Action);
			Ready->AbilityClass = AbilityClasses()[std::uniform_int_distribution<int32>(0, AbilityClasses().Num() - 1)(Random)];
			Ready->bInvert = Coin(Random);
			break;
		}
		case 3:
		{
			UZRSmartObjectConsideration* Near = Brain.AddConsideration<UZRSmartObjectConsideration>(&Action);
			Near->SearchRadius = std::uniform_real_distribution<float>(0.0f, 1500.0f)(Random);
			Near->bScoreByDistance = Coin(Random);
			// The claim action, this consideration and the influence map consideration may all be
			// given SpotKey, so within one agent they can share a single blackboard entry.
			Near->ResultLocationKey = Coin(Random) ? UE::ZRSoak::SpotKey : NAME_None;
			break;
		}
		case 4:
		{
			UZRHasClaimedSmartObjectConsideration* HasClaimed = Brain.AddConsideration<UZRHasClaimedSmartObjectConsideration>(&Action);
			// The same key the claim action stores its handle in, so this score follows what the
			// agent's other options do.
			HasClaimed->ClaimHandleKey = UE::ZRSoak::ClaimKey;
			HasClaimed->bValidateWithSubsystem = Coin(Random);
			HasClaimed->bInvert = Coin(Random);
			break;
		}
		default:
		{
			UZRInfluenceMapConsideration* Map = Brain.AddConsideration<UZRInfluenceMapConsideration>(&Action);
			Map->MapName = UE::ZRSoak::MapName;
			Map->KeyNameForResult = UE::ZRSoak::SpotKey;
			// The cast relies on the search modes having the values 0 to 2; a further mode would
			// need a wider range to be drawn.
			Map->SearchMode = static_cast<EZRInfluenceMapSearchMode>(std::uniform_int_distribution<int32>(0, 2)(Random));
			Map->SearchValue = std::uniform_real_distribution<float>(0.0f, 1.0f)(Random);
			Map->SearchRadius = std::uniform_int_distribution<int32>(0, 5)(Random);
			break;
		}
	}
}
