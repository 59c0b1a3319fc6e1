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

/** The whole program over the arguments after its name: the trace goes to Out, reports to Err. */
ESandboxExit RunSandboxApp(const std::vector<std::string>& Args, std::ostream& Out, std::ostream& Err);

/**
 * Loads ZRIntegrations, which registers its types, then every other module linked in, so that a
 * scenario may name engine and test classes too. False when ZRIntegrations is not there.
 */
bool LoadSandboxModules();
