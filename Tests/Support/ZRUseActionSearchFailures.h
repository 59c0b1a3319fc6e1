#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Pawn.h"
#include "SmartObjectComponent.h"
#include "SmartObjectDefinition.h"
#include "SmartObjectSubsystem.h"
#include "ZRSmartObjectTestSupport.h"
#include "ZRStepCase.h"
#include "ZRTestWorld.h"

#include <vector>

/**
 * A case in which a use action's own search gives it no slot: it finishes at its activation,
 * holding nothing. The step arranges the world before the activation.
 */
template <class TFixture>
struct TZRSearchFailureCase : TZRStepCase<TZRSearchFailureCase<TFixture>, TFixture>
{
	/** How many searches reached the subsystem. */
	int32 Searches;
};

/**
 * The search failures both use actions share, for TFixture: a possessing AI Controller of the
 * controlled Pawn, whose brain runs the use Action within 1000 cm of a one-slot Bench at 300 cm,
 * and the smart object Subsystem with a Recorder of its searches; play has not begun.
 */
template <class TFixture>
std::vector<TZRSearchFailureCase<TFixture>> SearchFailureCases()
{
	return {
	    {{{"SubsystemGone"}, [](TFixture& Test)
	      { Test.Subsystem->MarkAsGarbage(); }},
	     0},
	    {{{"ControlledActorGone"}, [](TFixture& Test)
	      {
		      // The controller moves on to another pawn first: an AI controller goes with the pawn it
		      // possesses, and its brain with it.
		      Test.TestWorld.BeginPlay();
		      Test.Controller->Possess(Test.TestWorld.template Spawn<APawn>());
		      Test.Pawn->Destroy();
	      }},
	     0},
	    // Neither fixture stores a claim, which the use action would adopt whatever its radius.
	    {{{"ARadiusOfZero"}, [](TFixture& Test)
	      { Test.Action->SearchRadius = 0.0f; }},
	     0},
	    {{{"NothingInRange"}, [](TFixture& Test)
	      { Test.Action->SearchRadius = 100.0f; }},
	     1},
	    {{{"ClaimRefused"}, [](TFixture& Test)
	      {
		      // The search would not return a disabled slot; returned anyway, its claim is refused.
		      Test.Bench->GetDefinition()->GetMutableSlot(0).bEnabled = false;
		      Test.TestWorld.BeginPlay();
		      Test.Recorder->ResultOverride = FSmartObjectRequestResult(Test.Bench->GetRegisteredHandle(), SlotOf(Test.Bench, 0));
	      }},
	     1},
	};
}
