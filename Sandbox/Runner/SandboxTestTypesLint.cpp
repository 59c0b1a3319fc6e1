#include "SandboxTestTypesLint.h"

#include "BehaviorTree/Blackboard/BlackboardKeyType_Vector.h"
#include "GameFramework/Pawn.h"
#include "SandboxLint.h"
#include "SandboxTrace.h"
#include "ZRTestConsideration.h"
#include "ZRTestMoveToKeyAction.h"

void LintTestTypes(FSandboxLint& Lint)
{
	Lint.ForEach<UZRTestConsideration>([&Lint](const UZRTestConsideration& Consideration, const FSandboxLintObject& Entry)
	                                   {
		if (Consideration.Value <= 0.0f)
		{
			Lint.NeverScoresAboveZero(Entry, "Value is " + SandboxTrace::FormatNumber(Consideration.Value));
		} });
	Lint.ForEach<UZRTestMoveToKeyAction>([&Lint](const UZRTestMoveToKeyAction& Action, const FSandboxLintObject& Entry)
	                                     {
		if (Action.LocationKey.IsNone())
		{
			Lint.Warn(Entry.SettingPath("LocationKey"), "LocationKey of " + Entry.GetName() + " is None: the action has nowhere to go and finishes at once");
		}
		Lint.CheckKey(Entry, "LocationKey", Action.LocationKey, UBlackboardKeyType_Vector::StaticClass());
		if (!Cast<APawn>(Entry.GetControlledActor()))
		{
			Lint.Warn(Entry.Path + "/class", Entry.GetName() + " moves a pawn through its AI controller, but " + Entry.GetActorName() + " is no pawn: the action finishes at once");
		} });
}
