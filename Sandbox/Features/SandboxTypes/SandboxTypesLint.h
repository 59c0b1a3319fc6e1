#pragma once

class FSandboxLint;

/** The lint of the sandbox's types that belong to no engine system: a fixed consideration whose value is 0. */
void LintSandboxTypes(FSandboxLint& Lint);
