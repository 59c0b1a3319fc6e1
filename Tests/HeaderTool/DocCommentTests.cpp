/*
 * Checks which comment, if any, becomes the ToolTip metadata of a reflected property or class, and
 * where that entry lands among the others. A table places snippets before a UPROPERTY in a
 * generated class body, parses the result and looks up ToolTip on the single property. The
 * separate tests compare whole metadata lists instead, because there the order of entries matters
 * as well as their text.
 */
#include "HeaderToolTestSupport.h"
#include "ZRNamedCase.h"

#include <optional>

namespace ZRHeaderTool::Testing
{
	namespace
	{
		// A row gives what precedes the macro, what goes inside its parentheses, and the expected
		// outcome. Rows are filled by position after the base's name.
		struct FDocCommentCase : TZRNamedCase<FDocCommentCase>
		{

			/** Code placed right before "UPROPERTY(Specifiers)" in a class body. */
			const char* Before;
			// Pasted between the parentheses of UPROPERTY; an empty string gives a bare
			// UPROPERTY().
			const char* Specifiers;
			// nullopt means that the ToolTip key must be absent altogether, which is not the same
			// as present with empty text.
			std::optional<std::string> ToolTip;

			/** Keeps ctest's names readable; the default print is a byte dump. */
		};

		class ZRHeaderTool_DocComments : public ::testing::TestWithParam<FDocCommentCase>
		{
		};

		TEST_P(ZRHeaderTool_DocComments, BecomeToolTips)
		{
			// The newline after Before is essential: without it a row ending in a line comment,
			// such as "// Fresh", would comment out the macro itself.
			const std::string Members = std::string(GetParam().Before) + "\n\tUPROPERTY(" + GetParam().Specifiers + ")\n\tint32 Value;";
			const FClassInfo Class = ParseOnly<FClassInfo>(MakeClass(Members));

			// Stops the test here on a wrong count, since the next line indexes the first
			// property.
			ASSERT_EQ(Class.Properties.size(), 1u);
			const std::string* ToolTip = Class.Properties[0].MetaData.Find("ToolTip");
			if (GetParam().ToolTip)
			{
				// Has to be fatal, as the comparison after it dereferences the pointer.
				ASSERT_NE(ToolTip, nullptr);
				EXPECT_EQ(*ToolTip, *GetParam().ToolTip);
			}
			else
			{
				// The streamed dereference runs only when the expectation fails, and then the
				// pointer is not null.
				EXPECT_EQ(ToolTip, nullptr) << *ToolTip;
			}
		}

		// The rows fix these rules: a blank line splits two runs of line comments and the later
		// run wins, yet a blank line before the macro does not detach a comment. Code or a
		// preprocessor directive in between does. Lines starting with //~ are skipped without
		// breaking a run. Leading stars, indentation and outer empty lines go, while inner empty
		// lines stay.
		INSTANTIATE_TEST_SUITE_P(
		    Cases, ZRHeaderTool_DocComments,
		    ::testing::Values(
		        FDocCommentCase{{"NoComment"}, "", "", std::nullopt},
		        FDocCommentCase{{"SingleLineDocBlock"}, "\t/**   How far to look.   */", "", "How far to look."},
		        FDocCommentCase{{"GutteredBlockKeepsInnerBlankLine"},
		                        "\t/**\n"
		                        "\t * First line.\n"
		                        "\t *\n"
		                        "\t *   Indented third line.\n"
		                        "\t */",
		                        "",
		                        "First line.\n\nIndented third line."},
		        FDocCommentCase{{"PlainBlock"}, "\t/* Plain block\n\t   on two lines */", "", "Plain block\non two lines"},
		        FDocCommentCase{{"OuterEmptyLinesDropped"}, "\t/**\n\t *\n\t * Text\n\t *\n\t */", "", "Text"},
		        FDocCommentCase{{"LineCommentRun"}, "\t// First\n\t//   Second\n\t///  Third", "", "First\nSecond\nThird"},
		        FDocCommentCase{{"LatestRunWins"}, "\t// Stale\n\n\t// Fresh", "", "Fresh"},
		        FDocCommentCase{{"BlankLineBeforeDeclarationStillAttaches"}, "\t/** Spaced out. */\n", "", "Spaced out."},
		        FDocCommentCase{{"SectionMarkerIgnored"}, "\t//~ Begin UObject Interface", "", std::nullopt},
		        FDocCommentCase{{"SectionMarkerDoesNotEndRun"}, "\t// Documented\n\t//~ Begin Section", "", "Documented"},
		        FDocCommentCase{{"TrailingCommentBelongsToItsLine"}, "\tint32 Plain = 0; // About Plain", "", std::nullopt},
		        FDocCommentCase{{"CodeBetweenDetaches"}, "\t/** About Plain */\n\tint32 Plain = 0;", "", std::nullopt},
		        FDocCommentCase{{"DirectiveBetweenDetaches"}, "\t/** Doc */\n#if WITH_EDITORONLY_DATA\n#endif", "", std::nullopt},
		        FDocCommentCase{{"CarriageReturnLineEndings"}, "\t/**\r\n\t * One\r\n\t * Two\r\n\t */", "", "One\nTwo"},
		        FDocCommentCase{{"MetaToolTipOverridesComment"}, "\t/** From comment. */", "meta=(ToolTip=\"Explicit\")", "Explicit"},
		        FDocCommentCase{{"EmptyCommentGivesNoToolTip"}, "\t/** */", "", std::nullopt}),
		    FZRCaseName());

