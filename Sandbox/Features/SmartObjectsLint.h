#pragma once

class FSandboxLint;
class FSandboxScenario;

/**
 * The lint of the smart-object classes against the smart objects the scenario places: a search
 * that no slot can answer (no object at all, a behavior definition no slot offers, activity
 * requirements no slot meets, a radius of 0), claim keys that are None, missing, of another type,
 * or read but written by nothing in the brain.
 */
void LintSmartObjects(const FSandboxScenario& Scenario, FSandboxLint& Lint);
