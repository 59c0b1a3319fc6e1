// Gameplay tasks as AI tasks use them: made for a controller, run on its pawn's tasks component,
// started by ReadyForActivation, ticked while active, and ended once by themselves, by a cancel or
// with their owner, after which they are garbage.

#include "AIController.h"
#include "GameFramework/Pawn.h"
#include "GameplayTasksComponent.h"
#include "ZRTestAITask.h"
#include "ZRTestWorld.h"

#include <gtest/gtest.h>

namespace
{
	// Drives test tasks through their states and reads the counters they keep of activations,
	// ticks and ends. Possession comes first, because it gives the pawn the tasks component that
	// runs the controller's tasks. NewTask only creates a task, ReadyForActivation starts it, and
	// from then on world ticks, EndTask, ExternalCancel or the loss of the pawn or component
	// decide what happens to it. The tests go on reading tasks after their end, when they are
	// already marked as garbage. A quarter of a second is exact in binary, so summed frame times
	// carry no rounding error.
	constexpr float FrameSeconds = 0.25f;

	/** An AI controller possessing a pawn, in a world that has begun play. */
	class ZRStandIn_GameplayTask : public testing::Test
	{
	protected:
		void SetUp() override
		{
			Controller = TestWorld.Spawn<AAIController>();
			Pawn = TestWorld.Spawn<APawn>();
			Controller->Possess(Pawn);
			TestWorld.BeginPlay();
		}

		// The task is returned awaiting activation, so a test can set its switches before it
		// starts.
		UZRTestAITask* NewTask() { return UAITask::NewAITask<UZRTestAITask>(*Controller); }
		void Tick(int32 Frames = 1) { TestWorld.Tick(Frames, FrameSeconds); }

		FZRTestWorld TestWorld;
		AAIController* Controller = nullptr;
		APawn* Pawn = nullptr;
	};
}

TEST_F(ZRStandIn_GameplayTask, PossessionGivesThePawnOneTasksComponent)
{
	UGameplayTasksComponent* Component = Controller->GetGameplayTasksComponent();
	ASSERT_NE(Component, nullptr);
	EXPECT_EQ(Component->GetOwner(), Pawn) << "the pawn runs its controller's tasks";
	// The component belongs to the pawn and stays there without a controller, so possessing the
	// pawn again must give the same pointer and not a second component.
	Controller->UnPossess();
	Controller->Possess(Pawn);
	EXPECT_EQ(Controller->GetGameplayTasksComponent(), Component) << "the pawn's own component is found again";
}

TEST_F(ZRStandIn_GameplayTask, RunsFromAwaitingActivationToFinishedOnce)
{
	UZRTestAITask* Task = NewTask();
	EXPECT_EQ(Task->GetState(), EGameplayTaskState::AwaitingActivation);
	EXPECT_EQ(Task->GetAIController(), Controller);
	EXPECT_EQ(Task->GetGameplayTasksComponent(), Controller->GetGameplayTasksComponent());
	// Owner and avatar differ: the controller owns the task, while the pawn carries it out and
	// holds the component.
	EXPECT_EQ(Task->GetOwnerActor(), Controller);
	EXPECT_EQ(Task->GetAvatarActor(), Pawn);
	EXPECT_EQ(Task->NumActivations, 0) << "nothing starts before ReadyForActivation";

	Task->ReadyForActivation();
	EXPECT_EQ(Task->GetState(), EGameplayTaskState::Active);
	EXPECT_EQ(Task->NumActivations, 1);
	Task->ReadyForActivation();
	EXPECT_EQ(Task->NumActivations, 1) << "an active task does not start again";

	// Taken while the task is alive, to show that weak pointers stop resolving at its end although
	// the raw pointer can still be read.
	TWeakObjectPtr<UZRTestAITask> Weak(Task);
	Task->EndTask();
	EXPECT_EQ(Task->GetState(), EGameplayTaskState::Finished);
	EXPECT_EQ(Task->NumDestroys, 1);
	EXPECT_FALSE(Task->bDestroyedWithOwnerFinished);
	EXPECT_FALSE(IsValid(Task)) << "an ended task is garbage";
	EXPECT_FALSE(Weak.IsValid());

	// Ending, cancelling and starting are all tried on the finished task, and none may change its
	// counters.
	Task->EndTask();
	Task->ExternalCancel();
	Task->ReadyForActivation();
	EXPECT_EQ(Task->NumDestroys, 1) << "a task ends once";
	EXPECT_EQ(Task->NumActivations, 1);
}

TEST_F(ZRStandIn_GameplayTask, ExternalCancelEndsTheTask)
{
	UZRTestAITask* Running = NewTask();
	Running->ReadyForActivation();
	Running->ExternalCancel();
	EXPECT_EQ(Running->GetState(), EGameplayTaskState::Finished);
	EXPECT_EQ(Running->NumDestroys, 1);

	UZRTestAITask* Waiting = NewTask();
	// Goes straight from awaiting activation to finished, without an activation in between.
	Waiting->ExternalCancel();
	EXPECT_EQ(Waiting->GetState(), EGameplayTaskState::Finished);
	Waiting->ReadyForActivation();
	EXPECT_EQ(Waiting->NumActivations, 0) << "a task cancelled before it started never starts";
}