		// Writes the class out in full because the class needs a comment of its own above UCLASS.
		TEST(ZRHeaderTool_DocComments, ToolTipFromCommentComesLast)
		{
			const FClassInfo Class = ParseOnly<FClassInfo>(
			    "/** A class. */\n"
			    "UCLASS(BlueprintType, meta=(DisplayName=\"Foo\"))\n"
			    "class UZRFoo : public UObject\n"
			    "{\n"
			    "\tGENERATED_BODY()\n"
			    "\t/** A property. */\n"
			    "\tUPROPERTY(meta=(ClampMin=\"0\"), Category=\"Tuning\")\n"
			    "\tint32 Value;\n"
			    "};\n");

			EXPECT_EQ(Class.MetaData.GetEntries(), (FEntries{{"BlueprintType", "true"}, {"DisplayName", "Foo"}, {"ToolTip", "A class."}}));
			ASSERT_EQ(Class.Properties.size(), 1u);
			// Category comes before ClampMin although the source writes meta first: plain
			// specifiers precede meta entries, and the comment's text follows both.
			EXPECT_EQ(Class.Properties[0].MetaData.GetEntries(), (FEntries{{"Category", "Tuning"}, {"ClampMin", "0"}, {"ToolTip", "A property."}}));
		}

		TEST(ZRHeaderTool_DocComments, ExplicitToolTipKeepsItsPosition)
		{
			const FClassInfo Class = ParseOnly<FClassInfo>(MakeClass("\t/** Ignored. */\n\tUPROPERTY(Category=\"A\", meta=(ToolTip=\"Explicit\", ClampMin=\"1\"))\n\tint32 Value;"));

			ASSERT_EQ(Class.Properties.size(), 1u);
			// The explicit text replaces the comment and stays where meta lists it, ahead of
			// ClampMin, instead of moving to the end.
			EXPECT_EQ(Class.Properties[0].MetaData.GetEntries(), (FEntries{{"Category", "A"}, {"ToolTip", "Explicit"}, {"ClampMin", "1"}}));
		}

		TEST(ZRHeaderTool_DocComments, CommentBeforeIncludesIsNotAClassComment)
		{
			const FClassInfo Class = ParseOnly<FClassInfo>(
			    "// Copyright notice.\n"
			    "#pragma once\n"
			    "UCLASS()\n"
			    "class UZRFoo : public UObject\n"
			    "{\n"
			    "\tGENERATED_BODY()\n"
			    "};\n");

			EXPECT_TRUE(Class.MetaData.IsEmpty());
		}
	}
}
