/*
 * Runs the sandbox application and judges what it returned and printed. A scenario is patched as
 * JSON text, written to a folder belonging to the running test and played through RunSandbox,
 * whose captured output is then searched line by line for frames, errors or warnings. The
 * expectation helpers record non-fatal gtest failures, so a test goes on after one of them fails.
 * The state kept between calls is the process's temporary folder and the files in it.
 */
#include "SandboxTestSupport.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

// Hands the application string streams in place of the console, so that tests can compare both
// texts exactly.
FSandboxResult RunSandbox(const std::vector<std::string>& Args)
{
	std::ostringstream Out;
	std::ostringstream Err;
	FSandboxResult Result;
	Result.Exit = RunSandboxApp(Args, Out, Err);
	Result.Out = Out.str();
	Result.Err = Err.str();
	return Result;
}

std::string ReadTextFile(const std::string& Path)
{
	std::ifstream File(Path, std::ios::binary);
	std::ostringstream Text;
	// A file that did not open yields no characters, which only sets Text's fail bit, so the
	// result is the same empty string as for an empty file.
	Text << File.rdbuf();
	return Text.str();
}

bool IsUpdatingGoldenFiles()
{
	const char* Value = std::getenv("ZR_SANDBOX_UPDATE_GOLDEN");
	// The null test has to come first, as a std::string must not be built from null. Only the
	// exact text "1" counts: "true" or "01" leave updating off.
	return Value && std::string(Value) == "1";
}

std::string FirstDifference(const std::string& Expected, const std::string& Actual)
{
	std::istringstream ExpectedLines(Expected);
	std::istringstream ActualLines(Actual);
	std::string ExpectedLine;
	std::string ActualLine;
	for (int Line = 1;; ++Line)
	{
		const bool bExpectedMore = static_cast<bool>(std::getline(ExpectedLines, ExpectedLine));
		const bool bActualMore = static_cast<bool>(std::getline(ActualLines, ActualLine));
		if (!bExpectedMore && !bActualMore)
		{
			// std::getline drops the line break, so "a\n" and "a" give equal lines and only
			// comparing the whole texts tells them apart.
			return Expected == Actual ? std::string() : "the texts differ in their last line break";
		}
		if (!bExpectedMore || !bActualMore || ExpectedLine != ActualLine)
		{
			// "(end)" tells a text that ran out from one that has an empty line here.
			return "line " + std::to_string(Line) + ": expected '" + (bExpectedMore ? ExpectedLine : "(end)") + "', found '" + (bActualMore ? ActualLine : "(end)") + "'";
		}
	}
}

namespace
{
	/** A folder of this process's own under the temporary folder, removed when the process ends. */
	class FProcessTempDir
	{
	public:
		FProcessTempDir()
		{
			std::string Template = testing::TempDir() + "zr-sandbox-tests-XXXXXX";
			// mkdtemp writes the folder's name over the six X's, so it needs a writable buffer. It
			// returns null on failure, and Path then stays empty.
			if (const char* Made = mkdtemp(Template.data()))
			{
				Path = Made;
			}
		}
		~FProcessTempDir()
		{
			std::error_code Ignored;
			// The overload with an error code reports a failed removal without throwing; an
			// exception leaving a destructor would terminate the process.
			std::filesystem::remove_all(Path, Ignored);
		}
		// A copy would remove the same folder when it ends, while the other object may still be
		// using it.
		FProcessTempDir(const FProcessTempDir&) = delete;
		FProcessTempDir& operator=(const FProcessTempDir&) = delete;

		const std::filesystem::path& Get() const { return Path; }

	private:
		std::filesystem::path Path;
	};
}

std::string TempPath(const std::string& FileName)
{
	// Created on the first call and destroyed at normal exit, so a process that aborts leaves its
	// folder behind.
	static const FProcessTempDir ProcessDir;
	const testing::TestInfo* Info = testing::UnitTest::GetInstance()->current_test_info();
	// gtest has no current test outside a running one, and paths asked for there share one folder.
	std::string CaseName = Info ? std::string(Info->test_suite_name()) + "." + Info->name() : std::string("outside-a-test");
	// Parameterized tests have slashes in their names, which would nest folders:
	// "Table/Suite.Case/Empty" becomes "Table_Suite.Case_Empty".
	std::replace(CaseName.begin(), CaseName.end(), '/', '_');
	const std::filesystem::path CaseDir = ProcessDir.Get() / CaseName;
	std::filesystem::create_directories(CaseDir);
	return (CaseDir / FileName).string();
}

std::string WriteTempFile(const std::string& FileName, const std::string& Text)
{
	std::string Path = TempPath(FileName);
	// The stream closes when the function returns, so the text is flushed before a caller opens
	// the path. A second write of the same name in one test replaces the first.
	std::ofstream File(Path, std::ios::binary | std::ios::trunc);
	File << Text;
	return Path;
}

FSandboxResult PlayScenario(const std::string& FileName, const std::string& Scenario, const std::vector<std::string>& Args)
{
	std::vector<std::string> AllArgs{WriteTempFile(FileName, Scenario)};
	AllArgs.insert(AllArgs.end(), Args.begin(), Args.end());
	return RunSandbox(AllArgs);
}

