// The tickable registry: who is ticked in a frame, and what happens when tickables come and go
// while a frame ticks them.

#include "Tickable.h"
#include "ZRTestWorld.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
	/** Writes its name into a shared log when ticked and runs an optional step inside its tick. */
	class FLoggingTickable : public FTickableGameObject
	{
	public:
		// The log is kept by reference and shared by all the tickables of a test, so the order of
		// names in it is the order of ticks across them. A null InWorld does not keep a tickable
		// out: "first" and the others made without a world tick in TestWorld's frame.
		FLoggingTickable(std::string InName, std::vector<std::string>& InLog, UWorld* InWorld = nullptr)
		    : Name(std::move(InName))
		    , Log(InLog)
		    , World(InWorld)
		{
		}

		void Tick(float /*DeltaTime*/) override
		{
			// Logged before the step runs, so a step that destroys this very tickable still leaves
			// its name.
			Log.push_back(Name);
			if (OnTick)
			{
				OnTick();
			}
		}
		TStatId GetStatId() const override { return TStatId(); }
		bool IsTickable() const override { return bTickable; }
		ETickableTickType GetTickableTickType() const override { return TickType; }
		UWorld* GetTickableGameObjectWorld() const override { return World; }

		std::function<void()> OnTick;
		// Counts while TickType is Conditional; a tickable of type Always ticks with this cleared.
		bool bTickable = true;
		ETickableTickType TickType = ETickableTickType::Conditional;

	private:
		std::string Name;
		std::vector<std::string>& Log;
		UWorld* World = nullptr;
	};

	class ZRStandIn_Tickable : public testing::Test
	{
	protected:
		std::vector<std::string> TickFrame()
		{
			// Cleared so that the returned copy holds the names of this one frame, not those of
			// earlier calls.
			Log.clear();
			FTickableGameObject::TickObjects(TestWorld.GetWorld(), 0.1f);
			return Log;
		}

		FZRTestWorld TestWorld;
		std::vector<std::string> Log;
	};

	using FNames = std::vector<std::string>;
}

TEST_F(ZRStandIn_Tickable, TicksInTheOrderOfRegistrationAndSkipsThoseThatLeft)
{
	FLoggingTickable First("first", Log);
	auto Second = std::make_unique<FLoggingTickable>("second", Log);
	FLoggingTickable Third("third", Log);
	EXPECT_EQ(TickFrame(), (FNames{"first", "second", "third"}));

	// Destroying a tickable is what takes it off the registry, as constructing it put it on; no
	// test makes a separate call for either.
	Second.reset();
	EXPECT_EQ(TickFrame(), (FNames{"first", "third"}));
}

TEST_F(ZRStandIn_Tickable, TickTypeConditionAndWorldChooseWhoTicks)
{
	FLoggingTickable NotTickable("not tickable", Log);
	NotTickable.bTickable = false;
	FLoggingTickable Always("always", Log);
	Always.bTickable = false;
	Always.TickType = ETickableTickType::Always;
	FLoggingTickable Never("never", Log);
	Never.TickType = ETickableTickType::Never;
	// Declared before the tickable that points to it, so it is destroyed after that tickable.
	FZRTestWorld OtherWorld;
	FLoggingTickable ElsewhereTickable("elsewhere", Log, OtherWorld.GetWorld());
	FLoggingTickable HereTickable("here", Log, TestWorld.GetWorld());
	// "not tickable" fails its condition, "never" is ruled out by its type although bTickable is
	// set, and "elsewhere" belongs to a world other than the one ticked.
	EXPECT_EQ(TickFrame(), (FNames{"always", "here"}));
}

TEST_F(ZRStandIn_Tickable, OneThatLeavesDuringTheFrameBeforeItsTurnIsNotTicked)
{
	FLoggingTickable First("first", Log);
	auto Second = std::make_unique<FLoggingTickable>("second", Log);
	FLoggingTickable Third("third", Log);
	First.OnTick = [&Second]()
	{ Second.reset(); };
	EXPECT_EQ(TickFrame(), (FNames{"first", "third"}));
	// The second frame shows that the entry emptied in the middle of the first is skipped for
	// good.
	EXPECT_EQ(TickFrame(), (FNames{"first", "third"}));
}

TEST_F(ZRStandIn_Tickable, OneThatLeavesDuringItsOwnTickIsNotTickedAgain)
{
	FLoggingTickable First("first", Log);
	auto Leaving = std::make_unique<FLoggingTickable>("leaving", Log);
	FLoggingTickable Last("last", Log);
	Leaving->OnTick = [&Leaving]()
	{ Leaving.reset(); };
	// "leaving" is listed because it had its turn, and "last" because a departure in mid-tick must
	// not make the loop skip the next entry.
	EXPECT_EQ(TickFrame(), (FNames{"first", "leaving", "last"}));
	EXPECT_EQ(TickFrame(), (FNames{"first", "last"}));
}

TEST_F(ZRStandIn_Tickable, OneRegisteredDuringTheFrameWaitsForTheNext)
{
	FLoggingTickable First("first", Log);
	std::unique_ptr<FLoggingTickable> Added;
	First.OnTick = [this, &Added]()
	{
		// Without this check the second frame would put a new tickable in Added and destroy the
		// one whose first tick that frame is to show.
		if (!Added)
		{
			Added = std::make_unique<FLoggingTickable>("added", Log);
		}
	};
	FLoggingTickable Last("last", Log);
	EXPECT_EQ(TickFrame(), (FNames{"first", "last"}));
	EXPECT_EQ(TickFrame(), (FNames{"first", "last", "added"}));
}

TEST_F(ZRStandIn_Tickable, ManyLeavingBetweenFramesKeepTheOthersInOrder)
{
	std::vector<std::unique_ptr<FLoggingTickable>> Tickables;
	for (int32 Index = 0; Index < 20; ++Index)
	{
		Tickables.push_back(std::make_unique<FLoggingTickable>(std::to_string(Index), Log));
	}
	FNames Expected;
	for (int32 Index = 0; Index < 20; ++Index)
	{
		// Keeps 3, 7, 11, 15 and 19 and drops the other fifteen, so gaps of three open before each
		// survivor.
		if (Index % 4 == 3)
		{
			Expected.push_back(std::to_string(Index));
		}
		else
		{
			Tickables[Index].reset();
		}
	}
	EXPECT_EQ(TickFrame(), Expected);
	FLoggingTickable Newcomer("newcomer", Log);
	Expected.push_back("newcomer");
	EXPECT_EQ(TickFrame(), Expected) << "a tickable registered after the list was squeezed comes last";
}
