#pragma once

#include <string>
#include <vector>

class FSandboxLint;
class UAbilitySystemComponent;
class UGameplayAbility;

/** An ability the scenario grants an actor, and where it does. */
struct FSandboxAbilityGrant
{
	std::string ActorName;
	/** The granted class's default object, as the ability spec holds it. */
	const UGameplayAbility* Ability = nullptr;
	const UAbilitySystemComponent* Component = nullptr;
	/** The JSON pointer of the entry in "abilitySystem" "abilities". */
	std::string Path;
};

/**
 * The lint of the ability-system classes and grants: an action or readiness that names an ability
 * the actor was never granted, an attribute the actor's component holds no set for, a fixed maximum
 * of 0, a test ability whose cost or changes name a set its actor lacks.
 */
void LintAbilities(const std::vector<FSandboxAbilityGrant>& Grants, FSandboxLint& Lint);
