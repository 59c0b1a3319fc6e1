// The host's refusals on demand: told to refuse a call the engine can refuse, the stand-in answers
// as the engine does when it refuses that call for a reason of its own, changes nothing else, and
// grants the call again once no scope asks.

#include "AI/AITask_UseGameplayBehaviorSmartObject.h"
#include "AIController.h"
#include "AbilitySystemComponent.h"
#include "GameFramework/Pawn.h"
#include "GameplayBehaviorConfig.h"
#include "GameplayBehaviorSmartObjectBehaviorDefinition.h"
#include "Misc/HostFaults.h"
#include "Navigation/HostNavigationSubsystem.h"
#include "Navigation/PathFollowingComponent.h"
#include "SmartObjectComponent.h"
#include "SmartObjectSubsystem.h"
#include "ZRSandboxAbilities.h"
#include "ZRSmartObjectTestSupport.h"
#include "ZRTestAbilities.h"
#include "ZRTestPrinters.h"
#include "ZRTestWorld.h"
#include "ZRTimedGameplayBehavior.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace
{
	using EState = ESmartObjectSlotState;
	using UTask = UAITask_UseGameplayBehaviorSmartObject;

	/** A scope that refuses every call of one kind and notes each kind it was asked about. */
	class FRefuseOnly
	{
	public:
		// The callback captures this, so a copied or moved object would leave its scope reporting
		// to the old address. Keep it where it is built, as each test does with a local in a
		// block.
		explicit FRefuseOnly(EHostFault InKind)
		    : Kind(InKind)
		    , Scope([this](EHostFault Asked)
		            {
			            // Noted before the answer is given, so kinds that are granted are logged
			            // as well as the refused one.
			            Asks.push_back(Asked);
			            return Asked == Kind; })
		{
		}

		// The callback refuses each ask about Kind, so counting those asks counts the refusals;
		// asks about other kinds are left out.
		int32 NumRefused() const { return static_cast<int32>(std::count(Asks.begin(), Asks.end(), Kind)); }

	private:
		EHostFault Kind;
		std::vector<EHostFault> Asks;
		// Declared last, so it is built after Kind and Asks and destroyed before them: the
		// callback can't run while the members it uses are missing.
		FHostFaultScope Scope;
	};

	/**
	 * A floor from -2000 to 2000; an AI controller possessing a pawn at the origin, with an ability
	 * system granting a timed ability; a bench at (300, 0) whose one slot runs a timed gameplay
	 * behavior.
	 */
	class ZRStandIn_HostFaults : public testing::Test
	{
	protected:
		// The floor, the possession, the ability and the bench's behavior are all in place before
		// BeginPlay; the smart object subsystem is looked up after it.
		void SetUp() override
		{
			Navigation = TestWorld.GetWorld()->GetSubsystem<UHostNavigationSubsystem>();
			Navigation->AddNavigationBounds(FVector(-2000.0, -2000.0, 0.0), FVector(2000.0, 2000.0, 200.0));
			Controller = TestWorld.Spawn<AAIController>();
			Pawn = TestWorld.Spawn<APawn>(FVector(0.0, 0.0, 88.0));
			AbilitySystem = NewObject<UAbilitySystemComponent>(Pawn);
			AbilitySystem->GiveAbility(FGameplayAbilitySpec(UZRTimedAbility::StaticClass()));
			Controller->Possess(Pawn);
			Bench = SpawnSmartObject(TestWorld, FVector(300.0, 0.0, 0.0), {FVector3f::ZeroVector});
			AddGameplayBehavior(*Bench->GetDefinition(), 0, 1.0f);
			TestWorld.BeginPlay();
			Subsystem = USmartObjectSubsystem::GetCurrent(TestWorld.GetWorld());
		}

		// Makes a new claim on every call rather than looking one up, so a test that needs the
		// same claim twice must keep the handle.
		FSmartObjectClaimHandle ClaimBench() const { return Subsystem->MarkSlotAsClaimed(SlotOf(Bench, 0), ESmartObjectClaimPriority::Normal); }
		EState SlotState() const { return Subsystem->GetSlotState(SlotOf(Bench, 0)); }
		// Counts on the ability granted in SetUp: the spec that is found is used without a null
		// check.
		bool IsAbilityActive() const { return AbilitySystem->FindAbilitySpecFromClass(UZRTimedAbility::StaticClass())->IsActive(); }

		/** Before the world, which tells its listeners of the ends its teardown makes. */
		std::vector<EPathFollowingResult::Type> MoveEnds;
		// Counted by a lambda that holds this, so it too stands before TestWorld; members are
		// destroyed in reverse order and outlive the world's teardown this way.
		int32 BehaviorEnds = 0;
		FZRTestWorld TestWorld;
		UHostNavigationSubsystem* Navigation = nullptr;
		AAIController* Controller = nullptr;
		APawn* Pawn = nullptr;
		UAbilitySystemComponent* AbilitySystem = nullptr;
		USmartObjectComponent* Bench = nullptr;
		USmartObjectSubsystem* Subsystem = nullptr;
	};
}

