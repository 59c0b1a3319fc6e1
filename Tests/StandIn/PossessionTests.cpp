// Pawns and controllers: possession moves a pawn between controllers, and destruction on either
// side lets go as the engine does (an AI controller goes with its pawn).

#include "AIController.h"
#include "GameFramework/Pawn.h"
#include "ZRTestWorld.h"

#include <gtest/gtest.h>

namespace
{
	// Gives each test one AI controller and one pawn in a world that has begun play, with no link
	// between them. The tests do the possessing themselves. The link is kept on both sides, by the
	// controller and by the pawn, so most checks ask both.
	class ZRStandIn_Possession : public testing::Test
	{
	protected:
		void SetUp() override
		{
			Controller = TestWorld.Spawn<AAIController>();
			Pawn = TestWorld.Spawn<APawn>(FVector(0.0, 0.0, 88.0));
			TestWorld.BeginPlay();
		}

		FZRTestWorld TestWorld;
		AAIController* Controller = nullptr;
		APawn* Pawn = nullptr;
	};
}

TEST_F(ZRStandIn_Possession, PossessingTakesThePawnFromItsController)
{
	Controller->Possess(Pawn);
	EXPECT_EQ(Controller->GetPawn(), Pawn);
	EXPECT_EQ(Pawn->GetController(), Controller);

	AAIController* Other = TestWorld.Spawn<AAIController>();
	// Called without an UnPossess on the first controller. Three links have to change: the new
	// controller's, the pawn's and the one the first controller still held.
	Other->Possess(Pawn);
	EXPECT_EQ(Other->GetPawn(), Pawn);
	EXPECT_EQ(Pawn->GetController(), Other);
	EXPECT_EQ(Controller->GetPawn(), nullptr) << "the first controller let go of the pawn";
}

TEST_F(ZRStandIn_Possession, PossessingAnotherPawnReleasesTheFirst)
{
	Controller->Possess(Pawn);
	APawn* Second = TestWorld.Spawn<APawn>();
	// The same rule seen from the controller: it holds one pawn at a time, so the former pawn's
	// link back to it has to be cleared too.
	Controller->Possess(Second);
	EXPECT_EQ(Controller->GetPawn(), Second);
	EXPECT_EQ(Pawn->GetController(), nullptr);

	Controller->UnPossess();
	EXPECT_EQ(Controller->GetPawn(), nullptr);
	EXPECT_EQ(Second->GetController(), nullptr);
}

TEST_F(ZRStandIn_Possession, DestroyedPawnTakesItsAIControllerWithIt)
{
	Controller->Possess(Pawn);
	Pawn->Destroy();
	EXPECT_FALSE(IsValid(Controller)) << "a controller without a player state is destroyed with its pawn";
	// The destroyed controller must not keep pointing at the pawn. It can still be asked because
	// no collection has run; the tick after it runs a frame with both gone.
	EXPECT_EQ(Controller->GetPawn(), nullptr);
	TestWorld.Tick();
}

TEST_F(ZRStandIn_Possession, UnpossessedPawnGoesAlone)
{
	Controller->Possess(Pawn);
	// The only difference from the test above. Once the link is cut, the pawn's destruction no
	// longer reaches the controller.
	Controller->UnPossess();
	Pawn->Destroy();
	EXPECT_TRUE(IsValid(Controller));
}

TEST_F(ZRStandIn_Possession, DestroyedControllerLeavesItsPawn)
{
	Controller->Possess(Pawn);
	Controller->Destroy();
	EXPECT_TRUE(IsValid(Pawn));
	// Destruction does not spread from controller to pawn, but the surviving pawn must not be left
	// pointing at the destroyed controller.
	EXPECT_EQ(Pawn->GetController(), nullptr);
}

TEST_F(ZRStandIn_Possession, PawnBeingDestroyedCannotBePossessed)
{
	// Destroyed before it was ever possessed. Possess has to refuse it quietly and leave the
	// controller without a pawn.
	Pawn->Destroy();
	Controller->Possess(Pawn);
	EXPECT_EQ(Controller->GetPawn(), nullptr);
}

TEST_F(ZRStandIn_Possession, NavigationSeesThePawnsFeet)
{
	Pawn->SetHostCollisionCylinder(40.0f, 90.0f);
	Pawn->SetActorLocation(FVector(10.0, 20.0, 90.0));
	// The feet are the root lowered by the half height: 90 - 90 = 0, with X and Y unchanged.
	EXPECT_EQ(Pawn->GetNavAgentLocation(), FVector(10.0, 20.0, 0.0));
	// Start at zero, so the values compared below must have been written by the call.
	float Radius = 0.0f;
	float HalfHeight = 0.0f;
	Pawn->GetSimpleCollisionCylinder(Radius, HalfHeight);
	EXPECT_EQ(Radius, 40.0f);
	EXPECT_EQ(HalfHeight, 90.0f);
}
