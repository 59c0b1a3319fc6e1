/*
 * Checks how a UENUM declaration is read: enumerator values, metadata, comments, the reported line
 * and the underlying type. Each test parses a source holding one enum and compares the fields of
 * the resulting FEnumInfo.
 */
#include "HeaderToolTestSupport.h"

namespace ZRHeaderTool::Testing
{
	namespace
	{
		TEST(ZRHeaderTool_Enums, CountsImplicitValuesOnFromTheLastExplicitOne)
		{
			const FEnumInfo Enum = ParseOnly<FEnumInfo>(
			    "UENUM()\n"
			    "enum class EZRValues : int32\n"
			    "{\n"
			    "\tFirst,\n"
			    "\tFive = 5,\n"
			    "\tSix,\n"
			    "\tMinusTwo = -2,\n"
			    "\tMinusOne,\n"
			    "\tHex = 0x1F,\n"
			    "\tAfterHex,\n"
			    "\tOctal = 010,\n"
			    "\tSeparated = 1'000u\n"
			    "};\n");

			// An enumerator without a value is the previous one plus one: Six follows 5, MinusOne
			// follows -2, AfterHex is 31 + 1. The literals also cover base and spelling: 010 is
			// octal, hence 8, and 1'000u drops its separator and suffix.
			const std::vector<std::pair<std::string, int64_t>> Expected = {
			    {"First", 0},
			    {"Five", 5},
			    {"Six", 6},
			    {"MinusTwo", -2},
			    {"MinusOne", -1},
			    {"Hex", 31},
			    {"AfterHex", 32},
			    {"Octal", 8},
			    {"Separated", 1000},
			};
			// Fatal, so that the loop cannot index past the shorter list.
			ASSERT_EQ(Enum.Enumerators.size(), Expected.size());
			for (size_t Index = 0; Index < Expected.size(); ++Index)
			{
				EXPECT_EQ(Enum.Enumerators[Index].Name, Expected[Index].first);
				EXPECT_EQ(Enum.Enumerators[Index].Value, Expected[Index].second) << Expected[Index].first;
			}
			EXPECT_EQ(Enum.UnderlyingType, "int32");
		}

		TEST(ZRHeaderTool_Enums, ReadsEnumMetaDataAndComments)
		{
			const FEnumInfo Enum = ParseOnly<FEnumInfo>(
			    "/** How the query centres itself. */\n"
			    "UENUM(BlueprintType, meta=(ScriptName=\"CenterMode\"))\n"
			    "enum class ECenterMode : uint8\n"
			    "{\n"
			    "\tControlledActorLocation, // trailing notes document nothing\n"
			    "\t/** Read the centre from a blackboard key. */\n"
			    "\tBlackboardKey UMETA(DisplayName=\"Blackboard Key\"),\n"
			    "\t// Overridden.\n"
			    "\tHiddenEntry = 7 UMETA(Hidden, ToolTip=\"Not for designers\", Custom=\"X\")\n"
			    "};\n");

			EXPECT_EQ(Enum.Name, "ECenterMode");
			// Lines count from 1, and the enum reports the line of its own head, not that of the
			// comment or of UENUM above it.
			EXPECT_EQ(Enum.Line, 3);
			EXPECT_EQ(Enum.MetaData.GetEntries(), (FEntries{{"BlueprintType", "true"}, {"ScriptName", "CenterMode"}, {"ToolTip", "How the query centres itself."}}));
			ASSERT_EQ(Enum.Enumerators.size(), 3u);
			// The trailing note shares a line with this entry and precedes the next one, yet
			// documents neither.
			EXPECT_TRUE(Enum.Enumerators[0].MetaData.IsEmpty());
			EXPECT_EQ(Enum.Enumerators[1].MetaData.GetEntries(), (FEntries{{"DisplayName", "Blackboard Key"}, {"ToolTip", "Read the centre from a blackboard key."}}));
			EXPECT_EQ(Enum.Enumerators[2].Value, 7);
			// A flag without a value is stored as "true", and the explicit ToolTip beats the
			// comment above the entry.
			EXPECT_EQ(Enum.Enumerators[2].MetaData.GetEntries(), (FEntries{{"Hidden", "true"}, {"ToolTip", "Not for designers"}, {"Custom", "X"}}));
		}

		TEST(ZRHeaderTool_Enums, AcceptsNoTrailingCommaAndQualifiedUnderlyingType)
		{
			const FEnumInfo Enum = ParseOnly<FEnumInfo>("UENUM()\nenum class EZRSmall : std::uint8_t { Only };\n");

			// The type is kept as spelled, qualifier included.
			EXPECT_EQ(Enum.UnderlyingType, "std::uint8_t");
			ASSERT_EQ(Enum.Enumerators.size(), 1u);
			EXPECT_EQ(Enum.Enumerators[0].Name, "Only");
		}
	}
}
