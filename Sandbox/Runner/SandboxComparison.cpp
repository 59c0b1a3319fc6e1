/*
 * Reads one comparison out of an "expect" entry, tests values against it and puts it into words.
 * Read stores the operator with either a number or a name; the caller resolves a name and passes
 * the value to compare with to Holds, and its wording to Text.
 */
#include "SandboxComparison.h"

#include "SandboxText.h"
#include "SandboxTrace.h"

#include <cmath>
#include <vector>

namespace
{
	struct FOperatorName
	{
		const char* Key;
		const char* Words;
	};

	// The order must match EOperator: Read casts the index to the operator and Text uses the
	// operator as the index. Index 2, for example, is both "atLeast" and AtLeast.
	constexpr FOperatorName OperatorNames[] = {
	    {"above", "above"},
	    {"below", "below"},
	    {"atLeast", "at least"},
	    {"atMost", "at most"},
	    {"equals", "equal to"},
	};
}

FSandboxComparison FSandboxComparison::Read(const FSandboxJson& Entry, bool bNameAllowed)
{
	FSandboxComparison Comparison;
	std::vector<std::string> Found;
	for (size_t Index = 0; Index < std::size(OperatorNames); ++Index)
	{
		const std::optional<FSandboxJson> Value = Entry.Find(OperatorNames[Index].Key);
		if (!Value)
		{
			continue;
		}
		// The loop goes on after a match, so that the message below can list the keys when an
		// entry has several.
		Found.push_back(OperatorNames[Index].Key);
		Comparison.Operator = static_cast<EOperator>(Index);
		if (bNameAllowed && Value->GetValue().is_string())
		{
			Comparison.Named = Value;
		}
		else if (!Value->GetValue().is_number())
		{
			Value->Fail(std::string("expected a number") + (bNameAllowed ? " or an option's name" : "") + ", found " + Value->KindOf());
		}
		else
		{
			Comparison.Number = Value->RequireNumber();
		}
	}
	if (Found.size() != 1)
	{
		Entry.Fail("expected one comparison of above, below, atLeast, atMost and equals, found " + (Found.empty() ? std::string("none") : SandboxText::Join(Found)));
	}
	return Comparison;
}

bool FSandboxComparison::Holds(double Value, double Other) const
{
	switch (Operator)
	{
		case EOperator::Above:
			return Value > Other;
		case EOperator::Below:
			return Value < Other;
		case EOperator::AtLeast:
			return Value >= Other;
		case EOperator::AtMost:
			return Value <= Other;
		case EOperator::Equals:
			break;
	}
	// Only Equals gets here. Against 0.5, a value of 0.5004 holds and 0.501 does not; the other
	// operators compare without tolerance.
	return std::abs(Value - Other) <= Tolerance;
}

std::string FSandboxComparison::Text(const std::string& OtherText) const
{
	return std::string(OperatorNames[static_cast<size_t>(Operator)].Words) + " " + (OtherText.empty() ? SandboxTrace::FormatNumber(Number) : OtherText);
}
