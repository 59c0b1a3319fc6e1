/*
 * Wraps std::optional: callers test IsSet or pass Get a fallback, while GetValue on an unset value
 * fails a check and ends the program.
 */
#pragma once

#include "CoreTypes.h"
#include "Misc/AssertionMacros.h"

#include <optional>

/** The engine's optional value. */
template <typename OptionalType>
class TOptional
{
public:
	TOptional() = default;
	TOptional(const OptionalType& InValue)
	    : Value(InValue)
	{
	}

	bool IsSet() const { return Value.has_value(); }
	explicit operator bool() const { return IsSet(); }
	const OptionalType& GetValue() const
	{
		check(IsSet());
		return *Value;
	}
	OptionalType Get(const OptionalType& DefaultValue) const { return Value.value_or(DefaultValue); }
	void Reset() { Value.reset(); }
	/* Two unset values are equal; unset never equals set. */
	bool operator==(const TOptional& Other) const { return Value == Other.Value; }

private:
	std::optional<OptionalType> Value;
};
