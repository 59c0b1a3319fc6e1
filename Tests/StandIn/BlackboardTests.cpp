// The blackboard stand-in: keys declared by name and type, unset values, and what missing keys and
// keys of another type do.

#include "AITypes.h"
#include "BehaviorTree/Blackboard/BlackboardKeyType_Vector.h"
#include "BehaviorTree/BlackboardComponent.h"
#include "BehaviorTree/BlackboardData.h"
#include "GameFramework/Actor.h"
#include "ZRNamedCase.h"
#include "ZRTestBlackboardKeyType.h"
#include "ZRTestWorld.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace UE::Math
{
	// Readable vectors in failure messages.
	[[maybe_unused]] static void PrintTo(const TVector<double>& Vector, std::ostream* Stream)
	{
		*Stream << Vector.ToString().ToStdString();
	}
}

namespace
{
	const FName TargetKey("Target");
	const FName CountKey("Count");

	/** An actor's blackboard with a Vector key "Target" and an integer key "Count". */
	class ZRStandIn_Blackboard : public testing::Test
	{
	protected:
		// Both keys are declared before InitializeBlackboard, which lays out the values from the
		// asset; a key added later gets no memory. Target comes first and Count second, and the
		// test of unusable keys relies on that order when it reads Keys[1]. A failed ASSERT_TRUE
		// here makes GoogleTest skip the test body.
		void SetUp() override
		{
			Actor = TestWorld.SpawnActor();
			Asset = NewObject<UBlackboardData>(Actor);
			Asset->AddKey<UBlackboardKeyType_Vector>(TargetKey);
			Asset->AddKey<UZRTestBlackboardKeyType>(CountKey);
			// The actor is the outer object, which is what makes the blackboard one of its
			// components and lets FindComponentByClass return it.
			Blackboard = NewObject<UBlackboardComponent>(Actor);
			ASSERT_TRUE(Blackboard->InitializeBlackboard(*Asset));
		}

		FZRTestWorld TestWorld;
		AActor* Actor = nullptr;
		UBlackboardData* Asset = nullptr;
		UBlackboardComponent* Blackboard = nullptr;
	};
}

TEST_F(ZRStandIn_Blackboard, IsFoundOnItsActorByClass)
{
	EXPECT_EQ(Actor->FindComponentByClass<UBlackboardComponent>(), Blackboard);
}

TEST_F(ZRStandIn_Blackboard, KeysStartUnsetAndKeepWhatIsWritten)
{
	// An unset key does not read as zero. It gives a reserved value of its type, so a caller can
	// tell "never written" from a real location at the origin.
	EXPECT_EQ(Blackboard->GetValueAsVector(TargetKey), FAISystem::InvalidLocation);
	EXPECT_FALSE(FAISystem::IsValidLocation(Blackboard->GetValueAsVector(TargetKey)));
	EXPECT_EQ(Blackboard->GetValue<UZRTestBlackboardKeyType>(CountKey), UZRTestBlackboardKeyType::InvalidValue);

	const FVector Location(1.5, -2.0, 300.0);
	// Both keys are written before either is read back, so values that overlapped in memory would
	// spoil one of the two checks.
	Blackboard->SetValueAsVector(TargetKey, Location);
	EXPECT_TRUE(Blackboard->SetValue<UZRTestBlackboardKeyType>(CountKey, 7));
	EXPECT_EQ(Blackboard->GetValueAsVector(TargetKey), Location);
	EXPECT_TRUE(FAISystem::IsValidLocation(Location));
	EXPECT_EQ(Blackboard->GetValue<UZRTestBlackboardKeyType>(CountKey), 7) << "each key has its own memory";
	EXPECT_EQ(Blackboard->GetKeyType(Blackboard->GetKeyID(TargetKey)).Get(), UBlackboardKeyType_Vector::StaticClass());
}

namespace
{
	struct FUnusableKeyCase : TZRNamedCase<FUnusableKeyCase>
	{
		// The name used for the write and the read. It may be missing from the asset, be none, or
		// belong to a key that cannot hold a vector.
		FName Key;
		/** Changes the asset after the layout; may be empty. */
		std::function<void(UBlackboardData&)> Prepare;
	};

	class ZRStandIn_BlackboardUnusableKeys : public ZRStandIn_Blackboard, public testing::WithParamInterface<FUnusableKeyCase>
	{
	};
}

