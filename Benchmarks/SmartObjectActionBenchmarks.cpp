// The smart-object actions' steps beside the engine calls they make: a claim and its release, the
// use action's activation and deactivation and its tick on the way, and the gameplay-behavior use
// action's activation and deactivation.

#include "AI/AITask_UseGameplayBehaviorSmartObject.h"
#include "AIController.h"
#include "BehaviorTree/BlackboardComponent.h"
#include "Engine/World.h"
#include "GameFramework/Pawn.h"
#include "Navigation/HostNavigationSubsystem.h"
#include "SmartObjectBlueprintFunctionLibrary.h"
#include "SmartObjectComponent.h"
#include "SmartObjectSubsystem.h"
#include "ZRBenchmarkSuites.h"
#include "ZRBenchmarkTable.h"
#include "ZRClaimSmartObjectAction.h"
#include "ZRReleaseSmartObjectAction.h"
#include "ZRSmartObjectTestSupport.h"
#include "ZRTestWorld.h"
#include "ZRUseGameplayBehaviorSmartObjectAction.h"
#include "ZRUseSmartObjectAction.h"

namespace
{
	const FName ClaimKey("Claim");
	const FName SlotKey("Slot");
	constexpr float SearchRadius = 1000.0f;
	constexpr float AcceptanceRadius = 60.0f;

	/**
	 * A pawn on a floor, possessed by an AI controller whose brain holds the four actions, and a
	 * bench beside it whose one slot runs a gameplay behavior. Nothing ticks: each step is called
	 * directly, so every call finds the slot free again.
	 */
	struct FActionScene
	{
		FActionScene()
		{
			TestWorld.GetWorld()->GetSubsystem<UHostNavigationSubsystem>()->AddNavigationBounds(FVector(-2000.0, -2000.0, 0.0), FVector(2000.0, 2000.0, 200.0));
			Controller = TestWorld.Spawn<AAIController>();
			Pawn = TestWorld.Spawn<APawn>(FVector(0.0, 0.0, 88.0));
			Controller->Possess(Pawn);
			Blackboard = AddSmartObjectBlackboard(Pawn, ClaimKey, SlotKey);
			USmartObjectComponent* Bench = SpawnSmartObject(TestWorld, FVector(300.0, 0.0, 0.0), {FVector3f::ZeroVector});
			AddGameplayBehavior(*Bench->GetDefinition(), 0, 1.0f);

			UZRBrainComponent* Brain = TestWorld.AddBrain(Controller);
			Claim = Brain->AddAction<UZRClaimSmartObjectAction>();
			Claim->ClaimHandleKey = ClaimKey;
			Claim->SlotLocationKey = SlotKey;
			Release = Brain->AddAction<UZRReleaseSmartObjectAction>();
			Release->ClaimHandleKey = ClaimKey;
			Use = Brain->AddAction<UZRUseSmartObjectAction>();
			Use->ClaimHandleKey = ClaimKey;
			UseGameplayBehavior = Brain->AddAction<UZRUseGameplayBehaviorSmartObjectAction>();
			TestWorld.BeginPlay();
			Subsystem = USmartObjectSubsystem::GetCurrent(TestWorld.GetWorld());
		}

		FZRTestWorld TestWorld;
		AAIController* Controller = nullptr;
		APawn* Pawn = nullptr;
		UBlackboardComponent* Blackboard = nullptr;
		USmartObjectSubsystem* Subsystem = nullptr;
		UZRClaimSmartObjectAction* Claim = nullptr;
		UZRReleaseSmartObjectAction* Release = nullptr;
		UZRUseSmartObjectAction* Use = nullptr;
		UZRUseGameplayBehaviorSmartObjectAction* UseGameplayBehavior = nullptr;
	};

	auto MakeScene()
	{
		return std::make_unique<FActionScene>();
	}

