/*
 * Turns the paths given to --check into one play request per scenario, hands them to
 * PlayInProcesses and reports what comes back: a table, the failures, a closing count and, when
 * asked for, JUnit XML. Paths that name no scenario and a JUnit file that cannot be opened end the
 * check as BadInput before anything plays. Once scenarios have played, a failed one or a JUnit
 * file that cannot be completed makes the result Failure.
 */
#include "SandboxCheck.h"

#include "SandboxBatch.h"
#include "SandboxCommandLine.h"
#include "SandboxJUnit.h"
#include "SandboxOutputFile.h"
#include "SandboxTable.h"

#include <algorithm>
#include <filesystem>
#include <stdexcept>

namespace
{
	// The order in which a directory iterator visits entries is unspecified, so the paths are
	// sorted as text to give the same order on each run. The extension is compared exactly:
	// "flee.json" is taken, "flee.JSON" is not.
	std::vector<std::string> ScenariosUnder(const std::filesystem::path& Folder)
	{
		std::vector<std::string> Found;
		for (const std::filesystem::directory_entry& Entry : std::filesystem::recursive_directory_iterator(Folder))
		{
			if (Entry.is_regular_file() && Entry.path().extension() == ".json")
			{
				Found.push_back(Entry.path().string());
			}
		}
		std::sort(Found.begin(), Found.end());
		return Found;
	}

	void PrintTable(const std::vector<FSandboxPlayed>& Played, std::ostream& Out)
	{
		FSandboxTable Table({{"scenario"}, {"held", true}, {"failed", true}, {"frames", true}, {"time", true}, {""}});
		for (const FSandboxPlayed& Run : Played)
		{
			// A run with a Problem shows dashes for its counts and the problem in the last column,
			// which has no heading; its time is still shown.
			if (Run.Problem.empty())
			{
				Table.AddRow({Run.Label, std::to_string(Run.CountExpectations("held")), std::to_string(Run.CountExpectations("failed")), std::to_string(Run.Frames()), FormatSeconds(Run.End.Seconds)});
			}
			else
			{
				Table.AddRow({Run.Label, "-", "-", "-", FormatSeconds(Run.End.Seconds), Run.Problem});
			}
		}
		Table.Print(Out);
	}

	/** Each failed expectation, and each scenario that did not play to its end, as "flee.json: /expect/0: frame 3: ...". */
	void PrintFailures(const std::vector<FSandboxPlayed>& Played, std::ostream& Out)
	{
		for (const FSandboxPlayed& Run : Played)
		{
			if (!Run.Problem.empty())
			{
				Out << Run.Label << ": " << Run.Problem << "\n";
				// The problem stands for the whole run, so failed expectations it may also hold
				// are not listed.
				continue;
			}
			// Results without an "expectations" member read as an empty list, so such a run prints
			// nothing here.
			for (const nlohmann::json& Entry : Run.Results.value("expectations", nlohmann::json::array()))
			{
				if (Entry.value("status", "") == "failed")
				{
					Out << Run.Label << ": " << Entry.value("path", "") << ": " << Entry.value("message", "") << "\n";
				}
			}
		}
	}
}

std::vector<std::string> FindSandboxScenarios(const std::vector<std::string>& Paths)
{
	std::vector<std::string> Scenarios;
	for (const std::string& Path : Paths)
	{
		// With an error code these tests answer false for a missing path instead of throwing, so
		// it ends in the "is no file or folder" message.
		std::error_code Error;
		if (std::filesystem::is_directory(Path, Error))
		{
			const std::vector<std::string> Found = ScenariosUnder(Path);
			if (Found.empty())
			{
				throw std::invalid_argument("--check: no scenario (*.json) in '" + Path + "'");
			}
			Scenarios.insert(Scenarios.end(), Found.begin(), Found.end());
		}
		else if (std::filesystem::is_regular_file(Path, Error))
		{
			// A file named directly is taken whatever its extension. Duplicates are kept: a file
			// named twice, or named beside its folder, is played twice.
			Scenarios.push_back(Path);
		}
		else
		{
			throw std::invalid_argument("--check: '" + Path + "' is no file or folder");
		}
	}
	return Scenarios;
}

ESandboxExit RunSandboxCheck(const FSandboxCommandLine& CommandLine, std::ostream& Out, std::ostream& Err, const FSandboxTerminal& Terminal)
{
	std::vector<FSandboxPlayRequest> Requests;
	try
	{
		for (const std::string& Scenario : FindSandboxScenarios(CommandLine.CheckPaths))
		{
			Requests.push_back(FSandboxPlayRequest{Scenario, {Scenario}});
		}
	}
	catch (const std::exception& Error)
	{
		// Besides the invalid_argument for a bad path, this catches the filesystem_error a folder
		// search can throw; both end as bad input.
		Err << "ZRSandbox: " << Error.what() << "\n";
		return ESandboxExit::BadInput;
	}
	// The JUnit file is refused before anything plays, as every output is.
	FSandboxOutputFile Probe;
	std::string Reason;
	if (!CommandLine.JUnitPath.empty() && !Probe.Open(CommandLine.JUnitPath, Reason))
	{
		Err << "ZRSandbox: cannot write the JUnit XML to '" << CommandLine.JUnitPath << "' (--junit): " << Reason << "\n";
		return ESandboxExit::BadInput;
	}
	const std::vector<FSandboxPlayed> Played = PlayInProcesses(Requests, CommandLine, Err, Terminal);
	PrintTable(Played, Out);
	PrintFailures(Played, Out);
	// With three played and two passed, the line below reads "3 scenarios: 2 passed, 1 failed" and
	// the exit status is Failure.
	const size_t Passed = static_cast<size_t>(std::count_if(Played.begin(), Played.end(), [](const FSandboxPlayed& Run)
	                                                        { return Run.Passed(); }));
	Out << Played.size() << (Played.size() == 1 ? " scenario: " : " scenarios: ") << Passed << " passed, " << Played.size() - Passed << " failed\n";
	if (Probe.IsOpen())
	{
		SandboxJUnit::Write(Played, Probe.Stream());
		if (!Probe.Close(Reason))
		{
			// An incomplete JUnit file fails the check even when the scenarios passed, so that a
			// tool reading the file does not go by a success status.
			Err << "ZRSandbox: cannot write the JUnit XML to '" << CommandLine.JUnitPath << "' (--junit): " << Reason << "\n";
			return ESandboxExit::Failure;
		}
		Out << "JUnit XML written to " << CommandLine.JUnitPath << "\n";
	}
	return Passed == Played.size() ? ESandboxExit::Success : ESandboxExit::Failure;
}
