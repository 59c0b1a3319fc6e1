// Names as the engine keeps them: case-insensitive, printed as first spelt, and a trailing "_N"
// kept as the name's number, so that numbered names (every object made without a name) share one
// entry of the name table instead of growing it.

#include "UObject/NameTypes.h"
#include "ZRAllocationCounter.h"
#include "ZRNamedCase.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
	struct FNumberCase : TZRNamedCase<FNumberCase>
	{
		const char* Text = "";
		/** The number the name keeps: 0 for none, N + 1 for "_N". */
		int32 Number = 0;
	};

	class ZRStandIn_NameNumbers : public testing::TestWithParam<FNumberCase>
	{
	};
}

TEST_P(ZRStandIn_NameNumbers, KeepATrailingNumberAndPrintAsWritten)
{
	const FName Name(GetParam().Text);
	EXPECT_EQ(Name.GetNumber(), GetParam().Number);
	EXPECT_EQ(Name.ToString().ToStdString(), GetParam().Text);
	EXPECT_EQ(Name, FName(GetParam().Text));
}

INSTANTIATE_TEST_SUITE_P(Table, ZRStandIn_NameNumbers,
                         testing::Values(
                             FNumberCase{{"Plain"}, "Actor", 0},
                             FNumberCase{{"Numbered"}, "Actor_12", 13},
                             FNumberCase{{"Zero"}, "Actor_0", 1},
                             FNumberCase{{"LeadingZero"}, "Actor_012", 0},
                             FNumberCase{{"NoDigits"}, "Actor_", 0},
                             FNumberCase{{"NotAllDigits"}, "Actor_1x", 0},
                             FNumberCase{{"OnlyANumber"}, "_5", 0},
                             FNumberCase{{"LastUnderscoreOnly"}, "Tag_1.Child_2", 3},
                             FNumberCase{{"LargestNumber"}, "Actor_2147483646", 2147483647},
                             FNumberCase{{"PastTheLargest"}, "Actor_2147483647", 0}),
                         FZRCaseName());

TEST(ZRStandIn_Names, NumbersTellNamesApartWhateverTheCase)
{
	EXPECT_NE(FName("Actor_1"), FName("Actor_2"));
	EXPECT_NE(FName("Actor_1"), FName("Actor"));
	EXPECT_EQ(FName("actor_1"), FName("Actor_1"));
	EXPECT_EQ(FName("Actor_1").GetComparisonIndex(), FName("Actor_2").GetComparisonIndex()) << "one entry for both";
	EXPECT_NE(GetTypeHash(FName("Actor_1")), GetTypeHash(FName("Actor_2")));
	EXPECT_FALSE(FName("None_1").IsNone());
	EXPECT_TRUE(FName("None").IsNone());
}

TEST(ZRStandIn_Names, ANewNumberOfAKnownNameAddsNothingToTheTable)
{
	const FName First("NameTestsBase_1");
	const std::uint64_t Before = GetAllocationCount();
	const FName Second("NameTestsBase_2");
	EXPECT_EQ(GetAllocationCount(), Before) << "numbered names share the entry of the name without the number";
	EXPECT_NE(First, Second);
}