TEST_F(ZRStandIn_HostFaults, NothingIsRefusedWithoutAScopeAndTheInnerScopeDecides)
{
	EXPECT_FALSE(HostRefuses(EHostFault::SlotClaim));
	{
		FHostFaultScope Outer([](EHostFault)
		                      { return true; });
		{
			// The two scopes disagree on purpose: if any refusal in the stack were enough, the
			// outer one would still refuse here.
			FHostFaultScope Inner([](EHostFault)
			                      { return false; });
			EXPECT_FALSE(HostRefuses(EHostFault::SlotClaim));
		}
		EXPECT_TRUE(HostRefuses(EHostFault::SlotClaim)) << "the outer scope decides again";
	}
	EXPECT_FALSE(HostRefuses(EHostFault::SlotClaim));
}

TEST_F(ZRStandIn_HostFaults, ARefusedClaimIsTheInvalidHandleWithTheSlotLeftFree)
{
	{
		const FRefuseOnly Refuse(EHostFault::SlotClaim);
		EXPECT_EQ(ClaimBench(), FSmartObjectClaimHandle::InvalidHandle);
		EXPECT_EQ(Refuse.NumRefused(), 1);
		EXPECT_EQ(SlotState(), EState::Free);
	}
	// The scope has closed, and a claim that holds its slot shows that the refused one left
	// nothing behind.
	EXPECT_TRUE(HoldsItsSlot(*Subsystem, ClaimBench()));
}

TEST_F(ZRStandIn_HostFaults, ARefusedOccupationGivesNoDefinitionAndLeavesTheSlotClaimed)
{
	// Claimed before the scope opens, since the test needs a valid claim whose occupation alone is
	// refused.
	const FSmartObjectClaimHandle Claim = ClaimBench();
	{
		const FRefuseOnly Refuse(EHostFault::SlotOccupation);
		EXPECT_EQ(Subsystem->MarkSlotAsOccupied<UGameplayBehaviorSmartObjectBehaviorDefinition>(Claim), nullptr);
		EXPECT_EQ(Refuse.NumRefused(), 1);
		EXPECT_EQ(SlotState(), EState::Claimed);
		EXPECT_TRUE(HoldsItsSlot(*Subsystem, Claim));
	}
	// The same handle is used again: a refusal must not spend the claim, so the caller can retry
	// without claiming anew.
	EXPECT_NE(Subsystem->MarkSlotAsOccupied<UGameplayBehaviorSmartObjectBehaviorDefinition>(Claim), nullptr);
	EXPECT_EQ(SlotState(), EState::Occupied);
}

