#pragma once

class FSandboxLint;

/** The lint of the test types that belong to no engine system: a test consideration whose value is 0. */
void LintTestTypes(FSandboxLint& Lint);
