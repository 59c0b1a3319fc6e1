// Reading scenario JSON: each read names the place of the value it refuses, whole numbers are
// bounded, and a misspelt key is answered with the key it most likely meant.

#include "SandboxJson.h"
#include "SandboxText.h"
#include "ZRNamedCase.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace
{
	/** "path: message" of the FSandboxError that Read throws on Json at "/at", or empty when it throws none. */
	std::string ErrorOf(const char* Json, const std::function<void(const FSandboxJson&)>& Read)
	{
		// Parsed outside the try, so malformed JSON in a test surfaces as nlohmann's own exception
		// and is not taken for a refusal by the code under test.
		const nlohmann::json Value = nlohmann::json::parse(Json);
		try
		{
			// The made-up root "/at" shows whether a path was extended from its parent: a fault in
			// the second item of a list reads "/at/1".
			Read(FSandboxJson(Value, "/at"));
		}
		catch (const FSandboxError& Error)
		{
			// Only FSandboxError becomes text; another exception type escapes and fails the test.
			return Error.GetPath() + ": " + Error.what();
		}
		return "";
	}

	struct FIntegerCase : TZRNamedCase<FIntegerCase>
	{
		// Kept as JSON text so that a row can also hold a fraction, a string or a number beyond
		// int64.
		const char* Json;
		// Both bounds are inclusive: with 0 and 10, the values 0 and 10 pass while -1 and 11 are
		// refused.
		int64 Min;
		int64 Max;
		/** Empty when the number is accepted. */
		const char* ExpectedError;
	};

	class ZRSandbox_JsonInteger : public testing::TestWithParam<FIntegerCase>
	{
	};

	struct FNearestCase : TZRNamedCase<FNearestCase>
	{
		const char* Word;
		/** Empty when no known key is close enough to suggest. */
		const char* Expected;
	};

	class ZRSandbox_NearestKey : public testing::TestWithParam<FNearestCase>
	{
	};
}

TEST_P(ZRSandbox_JsonInteger, IsBoundedOnBothSides)
{
	const FIntegerCase& Case = GetParam();
	int64 Read = 0;
	EXPECT_EQ(ErrorOf(Case.Json, [&Case, &Read](const FSandboxJson& Value)
	                  { Read = Value.RequireInteger(Case.Min, Case.Max); }),
	          Case.ExpectedError);
	// A refused read throws before the assignment, leaving Read at its initial 0, so the value is
	// compared only for accepted rows.
	if (std::string(Case.ExpectedError).empty())
	{
		EXPECT_EQ(Read, nlohmann::json::parse(Case.Json).get<int64>());
	}
}

// AboveInt32 is INT32_MAX + 1. Narrowed to 32 bits it would turn negative and be reported as below
// the minimum of 1, so the "at most" wording shows that the check runs on the wide value. Fraction
// is refused by kind, hence "found a number" without the value.
INSTANTIATE_TEST_SUITE_P(Values, ZRSandbox_JsonInteger,
                         testing::Values(
                             FIntegerCase{{"AtTheMinimum"}, "0", 0, 10, ""},
                             FIntegerCase{{"AtTheMaximum"}, "10", 0, 10, ""},
                             FIntegerCase{{"BelowTheMinimum"}, "-1", 0, 10, "/at: expected a whole number of at least 0, found -1"},
                             FIntegerCase{{"AboveTheMaximum"}, "11", 0, 10, "/at: expected a whole number of at most 10, found 11"},
                             FIntegerCase{{"AboveInt32"}, "2147483648", 1, INT32_MAX, "/at: expected a whole number of at most 2147483647, found 2147483648"},
                             // Past int64, as nlohmann keeps it unsigned: above any maximum, never wrapped below the minimum.
                             FIntegerCase{{"PastInt64"}, "18446744073709551615", 0, INT64_MAX, "/at: expected a whole number of at most 9223372036854775807, found 18446744073709551615"},
                             FIntegerCase{{"Fraction"}, "1.5", 0, 10, "/at: expected a whole number, found a number"},
                             FIntegerCase{{"String"}, "\"3\"", 0, 10, "/at: expected a whole number, found a string"}),
                         FZRCaseName());

TEST(ZRSandbox_JsonVector, HasExactlyTheComponentsAsked)
{
	FVector Read = FVector::ZeroVector;
	EXPECT_EQ(ErrorOf("[1, 2.5, -3]", [&Read](const FSandboxJson& Value)
	                  { Read = Value.RequireVector(3); }),
	          "");
	EXPECT_EQ(Read, FVector(1.0, 2.5, -3.0));
	EXPECT_EQ(ErrorOf("[4, 5]", [&Read](const FSandboxJson& Value)
	                  { Read = Value.RequireVector(2); }),
	          "");
	// Read still held Z -3 from the first vector, so the 0 must come from this second read.
	EXPECT_EQ(Read, FVector(4.0, 5.0, 0.0)) << "a 2D vector lies at Z 0";

	const auto ReadThree = [](const FSandboxJson& Value)
	{ Value.RequireVector(3); };
	// A wrong number of components is the fault of the array, so the path stays "/at"; a component
	// of the wrong type is named by its index, counted from 0, as in "/at/1" below.
	EXPECT_EQ(ErrorOf("[1, 2]", ReadThree), "/at: expected [x, y, z], found 2 numbers");
	EXPECT_EQ(ErrorOf("[1, 2, 3]", [](const FSandboxJson& Value)
	                  { Value.RequireVector(2); }),
	          "/at: expected [x, y], found 3 numbers");
	EXPECT_EQ(ErrorOf("[1, null, 3]", ReadThree), "/at/1: expected a number, found null");
	EXPECT_EQ(ErrorOf("{}", ReadThree), "/at: expected an array, found an object");
}