TEST_F(ZRStandIn_HostFaults, ARefusedMoveRequestFailsAndAbortsTheMoveUnderWay)
{
	UPathFollowingComponent* PathFollowing = Controller->GetPathFollowingComponent();
	// Bound before the first move, so that its end is recorded whenever it comes.
	PathFollowing->OnRequestFinished.AddLambda([this](FAIRequestID, const FPathFollowingResult& Result)
	                                           { MoveEnds.push_back(Result.Code); });
	// Asserted, because without a move under way there would be nothing to abort. The goal is 1000
	// away with an acceptance radius of 50, so the pawn isn't there already.
	ASSERT_EQ(Controller->MoveToLocation(FVector(1000.0, 0.0, 0.0), 50.0f), EPathFollowingRequestResult::RequestSuccessful);
	{
		const FRefuseOnly Refuse(EHostFault::MoveRequest);
		EXPECT_EQ(Controller->MoveToLocation(FVector(-1000.0, 0.0, 0.0), 50.0f), EPathFollowingRequestResult::Failed);
		EXPECT_EQ(Refuse.NumRefused(), 1);
	}
	// Exactly one end is expected, that of the first move; the refused request reports only
	// through its return value. This is read before the next move starts, which would add an end
	// of its own.
	EXPECT_EQ(MoveEnds, std::vector<EPathFollowingResult::Type>{EPathFollowingResult::Aborted});
	EXPECT_EQ(Controller->GetMoveStatus(), EPathFollowingStatus::Idle);
	EXPECT_EQ(Controller->MoveToLocation(FVector(-1000.0, 0.0, 0.0), 50.0f), EPathFollowingRequestResult::RequestSuccessful);
}

TEST_F(ZRStandIn_HostFaults, ARefusedPathEndsHalfwayAsAPartialPathOrIsNoneWhereItMustReachTheGoal)
{
	const FVector Goal(1000.0, 0.0, 0.0);
	{
		const FRefuseOnly Refuse(EHostFault::PartialPath);
		// The same refusal has two outcomes, chosen by the last argument: without partial paths
		// the request fails, with them it succeeds on a shortened path. Both calls ask, hence the
		// two refusals counted below.
		EXPECT_EQ(Controller->MoveToLocation(Goal, 50.0f, true, true, false, true, {}, /*bAllowPartialPath=*/false), EPathFollowingRequestResult::Failed);
		ASSERT_EQ(Controller->MoveToLocation(Goal, 50.0f, true, true, false, true, {}, /*bAllowPartialPath=*/true), EPathFollowingRequestResult::RequestSuccessful);
		EXPECT_EQ(Refuse.NumRefused(), 2);
	}
	EXPECT_TRUE(Controller->HasPartialPath());
	const TArray<FVector>& Points = Controller->GetPathFollowingComponent()->GetHostPath().PathPoints;
	ASSERT_GE(Points.Num(), 2);
	// The pawn starts at X = 0 and the goal is at 1000, so half the path ends at 500.
	EXPECT_NEAR(Points.Last().X, 500.0, 1.0) << "halfway along the straight path from the origin";
	TestWorld.Tick(200);
	EXPECT_EQ(Controller->GetMoveStatus(), EPathFollowingStatus::Idle);
	// The path ends at 500, while a walk to the real goal would stop near 950, at the edge of its
	// acceptance radius. A limit of 600 tells the two apart with room for overshoot.
	EXPECT_LT(Pawn->GetActorLocation().X, 600.0) << "the walk ends where the path does";
	// Idle alone doesn't tell success from stopping short, so the outcome is asked for separately.
	EXPECT_FALSE(Controller->GetPathFollowingComponent()->DidMoveReachGoal());
}

TEST_F(ZRStandIn_HostFaults, ARefusedActivationReturnsFalseAndActivatesNothing)
{
	{
		const FRefuseOnly Refuse(EHostFault::AbilityActivation);
		EXPECT_FALSE(AbilitySystem->TryActivateAbilityByClass(UZRTimedAbility::StaticClass()));
		EXPECT_EQ(Refuse.NumRefused(), 1);
		EXPECT_FALSE(IsAbilityActive());
	}
	// The ability must still be granted after the refusal, or this second try would fail as well.
	EXPECT_TRUE(AbilitySystem->TryActivateAbilityByClass(UZRTimedAbility::StaticClass()));
	EXPECT_TRUE(IsAbilityActive());
}

