// The command line: options take their value either way, misspelt ones are refused with the
// nearest known one, --help (listing every option) and --version answer on standard output, --quiet
// plays without a trace, a progress line shows on a terminal, and a write that fails (a full disk)
// fails the run with a message instead of passing for a file written.

#include "SandboxCommandLine.h"
#include "SandboxTestSupport.h"
#include "ZRNamedCase.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

namespace
{
	// One refused command line to a row. The base takes the first inner braces of a row, the
	// case's name, so a row reads name, arguments, message.
	struct FRefusedArguments : TZRNamedCase<FRefusedArguments>
	{
		std::vector<std::string> Args;
		// Compared as a prefix of what follows "ZRSandbox: ", so it may stop before the message
		// does. Ending it with a newline, as NothingNear does, also proves that no suggestion
		// follows.
		const char* ExpectedMessage;
	};

	// An empty value is refused in two ways: "--svg=" counts as no value at all, while "--svg"
	// followed by an empty argument has a value, which is then refused as a file name.
	const FRefusedArguments RefusedArguments[] = {
	    {{"MisspeltOptionWithValue"}, {"--frame=3"}, "unknown option '--frame'; did you mean '--frames'?"},
	    {{"SwappedLetters"}, {"--sgv=x.svg"}, "unknown option '--sgv'; did you mean '--svg'?"},
	    {{"MisspeltFlag"}, {"--quite"}, "unknown option '--quite'; did you mean '--quiet'?"},
	    {{"NothingNear"}, {"--verbose"}, "unknown option '--verbose'\n"},
	    {{"NoFrames"}, {"--frames=0"}, "--frames: Value 0 not in range 1 to 2147483647"},
	    {{"FramesWithAWord"}, {"--frames", "3x"}, "--frames: Value 3x not in range"},
	    {{"PictureWithoutAName"}, {"--svg="}, "--svg: 1 required FILE missing"},
	    {{"PictureWithAnEmptyName"}, {"--svg", ""}, "--svg: needs a file name"},
	    {{"PictureWithoutAValue"}, {"--svg"}, "--svg: 1 required FILE missing"},
	    {{"UnknownTraceMode"}, {"--trace=all"}, "--trace: all not in {text,none}"},
	    {{"EmptyScenario"}, {""}, "scenario: needs a file name"},
	    {{"EmptyScenarioAmongOptions"}, {"--quiet", "", "--frames=2"}, "scenario: needs a file name"},
	    {{"TwoScenarios"}, {"a.json", "b.json"}, "one scenario at a time: 'a.json' and 'b.json'"},
	};

	class ZRSandbox_RefusedArguments : public testing::TestWithParam<FRefusedArguments>
	{
	};

	/** Standard output on a full disk: every write fails. */
	class FFullDisk final : public std::streambuf
	{
	protected:
		// With no buffer set, a character put on its own lands here; eof is how a stream buffer
		// reports failure, and the stream then sets its badbit.
		int_type overflow(int_type /*Character*/) override { return traits_type::eof(); }
		// Strings come this way rather than through overflow. Taking 0 characters is a short
		// write, which the stream treats as a failure too.
		std::streamsize xsputn(const char* /*Text*/, std::streamsize /*Count*/) override { return 0; }
	};

	/** The lines of a run's output from its summary on. */
	std::string SummaryOf(const std::string& Out)
	{
		// The newline ties the match to the start of a line. An output without a summary gives an
		// empty string, so a caller comparing two summaries must also check that one is there.
		const size_t Start = Out.find("\nSummary after");
		return Start == std::string::npos ? std::string() : Out.substr(Start);
	}
}

TEST_P(ZRSandbox_RefusedArguments, AreBadInputWithTheReasonAndAPointerToHelp)
{
	const FSandboxResult Result = RunSandbox(GetParam().Args);
	EXPECT_EQ(Result.Exit, ESandboxExit::BadInput);
	// Searching backwards from position 0 can match only at the start, so this tests for a prefix.
	EXPECT_EQ(Result.Err.rfind(std::string("ZRSandbox: ") + GetParam().ExpectedMessage, 0), 0u) << Result.Err;
	EXPECT_NE(Result.Err.find("See ZRSandbox --help."), std::string::npos) << Result.Err;
	// Nothing was played or printed before the refusal.
	EXPECT_EQ(Result.Out, "");
}