TEST_F(ZRStandIn_GameplayTask, TaskMayEndInsideItsActivation)
{
	UZRTestAITask* Task = NewTask();
	// Ticking is switched on so that the zero ticks below come from the early end and not from a
	// task that never asked for ticks.
	Task->SetTicking(true);
	Task->bEndOnActivate = true;
	Task->ReadyForActivation();
	EXPECT_EQ(Task->GetState(), EGameplayTaskState::Finished);
	EXPECT_EQ(Task->NumDestroys, 1);
	Tick(2);
	EXPECT_EQ(Task->NumTicks, 0) << "a task that ended while starting is never ticked";
}

TEST_F(ZRStandIn_GameplayTask, OnlyActiveTickingTasksTickEachFrame)
{
	UZRTestAITask* Ticking = NewTask();
	Ticking->SetTicking(true);
	// Five frames are run but the task stops itself after three, so it sees 3 * 0.25 = 0.75
	// seconds.
	Ticking->EndOnTick = 3;
	// Quiet is active but does not ask for ticks, and Waiting asks for ticks but is not active.
	// Each lacks one of the two conditions.
	UZRTestAITask* Quiet = NewTask();
	UZRTestAITask* Waiting = NewTask();
	Waiting->SetTicking(true);
	Ticking->ReadyForActivation();
	Quiet->ReadyForActivation();

	Tick(5);
	EXPECT_EQ(Ticking->NumTicks, 3) << "ticked each frame until it ended itself on the third";
	EXPECT_FLOAT_EQ(Ticking->TickedSeconds, 3 * FrameSeconds);
	EXPECT_EQ(Ticking->GetState(), EGameplayTaskState::Finished);
	EXPECT_EQ(Quiet->NumTicks, 0);
	EXPECT_EQ(Waiting->NumTicks, 0) << "a task awaiting activation does not tick";
	// No component knows of a task before it starts, and the host collects only what has ended.
	Waiting->ExternalCancel();
}

TEST_F(ZRStandIn_GameplayTask, TaskEndedByAnotherInTheSameFrameIsNotTicked)
{
	UZRTestAITask* First = NewTask();
	UZRTestAITask* Second = NewTask();
	First->SetTicking(true);
	Second->SetTicking(true);
	// First is also started first, so its tick comes before Second's in the frame. The other way
	// round, Second would have been ticked once before it was ended.
	First->TaskToEndOnTick = Second;
	First->ReadyForActivation();
	Second->ReadyForActivation();
	Tick();
	EXPECT_EQ(Second->GetState(), EGameplayTaskState::Finished);
	EXPECT_EQ(Second->NumTicks, 0);
	EXPECT_EQ(First->NumTicks, 1);
}

TEST_F(ZRStandIn_GameplayTask, DestroyedPawnEndsItsTasksAsTheirOwnerFinishing)
{
	UZRTestAITask* Task = NewTask();
	Task->SetTicking(true);
	Task->ReadyForActivation();
	// The task ends within this call, before any further tick. The flag checked below tells this
	// end from EndTask, which leaves it false.
	Pawn->Destroy();
	EXPECT_EQ(Task->GetState(), EGameplayTaskState::Finished);
	EXPECT_EQ(Task->NumDestroys, 1);
	EXPECT_TRUE(Task->bDestroyedWithOwnerFinished);
	EXPECT_TRUE(Task->HasOwnerFinished());
	Tick();
	EXPECT_EQ(Task->NumTicks, 0);
}

TEST_F(ZRStandIn_GameplayTask, DestroyedTasksComponentEndsItsTasks)
{
	UZRTestAITask* Task = NewTask();
	Task->ReadyForActivation();
	// Only the component goes, and the pawn stays. That alone counts as the owner finishing.
	Controller->GetGameplayTasksComponent()->DestroyComponent();
	EXPECT_EQ(Task->GetState(), EGameplayTaskState::Finished);
	EXPECT_TRUE(Task->bDestroyedWithOwnerFinished);
}

TEST_F(ZRStandIn_GameplayTask, TaskWithoutATasksComponentEndsWhenReady)
{
	// Without a pawn the controller has no tasks component to offer. The task can still be made,
	// but becoming ready ends it: one destroy and no activation.
	Controller->UnPossess();
	UZRTestAITask* Task = NewTask();
	EXPECT_EQ(Task->GetGameplayTasksComponent(), nullptr);
	Task->ReadyForActivation();
	EXPECT_EQ(Task->NumActivations, 0);
	EXPECT_EQ(Task->GetState(), EGameplayTaskState::Finished);
	EXPECT_EQ(Task->NumDestroys, 1);
}

TEST_F(ZRStandIn_GameplayTask, TasksKeepRunningOnThePawnAfterUnpossession)
{
	UZRTestAITask* Task = NewTask();
	Task->SetTicking(true);
	Task->ReadyForActivation();
	// The started task stays with the pawn's component, so losing the controller does not stop its
	// ticks. Compare the test above, where the pawn is given up before the task is made.
	Controller->UnPossess();
	Tick();
	EXPECT_EQ(Task->GetState(), EGameplayTaskState::Active);
	EXPECT_EQ(Task->NumTicks, 1);
}
