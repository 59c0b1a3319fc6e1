// What the lint and the trace say of a key a setting names on an actor's blackboard: there, missing,
// of another type, or no blackboard at all.

#include "BehaviorTree/Blackboard/BlackboardKeyType_Vector.h"
#include "BehaviorTree/BlackboardComponent.h"
#include "BehaviorTree/BlackboardData.h"
#include "SandboxBlackboardKeys.h"
#include "ZRTestBlackboardKeyType.h"
#include "ZRTestWorld.h"

#include <gtest/gtest.h>

TEST(ZRSandbox_BlackboardKeys, SaysWhyTheKeyIsNotThere)
{
	FZRTestWorld TestWorld;
	// This actor gets no blackboard component, which is what the NoBlackboard case needs.
	AActor* Bare = TestWorld.SpawnActor();
	AActor* Scout = TestWorld.SpawnActor();
	// The keys go in before InitializeBlackboard, because the component lays out its value memory
	// from the asset's keys at that point.
	UBlackboardData* Asset = NewObject<UBlackboardData>(Scout);
	Asset->AddKey<UBlackboardKeyType_Vector>(FName("Goal"));
	Asset->AddKey<UZRTestBlackboardKeyType>(FName("Count"));
	// Having the actor as outer makes the component one of its owned components, so the lookup
	// needs only the actor.
	NewObject<UBlackboardComponent>(Scout)->InitializeBlackboard(*Asset);
	const UClass* Vector = UBlackboardKeyType_Vector::StaticClass();

	struct FCase
	{
		const char* Name;
		const AActor* Actor;
		const char* Key;
		// Empty means that the key is there and has the wanted type.
		std::string Expected;
	};
	const FCase Cases[] = {
	    {"KeyOfTheType", Scout, "Goal", ""},
	    {"NoBlackboard", Bare, "Goal", "the actor has no \"blackboard\" to hold 'Goal'"},
	    {"NoSuchKey", Scout, "Gaol", "the actor's blackboard has no key 'Gaol'"},
	    {"KeyOfAnotherType", Scout, "Count", "'Count' is a ZRTestBlackboardKeyType key, not a Vector key"},
	};
	for (const FCase& Case : Cases)
	{
		// EXPECT lets the later cases run after a failure, and the name tells which one failed.
		EXPECT_EQ(FindBlackboardKeyProblem(Case.Actor, FName(Case.Key), Vector), Case.Expected) << Case.Name;
	}
	// The class is BlackboardKeyType_Vector, but messages use the short name that scenarios write.
	EXPECT_EQ(BlackboardKeyTypeName(Vector), "Vector");
}
