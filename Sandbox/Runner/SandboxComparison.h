#pragma once

#include "CoreMinimal.h"
#include "SandboxJson.h"

#include <optional>
#include <string>

/**
 * "above": 0.5 and its kin in an "expect" entry: a value against a number, or (for scores) against
 * another option's, by name. Equality allows what the trace's three decimals hide.
 */
class FSandboxComparison
{
public:
	/** The members it reads, as a statement form lists them. */
	static constexpr const char* Members = "above below atLeast atMost equals";
	/** The largest difference "equals" allows. */
	static constexpr double Tolerance = 0.0005;

	/** Exactly one of Members; a name stands for a value when bNameAllowed. FSandboxError at the entry or the value. */
	static FSandboxComparison Read(const FSandboxJson& Entry, bool bNameAllowed);

	bool Holds(double Value, double Other) const;
	/** The name it compares with (an option's, for a score) where the entry writes it; none for a number. */
	const std::optional<FSandboxJson>& GetNamed() const { return Named; }
	double GetNumber() const { return Number; }
	/** "above 0.500", "at least Idle's score" when Other names one. */
	std::string Text(const std::string& OtherText) const;

private:
	enum class EOperator : uint8
	{
		Above,
		Below,
		AtLeast,
		AtMost,
		Equals,
	};

	EOperator Operator = EOperator::Equals;
	double Number = 0.0;
	std::optional<FSandboxJson> Named;
};
