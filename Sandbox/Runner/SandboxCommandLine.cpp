/*
 * Reads the program's arguments into an FSandboxCommandLine and makes the help and version texts.
 * ParseSandboxCommandLine first looks for help and version flags, then lets CLI11 parse through
 * FSandboxApp, and last turns the parser's own fields into the final settings. Input it cannot
 * accept leaves as std::invalid_argument, so callers need not know CLI11's exceptions.
 * GetSandboxUsage builds the same parser just for its help text.
 */
#include "SandboxCommandLine.h"

#include "SandboxText.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <stdexcept>

namespace
{
	constexpr const char* ProgramName = "ZRSandbox";

	/** "--svg=" would otherwise name a file with no name. */
	const CLI::Validator FileName(
	    [](const std::string& Value)
	    { return Value.empty() ? std::string("needs a file name") : std::string(); },
	    "");

	/** "A,B" as {"A", "B"}; an empty name ("--actor=Guard,") is refused. */
	std::vector<std::string> ParseActorNames(const std::string& Text)
	{
		std::vector<std::string> Names;
		size_t Start = 0;
		// For "A,B" the first comma is at 1, giving "A" and Start 2; the next search finds none,
		// so the rest, "B", is added and the loop returns. For "Guard," Start ends at the text's
		// length, the rest is empty and is refused.
		for (size_t Comma = Text.find(',');; Comma = Text.find(',', Start))
		{
			Names.push_back(Text.substr(Start, Comma == std::string::npos ? std::string::npos : Comma - Start));
			if (Names.back().empty())
			{
				throw std::invalid_argument("--actor needs actor names, separated by commas, not '" + Text + "'");
			}
			if (Comma == std::string::npos)
			{
				return Names;
			}
			Start = Comma + 1;
		}
	}

	// CLI11 takes an empty string from a validator as acceptance and other text as the error
	// message.
	const CLI::Validator WarningsModes(
	    [](const std::string& Value)
	    { return Value == "error" || Value == "warn" ? std::string() : "takes error or warn, not '" + Value + "'"; },
	    "");

	/** The parser over CommandLine's members; help and parsing share it, so that --help lists exactly what is parsed. */
	class FSandboxApp
	{
	public:
		// CLI11 writes straight into the CommandLine members bound here, so CommandLine must
		// outlive the parser. Options that need translating go to the fields below, which
		// ParseSandboxCommandLine reads after the parse.
		explicit FSandboxApp(FSandboxCommandLine& CommandLine)
		    : App("Plays a scenario headless and prints, frame by frame, what each brain scored, which option\n"
		          "it chose and what its actions did, then a summary per actor and option.",
		          ProgramName)
		{
			App.add_option("scenario", CommandLine.ScenarioPath, "the scenario to play; without one, the default scenario:\n" + GetDefaultScenarioPath())->type_name("FILE")->check(FileName);
			// The range refuses zero and negative counts; its emptied description keeps the range
			// out of the help text.
			App.add_option("--frames", Frames, "play N frames instead of the scenario's \"frames\"")->type_name("N")->check(CLI::Range(1, INT32_MAX).description(""));
			App.add_option("--svg", CommandLine.SvgPath, "also write a picture of the world and the actors' paths")->type_name("FILE")->check(FileName);
			App.add_option("--report", CommandLine.ReportPath, "also write a page to look at in a browser")->type_name("FILE")->check(FileName);
			App.add_option("--trace-json", CommandLine.TraceJsonPath, "also write the recorded run as JSON, for tools")->type_name("FILE")->check(FileName);
			App.add_flag("-q,--quiet", bQuiet, "print no trace, only the summary (--trace=none)");
			App.add_option("--trace", TraceMode, "text (the default) or none")->type_name("MODE")->check(CLI::IsMember({"text", "none"}).description(""));
			App.add_option("--actor", ActorList, "trace only these actors' lines (their brains, events and feature lines)")->type_name("NAME[,NAME...]");
			App.add_flag("--changes-only", CommandLine.bChangesOnly, "in each frame, only the lines that changed since the frame before");
			App.add_option("--warnings", WarningsMode, "error or warn (the default): whether the lint's warnings stop the run")->type_name("MODE")->check(WarningsModes);
			// The word is optional, so an empty DescribeWhat does not tell whether --describe was
			// given; the option's count does.
			App.add_option("--describe", CommandLine.DescribeWhat, "print a registry as JSON: all, a package, or without a word /Script/ZRIntegrations; with a scenario, its ability classes too")->type_name("[all|PACKAGE]")->expected(0, 1);
			App.set_help_flag("-h,--help", "print this text and exit");
			App.set_version_flag("--version", GetSandboxVersion(), "print the version and exit");
			App.get_formatter()->column_width(24);
			// Unknown arguments are kept, so that a misspelt option is refused with the nearest known one.
			App.allow_extras();
		}

