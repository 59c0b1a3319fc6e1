#pragma once

#include <ostream>
#include <string>
#include <vector>

struct FSandboxPlayed;

/**
 * JUnit XML of a batch, for CI systems to read: a test suite per scenario, a test case per
 * expectation (a failure carries its message); a scenario that did not play to its end is one
 * test case "plays" that failed with why.
 */
namespace SandboxJUnit
{
	void Write(const std::vector<FSandboxPlayed>& Played, std::ostream& Out);
}
