// The activate-ability action's steps beside the engine calls they make.

#include "AbilitySystemComponent.h"
#include "GameplayAbilitySpec.h"
#include "ZRBenchmarkSuites.h"
#include "ZRBenchmarkTable.h"
#include "ZRTestAbilities.h"
#include "ZRTestActivateAbilityAction.h"
#include "ZRTestWorld.h"

namespace
{
	/** An actor with an ability that ends inside its own activation, and an action waiting for that end. */
	struct FActionScene
	{
		FActionScene()
		{
			AActor* Actor = TestWorld.SpawnActorWithAbilitySystem(&Component);
			Component->GiveAbility(FGameplayAbilitySpec(UZRTestInstantAbility::StaticClass()));
			UZRBrainComponent* Brain = TestWorld.AddBrain(Actor);
			Action = Brain->AddAction<UZRTestActivateAbilityAction>();
			Action->AbilityClass = UZRTestInstantAbility::StaticClass();
			// Bound where the action binds itself, with no class to wait for, so that it does nothing when told.
			Listener = Brain->AddAction<UZRTestActivateAbilityAction>();
			TestWorld.BeginPlay();
		}

		FZRTestWorld TestWorld;
		UAbilitySystemComponent* Component = nullptr;
		UZRTestActivateAbilityAction* Action = nullptr;
		UZRTestActivateAbilityAction* Listener = nullptr;
	};
}

namespace ZRBenchmarks
{
	void AddActivateAbilityActionSteps()
	{
		AddComparison(
		    "Actions", "activate-ability action: activation and deactivation", "engine calls: AddUObject, TryActivateAbilityByClass, Remove", FGoal(),
		    []()
		    { return std::make_unique<FActionScene>(); },
		    [](FActionScene& Scene)
		    {
			    Scene.Action->OnActivate();
			    Scene.Action->OnDeactivate();
		    },
		    [](FActionScene& Scene)
		    {
			    const FDelegateHandle Handle = Scene.Component->AbilityEndedCallbacks.AddUObject(static_cast<UZRActivateAbilityAction*>(Scene.Listener), &UZRTestActivateAbilityAction::OnAbilityEnded);
			    benchmark::DoNotOptimize(Scene.Component->TryActivateAbilityByClass(UZRTestInstantAbility::StaticClass(), true));
			    Scene.Component->AbilityEndedCallbacks.Remove(Handle);
		    });
		AddNoteRow("Actions", "activate-ability action: tick: none (it waits on AbilityEndedCallbacks and does not ask for ticks)");
	}
}
