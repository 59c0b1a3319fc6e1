/*
 * Plays one scenario once for each combination of swept setting values and tabulates the outcomes.
 * Each sweep text becomes a setting and its values, and Combinations multiplies these into runs.
 * Each run becomes a play request whose arguments carry its values as --set assignments. The
 * results are matched to the runs by index, so Runs, Requests and Played must keep the same order.
 * The table goes to the output and, when a report path is given, to an HTML page that is opened
 * before the first run and written after the last.
 */
#include "SandboxSweep.h"

#include "SandboxBatch.h"
#include "SandboxCommandLine.h"
#include "SandboxOutputFile.h"
#include "SandboxSvg.h"
#include "SandboxTable.h"

#include <cmath>
#include <filesystem>
#include <sstream>
#include <stdexcept>

namespace
{
	double RequireNumber(const std::string& Text, const std::string& Sweep)
	{
		// Text that is not JSON parses to a discarded value, which is no number either, so one
		// test refuses both.
		const nlohmann::json Value = nlohmann::json::parse(Text, nullptr, false);
		if (!Value.is_number())
		{
			throw std::invalid_argument("--sweep " + Sweep + ": '" + Text + "' is no number");
		}
		return Value.get<double>();
	}

	/** A whole number stays whole, so that an int32 setting imports it. */
	nlohmann::json NumberValue(double Value)
	{
		// The tolerance absorbs floating-point error from the steps, so 2.9999999999999996 becomes
		// 3. The upper bound stays below 2^53, where a double still holds every whole number
		// exactly.
		const double Rounded = std::round(Value);
		return std::abs(Value - Rounded) < 1e-9 && std::abs(Rounded) < 9.0e15 ? nlohmann::json(static_cast<long long>(Rounded)) : nlohmann::json(Value);
	}

	std::vector<nlohmann::json> RangeValues(const std::string& Text, const std::string& Sweep)
	{
		const size_t First = Text.find(':');
		const size_t Second = Text.find(':', First + 1);
		if (Second == std::string::npos || Text.find(':', Second + 1) != std::string::npos)
		{
			throw std::invalid_argument("--sweep " + Sweep + ": a range is FROM:TO:STEP");
		}
		const double From = RequireNumber(Text.substr(0, First), Sweep);
		const double To = RequireNumber(Text.substr(First + 1, Second - First - 1), Sweep);
		const double Step = RequireNumber(Text.substr(Second + 1), Sweep);
		if (Step <= 0.0 || To < From)
		{
			throw std::invalid_argument("--sweep " + Sweep + ": a range goes up from FROM to TO by a STEP above 0");
		}
		// The small addition keeps TO when the division falls just short: for 0:0.3:0.1 the
		// quotient is 2.9999999999999996, which would floor to 2, but this yields 3 and so four
		// values. A TO that is off the grid is left out: 0:10:4 gives 0, 4 and 8.
		const double Count = std::floor((To - From) / Step + 1e-9) + 1.0;
		// Compared as a double, so that a huge count is refused before the cast to int below.
		if (Count > static_cast<double>(FSandboxSweep::MaxValues))
		{
			throw std::invalid_argument("--sweep " + Sweep + ": more than " + std::to_string(FSandboxSweep::MaxValues) + " values");
		}
		std::vector<nlohmann::json> Values;
		for (int Index = 0; Index < static_cast<int>(Count); ++Index)
		{
			// Each value is computed from its index instead of being added up, so rounding errors
			// do not accumulate.
			Values.push_back(NumberValue(From + Step * Index));
		}
		return Values;
	}

	std::vector<nlohmann::json> ListValues(const std::string& Text, const std::string& Sweep)
	{
		std::vector<nlohmann::json> Values;
		// The added comma makes getline return a trailing empty item: "1," would otherwise pass as
		// the single value 1, and empty text as no values at all.
		std::istringstream Items(Text + ",");
		for (std::string Item; std::getline(Items, Item, ',');)
		{
			if (Item.empty())
			{
				throw std::invalid_argument("--sweep " + Sweep + ": an empty value");
			}
			Values.push_back(ReadSettingValue(Item));
		}
		if (Values.size() > FSandboxSweep::MaxValues)
		{
			throw std::invalid_argument("--sweep " + Sweep + ": more than " + std::to_string(FSandboxSweep::MaxValues) + " values");
		}
		return Values;
	}

