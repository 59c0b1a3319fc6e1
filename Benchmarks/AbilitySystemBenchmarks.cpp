// The attribute and can-activate considerations beside the engine query each wraps.

#include "Abilities/GameplayAbility.h"
#include "AbilitySystemComponent.h"
#include "AllocationCounter.h"
#include "GameplayAbilitySpec.h"
#include "ZRCanActivateAbilityConsideration.h"
#include "ZRGameplayAttributeConsideration.h"
#include "ZRTestAbilities.h"
#include "ZRTestAction.h"
#include "ZRTestAttributeSet.h"
#include "ZRTestWorld.h"

#include <benchmark/benchmark.h>

namespace
{
	/** An actor with health over maximum health and a granted ability, scored by both considerations. */
	struct FAbilityScene
	{
		FAbilityScene()
		{
			AActor* Actor = TestWorld.SpawnActorWithAbilitySystem(&Component);
			Component->GetOrCreateAttributeSubobject(UZRTestAttributeSet::StaticClass());
			Component->SetNumericAttributeBase(UZRTestAttributeSet::GetHealthAttribute(), 30.0f);
			Component->SetNumericAttributeBase(UZRTestAttributeSet::GetMaxHealthAttribute(), 120.0f);
			Component->GiveAbility(FGameplayAbilitySpec(UZRTestTimedAbility::StaticClass()));

			UZRBrainComponent* Brain = TestWorld.AddBrain(Actor);
			UZRAction* Action = Brain->AddAction<UZRTestAction>();
			Attribute = Brain->AddConsideration<UZRGameplayAttributeConsideration>(Action);
			Attribute->Attribute = UZRTestAttributeSet::GetHealthAttribute();
			Attribute->bNormalizeByAttribute = true;
			Attribute->MaxAttribute = UZRTestAttributeSet::GetMaxHealthAttribute();
			CanActivate = Brain->AddConsideration<UZRCanActivateAbilityConsideration>(Action);
			CanActivate->AbilityClass = UZRTestTimedAbility::StaticClass();
			TestWorld.BeginPlay();
		}

		FZRTestWorld TestWorld;
		const FGameplayAttribute Health = UZRTestAttributeSet::GetHealthAttribute();
		const FGameplayAttribute MaxHealth = UZRTestAttributeSet::GetMaxHealthAttribute();
		UAbilitySystemComponent* Component = nullptr;
		UZRGameplayAttributeConsideration* Attribute = nullptr;
		UZRCanActivateAbilityConsideration* CanActivate = nullptr;
	};

	void BM_BareAttributeReads(benchmark::State& State)
	{
		FAbilityScene Scene;
		FAllocationScope Allocations(State);
		for (auto _ : State)
		{
			bool bFound = false;
			benchmark::DoNotOptimize(Scene.Component->GetGameplayAttributeValue(Scene.Health, bFound));
			benchmark::DoNotOptimize(Scene.Component->GetNumericAttribute(Scene.MaxHealth));
		}
	}

	void BM_GameplayAttributeConsiderationScore(benchmark::State& State)
	{
		FAbilityScene Scene;
		FAllocationScope Allocations(State);
		for (auto _ : State)
		{
			benchmark::DoNotOptimize(Scene.Attribute->GetValue(nullptr));
		}
	}

	void BM_BareCanActivateAbility(benchmark::State& State)
	{
		FAbilityScene Scene;
		FAllocationScope Allocations(State);
		for (auto _ : State)
		{
			const FGameplayAbilitySpec* Spec = Scene.Component->FindAbilitySpecFromClass(UZRTestTimedAbility::StaticClass());
			benchmark::DoNotOptimize(Spec->Ability->CanActivateAbility(Spec->Handle, Scene.Component->AbilityActorInfo.Get(), nullptr, nullptr, nullptr));
		}
	}

	void BM_CanActivateAbilityConsiderationScore(benchmark::State& State)
	{
		FAbilityScene Scene;
		FAllocationScope Allocations(State);
		for (auto _ : State)
		{
			benchmark::DoNotOptimize(Scene.CanActivate->GetValue(nullptr));
		}
	}
}

BENCHMARK(BM_BareAttributeReads);
BENCHMARK(BM_GameplayAttributeConsiderationScore);
BENCHMARK(BM_BareCanActivateAbility);
BENCHMARK(BM_CanActivateAbilityConsiderationScore);
