#pragma once

#include <set>
#include <string>

/**
 * The changes-only trace (--changes-only): of each frame's lines, those that differ from the frame
 * before. A line belongs to the nearest line above it that is indented less (the marks "* ", "+ "
 * and "> " count as indentation), and a line shown brings the lines it belongs to, so that a changed
 * score still names its brain and option. Lines are compared within the block of the line at the
 * top (a brain's lines with that brain's), and what the brain did (">") and the frame's events are
 * always shown, since they happen anew.
 */
class FSandboxChangeFilter
{
public:
	/** The lines of a frame's body (each ending in a line break) to show; empty when nothing changed. */
	std::string Filter(const std::string& Frame);

private:
	std::set<std::string> PreviousKeys;
};
