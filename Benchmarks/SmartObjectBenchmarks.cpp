// The two smart-object considerations beside the engine calls each makes on its path. The search
// runs over worlds of 100 and 10,000 smart objects with the same neighbourhood: its cost should
// follow what the box holds, not what the world holds.

#include "BehaviorTree/BlackboardComponent.h"
#include "SmartObjectBlueprintFunctionLibrary.h"
#include "SmartObjectSubsystem.h"
#include "ZRBenchmarkSuites.h"
#include "ZRBenchmarkTable.h"
#include "ZRHasClaimedSmartObjectConsideration.h"
#include "ZRPlaceholderAction.h"
#include "ZRSmartObjectConsideration.h"
#include "ZRSmartObjectTestSupport.h"
#include "ZRTestWorld.h"

#include <cmath>
#include <string>

namespace
{
	const FName ClaimKey("Claim");
	constexpr double Spacing = 1000.0;
	constexpr float SearchRadius = 400.0f;
	/** The box the consideration searches: as high and deep as it is wide. */
	const FVector HalfExtent(SearchRadius, SearchRadius, SearchRadius);

	/** A villager at the origin with a claim on a bench beside it, among NumObjects smart objects laid out on a square grid. */
	struct FSmartObjectScene
	{
		explicit FSmartObjectScene(int32 NumObjects)
		{
			const int32 Side = static_cast<int32>(std::ceil(std::sqrt(static_cast<double>(NumObjects))));
			for (int32 Index = 0; Index < NumObjects; ++Index)
			{
				const FVector Location(static_cast<double>(Index % Side - Side / 2) * Spacing + 150.0, static_cast<double>(Index / Side - Side / 2) * Spacing + 150.0, 0.0);
				SpawnSmartObject(TestWorld, Location, {FVector3f::ZeroVector, FVector3f(0.0f, 50.0f, 0.0f)});
			}
			AActor* Villager = TestWorld.SpawnActor();
			Blackboard = AddSmartObjectBlackboard(Villager, ClaimKey, NAME_None);
			UZRBrainComponent* Brain = TestWorld.AddBrain(Villager);
			UZRPlaceholderAction* Action = Brain->AddAction<UZRPlaceholderAction>();
			Search = Brain->AddConsideration<UZRSmartObjectConsideration>(Action);
			Search->SearchRadius = SearchRadius;
			HasClaimed = Brain->AddConsideration<UZRHasClaimedSmartObjectConsideration>(Action);
			HasClaimed->ClaimHandleKey = ClaimKey;
			TestWorld.BeginPlay();

			WeakVillager = Villager;
			Subsystem = USmartObjectSubsystem::GetCurrent(TestWorld.GetWorld());
			const FBox Box(-HalfExtent, HalfExtent);
			const FSmartObjectClaimHandle Claim = USmartObjectBlueprintFunctionLibrary::MarkSmartObjectSlotAsClaimed(Villager, Subsystem->FindSmartObject(FSmartObjectRequest(Box, FSmartObjectRequestFilter())).SlotHandle, Villager, ESmartObjectClaimPriority::Normal);
			USmartObjectBlueprintFunctionLibrary::SetValueAsSOClaimHandle(Blackboard, ClaimKey, Claim);
		}

		FZRTestWorld TestWorld;
		TWeakObjectPtr<AActor> WeakVillager;
		USmartObjectSubsystem* Subsystem = nullptr;
		UBlackboardComponent* Blackboard = nullptr;
		UZRSmartObjectConsideration* Search = nullptr;
		UZRHasClaimedSmartObjectConsideration* HasClaimed = nullptr;
	};

	/** What the smart-object consideration asks of the engine with its default settings: a search in a box around the actor, then the slot's location. */
	void FindSlotLocation(const FSmartObjectScene& Scene)
	{
		const AActor* Actor = Scene.WeakVillager.Get();
		if (!IsValid(Scene.Subsystem) || !IsValid(Actor))
		{
			return;
		}
		const FVector Center = Actor->GetActorLocation();
		FSmartObjectRequestFilter Filter;
		Filter.BehaviorDefinitionClasses = Scene.Search->BehaviorDefinitionClasses;
		Filter.ActivityRequirements = Scene.Search->ActivityRequirements;
		Filter.UserTags = Scene.Search->UserTags;
		const FBox Box(Center - HalfExtent, Center + HalfExtent);
		const FSmartObjectRequestResult Result = Scene.Subsystem->FindSmartObject(FSmartObjectRequest(Box, Filter), Actor);
		if (Result.IsValid())
		{
			benchmark::DoNotOptimize(Scene.Subsystem->GetSlotLocation(Result));
		}
	}

	void AddSearchComparison(int32 NumObjects)
	{
		ZRBenchmarks::AddComparison(
		    "Scores", "smart-object score, " + std::string(NumObjects == 100 ? "100" : "10,000") + " objects in the world", "bare query: GetActorLocation, FindSmartObject, GetSlotLocation", ZRBenchmarks::FGoal{1.10, 50.0, true},
		    [NumObjects]()
		    { return std::make_unique<FSmartObjectScene>(NumObjects); },
		    [](FSmartObjectScene& Scene)
		    { benchmark::DoNotOptimize(Scene.Search->GetValue(nullptr)); },
		    FindSlotLocation);
	}
}

namespace ZRBenchmarks
{
	void AddSmartObjectScores()
	{
		AddSearchComparison(100);
		AddSearchComparison(10000);

		AddComparison(
		    "Scores", "has-claimed-smart-object score", "bare query: GetValueAsSOClaimHandle, IsClaimedSmartObjectValid", FGoal{1.10, 50.0, true},
		    []()
		    { return std::make_unique<FSmartObjectScene>(100); },
		    [](FSmartObjectScene& Scene)
		    { benchmark::DoNotOptimize(Scene.HasClaimed->GetValue(nullptr)); },
		    [](FSmartObjectScene& Scene)
		    {
			    if (!IsValid(Scene.Blackboard))
			    {
				    return;
			    }
			    const FSmartObjectClaimHandle Claim = USmartObjectBlueprintFunctionLibrary::GetValueAsSOClaimHandle(Scene.Blackboard, ClaimKey);
			    if (Claim.IsValid() && IsValid(Scene.Subsystem))
			    {
				    benchmark::DoNotOptimize(Scene.Subsystem->IsClaimedSmartObjectValid(Claim));
			    }
		    });
	}
}
