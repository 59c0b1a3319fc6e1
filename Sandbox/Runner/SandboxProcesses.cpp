/*
 * Runs a batch of child processes from one thread: fills the free places, polls each child for its
 * end, kills those past the timeout, and sleeps briefly between rounds. Ends keeps the order of
 * the jobs, while OnEnded follows the order in which their ends are noticed.
 */
#include "SandboxProcesses.h"

#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace
{
	using FClock = std::chrono::steady_clock;

	/** How often the running processes are looked at: often enough that a batch of short runs does not wait on it. */
	constexpr std::chrono::milliseconds PollInterval(5);

	struct FRunning
	{
		size_t Job = 0;
		pid_t Pid = 0;
		FClock::time_point Started;
	};

	double SecondsSince(FClock::time_point Started)
	{
		return std::chrono::duration<double>(FClock::now() - Started).count();
	}

	/** Starts the job with its output in its files; false with the reason when it cannot be. */
	bool Spawn(const FSandboxProcessJob& Job, pid_t& OutPid, std::string& OutReason)
	{
		posix_spawn_file_actions_t Files;
		posix_spawn_file_actions_init(&Files);
		// Reads find end of file at once instead of taking the parent's input.
		posix_spawn_file_actions_addopen(&Files, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
		posix_spawn_file_actions_addopen(&Files, STDOUT_FILENO, Job.OutPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
		posix_spawn_file_actions_addopen(&Files, STDERR_FILENO, Job.ErrPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
		std::vector<char*> Argv;
		for (const std::string& Arg : Job.Args)
		{
			// posix_spawn wants char* but does not write to the strings, which stay owned by the
			// job. Args must hold at least the program.
			Argv.push_back(const_cast<char*>(Arg.c_str()));
		}
		Argv.push_back(nullptr);
		// The error comes back as the result, not in errno; PATH is not searched.
		const int Error = posix_spawn(&OutPid, Argv[0], &Files, nullptr, Argv.data(), environ);
		posix_spawn_file_actions_destroy(&Files);
		if (Error != 0)
		{
			OutReason = std::string("cannot start '") + Argv[0] + "': " + std::strerror(Error);
			return false;
		}
		return true;
	}

	FSandboxProcessEnd EndOf(int Status, double Seconds)
	{
		FSandboxProcessEnd End;
		End.Seconds = Seconds;
		// Without WUNTRACED, waitpid reports only ended children, so a status stands for either a
		// signal or an exit.
		if (WIFSIGNALED(Status))
		{
			End.Kind = FSandboxProcessEnd::EKind::Signalled;
			End.Code = WTERMSIG(Status);
			return End;
		}
		End.Kind = FSandboxProcessEnd::EKind::Exited;
		End.Code = WEXITSTATUS(Status);
		return End;
	}
}

std::vector<FSandboxProcessEnd> RunSandboxProcesses(const std::vector<FSandboxProcessJob>& Jobs, int MaxRunning, double TimeoutSeconds, const std::function<void(size_t, const FSandboxProcessEnd&)>& OnEnded)
{
	std::vector<FSandboxProcessEnd> Ends(Jobs.size());
	std::vector<FRunning> Running;
	size_t Next = 0;
	const auto Finish = [&Ends, &OnEnded](size_t Job, FSandboxProcessEnd End)
	{
		Ends[Job] = std::move(End);
		OnEnded(Job, Ends[Job]);
	};
	while (Next < Jobs.size() || !Running.empty())
	{
		// MaxRunning must be at least 1, or no job would leave the queue. A job that cannot start
		// takes no place.
		while (Next < Jobs.size() && static_cast<int>(Running.size()) < MaxRunning)
		{
			FRunning Started{Next, 0, FClock::now()};
			std::string Reason;
			if (Spawn(Jobs[Next], Started.Pid, Reason))
			{
				Running.push_back(Started);
			}
			else
			{
				Finish(Next, FSandboxProcessEnd{FSandboxProcessEnd::EKind::NotStarted, 0, 0.0, Reason});
			}
			++Next;
		}
		for (auto It = Running.begin(); It != Running.end();)
		{
			int Status = 0;
			const pid_t Ended = waitpid(It->Pid, &Status, WNOHANG);
			if (Ended == It->Pid)
			{
				Finish(It->Job, EndOf(Status, SecondsSince(It->Started)));
				It = Running.erase(It);
				continue;
			}
			// Asked only after waitpid, so a process that has already ended keeps its own status
			// even when it is late.
			if (TimeoutSeconds > 0.0 && SecondsSince(It->Started) > TimeoutSeconds)
			{
				kill(It->Pid, SIGKILL);
				// Waits until the killed child is gone, which leaves no zombie behind.
				waitpid(It->Pid, &Status, 0);
				Finish(It->Job, FSandboxProcessEnd{FSandboxProcessEnd::EKind::TimedOut, SIGKILL, SecondsSince(It->Started), {}});
				It = Running.erase(It);
				continue;
			}
			++It;
		}
		if (!Running.empty())
		{
			std::this_thread::sleep_for(PollInterval);
		}
	}
	return Ends;
}

std::string GetRunningProgramPath()
{
	std::error_code Error;
	// The overload with an error code reports a failure without throwing.
	const std::filesystem::path Path = std::filesystem::read_symlink("/proc/self/exe", Error);
	return Error ? std::string() : Path.string();
}