	/** Every combination of the sweeps' values, the last sweep's changing fastest. */
	std::vector<std::vector<nlohmann::json>> Combinations(const std::vector<FSandboxSweep>& Sweeps)
	{
		// Starts with one empty combination for the first sweep to extend; an empty list would
		// stay empty. Values 1,2 and then 5,6 give (1,5), (1,6), (2,5), (2,6).
		std::vector<std::vector<nlohmann::json>> All(1);
		for (const FSandboxSweep& Sweep : Sweeps)
		{
			std::vector<std::vector<nlohmann::json>> Next;
			for (const std::vector<nlohmann::json>& Prefix : All)
			{
				for (const nlohmann::json& Value : Sweep.Values)
				{
					Next.push_back(Prefix);
					Next.back().push_back(Value);
				}
			}
			All = std::move(Next);
			// Checked after each sweep, so the product cannot keep growing through the remaining
			// ones.
			if (All.size() > FSandboxSweep::MaxValues)
			{
				throw std::invalid_argument("--sweep: the sweeps' product is more than " + std::to_string(FSandboxSweep::MaxValues) + " runs");
			}
		}
		return All;
	}

	// A run without results, a missing figure and a null one all read as "-". The is_object test
	// comes first because value() throws on anything but an object.
	std::string FigureText(const FSandboxPlayed& Run, const char* Name)
	{
		const nlohmann::json Figures = Run.Results.is_object() ? Run.Results.value("figures", nlohmann::json::object()) : nlohmann::json::object();
		return Figures.contains(Name) && !Figures[Name].is_null() ? Figures[Name].dump() : std::string("-");
	}

	/** Per run: the values, each expectation held or FAILED, and the figures. */
	FSandboxTable MakeTable(const std::vector<FSandboxSweep>& Sweeps, const std::vector<std::vector<nlohmann::json>>& Runs, const std::vector<FSandboxPlayed>& Played, const nlohmann::json& Entries)
	{
		// The columns must follow the order in which the cells are added below: settings,
		// expectations, figures, problem.
		std::vector<FSandboxTable::FColumn> Columns;
		for (const FSandboxSweep& Sweep : Sweeps)
		{
			Columns.push_back({Sweep.Setting.Text, true});
		}
		for (const nlohmann::json& Entry : Entries)
		{
			Columns.push_back({Entry.value("path", "")});
		}
		for (const char* Figure : {"first use", "claims", "finishes"})
		{
			Columns.push_back({Figure, true});
		}
		Columns.push_back({""});
		FSandboxTable Table(std::move(Columns));
		for (size_t Index = 0; Index < Runs.size(); ++Index)
		{
			const FSandboxPlayed& Run = Played[Index];
			std::vector<std::string> Cells;
			for (const nlohmann::json& Value : Runs[Index])
			{
				Cells.push_back(Value.is_string() ? Value.get<std::string>() : Value.dump());
			}
			const nlohmann::json Outcomes = Run.Results.is_object() ? Run.Results.value("expectations", nlohmann::json::array()) : nlohmann::json::array();
			// Outcomes are matched to columns by position. A run with fewer outcomes, or none,
			// gets "-" so that its later cells stay under their headings.
			for (size_t Entry = 0; Entry < Entries.size(); ++Entry)
			{
				const std::string Status = Entry < Outcomes.size() ? Outcomes[Entry].value("status", "") : std::string();
				Cells.push_back(Status == "failed" ? std::string("FAILED") : Status.empty() ? std::string("-")
				                                                                            : Status);
			}
			// These keys must stay in the order of the figure headings above.
			for (const char* Figure : {"firstUse", "claimsMade", "finishes"})
			{
				Cells.push_back(FigureText(Run, Figure));
			}
			Cells.push_back(Run.Problem);
			Table.AddRow(std::move(Cells));
		}
		return Table;
	}

	/** The expectations as the first run that played lists them. */
	nlohmann::json EntriesOf(const std::vector<FSandboxPlayed>& Played)
	{
		// When no run played without a problem the list is empty, and the table has no expectation
		// columns.
		for (const FSandboxPlayed& Run : Played)
		{
			if (Run.Problem.empty())
			{
				return Run.Results.value("expectations", nlohmann::json::array());
			}
		}
		return nlohmann::json::array();
	}

	void WritePage(const std::string& Scenario, const FSandboxTable& Table, const nlohmann::json& Entries, std::ostream& Out)
	{
		Out << "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n<title>Sweep of " << FSandboxSvg::Escape(Scenario) << "</title>\n"
		    << "<style>body { font-family: sans-serif; } table { border-collapse: collapse; } th, td { border: 1px solid #ccc; padding: 2px 8px; } td.figure { text-align: right; }</style>\n"
		    << "</head>\n<body>\n<h1>Sweep of " << FSandboxSvg::Escape(Scenario) << "</h1>\n";
		Table.PrintHtml(Out);
		Out << "<ul>\n";
		// Lists each expectation's text beside its path, since the table's headings show the path
		// alone.
		for (const nlohmann::json& Entry : Entries)
		{
			Out << "<li><code>" << FSandboxSvg::Escape(Entry.value("path", "") + ": " + Entry.value("entry", "")) << "</code></li>\n";
		}
		Out << "</ul>\n</body>\n</html>\n";
	}
}