TEST_F(ZRStandIn_HostFaults, RefusedFactoriesMakeNoTaskAndLeaveTheClaimToTheCaller)
{
	const FSmartObjectClaimHandle Claim = ClaimBench();
	{
		const FRefuseOnly Refuse(EHostFault::TaskFactory);
		// Both factories ask about the same kind, so one scope covers them and counts two
		// refusals.
		EXPECT_EQ(UTask::MoveToAndUseSmartObjectWithGameplayBehavior(Controller, Claim), nullptr);
		EXPECT_EQ(UTask::UseSmartObjectWithGameplayBehavior(Controller, Claim), nullptr);
		EXPECT_EQ(Refuse.NumRefused(), 2);
	}
	EXPECT_TRUE(HoldsItsSlot(*Subsystem, Claim));
	UTask* Made = UTask::UseSmartObjectWithGameplayBehavior(Controller, Claim);
	ASSERT_NE(Made, nullptr);
	// Ended, so that it is collected with the world: a task never started is no garbage.
	Made->ExternalCancel();
}

TEST_F(ZRStandIn_HostFaults, ARefusedTriggerReturnsFalseWithTheBehaviorNotRunning)
{
	UZRTimedGameplayBehavior* Behavior = NewObject<UZRTimedGameplayBehavior>(Pawn);
	Behavior->OnBehaviorFinished.AddLambda([this](UGameplayBehavior&, AActor&, bool)
	                                       { ++BehaviorEnds; });
	// The claim serves only to reach the bench's definition, so that Trigger gets the
	// configuration a real use of the bench would get.
	const UGameplayBehaviorConfig* Config = Cast<UGameplayBehaviorSmartObjectBehaviorDefinition>(Subsystem->GetBehaviorDefinition(ClaimBench(), UGameplayBehaviorSmartObjectBehaviorDefinition::StaticClass()))->GameplayBehaviorConfig;
	{
		const FRefuseOnly Refuse(EHostFault::BehaviorTrigger);
		EXPECT_FALSE(Behavior->Trigger(*Pawn, Config));
		EXPECT_EQ(Refuse.NumRefused(), 1);
	}
	EXPECT_FALSE(Behavior->IsRunning());
	// Ending a behavior whose trigger was refused must be a no-op; the listener bound above would
	// otherwise raise BehaviorEnds to 1.
	Behavior->EndBehavior(*Pawn);
	EXPECT_EQ(BehaviorEnds, 0) << "a behavior that never ran tells of no end";
	// The same object is triggered again, so the refusal must not leave it marked as running or
	// ended.
	EXPECT_TRUE(Behavior->Trigger(*Pawn, Config));
	EXPECT_TRUE(Behavior->IsRunning());
}

TEST_F(ZRStandIn_HostFaults, ATaskWhoseBehaviorIsRefusedFailsAndFreesItsClaim)
{
	const FSmartObjectClaimHandle Claim = ClaimBench();
	// Made outside the scope: the task itself is granted, and only the behavior it starts on
	// activation is refused.
	UTask* Task = UTask::UseSmartObjectWithGameplayBehavior(Controller, Claim);
	ASSERT_NE(Task, nullptr);
	{
		const FRefuseOnly Refuse(EHostFault::BehaviorTrigger);
		Task->ReadyForActivation();
		EXPECT_EQ(Refuse.NumRefused(), 1);
	}
	EXPECT_EQ(Task->GetState(), EGameplayTaskState::Finished);
	// Finished doesn't say how the task ended; the single Failed broadcast does.
	EXPECT_EQ(Task->GetHostBroadcasts().Failed, 1);
	// The test never releases the claim itself, so a free slot means that the failing task did.
	EXPECT_EQ(SlotState(), EState::Free);
}