// GoogleTest needs the case names to be unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, ZRSandbox_RefusedArguments, testing::ValuesIn(RefusedArguments), FZRCaseName());

TEST(ZRSandbox_CommandLine, OptionsTakeTheirValueAfterASpaceOrAnEqualsSign)
{
	const std::string Spaced = TempPath("spaced.svg");
	const std::string Joined = TempPath("joined.svg");
	const FSandboxResult WithSpace = RunSandbox({"--frames", "2", "--svg", Spaced});
	const FSandboxResult WithEquals = RunSandbox({"--frames=2", "--svg=" + Joined});
	ASSERT_EQ(WithSpace.Exit, ESandboxExit::Success) << WithSpace.Err;
	ASSERT_EQ(WithEquals.Exit, ESandboxExit::Success) << WithEquals.Err;
	EXPECT_NE(WithSpace.Out.find("Summary after 2 frames"), std::string::npos);
	// Two empty files would be equal as well, so the next check makes sure that a picture was
	// drawn.
	EXPECT_EQ(ReadTextFile(Spaced), ReadTextFile(Joined));
	EXPECT_EQ(ReadTextFile(Spaced).rfind("<svg ", 0), 0u);
	EXPECT_NE(WithSpace.Out.find("Picture written to " + Spaced), std::string::npos) << WithSpace.Out;
}

TEST(ZRSandbox_CommandLine, HelpAndVersionAnswerOnStandardOutput)
{
	// "oops" is no number and would be refused if it were read; --help stands before it.
	const FSandboxResult Help = RunSandbox({"--help", "--frames=oops"});
	EXPECT_EQ(Help.Exit, ESandboxExit::Success) << "--help wins over what follows";
	EXPECT_EQ(Help.Out.find("Plays a scenario"), 0u) << Help.Out;
	EXPECT_NE(Help.Out.find("Usage: ZRSandbox [OPTIONS] [scenario]"), std::string::npos);
	EXPECT_EQ(Help.Err, "");
	EXPECT_EQ(RunSandbox({"-h"}).Out, Help.Out);

	const FSandboxResult Version = RunSandbox({"--version"});
	EXPECT_EQ(Version.Exit, ESandboxExit::Success);
	EXPECT_EQ(Version.Out, "ZRSandbox 1.0\n") << "the plug-in's VersionName";
	EXPECT_EQ(Version.Err, "");
}

TEST(ZRSandbox_CommandLine, HelpListsEveryOption)
{
	const FSandboxResult Result = RunSandbox({"--help"});
	EXPECT_EQ(Result.Exit, ESandboxExit::Success);
	// The names are listed by hand with their value's placeholder, so an option added to the
	// program is checked only once it is added here.
	for (const char* Option : {"--frames N", "--svg FILE", "--report FILE", "--trace-json FILE", "--quiet", "--trace MODE", "--describe", "--help", "--version"})
	{
		EXPECT_NE(Result.Out.find(Option), std::string::npos) << Option;
	}
}

TEST(ZRSandbox_CommandLine, QuietPlaysWithoutATraceAndPrintsTheSameSummary)
{
	// The run with its trace is the yardstick for all three quiet spellings.
	const FSandboxResult Traced = RunSandbox({});
	for (const char* Quiet : {"--quiet", "-q", "--trace=none"})
	{
		const FSandboxResult Result = RunSandbox({Quiet});
		ASSERT_EQ(Result.Exit, ESandboxExit::Success) << Result.Err;
		EXPECT_EQ(Result.Out.find("\nFrame "), std::string::npos) << Quiet << ":\n"
		                                                          << Result.Out;
		EXPECT_EQ(Result.Out.substr(0, Result.Out.find('\n')), Traced.Out.substr(0, Traced.Out.find('\n'))) << "the heading stays";
		EXPECT_EQ(SummaryOf(Result.Out), SummaryOf(Traced.Out)) << Quiet;
		EXPECT_FALSE(SummaryOf(Result.Out).empty());
	}
}

