// The influence-map consideration beside the bare map search it wraps.

#include "AllocationCounter.h"
#include "ZRInfluenceMap.h"
#include "ZRInfluenceMapConsideration.h"
#include "ZRTestAction.h"
#include "ZRTestWorld.h"

#include <benchmark/benchmark.h>

namespace
{
	const FName MapName("Threat");

	/** A 40x40 map with a gradient, searched around an actor in its middle. */
	struct FMapScene
	{
		FMapScene()
		{
			Map = TestWorld.Spawn<AZRInfluenceMap>(FVector(-2000.0, -2000.0, 0.0));
			Map->MapName = MapName;
			Map->InitializeGrid(40, 40, 100.0f);
			for (int32 Y = 0; Y < 40; ++Y)
			{
				for (int32 X = 0; X < 40; ++X)
				{
					Map->SetValue(X, Y, static_cast<float>(X + Y));
				}
			}
			Actor = TestWorld.SpawnActor(FVector(50.0, 50.0, 0.0));
			UZRBrainComponent* Brain = TestWorld.AddBrain(Actor);
			Consideration = Brain->AddConsideration<UZRInfluenceMapConsideration>(Brain->AddAction<UZRTestAction>());
			Consideration->MapName = MapName;
			Consideration->SearchRadius = 10;
			TestWorld.BeginPlay();
		}

		FZRTestWorld TestWorld;
		AZRInfluenceMap* Map = nullptr;
		AActor* Actor = nullptr;
		UZRInfluenceMapConsideration* Consideration = nullptr;
	};

	void BM_BareLowestValueSearch(benchmark::State& State)
	{
		FMapScene Scene;
		FAllocationScope Allocations(State);
		const FVector Center = Scene.Actor->GetActorLocation();
		for (auto _ : State)
		{
			FVector Found;
			benchmark::DoNotOptimize(Scene.Map->SearchForLowestValueClosestToPointReturningWorldPosition(Center, 10, Center, Found));
		}
	}

	void BM_InfluenceMapConsiderationLowestValue(benchmark::State& State)
	{
		FMapScene Scene;
		Scene.Consideration->SearchMode = EZRInfluenceMapSearchMode::LowestValue;
		Scene.Consideration->SearchCondition = static_cast<ESearchCondition>(5);
		Scene.Consideration->SearchValue = 100.0f;
		FAllocationScope Allocations(State);
		for (auto _ : State)
		{
			benchmark::DoNotOptimize(Scene.Consideration->GetValue(nullptr));
		}
	}

	void BM_BareFirstMatchSearch(benchmark::State& State)
	{
		FMapScene Scene;
		FAllocationScope Allocations(State);
		const FVector Center = Scene.Actor->GetActorLocation();
		for (auto _ : State)
		{
			FVector Found;
			benchmark::DoNotOptimize(Scene.Map->SearchReturningWorldPosition(100.0f, static_cast<ESearchCondition>(5), Center, 10, Found));
		}
	}

	void BM_InfluenceMapConsiderationFirstMatch(benchmark::State& State)
	{
		FMapScene Scene;
		Scene.Consideration->SearchCondition = static_cast<ESearchCondition>(5);
		Scene.Consideration->SearchValue = 100.0f;
		FAllocationScope Allocations(State);
		for (auto _ : State)
		{
			benchmark::DoNotOptimize(Scene.Consideration->GetValue(nullptr));
		}
	}
}

BENCHMARK(BM_BareLowestValueSearch);
BENCHMARK(BM_InfluenceMapConsiderationLowestValue);
BENCHMARK(BM_BareFirstMatchSearch);
BENCHMARK(BM_InfluenceMapConsiderationFirstMatch);
