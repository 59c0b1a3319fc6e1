/*
 * Lets the innermost scope's decider refuse operations by kind; each scope remembers the decider
 * it replaced, so scopes nest.
 */
#include "Misc/HostFaults.h"

#include <utility>

namespace
{
	/** The decider of the innermost scope, or null: nothing is refused. */
	const FHostFaultDecider* CurrentDecider = nullptr;
}

FHostFaultScope::FHostFaultScope(FHostFaultDecider InDecider)
    : Decider(std::move(InDecider))
    , OuterDecider(CurrentDecider)
{
	// Points into this object, so the scope must stay in place while it is current.
	CurrentDecider = &Decider;
}

FHostFaultScope::~FHostFaultScope()
{
	// Relies on scopes ending in reverse order of creation.
	CurrentDecider = OuterDecider;
}

bool HostRefuses(EHostFault Kind)
{
	// An empty decider refuses nothing, yet still masks the outer scope's.
	return CurrentDecider && *CurrentDecider && (*CurrentDecider)(Kind);
}

const TCHAR* LexToString(EHostFault Kind)
{
	switch (Kind)
	{
		case EHostFault::SlotClaim:
			return TEXT("SlotClaim");
		case EHostFault::SlotOccupation:
			return TEXT("SlotOccupation");
		case EHostFault::MoveRequest:
			return TEXT("MoveRequest");
		case EHostFault::PartialPath:
			return TEXT("PartialPath");
		case EHostFault::AbilityActivation:
			return TEXT("AbilityActivation");
		case EHostFault::TaskFactory:
			return TEXT("TaskFactory");
		case EHostFault::BehaviorTrigger:
			return TEXT("BehaviorTrigger");
		case EHostFault::Count:
			break;
	}
	// Count and values outside the enum end here.
	return TEXT("Unknown");
}
