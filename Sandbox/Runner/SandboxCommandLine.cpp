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

	/** The parser over CommandLine's members; help and parsing share it, so that --help lists exactly what is parsed. */
	class FSandboxApp
	{
	public:
		explicit FSandboxApp(FSandboxCommandLine& CommandLine)
		    : App("Plays a scenario headless and prints, frame by frame, what each brain scored, which option\n"
		          "it chose and what its actions did, then a summary per actor and option.",
		          ProgramName)
		{
			App.add_option("scenario", CommandLine.ScenarioPath, "the scenario to play; without one, the default scenario:\n" + GetDefaultScenarioPath())->type_name("FILE");
			App.add_option("--frames", Frames, "play N frames instead of the scenario's \"frames\"")->type_name("N")->check(CLI::Range(1, INT32_MAX).description(""));
			App.add_option("--svg", CommandLine.SvgPath, "also write a picture of the world and the actors' paths")->type_name("FILE")->check(FileName);
			App.add_option("--report", CommandLine.ReportPath, "also write a page to look at in a browser")->type_name("FILE")->check(FileName);
			App.add_option("--trace-json", CommandLine.TraceJsonPath, "also write the recorded run as JSON, for tools")->type_name("FILE")->check(FileName);
			App.add_flag("-q,--quiet", bQuiet, "print no trace, only the summary (--trace=none)");
			App.add_option("--trace", TraceMode, "text (the default) or none")->type_name("MODE")->check(CLI::IsMember({"text", "none"}).description(""));
			App.add_flag("--describe", CommandLine.bDescribe, "print the registry of /Script/ZRIntegrations as JSON");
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
	};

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
		if (Extra.size() < 2 || Extra[0] != '-')
		{
			throw std::invalid_argument("one scenario at a time: '" + ScenarioPath + "' and '" + Extra + "'");
		}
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
		RefuseExtra(Parser.App, CommandLine.ScenarioPath, Extra);
	}
	if (Parser.App.count("--frames") > 0)
	{
		CommandLine.Frames = Parser.Frames;
	}
	CommandLine.bTrace = !Parser.bQuiet && Parser.TraceMode != "none";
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
	FSandboxCommandLine Unused;
	return FSandboxApp(Unused).App.help();
}
