#pragma once

#include "SandboxApp.h"
#include "SandboxProcesses.h"

#include <nlohmann/json.hpp>

#include <ostream>
#include <string>
#include <vector>

struct FSandboxCommandLine;

/** One scenario to play in a process of its own: its name in tables, and its arguments after the player. */
struct FSandboxPlayRequest
{
	std::string Label;
	std::vector<std::string> Args;
};

/** How one request played: the process's end, and what its results file said. */
struct FSandboxPlayed
{
	std::string Label;
	FSandboxProcessEnd End;
	/** What the run wrote with --results; null when it wrote nothing (it crashed, ran out of time, refused its input). */
	nlohmann::json Results;
	/** Why the run itself did not play to its end ("crashed (signal 6, Aborted)"); empty when it did. */
	std::string Problem;

	int CountExpectations(const char* Status) const;
	int Frames() const;
	/** It played to its end and no expectation failed. */
	bool Passed() const { return Problem.empty() && CountExpectations("failed") == 0; }
};

/**
 * Plays each request with the command line's --player (this sandbox by default), at most --jobs at
 * once (the machine's cores by default), each stopped after --timeout; on a terminal, a progress
 * line on Err. The results come back in the order of the requests.
 */
std::vector<FSandboxPlayed> PlayInProcesses(const std::vector<FSandboxPlayRequest>& Requests, const FSandboxCommandLine& CommandLine, std::ostream& Err, const FSandboxTerminal& Terminal);

/** "0.41s" */
std::string FormatSeconds(double Seconds);