std::string PatchScenario(const std::string& Scenario, const std::string& Patch)
{
	// Parsing and patching throw on malformed JSON or an operation that cannot apply, such as
	// removing a missing member, so a mistaken patch never plays the scenario unchanged.
	return nlohmann::json::parse(Scenario).patch(nlohmann::json::parse(Patch)).dump(2);
}

std::vector<std::string> FrameLines(const std::string& Trace, int Frame)
{
	// The trailing space keeps frame 1 from matching "Frame 12 ".
	const std::string Heading = "Frame " + std::to_string(Frame) + " ";
	std::vector<std::string> Lines;
	std::istringstream Text(Trace);
	bool bInFrame = false;
	for (std::string Line; std::getline(Text, Line);)
	{
		if (Line.rfind("Frame ", 0) == 0 || Line.rfind("Summary", 0) == 0)
		{
			// Each heading decides anew whether lines are collected, so the next frame or the
			// summary ends the block.
			bInFrame = Line.rfind(Heading, 0) == 0;
		}
		else if (bInFrame && !Line.empty())
		{
			Lines.push_back(Line);
		}
	}
	return Lines;
}

std::vector<std::string> FrameLinesStartingWith(const std::string& Trace, int Frame, std::initializer_list<const char*> Prefixes)
{
	std::vector<std::string> Lines;
	for (std::string& Line : FrameLines(Trace, Frame))
	{
		if (std::any_of(Prefixes.begin(), Prefixes.end(), [&Line](const char* Prefix)
		                { return Line.rfind(Prefix, 0) == 0; }))
		{
			Lines.push_back(std::move(Line));
		}
	}
	return Lines;
}

void ExpectRefused(const std::string& ValidScenario, const FSandboxBadInputCase& Case)
{
	const std::string FileName = std::string(Case.Name) + ".json";
	const FSandboxResult Result = PlayScenario(FileName, PatchScenario(ValidScenario, Case.Patch));

	EXPECT_EQ(Result.Exit, ESandboxExit::BadInput) << Result.Err;
	// The message is expected to name the file alone, although the sandbox was given its full
	// path.
	const std::string Prefix = FileName + ": " + Case.ExpectedPath + ": ";
	// Finding the prefix at position 0 means that nothing else may be printed ahead of the
	// refusal.
	EXPECT_EQ(Result.Err.rfind(Prefix, 0), 0u) << "expected the message to start with '" << Prefix << "', got: " << Result.Err;
	EXPECT_NE(Result.Err.find(Case.ExpectedMessage), std::string::npos) << "expected '" << Case.ExpectedMessage << "' in: " << Result.Err;
	EXPECT_EQ(Result.Out, "") << "no frame may run on bad input";
}

void ExpectPlaysWithoutWarnings(const std::string& FileName, const std::string& Scenario)
{
	const FSandboxResult Result = PlayScenario(FileName, Scenario);
	EXPECT_EQ(Result.Exit, ESandboxExit::Success);
	EXPECT_EQ(Result.Err, "");
}

std::vector<std::string> WarningsAt(const FSandboxResult& Result, const std::string& FileName, const std::string& Path)
{
	std::vector<std::string> Lines;
	std::istringstream Err(Result.Err);
	for (std::string Line; std::getline(Err, Line);)
	{
		// The colon right after Path makes the match exact: a warning at "/a/b" is not taken for
		// one at "/a".
		if (Line.rfind(FileName + ": " + Path + ": warning: ", 0) == 0 || Line.rfind(FileName + ": " + Path + ": error: ", 0) == 0)
		{
			Lines.push_back(Line);
		}
	}
	return Lines;
}

void ExpectWarned(const std::string& ValidScenario, const FSandboxLintCase& Case)
{
	const std::string FileName = std::string(Case.Name) + ".json";
	const std::string Patched = PatchScenario(ValidScenario, Case.Patch);
	// WarningsAt returns warnings and errors alike, so Kind is checked here, on the same line as
	// the message.
	const auto HasMessage = [&Case](const std::vector<std::string>& Lines, const char* Kind)
	{
		return std::any_of(Lines.begin(), Lines.end(), [&Case, Kind](const std::string& Line)
		                   { return Line.find(std::string(": ") + Kind + ": ") != std::string::npos && Line.find(Case.ExpectedMessage) != std::string::npos; });
	};

	const FSandboxResult Played = PlayScenario(FileName, Patched);
	EXPECT_EQ(Played.Exit, ESandboxExit::Success) << Played.Err;
	EXPECT_NE(Played.Out.find("Frame 0"), std::string::npos) << "a warning does not stop the run";
	EXPECT_TRUE(HasMessage(WarningsAt(Played, FileName, Case.ExpectedPath), "warning")) << "expected a warning at " << Case.ExpectedPath << " holding '" << Case.ExpectedMessage << "', got:\n"
	                                                                                    << Played.Err;

	// Plays the same text again, so the added argument alone accounts for the different outcome.
	const FSandboxResult Refused = PlayScenario(FileName, Patched, {"--warnings=error"});
	EXPECT_EQ(Refused.Exit, ESandboxExit::BadInput) << Refused.Err;
	EXPECT_EQ(Refused.Out, "") << "no frame runs when warnings are errors";
	EXPECT_TRUE(HasMessage(WarningsAt(Refused, FileName, Case.ExpectedPath), "error")) << Refused.Err;
}
