#pragma once

#include "SandboxApp.h"

#include <string>
#include <vector>

/** What one run of the sandbox printed and returned. */
struct FSandboxResult
{
	ESandboxExit Exit = ESandboxExit::Failure;
	std::string Out;
	std::string Err;
};

FSandboxResult RunSandbox(const std::vector<std::string>& Args);

/** Writes Text to a fresh file under the test's temporary folder; returns its path. */
std::string WriteTempFile(const std::string& FileName, const std::string& Text);
