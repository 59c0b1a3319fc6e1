#pragma once

// Host-only as a whole: the engine refuses what its state makes it refuse; the host can also be
// told to refuse at random, so that tests meet every refusal without building the scene for it.
//~ Begin Host Set-up
#include "CoreTypes.h"
#include "Templates/Function.h"

/**
 * A call the engine can refuse. Told to refuse one, the host answers exactly as the engine does
 * when it refuses it for a reason of its own.
 */
enum class EHostFault : uint8
{
	/** A smart object slot claim, as when another user took the slot in between: the invalid claim handle, the slot unchanged. */
	SlotClaim,
	/** An occupation of a claimed slot: no behavior definition, the slot still claimed. */
	SlotOccupation,
	/** AAIController::MoveToLocation: Failed, the move under way aborted as by any request. */
	MoveRequest,
	/** A path search: a path that ends partway and is partial, as toward a goal out of reach; no path when partial paths are not allowed. */
	PartialPath,
	/** UAbilitySystemComponent::TryActivateAbility, as for cost, cooldown or blocking tags: false, nothing activated. */
	AbilityActivation,
	/** UAITask_UseGameplayBehaviorSmartObject's factories: no task, the claim untouched. */
	TaskFactory,
	/** UGameplayBehavior::Trigger: false, the behavior not running and nothing broadcast. */
	BehaviorTrigger,
	Count,
};

/** Whether to refuse one call of the kind, which the host would otherwise grant. */
using FHostFaultDecider = TFunction<bool(EHostFault)>;

/**
 * While it lives, the host asks Decider before granting each call of the kinds above, and refuses
 * the call when it answers true. Scopes nest: the one made last decides, and the one before
 * decides again once it ends. Game thread only, as everything here.
 */
class CORE_API FHostFaultScope
{
public:
	explicit FHostFaultScope(FHostFaultDecider InDecider);
	~FHostFaultScope();
	FHostFaultScope(const FHostFaultScope&) = delete;
	FHostFaultScope& operator=(const FHostFaultScope&) = delete;

private:
	FHostFaultDecider Decider;
	/** The decider of the scope this one nests in, or null. */
	const FHostFaultDecider* OuterDecider = nullptr;
};

/** Whether the call about to be granted is refused instead: false unless a scope's decider says so. */
CORE_API bool HostRefuses(EHostFault Kind);
/** "SlotClaim", as the enumerator is named. */
CORE_API const TCHAR* LexToString(EHostFault Kind);
//~ End Host Set-up
