#pragma once

#include "SandboxApp.h"

#include <ostream>
#include <string>
#include <vector>

struct FSandboxCommandLine;

/** The scenarios (*.json) of files and folders (searched through), in a stable order; std::invalid_argument for a path that is neither. */
std::vector<std::string> FindSandboxScenarios(const std::vector<std::string>& Paths);

/**
 * --check PATH...: plays each scenario in a process of its own, in parallel, and prints a table
 * (scenario, expectations held and failed, frames, time) and each failure; --junit writes JUnit
 * XML. A scenario that crashes or runs past --timeout is that scenario's failure; the others play
 * on. Exit status 1 when any scenario failed, 2 for a path that names no scenario.
 */
ESandboxExit RunSandboxCheck(const FSandboxCommandLine& CommandLine, std::ostream& Out, std::ostream& Err, const FSandboxTerminal& Terminal);
