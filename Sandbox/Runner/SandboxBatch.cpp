/*
 * Plays scenarios in child processes and turns what each one leaves behind into a result.
 * PlayInProcesses builds one job per request, with output, error and results files named by the
 * request's index in a temporary folder, and hands all jobs to RunSandboxProcesses. As each
 * process ends, a callback fills the result slot of the same index from the process's end and its
 * results file, and ProblemOf decides whether the run itself went wrong. The folder has to outlive
 * the callbacks, since they read their files from it.
 */
#include "SandboxBatch.h"

#include "SandboxCommandLine.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace
{
	/** A folder of its own under the system's temporary folder, removed with the object. */
	class FTemporaryFolder
	{
	public:
		FTemporaryFolder()
		{
			// mkdtemp overwrites the trailing XXXXXX in place, so it needs this writable string,
			// which afterwards holds the real folder name.
			std::string Pattern = (std::filesystem::temp_directory_path() / "zr-sandbox-XXXXXX").string();
			if (!mkdtemp(Pattern.data()))
			{
				throw std::runtime_error("cannot make a temporary folder: " + std::string(std::strerror(errno)));
			}
			Path = Pattern;
		}
		~FTemporaryFolder()
		{
			// The error_code overload reports a failed removal without throwing, which a
			// destructor must not do.
			std::error_code Ignored;
			std::filesystem::remove_all(Path, Ignored);
		}
		// A copy would remove the same folder a second time, possibly while the other object still
		// uses it.
		FTemporaryFolder(const FTemporaryFolder&) = delete;
		FTemporaryFolder& operator=(const FTemporaryFolder&) = delete;

		// The index keeps the files of different requests apart: index 3 with ".err" gives "3.err"
		// in the folder.
		std::string File(size_t Index, const char* Suffix) const { return (Path / (std::to_string(Index) + Suffix)).string(); }

	private:
		std::filesystem::path Path;
	};

	std::string FirstLine(const std::string& Path)
	{
		std::ifstream File(Path);
		std::string Line;
		std::getline(File, Line);
		return Line;
	}

	// Null when the file cannot be opened. With exceptions off, malformed JSON gives a discarded
	// value instead of a throw; neither is an object, so callers test is_object().
	nlohmann::json ReadResults(const std::string& Path)
	{
		std::ifstream File(Path);
		return File ? nlohmann::json::parse(File, nullptr, false) : nlohmann::json();
	}

	// Needs Run.End and Run.Results already set. An empty return means that the run played to its
	// end, even if expectations failed.
	std::string ProblemOf(const FSandboxPlayed& Run, const std::string& ErrLine, double TimeoutSeconds)
	{
		const FSandboxProcessEnd& End = Run.End;
		const std::string Said = ErrLine.empty() ? std::string() : ": " + ErrLine;
		switch (End.Kind)
		{
			case FSandboxProcessEnd::EKind::NotStarted:
				return End.Reason;
			case FSandboxProcessEnd::EKind::Signalled:
				return "crashed (signal " + std::to_string(End.Code) + ", " + strsignal(End.Code) + ")";
			case FSandboxProcessEnd::EKind::TimedOut:
				return "stopped: still playing after the timeout of " + FormatSeconds(TimeoutSeconds);
			case FSandboxProcessEnd::EKind::Exited:
				break;
		}
		// Tested before the results, so that refused input is reported as such and not as missing
		// results.
		if (End.Code == static_cast<int>(ESandboxExit::BadInput))
		{
			return "refused" + Said;
		}
		if (!Run.Results.is_object())
		{
			return "exited with status " + std::to_string(End.Code) + " and no results" + Said;
		}
		// A run whose expectations all held exits 0; 1 otherwise is a failure of the run itself.
		const bool bExpectationFailed = End.Code == static_cast<int>(ESandboxExit::Failure) && Run.CountExpectations("failed") > 0;
		// Status 1 with one failed expectation gives no problem; status 1 with none failed gives
		// "exited with status 1" and the first error line.
		return End.Code == 0 || bExpectationFailed ? std::string() : "exited with status " + std::to_string(End.Code) + Said;
	}

	/** "played 3 of 7, 1 failed" on a terminal, rewritten in place and cleared at the end. */
	class FBatchProgress
	{
	public:
		FBatchProgress(std::ostream& InErr, bool bInShown, size_t InTotal)
		    : Err(InErr)
		    , bShown(bInShown)
		    , Total(InTotal)
		{
			Show();
		}
		void Ended(bool bPassed)
		{
			++Done;
			Failed += bPassed ? 0 : 1;
			Show();
		}
		void Finish()
		{
			if (bShown)
			{
				// Blanks exactly the characters last written: "played 3 of 7, 1 failed" takes 23
				// spaces, and the second return leaves the cursor at the line's start.
				Err << "\r" << std::string(Width, ' ') << "\r" << std::flush;
			}
		}

	private:
		void Show()
		{
			if (!bShown)
			{
				return;
			}
			const std::string Line = "played " + std::to_string(Done) + " of " + std::to_string(Total) + ", " + std::to_string(Failed) + " failed";
			Err << "\r" << Line << std::string(Width > Line.size() ? Width - Line.size() : 0, ' ') << std::flush;
			Width = Line.size();
		}

		std::ostream& Err;
		bool bShown;
		size_t Total;
		size_t Done = 0;
		size_t Failed = 0;
		size_t Width = 0;
	};
}