TEST_P(ZRStandIn_BlackboardUnusableKeys, ReadTheUnsetVectorAndIgnoreVectorWrites)
{
	const FUnusableKeyCase& Case = GetParam();
	// Puts a known value next to the unset vector, so that a write landing in the integer's memory
	// can be noticed.
	ASSERT_TRUE(Blackboard->SetValue<UZRTestBlackboardKeyType>(CountKey, 7));
	// An empty std::function converts to false, so cases that need no change to the asset skip the
	// call, which would otherwise throw.
	if (Case.Prepare)
	{
		Case.Prepare(*Asset);
	}

	// A vector write has no result to report a refusal, so the test reads the key, the other
	// vector key and the integer to show that the value went nowhere.
	Blackboard->SetValueAsVector(Case.Key, FVector(1.0, 2.0, 3.0));
	EXPECT_EQ(Blackboard->GetValueAsVector(Case.Key), FAISystem::InvalidLocation);
	EXPECT_EQ(Blackboard->GetValueAsVector(TargetKey), FAISystem::InvalidLocation) << "no other vector key took the write";
	// The RetypedAfterTheLayout case has turned Keys[1] into a vector key. Reading it as an
	// integer would be refused for its type and say nothing about the memory, so the check is left
	// out there.
	if (Asset->Keys[1].KeyType->IsA<UZRTestBlackboardKeyType>())
	{
		EXPECT_EQ(Blackboard->GetValue<UZRTestBlackboardKeyType>(CountKey), 7) << "the write did not reach the integer's memory";
	}
}

// The first three rows are unusable from the start. The last two change the asset once the memory
// is laid out: "Late" is then known to the asset but has no memory, and Count claims to be a
// vector while its memory was laid out for an integer, too small for three doubles.
INSTANTIATE_TEST_SUITE_P(Table, ZRStandIn_BlackboardUnusableKeys,
                         testing::ValuesIn(std::vector<FUnusableKeyCase>{
                             {{"Missing"}, FName("Nowhere"), {}},
                             {{"None"}, NAME_None, {}},
                             {{"OfAnotherType"}, CountKey, {}},
                             {{"DeclaredAfterTheLayout"}, FName("Late"), [](UBlackboardData& Data)
                              { Data.AddKey<UBlackboardKeyType_Vector>(FName("Late")); }},
                             {{"RetypedAfterTheLayout"}, CountKey, [](UBlackboardData& Data)
                              { Data.Keys[Data.GetKeyID(CountKey)].KeyType = NewObject<UBlackboardKeyType_Vector>(&Data); }},
                         }),
                         FZRCaseName());

TEST_F(ZRStandIn_Blackboard, UninitialisedBlackboardHasNoKeys)
{
	// InitializeBlackboard is deliberately not called, so even a name the fixture's asset declares
	// is unknown here. Writes are dropped, reads give the unset value and the lookup gives
	// InvalidKey.
	UBlackboardComponent* Bare = NewObject<UBlackboardComponent>(Actor);
	Bare->SetValueAsVector(TargetKey, FVector(1.0, 2.0, 3.0));
	EXPECT_EQ(Bare->GetValueAsVector(TargetKey), FAISystem::InvalidLocation);
	EXPECT_EQ(Bare->GetKeyID(TargetKey), FBlackboard::InvalidKey);
}

TEST_F(ZRStandIn_Blackboard, TypedAccessRefusesKeysOfAnotherType)
{
	// The refusal is visible in the result, and the last check shows that the vector is still
	// unset, so the refused 7 did not reach its memory.
	EXPECT_FALSE(Blackboard->SetValue<UZRTestBlackboardKeyType>(TargetKey, 7));
	EXPECT_EQ(Blackboard->GetValue<UZRTestBlackboardKeyType>(TargetKey), UZRTestBlackboardKeyType::InvalidValue);
	EXPECT_EQ(Blackboard->GetValueAsVector(TargetKey), FAISystem::InvalidLocation);
}

TEST_F(ZRStandIn_Blackboard, RedeclaringANameKeepsTheFirstKey)
{
	EXPECT_EQ(Asset->AddKey<UZRTestBlackboardKeyType>(TargetKey), nullptr) << "Target is already a Vector key";
	// Declaring the name again with the same type succeeds without adding an entry, so the count
	// remains 2 after both calls.
	EXPECT_NE(Asset->AddKey<UBlackboardKeyType_Vector>(TargetKey), nullptr);
	EXPECT_EQ(Asset->GetNumKeys(), 2);
}
