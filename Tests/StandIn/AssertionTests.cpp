// check and ensure as the engine's development builds have them. NDEBUG is defined first, as a
// release build defines it: neither may depend on it.
#ifndef NDEBUG
#define NDEBUG
#endif

#include "Misc/AssertionMacros.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
	// Counts the reports whose expression starts with the given text, since nothing is matched
	// after it. The search resumes one character past each hit and gives 0 when there is none.
	int32 CountFailures(const std::string& Text, const std::string& Expression)
	{
		const std::string Needle = "Ensure condition failed: " + Expression;
		int32 Count = 0;
		for (size_t At = Text.find(Needle); At != std::string::npos; At = Text.find(Needle, At + 1))
		{
			++Count;
		}
		return Count;
	}

	/** One call site, reached as often as the caller likes. */
	bool EnsureAtOneSite(bool bCondition)
	{
		return ensure(bCondition);
	}

	// Spells its condition like EnsureAtOneSite does, so reports from both are counted under
	// "bCondition".
	bool EnsureAlwaysAtOneSite(bool bCondition)
	{
		return ensureAlways(bCondition);
	}

	class ZRStandIn_Assertions : public ::testing::Test
	{
	protected:
		void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
	};
}

TEST_F(ZRStandIn_Assertions, FailedCheckEndsTheProgramWithTheExpressionAndPlace)
{
	const int32 Value = 1;
	// The pattern is a regular expression, hence the escaped brackets; matching any digits lets
	// the line move.
	EXPECT_DEATH(check(Value == 2), "Assertion failed: Value == 2 \\[File:.*AssertionTests.cpp\\] \\[Line: [0-9]+\\]");
	EXPECT_DEATH(checkf(Value == 2, "expected %d, found %d", 2, Value), "expected 2, found 1");
	EXPECT_DEATH(checkNoEntry(), "Assertion failed");
	EXPECT_DEATH(verify(Value == 2), "Assertion failed: Value == 2");
}

TEST_F(ZRStandIn_Assertions, PassingChecksEvaluateTheirExpressionOnce)
{
	int32 Evaluations = 0;
	// Each condition holds only if the ones before it ran exactly once: 1, then 2, then 3.
	check(++Evaluations == 1);
	checkf(++Evaluations == 2, "never printed");
	verify(++Evaluations == 3);
	EXPECT_EQ(Evaluations, 3);
}

TEST_F(ZRStandIn_Assertions, EnsureIsTheConditionAndPlayGoesOn)
{
	int32 Evaluations = 0;
	::testing::internal::CaptureStderr();
	const bool bPassed = ensure(++Evaluations > 0);
	// The condition raises Evaluations from 1 to 2 before the message is formatted, which is why
	// the report is expected to say "value 2".
	const bool bFailed = ensureMsgf(++Evaluations < 0, "value %d", Evaluations);
	const std::string Reported = ::testing::internal::GetCapturedStderr();

	EXPECT_TRUE(bPassed);
	EXPECT_FALSE(bFailed);
	EXPECT_EQ(Evaluations, 2) << "each condition is evaluated once";
	EXPECT_EQ(CountFailures(Reported, "++Evaluations > 0"), 0) << Reported;
	EXPECT_EQ(CountFailures(Reported, "++Evaluations < 0"), 1) << Reported;
	EXPECT_NE(Reported.find("value 2"), std::string::npos) << Reported;
}

TEST_F(ZRStandIn_Assertions, EnsureReportsOncePerCallSiteAndEnsureAlwaysEveryTime)
{
	::testing::internal::CaptureStderr();
	for (int32 Round = 0; Round < 3; ++Round)
	{
		EXPECT_FALSE(EnsureAtOneSite(false));
		EXPECT_FALSE(EnsureAlwaysAtOneSite(false));
	}
	EXPECT_FALSE(ensure(1 + 1 == 3)) << "another call site reports on its own";
	const std::string Reported = ::testing::internal::GetCapturedStderr();

	// Over three rounds the ensure site reports once and the ensureAlways site three times, 4 in
	// all.
	EXPECT_EQ(CountFailures(Reported, "bCondition"), 1 + 3) << Reported;
	EXPECT_EQ(CountFailures(Reported, "1 + 1 == 3"), 1) << Reported;
}