	/** The search and claim every searching action makes: a box around the pawn, filtered by the action's behavior definitions, the slot found claimed for it. */
	FSmartObjectClaimHandle FindAndClaim(const FActionScene& Scene, const TArray<TSubclassOf<USmartObjectBehaviorDefinition>>& BehaviorDefinitionClasses = {})
	{
		if (!IsValid(Scene.Subsystem) || !IsValid(Scene.Pawn))
		{
			return FSmartObjectClaimHandle::InvalidHandle;
		}
		const FVector Center = Scene.Pawn->GetActorLocation();
		const FVector HalfExtent(SearchRadius, SearchRadius, SearchRadius);
		FSmartObjectRequestFilter Filter;
		Filter.BehaviorDefinitionClasses = BehaviorDefinitionClasses;
		const FSmartObjectRequestResult Result = Scene.Subsystem->FindSmartObject(FSmartObjectRequest(FBox(Center - HalfExtent, Center + HalfExtent), Filter), Scene.Pawn);
		if (!Result.IsValid())
		{
			return FSmartObjectClaimHandle::InvalidHandle;
		}
		return USmartObjectBlueprintFunctionLibrary::MarkSmartObjectSlotAsClaimed(Scene.Pawn, Result.SlotHandle, Scene.Pawn, ESmartObjectClaimPriority::Normal);
	}

	/** The claim action's calls: the claim and the slot's location written to the blackboard. */
	void ClaimIntoBlackboard(const FActionScene& Scene)
	{
		const FSmartObjectClaimHandle Claim = FindAndClaim(Scene);
		if (!Claim.IsValid() || !IsValid(Scene.Blackboard))
		{
			return;
		}
		USmartObjectBlueprintFunctionLibrary::SetValueAsSOClaimHandle(Scene.Blackboard, ClaimKey, Claim);
		FVector SlotLocation;
		if (Scene.Subsystem->GetSlotLocation(Claim, SlotLocation))
		{
			Scene.Blackboard->SetValueAsVector(SlotKey, SlotLocation);
		}
	}

	/** The release action's calls: the claim read back, freed, and the key cleared. */
	void ReleaseFromBlackboard(const FActionScene& Scene)
	{
		if (!IsValid(Scene.Pawn) || !IsValid(Scene.Blackboard))
		{
			return;
		}
		const FSmartObjectClaimHandle Claim = USmartObjectBlueprintFunctionLibrary::GetValueAsSOClaimHandle(Scene.Blackboard, ClaimKey);
		if (Claim.IsValid())
		{
			USmartObjectBlueprintFunctionLibrary::MarkSmartObjectSlotAsFree(Scene.Pawn, Claim);
			USmartObjectBlueprintFunctionLibrary::SetValueAsSOClaimHandle(Scene.Blackboard, ClaimKey, FSmartObjectClaimHandle::InvalidHandle);
		}
	}

	/** The use action's activation and deactivation: no claim stored, so one is made; the walk to it asked for; the claim freed. */
	void ClaimWalkAndFree(const FActionScene& Scene)
	{
		if (!IsValid(Scene.Blackboard) || USmartObjectBlueprintFunctionLibrary::GetValueAsSOClaimHandle(Scene.Blackboard, ClaimKey).IsValid())
		{
			return;
		}
		const FSmartObjectClaimHandle Claim = FindAndClaim(Scene);
		if (!Claim.IsValid())
		{
			return;
		}
		USmartObjectBlueprintFunctionLibrary::SetValueAsSOClaimHandle(Scene.Blackboard, ClaimKey, Claim);
		FVector SlotLocation;
		if (Scene.Subsystem->GetSlotLocation(Claim, SlotLocation) && IsValid(Scene.Controller) && Scene.Controller->GetPawn())
		{
			benchmark::DoNotOptimize(Scene.Controller->MoveToLocation(SlotLocation, AcceptanceRadius, true, true, false, true, {}, true));
		}
		USmartObjectBlueprintFunctionLibrary::MarkSmartObjectSlotAsFree(Scene.Pawn, Claim);
		USmartObjectBlueprintFunctionLibrary::SetValueAsSOClaimHandle(Scene.Blackboard, ClaimKey, FSmartObjectClaimHandle::InvalidHandle);
	}

