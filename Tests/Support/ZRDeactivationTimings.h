#pragma once

#include "ZRBrainComponent.h"

#include <gtest/gtest.h>

#include <ostream>

/** A deactivation timing prints as its name, which names the cases run under it. */
inline void PrintTo(EZRDeactivationTiming Timing, std::ostream* Stream)
{
	*Stream << (Timing == EZRDeactivationTiming::InsideFinished ? "InsideFinished" : "EndOfFrame");
}

/** Both deactivation timings, for suites that run every case under each. */
inline auto BothDeactivationTimings()
{
	return testing::Values(EZRDeactivationTiming::InsideFinished, EZRDeactivationTiming::EndOfFrame);
}
