#pragma once

#include <ostream>
#include <string>
#include <vector>

/** Exit statuses of the sandbox. */
enum class ESandboxExit : int
{
	Success = 0,
	Failure = 1,
	BadInput = 2,
};

/** Which of the program's streams a person watches, which decides whether a progress line is shown. */
struct FSandboxTerminal
{
	bool bOutIsTerminal = false;
	bool bErrIsTerminal = false;
};

/**
 * The whole program over the arguments after its name: the trace goes to Out, reports and the
 * progress line to Err. A write to Out that fails makes the run fail.
 */
ESandboxExit RunSandboxApp(const std::vector<std::string>& Args, std::ostream& Out, std::ostream& Err, const FSandboxTerminal& Terminal = FSandboxTerminal());

/**
 * Loads ZRIntegrations, which registers its types, then every other module linked in, so that a
 * scenario may name engine and test classes too. False when ZRIntegrations is not there.
 */
bool LoadSandboxModules();
