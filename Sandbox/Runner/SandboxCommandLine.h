#pragma once

// No engine header here: the engine's check macro and CLI11's check member cannot meet.
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

/** What the command line asks for. */
struct FSandboxCommandLine
{
	bool bHelp = false;
	bool bVersion = false;
	bool bDescribe = false;
	/** What --describe names: empty for the module's package, "all", or a package. */
	std::string DescribeWhat;
	/** The scenario file; the default scenario when none is named. */
	std::string ScenarioPath;
	/** Whether the command line names the scenario: --describe then describes its classes too. */
	bool bScenarioNamed = false;
	/** --frames N, which overrides the scenario's "frames". */
	std::optional<std::int32_t> Frames;
	/** --svg FILE: where to write the picture of the last frame. */
	std::string SvgPath;
	/** --report FILE: where to write the report page. */
	std::string ReportPath;
	/** --trace-json FILE: where to write the recorded run as JSON. */
	std::string TraceJsonPath;
	/** False with --quiet or --trace=none: the run formats no trace, only the summary. */
	bool bTrace = true;
	/** --actor NAME[,NAME...]: the actors whose lines the trace shows; all when empty. */
	std::vector<std::string> TracedActors;
	/** --changes-only: each frame shows only the lines that changed since the frame before. */
	bool bChangesOnly = false;
	/** --warnings error: the lint's warnings stop the run as bad input. */
	bool bWarningsAsErrors = false;
	/** --results FILE: where to write the expectations' outcomes and the run's figures as JSON. */
	std::string ResultsPath;
	/** --set ACTOR.OPTION[.CONSIDERATION].SETTING=VALUE, each a setting changed before the scenario loads. */
	std::vector<std::string> Sets;

	/** --check PATH...: the scenario files and folders to check, each scenario played in a process of its own. */
	std::vector<std::string> CheckPaths;
	/** --sweep SETTING=VALUES: the scenario is played once per value (per combination of several sweeps). */
	std::vector<std::string> Sweeps;
	/** --jobs N: how many scenarios play at once; 0 for as many as the machine has cores. */
	std::int32_t Jobs = 0;
	/** --timeout S: a scenario still playing after S seconds is stopped and fails; 0 for no limit. */
	double TimeoutSeconds = 0.0;
	/** --junit FILE: where --check writes its JUnit XML. */
	std::string JUnitPath;
	/** --player PROGRAM: what plays each scenario of --check and --sweep; this sandbox when empty. */
	std::string PlayerPath;
};

/**
 * Reads the arguments after the program name. Options take their value as "--svg FILE" or
 * "--svg=FILE"; std::invalid_argument for anything else, naming the nearest option for a misspelt one.
 */
FSandboxCommandLine ParseSandboxCommandLine(const std::vector<std::string>& Args);

/** Sandbox/Scenarios/default.json in the source tree. */
std::string GetDefaultScenarioPath();

/** "ZRSandbox 1.0": the program and the plug-in's version, what --version prints. */
std::string GetSandboxVersion();

/** The usage and every option with its help, as the parser knows them: the start of --help. */
std::string GetSandboxUsage();
