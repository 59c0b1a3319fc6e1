#pragma once

#include <functional>
#include <string>
#include <vector>

/** One program to run: its arguments, the program first, given as they are (no shell reads them). */
struct FSandboxProcessJob
{
	std::vector<std::string> Args;
	/** Where its standard output and standard error go. */
	std::string OutPath;
	std::string ErrPath;
};

/** How a process ended. */
struct FSandboxProcessEnd
{
	enum class EKind
	{
		Exited,
		/** Killed by a signal of its own: a crash. */
		Signalled,
		/** Stopped after the timeout. */
		TimedOut,
		/** It could not be started at all. */
		NotStarted,
	};

	EKind Kind = EKind::NotStarted;
	/** The exit status, or the signal that ended it. */
	int Code = 0;
	double Seconds = 0.0;
	/** Why it could not be started. */
	std::string Reason;
};

/**
 * Runs the jobs, at most MaxRunning at once, each in a process of its own; stops one that runs past
 * TimeoutSeconds (0: no limit). OnEnded is called, in this thread, as each ends, with its index.
 */
std::vector<FSandboxProcessEnd> RunSandboxProcesses(const std::vector<FSandboxProcessJob>& Jobs, int MaxRunning, double TimeoutSeconds, const std::function<void(size_t, const FSandboxProcessEnd&)>& OnEnded);

/** The program running now, as a path another process can start; empty when the system cannot tell. */
std::string GetRunningProgramPath();
