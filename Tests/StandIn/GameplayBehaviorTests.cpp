// Gameplay behaviors: a config makes the behavior it names; a behavior runs on its avatar until it
// ends or is aborted, ends once, and tells of its end unless it ended while being triggered.

#include "GameFramework/Actor.h"
#include "GameplayBehavior.h"
#include "GameplayBehaviorConfig.h"
#include "Templates/Casts.h"
#include "ZRTestWorld.h"
#include "ZRTimedGameplayBehavior.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
	// One broadcast of the finished delegate, kept so that a test can check both how many ends
	// were told and what each one said.
	struct FBehaviorEnd
	{
		UGameplayBehavior* Behavior = nullptr;
		AActor* Avatar = nullptr;
		bool bInterrupted = false;
	};

	/** An avatar, a timed behavior made by its config, and a record of the behavior's ends. */
	class ZRStandIn_GameplayBehavior : public testing::Test
	{
	protected:
		void SetUp() override
		{
			Avatar = TestWorld.SpawnActor();
			Config = NewObject<UZRTimedBehaviorConfig>(TestWorld.GetWorld());
			// The config returns the base type. The cast gives nullptr both when no behavior was
			// made and when it has another class, and the assertion then keeps the test body from
			// running.
			Behavior = Cast<UZRTimedGameplayBehavior>(Config->GetBehavior(*TestWorld.GetWorld()));
			ASSERT_NE(Behavior, nullptr);
			// Listens before any test triggers the behavior, so no end can be missed. The lambda
			// captures the fixture and writes to Ends.
			Behavior->GetOnBehaviorFinishedDelegate().AddLambda([this](UGameplayBehavior& Ended, AActor& EndedAvatar, const bool bInterrupted)
			                                                    { Ends.push_back({&Ended, &EndedAvatar, bInterrupted}); });
			TestWorld.BeginPlay();
		}

		/** Before the world, so that it outlives the listener bound to the behavior. */
		std::vector<FBehaviorEnd> Ends;
		FZRTestWorld TestWorld;
		AActor* Avatar = nullptr;
		UZRTimedBehaviorConfig* Config = nullptr;
		UZRTimedGameplayBehavior* Behavior = nullptr;
	};
}

TEST_F(ZRStandIn_GameplayBehavior, ConfigMakesANewInstanceOfItsClassEachTime)
{
	UGameplayBehavior* Other = Config->GetBehavior(*TestWorld.GetWorld());
	EXPECT_NE(Other, Behavior);
	EXPECT_TRUE(Other->IsA<UZRTimedGameplayBehavior>());
	EXPECT_FALSE(Other->HasAnyFlags(RF_ClassDefaultObject));
	EXPECT_EQ(Other->GetWorld(), TestWorld.GetWorld());

	// Having no class and having an abstract class both give nullptr, so a caller of GetBehavior
	// has to check the result.
	Config->BehaviorClass = nullptr;
	EXPECT_EQ(Config->GetBehavior(*TestWorld.GetWorld()), nullptr);
	Config->BehaviorClass = UGameplayBehavior::StaticClass();
	EXPECT_EQ(Config->GetBehavior(*TestWorld.GetWorld()), nullptr) << "the abstract base makes no behavior";
}

TEST_F(ZRStandIn_GameplayBehavior, RunsForItsDurationAndEndsOnce)
{
	// Set before Trigger, which receives the config and with it the duration of this run.
	Config->Duration = 3.0f;
	ASSERT_TRUE(Behavior->Trigger(*Avatar, Config));
	EXPECT_TRUE(Behavior->IsRunning());
	TestWorld.Tick(2, 1.0f);
	EXPECT_TRUE(Behavior->IsRunning()) << "two of three seconds";
	EXPECT_TRUE(Ends.empty());
	// The behavior ends in the frame that reaches its duration: after 1 + 1 seconds it still runs,
	// and at 3 of 3 it is over, without needing a further frame.
	TestWorld.Tick(1, 1.0f);
	EXPECT_FALSE(Behavior->IsRunning()) << "over on the third one-second frame";
	ASSERT_EQ(Ends.size(), 1u);
	EXPECT_EQ(Ends[0].Behavior, Behavior);
	EXPECT_EQ(Ends[0].Avatar, Avatar);
	EXPECT_FALSE(Ends[0].bInterrupted);

	// Tries the three ways a finished run could end again: more time, an explicit end and an
	// abort. None may add a second record.
	TestWorld.Tick(2, 1.0f);
	Behavior->EndBehavior(*Avatar);
	Behavior->AbortBehavior(*Avatar);
	EXPECT_EQ(Ends.size(), 1u) << "a behavior ends once";
}

TEST_F(ZRStandIn_GameplayBehavior, AbortEndsAsInterrupted)
{
	ASSERT_TRUE(Behavior->Trigger(*Avatar, Config));
	// The default duration has to be longer than this one second, so that the abort still finds
	// the behavior running.
	TestWorld.Tick(1, 1.0f);
	Behavior->AbortBehavior(*Avatar);
	EXPECT_FALSE(Behavior->IsRunning());
	ASSERT_EQ(Ends.size(), 1u);
	EXPECT_TRUE(Ends[0].bInterrupted);
	TestWorld.Tick(5, 1.0f);
	EXPECT_EQ(Ends.size(), 1u) << "an aborted behavior does not end again when its time runs out";
}

TEST_F(ZRStandIn_GameplayBehavior, EndInsideTriggerIsReportedByTheResultAlone)
{
	// A duration of zero ends the run before Trigger returns. The caller learns this from the
	// false result only, so code that waits for the delegate has to look at the result first.
	Config->Duration = 0.0f;
	EXPECT_FALSE(Behavior->Trigger(*Avatar, Config));
	EXPECT_FALSE(Behavior->IsRunning());
	EXPECT_TRUE(Ends.empty()) << "no broadcast for an end inside Trigger";

	// The same instance runs again after the failed start. One second is used up by one frame, and
	// the single record at the end shows that the earlier end was not told late.
	Config->Duration = 1.0f;
	ASSERT_TRUE(Behavior->Trigger(*Avatar, Config)) << "the instance can be triggered again";
	TestWorld.Tick(1, 1.0f);
	EXPECT_EQ(Ends.size(), 1u);
}

TEST_F(ZRStandIn_GameplayBehavior, EndingARunThatNeverStartedDoesNothing)
{
	// Neither call follows a Trigger, so there is no run to end and the listener hears nothing.
	Behavior->EndBehavior(*Avatar);
	Behavior->AbortBehavior(*Avatar);
	EXPECT_TRUE(Ends.empty());
}
