// The smart-object classes' hot calls beside the bare engine queries they wrap. The search is run
// over worlds of different sizes with the same neighbourhood: its cost should follow what the box
// holds, not what the world holds. The has-claimed score should allocate nothing.

#include "AllocationCounter.h"
#include "BehaviorTree/BlackboardComponent.h"
#include "SmartObjectBlueprintFunctionLibrary.h"
#include "SmartObjectSubsystem.h"
#include "ZRHasClaimedSmartObjectConsideration.h"
#include "ZRSmartObjectConsideration.h"
#include "ZRSmartObjectTestSupport.h"
#include "ZRTestAction.h"
#include "ZRTestWorld.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace
{
	const FName ClaimKey("Claim");
	constexpr double Spacing = 1000.0;

	/** A villager at the origin with a claim on a bench beside it, among NumObjects smart objects laid out on a square grid. */
	struct FSmartObjectScene
	{
		explicit FSmartObjectScene(int64 NumObjects)
		{
			const int64 Side = static_cast<int64>(std::ceil(std::sqrt(static_cast<double>(NumObjects))));
			for (int64 Index = 0; Index < NumObjects; ++Index)
			{
				const FVector Location(static_cast<double>(Index % Side - Side / 2) * Spacing + 150.0, static_cast<double>(Index / Side - Side / 2) * Spacing + 150.0, 0.0);
				SpawnSmartObject(TestWorld, Location, {FVector3f::ZeroVector, FVector3f(0.0f, 50.0f, 0.0f)});
			}
			AActor* Villager = TestWorld.SpawnActor();
			Blackboard = AddSmartObjectBlackboard(Villager, ClaimKey, NAME_None);
			UZRBrainComponent* Brain = TestWorld.AddBrain(Villager);
			UZRTestAction* Action = Brain->AddAction<UZRTestAction>();
			Search = Brain->AddConsideration<UZRSmartObjectConsideration>(Action);
			Search->SearchRadius = 400.0f;
			HasClaimed = Brain->AddConsideration<UZRHasClaimedSmartObjectConsideration>(Action);
			HasClaimed->ClaimHandleKey = ClaimKey;
			TestWorld.BeginPlay();

			Subsystem = USmartObjectSubsystem::GetCurrent(TestWorld.GetWorld());
			Request = FSmartObjectRequest(FBox(FVector(-400.0, -400.0, -400.0), FVector(400.0, 400.0, 400.0)), FSmartObjectRequestFilter());
			Claim = USmartObjectBlueprintFunctionLibrary::MarkSmartObjectSlotAsClaimed(Villager, Subsystem->FindSmartObject(Request).SlotHandle, Villager, ESmartObjectClaimPriority::Normal);
			USmartObjectBlueprintFunctionLibrary::SetValueAsSOClaimHandle(Blackboard, ClaimKey, Claim);
		}

		FZRTestWorld TestWorld;
		USmartObjectSubsystem* Subsystem = nullptr;
		UBlackboardComponent* Blackboard = nullptr;
		UZRSmartObjectConsideration* Search = nullptr;
		UZRHasClaimedSmartObjectConsideration* HasClaimed = nullptr;
		FSmartObjectRequest Request;
		FSmartObjectClaimHandle Claim;
	};

	void BM_BareFindSmartObject(benchmark::State& State)
	{
		FSmartObjectScene Scene(State.range(0));
		FAllocationScope Allocations(State);
		for (auto _ : State)
		{
			benchmark::DoNotOptimize(Scene.Subsystem->FindSmartObject(Scene.Request));
		}
	}

	void BM_SmartObjectConsiderationScore(benchmark::State& State)
	{
		FSmartObjectScene Scene(State.range(0));
		FAllocationScope Allocations(State);
		for (auto _ : State)
		{
			benchmark::DoNotOptimize(Scene.Search->GetValue(nullptr));
		}
	}

	void BM_BareIsClaimedSmartObjectValid(benchmark::State& State)
	{
		FSmartObjectScene Scene(State.range(0));
		FAllocationScope Allocations(State);
		for (auto _ : State)
		{
			benchmark::DoNotOptimize(Scene.Subsystem->IsClaimedSmartObjectValid(Scene.Claim));
		}
	}

	void BM_HasClaimedSmartObjectConsiderationScore(benchmark::State& State)
	{
		FSmartObjectScene Scene(State.range(0));
		FAllocationScope Allocations(State);
		for (auto _ : State)
		{
			benchmark::DoNotOptimize(Scene.HasClaimed->GetValue(nullptr));
		}
	}
}

BENCHMARK(BM_BareFindSmartObject)->Arg(100)->Arg(10000);
BENCHMARK(BM_SmartObjectConsiderationScore)->Arg(100)->Arg(10000);
BENCHMARK(BM_BareIsClaimedSmartObjectValid)->Arg(100);
BENCHMARK(BM_HasClaimedSmartObjectConsiderationScore)->Arg(100);
