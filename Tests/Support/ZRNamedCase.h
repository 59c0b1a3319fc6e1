#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <tuple>
#include <utility>

/**
 * The base of a table's case. The case prints as its name, and its test is named by what it prints
 * (FZRCaseName), so that a case's ctest name is the same at every discovery and in every build.
 * Derive as `struct FMyCase : TZRNamedCase<FMyCase> { ... };` and write rows as `{{"Name"}, ...}`.
 */
template <class TCase>
struct TZRNamedCase
{
	std::string Name;

	// Takes the derived case itself, so that it beats GoogleTest's generic printer.
	friend void PrintTo(const TCase& Case, std::ostream* Stream) { *Stream << Case.Name; }
};

/**
 * Names each instantiated case by what it prints; a tuple's members are joined with '_'
 * (EndOfFrame_ClaimedSlot). Every parameter type of a suite must print a name (a TZRNamedCase, or
 * a PrintTo of its own): GoogleTest refuses a name that is not an identifier.
 */
struct FZRCaseName
{
	template <class TParam>
	std::string operator()(const testing::TestParamInfo<TParam>& Info) const
	{
		return testing::PrintToString(Info.param);
	}

	template <class... TParams>
	std::string operator()(const testing::TestParamInfo<std::tuple<TParams...>>& Info) const
	{
		return std::apply([](const TParams&... Params)
		                  { return Join({testing::PrintToString(Params)...}); },
		                  Info.param);
	}

private:
	static std::string Join(std::initializer_list<std::string> Parts)
	{
		std::string Joined;
		for (const std::string& Part : Parts)
		{
			Joined += (Joined.empty() ? "" : "_") + Part;
		}
		return Joined;
	}
};