TEST(ZRSandbox_CommandLine, AFileThatCannotBeWrittenFailsTheRunWithItsReason)
{
	// Only the first pair spells out its type; the list's element type is deduced from it, and the
	// others are converted to it.
	for (const auto& [Option, What] : {std::pair<std::string, std::string>{"--svg", "picture"}, {"--report", "report"}, {"--trace-json", "trace JSON"}})
	{
		// On Linux /dev/full opens normally and fails writes with ENOSPC, so the error comes up
		// when the text is written or flushed, not at opening.
		const FSandboxResult Result = RunSandbox({"--quiet", Option + "=/dev/full"});
		EXPECT_EQ(Result.Exit, ESandboxExit::Failure) << Option;
		EXPECT_NE(Result.Err.find("ZRSandbox: cannot write the " + What + " to '/dev/full' (" + Option + "): No space left on device"), std::string::npos) << Result.Err;
		EXPECT_EQ(Result.Out.find("written to"), std::string::npos) << "a file not written is not reported as written:\n"
		                                                            << Result.Out;
	}
}

TEST(ZRSandbox_CommandLine, StandardOutputThatCannotBeWrittenFailsTheRun)
{
	// Declared before the stream that points to it, so it is destroyed after that stream.
	FFullDisk FullDisk;
	std::ostream Out(&FullDisk);
	std::ostringstream Err;
	EXPECT_EQ(RunSandboxApp({"--frames=1"}, Out, Err), ESandboxExit::Failure);
	// The whole text is compared: however many writes fail, the message appears once.
	EXPECT_EQ(Err.str(), "ZRSandbox: cannot write to standard output\n");
}

TEST(ZRSandbox_CommandLine, ProgressShowsOnATerminalThatDoesNotShowTheTrace)
{
	// Plays with the given terminal flags and returns standard error, where the progress line
	// goes. In the calls below the first flag stands for standard output being a terminal, the
	// second for standard error.
	const auto Play = [](std::vector<std::string> Args, const FSandboxTerminal& Terminal)
	{
		std::ostringstream Out;
		std::ostringstream Err;
		// EXPECT and not ASSERT, which returns without a value and would not compile in a lambda
		// that returns a string.
		EXPECT_EQ(RunSandboxApp(Args, Out, Err, Terminal), ESandboxExit::Success) << Err.str();
		return Err.str();
	};
	// An agent is an actor with a brain.
	int Agents = 0;
	// Counted from the scenario file, so the expected figures follow it. An entry counts once,
	// which holds while no actor with a brain has copies.
	const nlohmann::json Scenario = nlohmann::json::parse(ReadTextFile(GetDefaultScenarioPath()));
	for (const nlohmann::json& Actor : Scenario.at("actors"))
	{
		Agents += Actor.contains("brain") ? 1 : 0;
	}
	const std::string Progress = Play({"--quiet", "--frames=12"}, FSandboxTerminal{true, true});
	// Agent-frames add up over the run: with 4 agents, frame 1 shows 4 and frame 12 shows 48.
	EXPECT_EQ(Progress.rfind("\rframe 1 of 12, " + std::to_string(Agents) + " agent-frames", 0), 0u) << Progress;
	EXPECT_NE(Progress.find("\rframe 12 of 12, " + std::to_string(12 * Agents) + " agent-frames"), std::string::npos) << "the last frame is shown:\n"
	                                                                                                                  << Progress;
	EXPECT_NE(Progress.find("agent-frames/s"), std::string::npos) << Progress;
	EXPECT_EQ(Progress.back(), '\r') << "the line is cleared at the end";
	// The text ends in a carriage return, blanks and another carriage return. Starting at size - 2
	// skips the last one and finds the one before the blanks; what follows it may hold only blanks
	// and the final return.
	EXPECT_EQ(Progress.substr(Progress.rfind('\r', Progress.size() - 2) + 1).find_first_not_of(" \r"), std::string::npos) << "cleared with blanks";

	EXPECT_EQ(Play({"--frames=12"}, FSandboxTerminal{false, true}).rfind("\rframe 1 of 12", 0), 0u) << "the trace goes elsewhere";
	// Comparing with an empty string also shows that a successful run writes nothing else to
	// standard error.
	EXPECT_EQ(Play({}, FSandboxTerminal{true, true}), "") << "the trace on the terminal tells how far the run is";
	EXPECT_EQ(Play({"--quiet"}, FSandboxTerminal{true, false}), "") << "no terminal, no progress line";
}
