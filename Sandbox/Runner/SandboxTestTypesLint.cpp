/*
 * Flags through the lint each test consideration whose Value is 0 or less, so exactly 0 is
 * reported and 0.01 is not.
 */
#include "SandboxTestTypesLint.h"

#include "SandboxLint.h"
#include "SandboxTrace.h"
#include "ZRTestConsideration.h"

void LintTestTypes(FSandboxLint& Lint)
{
	Lint.ForEach<UZRTestConsideration>([&Lint](const UZRTestConsideration& Consideration, const FSandboxLintObject& Entry)
	                                   {
		if (Consideration.Value <= 0.0f)
		{
			Lint.NeverScoresAboveZero(Entry, "Value is " + SandboxTrace::FormatNumber(Consideration.Value));
		} });
}
