/*
 * Finds walking actions whose settings would leave a pawn standing or without a path, and warns at
 * the place of the setting to blame. The lint's ForEach hands over each action with its scenario
 * entry, which supplies the path and names for the message. Whether navigation exists is decided
 * by the caller, and the path checks of all three action classes rest on that one flag.
 */
#include "PawnsLint.h"

#include "BehaviorTree/Blackboard/BlackboardKeyType_Vector.h"
#include "GameFramework/Pawn.h"
#include "SandboxLint.h"
#include "ZRMoveToKeyAction.h"
#include "ZRUseGameplayBehaviorSmartObjectAction.h"
#include "ZRUseSmartObjectAction.h"

namespace
{
	constexpr const char* NoNavigation = "the scenario has no \"navigation\" bounds, so no path is ever found";
}

void LintPawnMoves(bool bHasNavigation, FSandboxLint& Lint)
{
	Lint.ForEach<UZRMoveToKeyAction>([bHasNavigation, &Lint](const UZRMoveToKeyAction& Action, const FSandboxLintObject& Entry)
	                                 {
		if (Action.LocationKey.IsNone())
		{
			Lint.Warn(Entry.SettingPath("LocationKey"), "LocationKey of " + Entry.GetName() + " is None: the action has nowhere to go and finishes at once");
		}
		Lint.CheckKey(Entry, "LocationKey", Action.LocationKey, UBlackboardKeyType_Vector::StaticClass());
		// Cast gives null for a missing actor as well as for one of another class, so both draw
		// this warning.
		if (!Cast<APawn>(Entry.GetControlledActor()))
		{
			Lint.Warn(Entry.Path + "/class", Entry.GetName() + " moves a pawn through its AI controller, but " + Entry.GetActorName() + " is no pawn: the action finishes at once");
		}
		// Walking straight needs no navigation, so both conditions must hold. The checks are
		// independent: one action can draw several warnings.
		if (Action.bUsePathfinding && !bHasNavigation)
		{
			Lint.Warn(Entry.SettingPath("bUsePathfinding"), Entry.GetName() + " follows paths, but " + NoNavigation + " (without bUsePathfinding the pawn walks straight)");
		} });
	const auto WarnOfWalk = [bHasNavigation, &Lint](bool bMoveToSlot, const FSandboxLintObject& Entry)
	{
		if (bMoveToSlot && !bHasNavigation)
		{
			Lint.Warn(Entry.SettingPath("bMoveToSlot"), Entry.GetName() + " walks to its slot, but " + NoNavigation);
		}
	};
	Lint.ForEach<UZRUseSmartObjectAction>([&WarnOfWalk](const UZRUseSmartObjectAction& Action, const FSandboxLintObject& Entry)
	                                      { WarnOfWalk(Action.bMoveToSlot, Entry); });
	Lint.ForEach<UZRUseGameplayBehaviorSmartObjectAction>([&WarnOfWalk](const UZRUseGameplayBehaviorSmartObjectAction& Action, const FSandboxLintObject& Entry)
	                                                      { WarnOfWalk(Action.bMoveToSlot, Entry); });
}
