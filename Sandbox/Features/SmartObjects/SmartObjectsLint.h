#pragma once

#include <string>
#include <vector>

class FSandboxLint;
class FSandboxScenario;
class USmartObjectBehaviorDefinition;

/** A behavior definition a slot offers, and where the scenario writes it. */
struct FSandboxPlacedBehavior
{
	const USmartObjectBehaviorDefinition* Definition = nullptr;
	/** The JSON pointer of its entry in the slot's "behaviors". */
	std::string Path;
	/** "slot 1 of Bar" */
	std::string SlotLabel;
};

/**
 * The lint of the smart-object classes against the smart objects the scenario places: a search
 * that no slot can answer (no object at all, a behavior definition no slot offers, activity
 * requirements no slot meets, a radius of 0), claim keys that are None, missing, of another type,
 * or read but written by nothing in the brain.
 */
void LintSmartObjects(const FSandboxScenario& Scenario, FSandboxLint& Lint);

/** A gameplay-behavior definition without a config, or one whose config names no behavior class: its task runs no behavior. */
void LintBehaviorConfigs(const std::vector<FSandboxPlacedBehavior>& Behaviors, FSandboxLint& Lint);
