#pragma once

#include "SandboxApp.h"
#include "ZRNamedCase.h"

#include <initializer_list>
#include <ostream>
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

/** The whole file, or an empty string when it cannot be read. */
std::string ReadTextFile(const std::string& Path);

/**
 * True when ZR_SANDBOX_UPDATE_GOLDEN=1: tests that compare output with a file kept in the source
 * tree (golden traces, the README's key list) rewrite the file instead.
 */
bool IsUpdatingGoldenFiles();

/** "line 12: expected '...', found '...'" for the first line that differs; empty when the texts are equal. */
std::string FirstDifference(const std::string& Expected, const std::string& Actual);

/**
 * A path for FileName in a folder of the running test case's own, so that cases running at once
 * (ctest runs them in parallel, and other checkouts may share the temporary folder) never share a file.
 */
std::string TempPath(const std::string& FileName);

/** Writes Text to a fresh file at TempPath(FileName); returns its path. */
std::string WriteTempFile(const std::string& FileName, const std::string& Text);

/** Writes Scenario to a file named after the case and plays it with Args. */
FSandboxResult PlayScenario(const std::string& FileName, const std::string& Scenario, const std::vector<std::string>& Args = {});

/** Scenario with a JSON patch (RFC 6902) applied. */
std::string PatchScenario(const std::string& Scenario, const std::string& Patch);

/** The lines of the "Frame N" block of a trace, without its heading. */
std::vector<std::string> FrameLines(const std::string& Trace, int Frame);
/** Those lines of the block that start with one of Prefixes, in the trace's order. */
std::vector<std::string> FrameLinesStartingWith(const std::string& Trace, int Frame, std::initializer_list<const char*> Prefixes);

/**
 * One fault patched into a scenario that plays, and where and how the sandbox must refuse it. Each
 * feature's tests hold a table of these over a small scenario of their own.
 */
struct FSandboxBadInputCase : TZRNamedCase<FSandboxBadInputCase>
{
	/** A JSON patch (RFC 6902) that puts the fault into the valid scenario. */
	const char* Patch;
	const char* ExpectedPath;
	const char* ExpectedMessage;
};

/** Plays the patched scenario: exit status 2, "<file>: <path>: " first, the message in it, and no frame. */
void ExpectRefused(const std::string& ValidScenario, const FSandboxBadInputCase& Case);

/** A setting patched into a scenario that plays without warnings, and the lint's warning for it. */
using FSandboxLintCase = FSandboxBadInputCase;

/**
 * Plays the patched scenario: it still plays, standard error has a line "<file>: <path>: warning: "
 * holding the message, and with --warnings=error it is refused instead (exit status 2, no frame).
 */
void ExpectWarned(const std::string& ValidScenario, const FSandboxLintCase& Case);

/** Plays Scenario: it plays, and standard error stays empty. */
void ExpectPlaysWithoutWarnings(const std::string& FileName, const std::string& Scenario);

/** The lines of standard error that a run wrote for warnings (or, with --warnings=error, errors) at Path. */
std::vector<std::string> WarningsAt(const FSandboxResult& Result, const std::string& FileName, const std::string& Path);
