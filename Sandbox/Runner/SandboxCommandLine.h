#pragma once

#include "CoreMinimal.h"

#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

/** What the command line asks for. */
struct FSandboxCommandLine
{
	bool bHelp = false;
	bool bDescribe = false;
	/** The scenario file; the default scenario when none is named. */
	std::string ScenarioPath;
	/** --frames=N, which overrides the scenario's "frames". */
	std::optional<int32> Frames;
	/** --svg=file: where to write the picture. */
	std::string SvgPath;
	/** Every --name=value, the ones above included, for features to read. */
	std::map<std::string, std::string> Options;
};

/** Reads the arguments after the program name; std::invalid_argument for a malformed one. */
FSandboxCommandLine ParseSandboxCommandLine(const std::vector<std::string>& Args);

/** Sandbox/Scenarios/default.json in the source tree. */
std::string GetDefaultScenarioPath();

/** The --help text: usage, options, exit statuses, and the scenario format with every key. */
void PrintSandboxHelp(std::ostream& Out);