	/** The gameplay-behavior use action's activation and deactivation: a claim handed to a task that walks to the slot, then cancelled. */
	void ClaimTaskAndCancel(const FActionScene& Scene)
	{
		if (!IsValid(Scene.Controller) || !Scene.Controller->GetPawn())
		{
			return;
		}
		const FSmartObjectClaimHandle Claim = FindAndClaim(Scene, Scene.UseGameplayBehavior->BehaviorDefinitionClasses);
		if (!Claim.IsValid())
		{
			return;
		}
		UAITask_UseGameplayBehaviorSmartObject* Task = UAITask_UseGameplayBehaviorSmartObject::MoveToAndUseSmartObjectWithGameplayBehavior(Scene.Controller, Claim, true, ESmartObjectClaimPriority::Normal);
		if (!IsValid(Task))
		{
			USmartObjectBlueprintFunctionLibrary::MarkSmartObjectSlotAsFree(Scene.Pawn, Claim);
			return;
		}
		Task->ReadyForActivation();
		if (!Task->IsFinished())
		{
			Task->ExternalCancel();
		}
	}

	/** Each activation leaves an ended task for the collector, so these runs are bounded. */
	ZRBenchmarks::FCaseOptions BoundedTaskRuns()
	{
		ZRBenchmarks::FCaseOptions Options;
		Options.TimedIterations = 20000;
		return Options;
	}
}

namespace ZRBenchmarks
{
	void AddSmartObjectActionSteps()
	{
		AddComparison(
		    "Actions", "claim and release actions: an activation of each", "engine calls: FindSmartObject, MarkSmartObjectSlotAsClaimed, blackboard, MarkSmartObjectSlotAsFree", FGoal(), MakeScene,
		    [](FActionScene& Scene)
		    {
			    Scene.Claim->OnActivate();
			    Scene.Release->OnActivate();
		    },
		    [](FActionScene& Scene)
		    {
			    ClaimIntoBlackboard(Scene);
			    ReleaseFromBlackboard(Scene);
		    });
		AddNoteRow("Actions", "claim and release actions: tick: none (each finishes inside its activation)");

		AddComparison(
		    "Actions", "use-smart-object action: activation and deactivation", "engine calls: FindSmartObject, MarkSmartObjectSlotAsClaimed, MoveToLocation, MarkSmartObjectSlotAsFree", FGoal(), MakeScene,
		    [](FActionScene& Scene)
		    {
			    Scene.Use->OnActivate();
			    Scene.Use->OnDeactivate();
		    },
		    ClaimWalkAndFree);
		AddComparison(
		    "Actions", "use-smart-object action: tick on the way to the slot", "engine calls: GetActorLocation", FGoal(),
		    []()
		    {
			    std::unique_ptr<FActionScene> Scene = MakeScene();
			    Scene->Use->OnActivate();
			    return Scene;
		    },
		    [](FActionScene& Scene)
		    { Scene.Use->TickAction(0.0f); },
		    [](FActionScene& Scene)
		    { benchmark::DoNotOptimize(IsValid(Scene.Pawn) && static_cast<double>(AcceptanceRadius) >= FVector::Dist(FVector(300.0, 0.0, 0.0), Scene.Pawn->GetActorLocation())); });

		AddComparison(
		    "Actions", "use-gameplay-behavior action: activation and deactivation", "engine calls: FindSmartObject, MarkSmartObjectSlotAsClaimed, MoveToAndUse...Behavior, ExternalCancel", FGoal(), MakeScene,
		    [](FActionScene& Scene)
		    {
			    Scene.UseGameplayBehavior->OnActivate();
			    Scene.UseGameplayBehavior->OnDeactivate();
		    },
		    ClaimTaskAndCancel, BoundedTaskRuns());
		AddNoteRow("Actions", "use-gameplay-behavior action: tick: one test of its task's state");
	}
}