		CLI::App App;
		std::int32_t Frames = 0;
		bool bQuiet = false;
		std::string TraceMode = "text";
		std::string WarningsMode = "warn";
		std::string ActorList;
	};

	// Lists long names only, so a short one such as "-q" is not suggested. CLI11 stores them
	// without dashes, which are put back to compare with what was typed.
	std::vector<std::string> OptionNames(const CLI::App& App)
	{
		std::vector<std::string> Names;
		for (const CLI::Option* Option : App.get_options())
		{
			for (const std::string& Name : Option->get_lnames())
			{
				Names.push_back("--" + Name);
			}
		}
		return Names;
	}

	/** A misspelt option is refused with the nearest known one; a second file with the one already named. */
	void RefuseExtra(const CLI::App& App, const std::string& ScenarioPath, const std::string& Extra)
	{
		// A lone "-" counts as a file name here; "-x" is long enough to be an unknown option.
		if (Extra.size() < 2 || Extra[0] != '-')
		{
			throw std::invalid_argument("one scenario at a time: '" + ScenarioPath + "' and '" + Extra + "'");
		}
		// The value is cut off before the comparison: "--svgg=a.svg" is looked up as "--svgg".
		// Without "=" the whole text is the name.
		const std::string Name = Extra.substr(0, Extra.find('='));
		const std::string Nearest = SandboxText::Nearest(Name, OptionNames(App));
		throw std::invalid_argument("unknown option '" + Name + "'" + (Nearest.empty() ? "" : "; did you mean '" + Nearest + "'?"));
	}
}

FSandboxCommandLine ParseSandboxCommandLine(const std::vector<std::string>& Args)
{
	FSandboxCommandLine CommandLine;
	// As is usual, --help and --version answer whatever else the line holds; CLI11 would check the rest first.
	for (const std::string& Arg : Args)
	{
		// What follows "--" is positional, so a "--help" after it does not ask for help.
		if (Arg == "--")
		{
			break;
		}
		CommandLine.bHelp = CommandLine.bHelp || Arg == "--help" || Arg == "-h";
		CommandLine.bVersion = CommandLine.bVersion || Arg == "--version";
	}
	if (CommandLine.bHelp || CommandLine.bVersion)
	{
		return CommandLine;
	}
	FSandboxApp Parser(CommandLine);
	try
	{
		// CLI11 takes the arguments last first.
		Parser.App.parse(std::vector<std::string>(Args.rbegin(), Args.rend()));
	}
	catch (const CLI::CallForHelp&)
	{
		// Joined short flags such as "-qh" pass the scan above and are recognised by CLI11. This
		// handler and the next must stay before the one for ParseError, their base class, or help
		// and version would be reported as errors.
		CommandLine.bHelp = true;
		return CommandLine;
	}
	catch (const CLI::CallForVersion&)
	{
		CommandLine.bVersion = true;
		return CommandLine;
	}
	catch (const CLI::ParseError& Error)
	{
		throw std::invalid_argument(Error.what());
	}
	for (const std::string& Extra : Parser.App.remaining())
	{
		// RefuseExtra throws on each path, so the first leftover argument ends the parse.
		RefuseExtra(Parser.App, CommandLine.ScenarioPath, Extra);
	}
	// Left empty without the option, so that the scenario's own "frames" holds; the parser's 0 is
	// no valid count.
	if (Parser.App.count("--frames") > 0)
	{
		CommandLine.Frames = Parser.Frames;
	}
	// Either switch is enough: "-q --trace=text" still prints no trace.
	CommandLine.bTrace = !Parser.bQuiet && Parser.TraceMode != "none";
	CommandLine.bWarningsAsErrors = Parser.WarningsMode == "error";
	if (Parser.App.count("--actor") > 0)
	{
		CommandLine.TracedActors = ParseActorNames(Parser.ActorList);
	}
	CommandLine.bDescribe = Parser.App.count("--describe") > 0;
	// Must be noted before the default path is filled in below, after which a named scenario and
	// the default look alike.
	CommandLine.bScenarioNamed = !CommandLine.ScenarioPath.empty();
	if (CommandLine.ScenarioPath.empty())
	{
		CommandLine.ScenarioPath = GetDefaultScenarioPath();
	}
	return CommandLine;
}

std::string GetDefaultScenarioPath()
{
	return ZR_SANDBOX_DEFAULT_SCENARIO;
}

std::string GetSandboxVersion()
{
	return std::string(ProgramName) + " " + ZR_SANDBOX_VERSION;
}

std::string GetSandboxUsage()
{
	// The parser needs members to bind to; nothing is parsed into them.
	FSandboxCommandLine Unused;
	return FSandboxApp(Unused).App.help();
}
