// FMath::Min and Max pick between equal and NaN arguments as the engine's templates do, which
// decides what a clamp makes of a NaN.

#include "Math/UnrealMathUtility.h"
#include "ZRNamedCase.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace
{
	constexpr float NaN = std::numeric_limits<float>::quiet_NaN();

	enum class EPick
	{
		Min,
		Max,
	};

	struct FPickCase : TZRNamedCase<FPickCase>
	{
		EPick Pick;
		float A;
		float B;
		float Expected;
	};

	/** Equal as bits would be: NaN matches NaN, and +0 does not match -0. */
	bool IsSameFloat(float Value, float Expected)
	{
		// NaN compares unequal even to itself, so a plain == would reject a correct NaN result.
		if (std::isnan(Expected))
		{
			return std::isnan(Value);
		}
		// 0.0f == -0.0f is true, so the sign bit is what shows which of two equal zeros was
		// picked.
		return Value == Expected && std::signbit(Value) == std::signbit(Expected);
	}

	class ZRStandIn_MathPick : public testing::TestWithParam<FPickCase>
	{
	};
}

TEST_P(ZRStandIn_MathPick, ChoosesAsTheEngineDoes)
{
	const FPickCase& Case = GetParam();
	// Arguments are passed in table order and must not be swapped. The rows fit the rule "A if A
	// <= B, else B" for Min, and the same with >= for Max: a NaN on either side makes the
	// comparison false, so B is returned.
	const float Picked = Case.Pick == EPick::Min ? FMath::Min(Case.A, Case.B) : FMath::Max(Case.A, Case.B);
	EXPECT_TRUE(IsSameFloat(Picked, Case.Expected)) << "got " << Picked << ", expected " << Case.Expected;
}

// Signed zeros are equal but tell A from B.
INSTANTIATE_TEST_SUITE_P(Table, ZRStandIn_MathPick,
                         testing::ValuesIn(std::vector<FPickCase>{
                             {{"MinOfEqualIsTheFirst"}, EPick::Min, 0.0f, -0.0f, 0.0f},
                             {{"MinOfEqualIsTheFirstNegativeZero"}, EPick::Min, -0.0f, 0.0f, -0.0f},
                             {{"MaxOfEqualIsTheFirst"}, EPick::Max, 0.0f, -0.0f, 0.0f},
                             {{"MaxOfEqualIsTheFirstNegativeZero"}, EPick::Max, -0.0f, 0.0f, -0.0f},
                             {{"MinWithNaNFirstIsTheSecond"}, EPick::Min, NaN, 1.0f, 1.0f},
                             {{"MinWithNaNSecondIsNaN"}, EPick::Min, 1.0f, NaN, NaN},
                             {{"MaxWithNaNFirstIsTheSecond"}, EPick::Max, NaN, 1.0f, 1.0f},
                             {{"MaxWithNaNSecondIsNaN"}, EPick::Max, 1.0f, NaN, NaN},
                             {{"MinOfDifferent"}, EPick::Min, 2.0f, -3.0f, -3.0f},
                             {{"MaxOfDifferent"}, EPick::Max, 2.0f, -3.0f, 2.0f},
                         }),
                         FZRCaseName());

TEST(ZRStandIn_Math, AClampByMinThenMaxTakesANaNToTheUpperBound)
{
	// Min(NaN, 1) gives its second argument, 1, and Max(1, 0) keeps it. With the inner arguments
	// swapped, Min(1, NaN) would give NaN and Max(NaN, 0) would give 0, so the same clamp would
	// end at the lower bound.
	EXPECT_EQ(FMath::Max(FMath::Min(NaN, 1.0f), 0.0f), 1.0f) << "the attribute consideration's clamp, given a NaN ratio";
}
