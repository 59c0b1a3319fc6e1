// The changes-only filter over frames of trace lines: what is left out, and what a changed line
// brings with it.

#include "SandboxChanges.h"

#include <gtest/gtest.h>

#include <string>

// Frames of trace text go through one FSandboxChangeFilter per test, and what comes back is
// compared whole. The filter remembers between calls, so a test's first call sets what later
// frames are compared with, and its result is often dropped. The order of the calls is therefore
// part of each test.
TEST(ZRSandbox_ChangeFilter, TheFirstFrameIsShownWhole)
{
	FSandboxChangeFilter Filter;
	const std::string Frame = "  Agent chose Idle\n    * Idle  0.100 = Baseline 0.100\n  Agent tags: (none)\n";
	EXPECT_EQ(Filter.Filter(Frame), Frame);
	EXPECT_EQ(Filter.Filter(Frame), "") << "the same frame again";
}

TEST(ZRSandbox_ChangeFilter, AChangedLineBringsTheLinesItBelongsTo)
{
	FSandboxChangeFilter Filter;
	Filter.Filter("  Agent chose Idle\n    * Idle  0.100 = Baseline 0.100 x Safe 1.000\n        Safe: found cell (1, 1)\n      Act   0.000 = Alert 0.000\n");
	// Only the cell in the finding differs. Its option line and the brain's heading come along
	// although they are unchanged, while the Act line, which the finding does not belong to, is
	// left out.
	EXPECT_EQ(Filter.Filter("  Agent chose Idle\n    * Idle  0.100 = Baseline 0.100 x Safe 1.000\n        Safe: found cell (2, 1)\n      Act   0.000 = Alert 0.000\n"),
	          "  Agent chose Idle\n    * Idle  0.100 = Baseline 0.100 x Safe 1.000\n        Safe: found cell (2, 1)\n");
}

TEST(ZRSandbox_ChangeFilter, LinesAreComparedWithinTheirBrain)
{
	FSandboxChangeFilter Filter;
	Filter.Filter("  Agent chose Idle\n    * Idle  0.100 = Baseline 0.100\n  Scout chose Act\n    * Act   1.000 = Alert 1.000\n");
	// The scout's Idle line now reads as the agent's did: still a change for the scout.
	EXPECT_EQ(Filter.Filter("  Agent chose Idle\n    * Idle  0.100 = Baseline 0.100\n  Scout chose Idle\n    * Idle  0.100 = Baseline 0.100\n"),
	          "  Scout chose Idle\n    * Idle  0.100 = Baseline 0.100\n");
}

TEST(ZRSandbox_ChangeFilter, DeedsAndEventsAreAlwaysShown)
{
	FSandboxChangeFilter Filter;
	const std::string Frame = "  event: {\"actor\":\"Agent\"}\n  Agent chose Act\n    * Act   1.000 = Alert 1.000\n    > finished Act\n    > activate Act\n";
	Filter.Filter(Frame);
	// The frame is identical, yet the event and the two deeds return. The deeds bring their
	// heading with them, but not the unchanged option line.
	EXPECT_EQ(Filter.Filter(Frame), "  event: {\"actor\":\"Agent\"}\n  Agent chose Act\n    > finished Act\n    > activate Act\n");
}

TEST(ZRSandbox_ChangeFilter, TheFeaturesHeadingGoesWithTheirChangedLines)
{
	FSandboxChangeFilter Filter;
	Filter.Filter("  Agent chose Act\n  after the tick:\n  Agent tags: (none)\n  map Threat: Wolf stamped at cell (0, 0)\n");
	EXPECT_EQ(Filter.Filter("  Agent chose Act\n  after the tick:\n  Agent tags: (none)\n  map Threat: Wolf stamped at cell (1, 0)\n"), "  after the tick:\n  map Threat: Wolf stamped at cell (1, 0)\n");
	// Compared with the second frame, not the first: the wolf already stood at (1, 0) there, so
	// its line is left out.
	EXPECT_EQ(Filter.Filter("  Agent chose Idle\n  after the tick:\n  Agent tags: (none)\n  map Threat: Wolf stamped at cell (1, 0)\n"), "  Agent chose Idle\n") << "no heading without a line under it";
}
