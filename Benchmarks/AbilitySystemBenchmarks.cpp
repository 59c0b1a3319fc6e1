// The three ability-system considerations beside the engine calls each makes on its path, its
// validity tests included, so that what is left over is the module's own.

#include "Abilities/GameplayAbility.h"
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

namespace
{
	/** An actor owning two tags, health over maximum health and a granted ability, scored by all three considerations. */
	struct FAbilityScene
	{
		// The ability system is filled first, then the brain is configured, and BeginPlay comes
		// last, so play starts with the tags, attributes, ability and settings all in place.
		FAbilityScene()
		{
			AActor* Actor = TestWorld.SpawnActorWithAbilitySystem(&Component);
			WantedTags.AddTag(FGameplayTag::RequestGameplayTag("State.Alert"));
			WantedTags.AddTag(FGameplayTag::RequestGameplayTag("State.Armed"));
			// The component owns exactly the tags that are asked for, so the all-tags query
			// succeeds and has to match both.
			Component->AddLooseGameplayTags(WantedTags);
			// The attribute set has to exist on the component before the base values below can be
			// written to it.
			Component->GetOrCreateAttributeSubobject(UZRSandboxAttributeSet::StaticClass());
			// 30 over 120 gives a normalized health of 0.25.
			Component->SetNumericAttributeBase(Health, 30.0f);
			Component->SetNumericAttributeBase(MaxHealth, 120.0f);
			// Without this grant FindAbilitySpecFromClass would return null and the bare query
			// would stop before CanActivateAbility.
			Component->GiveAbility(FGameplayAbilitySpec(UZRTimedAbility::StaticClass()));

			UZRBrainComponent* Brain = TestWorld.AddBrain(Actor);
			UZRAction* Action = Brain->AddAction<UZRPlaceholderAction>();
			Tag = Brain->AddConsideration<UZRGameplayTagConsideration>(Action);
			Tag->Tags = WantedTags;
			Attribute = Brain->AddConsideration<UZRGameplayAttributeConsideration>(Action);
			Attribute->Attribute = Health;
			Attribute->bNormalizeByAttribute = true;
			Attribute->MaxAttribute = MaxHealth;
			CanActivate = Brain->AddConsideration<UZRCanActivateAbilityConsideration>(Action);
			CanActivate->AbilityClass = UZRTimedAbility::StaticClass();
			TestWorld.BeginPlay();
		}

		// Declared first and so destroyed last; the raw pointers below refer to objects living in
		// this world and do not own them.
		FZRTestWorld TestWorld;
		// Initialized before the constructor body runs, which already uses both attributes.
		const FGameplayAttribute Health = UZRSandboxAttributeSet::GetHealthAttribute();
		const FGameplayAttribute MaxHealth = UZRSandboxAttributeSet::GetMaxHealthAttribute();
		FGameplayTagContainer WantedTags;
		UAbilitySystemComponent* Component = nullptr;
		UZRGameplayTagConsideration* Tag = nullptr;
		UZRGameplayAttributeConsideration* Attribute = nullptr;
		UZRCanActivateAbilityConsideration* CanActivate = nullptr;
	};

	auto MakeScene()
	{
		// Each call builds a new world, so scenes share no component or brain.
		return std::make_unique<FAbilityScene>();
	}
}

namespace ZRBenchmarks
{
	void AddAbilitySystemScores()
	{
		const FGoal Goal{1.10, 50.0, true};
		AddComparison(
		    "Scores", "gameplay tag score", "bare query: IsValid, IsEmpty, HasAllMatchingGameplayTags", Goal, MakeScene,
		    [](FAbilityScene& Scene)
		    { benchmark::DoNotOptimize(Scene.Tag->GetValue(nullptr)); },
		    [](FAbilityScene& Scene)
		    { benchmark::DoNotOptimize(IsValid(Scene.Component) && !Scene.WantedTags.IsEmpty() && Scene.Component->HasAllMatchingGameplayTags(Scene.WantedTags)); });

		AddComparison(
		    "Scores", "gameplay attribute score", "bare query: IsValid twice, GetGameplayAttributeValue, GetNumericAttribute", Goal, MakeScene,
		    [](FAbilityScene& Scene)
		    { benchmark::DoNotOptimize(Scene.Attribute->GetValue(nullptr)); },
		    [](FAbilityScene& Scene)
		    {
			    // Stays false when the component or the attribute is invalid, so the second lookup
			    // is then skipped too.
			    bool bFound = false;
			    if (IsValid(Scene.Component) && Scene.Health.IsValid())
			    {
				    benchmark::DoNotOptimize(Scene.Component->GetGameplayAttributeValue(Scene.Health, bFound));
			    }
			    if (bFound && Scene.MaxHealth.IsValid())
			    {
				    benchmark::DoNotOptimize(Scene.Component->GetNumericAttribute(Scene.MaxHealth));
			    }
		    });

		AddComparison(
		    "Scores", "can-activate-ability score", "bare query: IsValid, the class's test, FindAbilitySpecFromClass, IsValid, CanActivateAbility", Goal, MakeScene,
		    [](FAbilityScene& Scene)
		    { benchmark::DoNotOptimize(Scene.CanActivate->GetValue(nullptr)); },
		    [](FAbilityScene& Scene)
		    {
			    // The class's own member, tested and passed as the class does.
			    const TSubclassOf<UGameplayAbility>& AbilityClass = Scene.CanActivate->AbilityClass;
			    // The && binds tighter than the ?:, so both tests guard the lookup; a class that
			    // was never granted also gives null.
			    const FGameplayAbilitySpec* Spec = IsValid(Scene.Component) && AbilityClass ? Scene.Component->FindAbilitySpecFromClass(AbilityClass) : nullptr;
			    if (Spec && IsValid(Spec->Ability))
			    {
				    // This asks without activating, so every iteration finds the ability in the
				    // same state. Get passes the actor info as a raw pointer without touching the
				    // shared reference count.
				    benchmark::DoNotOptimize(Spec->Ability->CanActivateAbility(Spec->Handle, Scene.Component->AbilityActorInfo.Get(), nullptr, nullptr, nullptr));
			    }
		    });
	}
}
