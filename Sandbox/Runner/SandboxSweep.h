#pragma once

#include "SandboxApp.h"
#include "SandboxSettingPath.h"

#include <nlohmann/json.hpp>

#include <ostream>
#include <string>
#include <vector>

struct FSandboxCommandLine;

/** One --sweep: a setting and the values it takes, in order. */
struct FSandboxSweep
{
	FSandboxSettingPath Setting;
	std::vector<nlohmann::json> Values;

	/** The most values one sweep takes: a sweep is a table to read. */
	static constexpr size_t MaxValues = 1000;

	/** "PATH=FROM:TO:STEP" (FROM to TO inclusive) or "PATH=A,B,C"; std::invalid_argument for anything else. */
	static FSandboxSweep Parse(const std::string& Text);
};

/**
 * --sweep: plays the scenario once per value of each sweep (per combination of several), in
 * processes of their own, in parallel, and prints which expectations held for which value beside
 * the run's figures (frames to the first use, claims made, finishes); --report writes that table as
 * a page. Exit status 0 when every run played to its end, 1 when one did not, 2 for bad input.
 */
ESandboxExit RunSandboxSweep(const FSandboxCommandLine& CommandLine, std::ostream& Out, std::ostream& Err, const FSandboxTerminal& Terminal);
