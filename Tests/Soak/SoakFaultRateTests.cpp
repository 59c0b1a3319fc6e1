// ZR_SOAK_FAULT_RATE as the soak reads it: a share from 0 to 1, the default when unset, and a
// refusal naming the setting and what it expects for anything else.

#include "ZRNamedCase.h"
#include "ZRSoakFaultRate.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>

namespace
{
	constexpr double Default = 0.1;

	struct FRateCase : TZRNamedCase<FRateCase>
	{
		// Null stands for an unset variable, which is a different case from an empty text though
		// both give the default.
		const char* Text = nullptr;
		/** Nothing when the text is refused. */
		std::optional<double> Expected;
	};

	class ZRIntegrations_SoakFaultRate : public testing::TestWithParam<FRateCase>
	{
	};
}

TEST_P(ZRIntegrations_SoakFaultRate, IsAShareFrom0To1OrStopsTheRunWithTheReason)
{
	const FRateCase& Case = GetParam();
	// Asks whether a value is present, not whether it is non-zero: the "None" row expects 0.0 and
	// takes this branch.
	if (Case.Expected)
	{
		EXPECT_EQ(ParseSoakFaultRate(Case.Text, Default), *Case.Expected);
		return;
	}
	try
	{
		ParseSoakFaultRate(Case.Text, Default);
		// Reached only when nothing was thrown; without it a wrongly accepted text would pass the
		// test.
		ADD_FAILURE() << "'" << Case.Text << "' was taken";
	}
	catch (const std::invalid_argument& Error)
	{
		// Builds a string from Text, so a row without an expected value must have a non-null one.
		const std::string Expected = std::string("ZR_SOAK_FAULT_RATE=") + Case.Text + ": expected a number from 0 to 1";
		// Only the start is compared, so the message may go on after the range.
		EXPECT_EQ(std::string(Error.what()).rfind(Expected, 0), 0u) << Error.what();
	}
}

// "nan" and "1e999" look numeric but must be refused too: the first compares false with both
// bounds, and the second is beyond what a double holds.
INSTANTIATE_TEST_SUITE_P(Table, ZRIntegrations_SoakFaultRate,
                         testing::Values(
                             FRateCase{{"Unset"}, nullptr, Default},
                             FRateCase{{"Empty"}, "", Default},
                             FRateCase{{"None"}, "0", 0.0},
                             FRateCase{{"OneInTen"}, "0.1", 0.1},
                             FRateCase{{"Every"}, "1", 1.0},
                             FRateCase{{"Word"}, "abc", std::nullopt},
                             FRateCase{{"TrailingText"}, "0.1x", std::nullopt},
                             FRateCase{{"Negative"}, "-0.1", std::nullopt},
                             FRateCase{{"AboveOne"}, "1.5", std::nullopt},
                             FRateCase{{"Percent"}, "10%", std::nullopt},
                             FRateCase{{"NotANumber"}, "nan", std::nullopt},
                             FRateCase{{"Overflow"}, "1e999", std::nullopt}),
                         FZRCaseName());