TEST(ZRSandbox_JsonMembers, ChildrenCarryTheirOwnPlace)
{
	// Item 0 is a valid number, so the loop passes it and the error has to carry index 1.
	EXPECT_EQ(ErrorOf(R"({"list": [1, "two"]})", [](const FSandboxJson& Value)
	                  {
		for (const FSandboxJson& Item : Value.Require("list").Items())
		{
			Item.RequireNumber();
		} }),
	          "/at/list/1: expected a number, found a string");
	// In a JSON pointer "~" is written "~0" and "/" is written "~1", so "a/b" becomes "a~1b" and
	// "c~d" becomes "c~0d". Unescaped, the slash would read as one more level of nesting.
	EXPECT_EQ(ErrorOf(R"({"a/b": {"c~d": true}})", [](const FSandboxJson& Value)
	                  {
		for (const FSandboxJsonMember& Member : Value.Members())
		{
			Member.Value.Require("c~d").RequireString();
		} }),
	          "/at/a~1b/c~0d: expected a string, found a boolean")
	    << "keys are escaped as JSON pointers";
	// The path names the place where the key should stand, although no value is there.
	EXPECT_EQ(ErrorOf(R"({"a": 1})", [](const FSandboxJson& Value)
	                  { Value.Require("b"); }),
	          "/at/b: missing; this key is required");
	// Find on a value that is no object throws; it does not treat the key as merely absent.
	EXPECT_EQ(ErrorOf("[]", [](const FSandboxJson& Value)
	                  { Value.Find("b"); }),
	          "/at: expected an object, found an array")
	    << "only an object has members";
}

TEST(ZRSandbox_JsonMembers, AllowOnlyNamesTheNearestKnownKey)
{
	const auto AllowOnly = [](const FSandboxJson& Value)
	{ Value.AllowOnly({"radius", "magnitude"}); };
	EXPECT_EQ(ErrorOf(R"({"radius": 1, "magnitude": 2})", AllowOnly), "");
	// The path points at the unknown key itself. "radus" lacks one letter of "radius" and earns a
	// suggestion; "colour" below gets the list of keys alone, so the hint is an optional ending.
	EXPECT_EQ(ErrorOf(R"({"radus": 1})", AllowOnly), "/at/radus: unknown key 'radus'; expected one of: radius, magnitude; did you mean 'radius'?");
	EXPECT_EQ(ErrorOf(R"({"colour": 1})", AllowOnly), "/at/colour: unknown key 'colour'; expected one of: radius, magnitude") << "nothing close enough to suggest";
}

TEST_P(ZRSandbox_NearestKey, SuggestsOnlyAClosePick)
{
	const FNearestCase& Case = GetParam();
	// Holds keys that resemble each other, such as tags, addTags and removeTags, so the pick has
	// to be the nearest and not just one that shares letters.
	const std::vector<std::string> Keys = {"frames", "deltaSeconds", "actors", "events", "removeTags", "addTags", "tags"};
	// An empty result means that no key is close enough, which is what the last three rows expect.
	EXPECT_EQ(SandboxText::Nearest(Case.Word, Keys), Case.Expected);
}

// The close rows are each one slip away from a key: a missing letter, a wrong letter, a difference
// in case or two neighbours swapped, as in "actros" for "actors". An empty or one-letter word must
// give no suggestion, since reaching even the shortest key, "tags", would mean supplying most of
// its letters.
INSTANTIATE_TEST_SUITE_P(Words, ZRSandbox_NearestKey,
                         testing::Values(
                             FNearestCase{{"OneLetterShort"}, "frame", "frames"},
                             FNearestCase{{"CaseDiffers"}, "Frames", "frames"},
                             FNearestCase{{"CaseDiffersInside"}, "deltaseconds", "deltaSeconds"},
                             FNearestCase{{"OneLetterShortInside"}, "removeTag", "removeTags"},
                             FNearestCase{{"OneLetterWrong"}, "tagz", "tags"},
                             FNearestCase{{"LettersSwapped"}, "actros", "actors"},
                             FNearestCase{{"NothingClose"}, "dance", ""},
                             FNearestCase{{"OneLetter"}, "x", ""},
                             FNearestCase{{"Empty"}, "", ""}),
                         FZRCaseName());

TEST(ZRSandbox_Text, JoinSeparatesWithCommas)
{
	EXPECT_EQ(SandboxText::Join({}), "");
	EXPECT_EQ(SandboxText::Join({"a"}), "a");
	// An empty part keeps its place: three parts give two separators, which leaves ", , " in the
	// middle.
	EXPECT_EQ(SandboxText::Join({"a", "", "c"}), "a, , c");
}
