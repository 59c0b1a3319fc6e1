// Frames of a crowd: every agent an actor with an ability system and a brain of two options scored
// by four considerations, built directly as a crowd scenario would build it.

#include "AbilitySystemComponent.h"
#include "GameplayAbilitySpec.h"
#include "ZRBenchmarkSuites.h"
#include "ZRBenchmarkTable.h"
#include "ZRCanActivateAbilityConsideration.h"
#include "ZRGameplayAttributeConsideration.h"
#include "ZRGameplayTagConsideration.h"
#include "ZRPlaceholderAction.h"
#include "ZRSandboxAbilities.h"
#include "ZRSandboxAttributeSet.h"
#include "ZRTestWorld.h"

#include <cmath>

namespace
{
	// The simulated step passed to every world tick, however long the frame takes to compute.
	constexpr float DeltaSeconds = 0.1f;

	class FCrowdScene
	{
	public:
		explicit FCrowdScene(int32 Agents)
		{
			const FGameplayTag Alert = FGameplayTag::RequestGameplayTag("State.Alert");
			const FGameplayTag Stunned = FGameplayTag::RequestGameplayTag("Status.Stunned");
			// The smallest square grid that holds all agents: 1000 has a root of about 31.6, so 32
			// a row; 100 gives exactly 10.
			const int32 Side = static_cast<int32>(std::ceil(std::sqrt(static_cast<double>(Agents))));
			for (int32 Index = 0; Index < Agents; ++Index)
			{
				// The remainder picks the column and the integer division the row, 100 units
				// apart: with 1000 agents, index 33 stands at (100, 100, 0).
				AddAgent(FVector(100.0 * (Index % Side), 100.0 * (Index / Side), 0.0), Alert, Stunned);
			}
			// Play begins once, after every agent's brain has its actions and considerations.
			TestWorld.BeginPlay();
		}

		void Frame() { TestWorld.GetWorld()->Tick(LEVELTICK_All, DeltaSeconds); }

	private:
		/** Acts while alert and its ability is ready, rests while hurt and not stunned; alert and ready, it acts. */
		void AddAgent(const FVector& Location, const FGameplayTag& Alert, const FGameplayTag& Stunned)
		{
			UAbilitySystemComponent* Component = nullptr;
			AActor* Actor = TestWorld.SpawnActorWithAbilitySystem(&Component, Location);
			Component->AddLooseGameplayTag(Alert);
			Component->GetOrCreateAttributeSubobject(UZRSandboxAttributeSet::StaticClass());
			// 60 over 120 puts every agent at half health.
			Component->SetNumericAttributeBase(UZRSandboxAttributeSet::GetHealthAttribute(), 60.0f);
			Component->SetNumericAttributeBase(UZRSandboxAttributeSet::GetMaxHealthAttribute(), 120.0f);
			Component->GiveAbility(FGameplayAbilitySpec(UZRTimedAbility::StaticClass()));

			UZRBrainComponent* Brain = TestWorld.AddBrain(Actor);
			UZRAction* Act = Brain->AddAction<UZRPlaceholderAction>();
			Brain->AddConsideration<UZRGameplayTagConsideration>(Act)->Tags.AddTag(Alert);
			// AddConsideration returns the new object, so its settings are written straight onto
			// it, before play begins.
			Brain->AddConsideration<UZRCanActivateAbilityConsideration>(Act)->AbilityClass = UZRTimedAbility::StaticClass();

			UZRAction* Rest = Brain->AddAction<UZRPlaceholderAction>();
			UZRGameplayAttributeConsideration* Hurt = Brain->AddConsideration<UZRGameplayAttributeConsideration>(Rest);
			Hurt->Attribute = UZRSandboxAttributeSet::GetHealthAttribute();
			Hurt->bNormalizeByAttribute = true;
			Hurt->MaxAttribute = UZRSandboxAttributeSet::GetMaxHealthAttribute();
			Hurt->bInvert = true;
			UZRGameplayTagConsideration* NotStunned = Brain->AddConsideration<UZRGameplayTagConsideration>(Rest);
			// No agent is given this tag, so the query fails and bInvert turns that into a pass.
			NotStunned->Tags.AddTag(Stunned);
			NotStunned->bInvert = true;
		}

		FZRTestWorld TestWorld;
	};

	void AddCrowd(int32 Agents, double MaxMilliseconds, int64_t TimedFrames, int64_t CountedFrames)
	{
		ZRBenchmarks::FCaseOptions Options;
		Options.WarmUpCalls = 3;
		Options.CountedCalls = CountedFrames;
		Options.TimedIterations = TimedFrames;
		// Agents is captured by value, so the factory stays usable after this function returns;
		// the crowd itself is built only when the factory runs.
		ZRBenchmarks::AddFrame(
		    Agents, MaxMilliseconds, [Agents]()
		    { return std::make_unique<FCrowdScene>(Agents); },
		    [](FCrowdScene& Scene)
		    { Scene.Frame(); },
		    Options);
	}
}

namespace ZRBenchmarks
{
	void AddBrainFrames()
	{
		// Timed frames shrink as the crowd grows, so each case times 200,000 agent frames: 100 by
		// 2000, 1000 by 200 and 10000 by 20.
		AddCrowd(100, 0.0, 2000, 20);
		AddCrowd(1000, 0.0, 200, 5);
		// A frame at 60 frames a second, on one core.
		AddCrowd(10000, 16.0, 20, 2);
	}
}