int FSandboxPlayed::CountExpectations(const char* Status) const
{
	int Count = 0;
	// The contains test must come first: operator[] on a const json cannot add a missing key, and
	// reading one is undefined.
	if (Results.is_object() && Results.contains("expectations"))
	{
		for (const nlohmann::json& Entry : Results["expectations"])
		{
			Count += Entry.value("status", "") == Status ? 1 : 0;
		}
	}
	return Count;
}

int FSandboxPlayed::Frames() const
{
	// value() throws on anything but an object, hence the test; a missing "framesPlayed" counts as
	// 0.
	return Results.is_object() ? Results.value("framesPlayed", 0) : 0;
}

std::vector<FSandboxPlayed> PlayInProcesses(const std::vector<FSandboxPlayRequest>& Requests, const FSandboxCommandLine& CommandLine, std::ostream& Err, const FSandboxTerminal& Terminal)
{
	const FTemporaryFolder Folder;
	const std::string Player = CommandLine.PlayerPath.empty() ? GetRunningProgramPath() : CommandLine.PlayerPath;
	std::vector<FSandboxProcessJob> Jobs;
	for (size_t Index = 0; Index < Requests.size(); ++Index)
	{
		// The reference holds only until the next emplace_back, which may move the jobs, so the
		// job is completed within this pass.
		FSandboxProcessJob& Job = Jobs.emplace_back(FSandboxProcessJob{{Player}, Folder.File(Index, ".out"), Folder.File(Index, ".err")});
		Job.Args.insert(Job.Args.end(), Requests[Index].Args.begin(), Requests[Index].Args.end());
		Job.Args.insert(Job.Args.end(), {"--quiet", "--results", Folder.File(Index, ".results.json")});
		if (CommandLine.bWarningsAsErrors)
		{
			Job.Args.insert(Job.Args.end(), {"--warnings", "error"});
		}
	}
	// hardware_concurrency may return 0 when the count is unknown; max then still allows one
	// process.
	const int MaxRunning = CommandLine.Jobs > 0 ? CommandLine.Jobs : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
	// Sized up front so that the callback can write by index, in whatever order the processes end.
	std::vector<FSandboxPlayed> Played(Requests.size());
	FBatchProgress Progress(Err, Terminal.bErrIsTerminal, Requests.size());
	RunSandboxProcesses(Jobs, MaxRunning, CommandLine.TimeoutSeconds, [&](size_t Index, const FSandboxProcessEnd& End)
	                    {
		FSandboxPlayed& Run = Played[Index];
		Run.Label = Requests[Index].Label;
		Run.End = End;
		// Only a process that exited by itself has its results read; one that crashed or was
		// stopped may have left half a file.
		Run.Results = End.Kind == FSandboxProcessEnd::EKind::Exited ? ReadResults(Folder.File(Index, ".results.json")) : nlohmann::json();
		// The order matters: ProblemOf reads End and Results, and Passed() below reads Problem.
		Run.Problem = ProblemOf(Run, FirstLine(Jobs[Index].ErrPath), CommandLine.TimeoutSeconds);
		Progress.Ended(Run.Passed()); });
	Progress.Finish();
	return Played;
}

std::string FormatSeconds(double Seconds)
{
	char Text[32];
	std::snprintf(Text, sizeof(Text), "%.2fs", Seconds);
	return Text;
}