FSandboxSweep FSandboxSweep::Parse(const std::string& Text)
{
	auto [Setting, Values] = SplitSettingAssignment(Text);
	FSandboxSweep Sweep;
	Sweep.Setting = std::move(Setting);
	// A colon means a range only when the values hold no double quote, so "a:b" in quotes is read
	// as a list item.
	Sweep.Values = Values.find(':') != std::string::npos && Values.find('"') == std::string::npos ? RangeValues(Values, Text) : ListValues(Values, Text);
	return Sweep;
}

ESandboxExit RunSandboxSweep(const FSandboxCommandLine& CommandLine, std::ostream& Out, std::ostream& Err, const FSandboxTerminal& Terminal)
{
	std::vector<FSandboxSweep> Sweeps;
	std::vector<std::vector<nlohmann::json>> Runs;
	FSandboxOutputFile Page;
	try
	{
		for (const std::string& Text : CommandLine.Sweeps)
		{
			Sweeps.push_back(FSandboxSweep::Parse(Text));
		}
		Runs = Combinations(Sweeps);
		std::string Reason;
		// Opened before any run is played, so that an unwritable path is refused at once instead
		// of after the whole sweep.
		if (!CommandLine.ReportPath.empty() && !Page.Open(CommandLine.ReportPath, Reason))
		{
			throw std::invalid_argument("cannot write the report to '" + CommandLine.ReportPath + "' (--report): " + Reason);
		}
	}
	catch (const std::invalid_argument& Error)
	{
		Err << "ZRSandbox: " << Error.what() << "\n";
		return ESandboxExit::BadInput;
	}
	std::vector<FSandboxPlayRequest> Requests;
	for (const std::vector<nlohmann::json>& Values : Runs)
	{
		FSandboxPlayRequest& Request = Requests.emplace_back(FSandboxPlayRequest{{}, {CommandLine.ScenarioPath}});
		for (size_t Index = 0; Index < Values.size(); ++Index)
		{
			// The path goes out as written, with its quotes, so it can be split again. dump()
			// keeps the quotes of a string value, so the text "100" does not turn into the number
			// 100.
			const std::string Assignment = Sweeps[Index].Setting.Text + "=" + Values[Index].dump();
			Request.Label += (Index > 0 ? ", " : "") + Assignment;
			Request.Args.insert(Request.Args.end(), {"--set", Assignment});
		}
		for (const std::string& Set : CommandLine.Sets)
		{
			Request.Args.insert(Request.Args.end(), {"--set", Set});
		}
		// Passed on only when given; otherwise the scenario's own frame count stands.
		if (CommandLine.Frames)
		{
			Request.Args.insert(Request.Args.end(), {"--frames", std::to_string(*CommandLine.Frames)});
		}
	}
	const std::vector<FSandboxPlayed> Played = PlayInProcesses(Requests, CommandLine, Err, Terminal);
	const std::string Scenario = std::filesystem::path(CommandLine.ScenarioPath).filename().string();
	const nlohmann::json Entries = EntriesOf(Played);
	const FSandboxTable Table = MakeTable(Sweeps, Runs, Played, Entries);
	Out << "Sweep of " << Scenario << ": " << Played.size() << (Played.size() == 1 ? " run\n" : " runs\n");
	Table.Print(Out);
	for (const nlohmann::json& Entry : Entries)
	{
		Out << "  " << Entry.value("path", "") << ": " << Entry.value("entry", "") << "\n";
	}
	// The exit code looks at problems alone; the FAILED cells of the table are not consulted here.
	bool bAllPlayed = true;
	for (const FSandboxPlayed& Run : Played)
	{
		bAllPlayed = bAllPlayed && Run.Problem.empty();
		if (!Run.Problem.empty())
		{
			Out << Run.Label << ": " << Run.Problem << "\n";
		}
	}
	if (Page.IsOpen())
	{
		WritePage(Scenario, Table, Entries, Page.Stream());
		std::string Reason;
		// A report that cannot be completed makes the sweep fail even when every run played,
		// though the table has been printed by then.
		if (!Page.Close(Reason))
		{
			Err << "ZRSandbox: cannot write the report to '" << CommandLine.ReportPath << "' (--report): " << Reason << "\n";
			return ESandboxExit::Failure;
		}
		Out << "\nReport written to " << CommandLine.ReportPath << "\n";
	}
	return bAllPlayed ? ESandboxExit::Success : ESandboxExit::Failure;
}
