// The tag consideration's score beside the bare tag query it wraps: the ratio of the two is the
// module's cost, and a score with a valid cache should allocate nothing of its own.

#include "AbilitySystemComponent.h"
#include "AllocationCounter.h"
#include "ZRGameplayTagConsideration.h"
#include "ZRTestAction.h"
#include "ZRTestWorld.h"

#include <benchmark/benchmark.h>

namespace
{
	struct FTagScene
	{
		FTagScene()
		{
			AActor* Actor = TestWorld.SpawnActorWithAbilitySystem(&Component);
			Wanted.AddTag(FGameplayTag::RequestGameplayTag("State.Alert"));
			Wanted.AddTag(FGameplayTag::RequestGameplayTag("State.Armed"));
			Component->AddLooseGameplayTags(Wanted);
			UZRBrainComponent* Brain = TestWorld.AddBrain(Actor);
			Consideration = Brain->AddConsideration<UZRGameplayTagConsideration>(Brain->AddAction<UZRTestAction>());
			Consideration->Tags = Wanted;
			TestWorld.BeginPlay();
		}

		FZRTestWorld TestWorld;
		UAbilitySystemComponent* Component = nullptr;
		UZRGameplayTagConsideration* Consideration = nullptr;
		FGameplayTagContainer Wanted;
	};

	void BM_BareAllTagsQuery(benchmark::State& State)
	{
		FTagScene Scene;
		FAllocationScope Allocations(State);
		for (auto _ : State)
		{
			benchmark::DoNotOptimize(Scene.Component->HasAllMatchingGameplayTags(Scene.Wanted));
		}
	}

	void BM_GameplayTagConsiderationScore(benchmark::State& State)
	{
		FTagScene Scene;
		FAllocationScope Allocations(State);
		for (auto _ : State)
		{
			benchmark::DoNotOptimize(Scene.Consideration->GetValue(nullptr));
		}
	}
}

BENCHMARK(BM_BareAllTagsQuery);
BENCHMARK(BM_GameplayTagConsiderationScore);
BENCHMARK_MAIN();
