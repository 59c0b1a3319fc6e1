#pragma once

class FSandboxLint;

/**
 * The lint of the test types a scenario plays with that belong to no engine system: a test
 * consideration whose value is 0 or less, a move action without a key to follow.
 */
void LintTestTypes(FSandboxLint& Lint);
