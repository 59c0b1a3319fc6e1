// ZR_SOAK_FAULT_RATE as the soak reads it: a share from 0 to 1, the default when unset, and a
// clear refusal of anything else.

#include "ZRNamedCase.h"
#include "ZRSoakFaultRate.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace
{
	constexpr double Default = 0.1;

	struct FRateCase : TZRNamedCase<FRateCase>
	{
		const char* Text = nullptr;
		std::optional<double> Expected;
	};

	class ZRIntegrations_SoakFaultRate : public testing::TestWithParam<FRateCase>
	{
	};
}

TEST_P(ZRIntegrations_SoakFaultRate, IsAShareFrom0To1)
{
	std::string Error;
	const std::optional<double> Rate = ParseSoakFaultRate(GetParam().Text, Default, Error);
	EXPECT_EQ(Rate, GetParam().Expected);
	if (GetParam().Expected)
	{
		EXPECT_EQ(Error, "");
	}
	else
	{
		EXPECT_NE(Error.find(std::string("'") + GetParam().Text + "'"), std::string::npos) << Error;
		EXPECT_NE(Error.find("from 0 to 1"), std::string::npos) << Error;
	}
}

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
