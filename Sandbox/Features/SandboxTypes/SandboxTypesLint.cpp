/*
 * Warns of each fixed consideration whose value is zero or negative, giving the value as the
 * reason it never scores above zero.
 */
#include "SandboxTypesLint.h"

#include "SandboxLint.h"
#include "SandboxTrace.h"
#include "ZRFixedConsideration.h"

void LintSandboxTypes(FSandboxLint& Lint)
{
	Lint.ForEach<UZRFixedConsideration>([&Lint](const UZRFixedConsideration& Consideration, const FSandboxLintObject& Entry)
	                                    {
		if (Consideration.Value <= 0.0f)
		{
			Lint.NeverScoresAboveZero(Entry, "Value is " + SandboxTrace::FormatNumber(Consideration.Value));
		} });
}
