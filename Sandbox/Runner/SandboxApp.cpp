/*
 * Turns the command line into one action and an exit code. RunSandboxApp parses the arguments,
 * RunCommandLine picks the mode, and a plain run goes to FScenarioPlayer, which loads the
 * scenario, opens the requested files, plays the frames and then writes those files. In a plain
 * run, a refused scenario or a path that cannot be opened ends as BadInput before any frame, while
 * failed expectations, failed writes and other exceptions end as Failure. Out is flushed and
 * checked last.
 */
#include "SandboxApp.h"

#include "Modules/ModuleManager.h"
#include "SandboxCheck.h"
#include "SandboxCommandLine.h"
#include "SandboxDescribe.h"
#include "SandboxFeatureList.h"
#include "SandboxHelp.h"
#include "SandboxJson.h"
#include "SandboxOutputFile.h"
#include "SandboxProgress.h"
#include "SandboxRecording.h"
#include "SandboxRecordingJson.h"
#include "SandboxReport.h"
#include "SandboxRun.h"
#include "SandboxSettingPath.h"
#include "SandboxSharedFiles.h"
#include "SandboxSvg.h"
#include "SandboxSweep.h"
#include "SandboxTrace.h"

#include <cctype>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>

namespace
{
	/** The scenario as messages name it: its file name, as in "default.json: /actors/0: ...". */
	std::string DisplayName(const std::string& Path)
	{
		return std::filesystem::path(Path).filename().string();
	}

	void ReportBadInput(const std::string& File, const FSandboxError& Error, std::ostream& Err)
	{
		// Without a path the message follows the file name directly, as in "default.json:
		// message".
		Err << File << ": " << (Error.GetPath().empty() ? "" : Error.GetPath() + ": ") << Error.what() << "\n";
	}

	/** Each warning as "default.json: /path: warning: message"; true when there were any. */
	bool ReportWarnings(const std::string& File, const std::vector<FSandboxWarning>& Warnings, bool bAsErrors, std::ostream& Err)
	{
		for (const FSandboxWarning& Warning : Warnings)
		{
			// Only the word changes here; stopping the run is up to the caller.
			Err << File << ": " << Warning.Path << ": " << (bAsErrors ? "error: " : "warning: ") << Warning.Message << "\n";
		}
		return !Warnings.empty();
	}

	/** Runs Load, which reads the scenario; false, with the message, when it refused the input. */
	bool LoadOrReport(const std::string& File, const std::function<void()>& Load, std::ostream& Err)
	{
		// Catches just the two kinds that mean unusable input; other exceptions pass on to the
		// caller.
		try
		{
			Load();
			return true;
		}
		catch (const FSandboxError& Error)
		{
			ReportBadInput(File, Error, Err);
		}
		catch (const nlohmann::json::exception& Error)
		{
			// A feature that read a value without checking its kind.
			ReportBadInput(File, FSandboxError("", Error.what()), Err);
		}
		return false;
	}

	/** The scenario's document with each --set applied; FSandboxError naming the --set that names what is not there. */
	nlohmann::json WithSettings(nlohmann::json Document, const std::vector<std::string>& Sets)
	{
		// Applied in the order given, on a document taken by value, so a later setting works on
		// what an earlier one changed.
		for (const std::string& Set : Sets)
		{
			try
			{
				const auto [Path, Value] = SplitSettingAssignment(Set);
				Path.Apply(Document, ReadSettingValue(Value));
			}
			catch (const std::invalid_argument& Error)
			{
				// Rethrown as FSandboxError, the kind LoadOrReport turns into a message and a
				// false result.
				throw FSandboxError("", std::string("--set ") + Error.what());
			}
		}
		return Document;
	}

	/** A scenario the command line names is loaded first, so that its own classes are described too. */
	ESandboxExit Describe(const FSandboxCommandLine& CommandLine, std::ostream& Out, std::ostream& Err)
	{
		FSandboxRun Run;
		if (CommandLine.bScenarioNamed && !LoadOrReport(
		                                      DisplayName(CommandLine.ScenarioPath), [&]()
		                                      { Run.Load(FSandboxJson::LoadFile(CommandLine.ScenarioPath)); },
		                                      Err))
		{
			return ESandboxExit::BadInput;
		}
		try
		{
			Out << DescribeRegistry(CommandLine.DescribeWhat, MakeSandboxFeatures()).dump(2) << "\n";
			return ESandboxExit::Success;
		}
		catch (const std::invalid_argument& Error)
		{
			Err << "ZRSandbox: " << Error.what() << "\n";
			return ESandboxExit::BadInput;
		}
	}

	/** A file the command line asks for, opened before any frame so that a bad path is bad input too. */
	struct FRequestedFile
	{
		/** "picture", as in "Picture written to ...". */
		const char* What;
		// The option as typed, such as "--svg", used in messages and in the shared file check.
		const char* Option;
		std::string Path;
		FSandboxOutputFile File;

		void Open()
		{
			std::string Reason;
			// An empty path means the file was not asked for: File stays closed, and Write later
			// takes that as nothing to do.
			if (!Path.empty() && !File.Open(Path, Reason))
			{
				throw FSandboxError("", std::string("cannot write the ") + What + " to '" + Path + "' (" + Option + "): " + Reason);
			}
		}

		/** Writes the file and tells where it went; false, with a message, when it could not be written. */
		bool Write(const std::function<void(std::ostream&)>& Contents, std::ostream& Out, std::ostream& Err)
		{
			// A file that was not asked for counts as written, so it does not spoil the exit code.
			if (!File.IsOpen())
			{
				return true;
			}
			Contents(File.Stream());
			std::string Reason;
			// Success is told only after Close, because buffered output can still fail while it is
			// being flushed.
			if (!File.Close(Reason))
			{
				Err << "ZRSandbox: cannot write the " << What << " to '" << Path << "' (" << Option << "): " << Reason << "\n";
				return false;
			}
			// Capitalises the first letter, so "picture" gives "Picture written to". The cast is
			// needed because toupper is undefined for a negative char.
			Out << "\n"
			    << static_cast<char>(std::toupper(static_cast<unsigned char>(What[0]))) << (What + 1) << " written to " << Path << "\n";
			return true;
		}
	};

	// Plays one scenario from loading to the written files. It keeps a reference to the command
	// line, which must outlive it, and its single Run carries the state through all the steps.
	class FScenarioPlayer
	{
	public:
		FScenarioPlayer(const FSandboxCommandLine& InCommandLine, const FSandboxTerminal& InTerminal)
		    : CommandLine(InCommandLine)
		    , Terminal(InTerminal)
		    , Picture{"picture", "--svg", InCommandLine.SvgPath, {}}
		    , Report{"report", "--report", InCommandLine.ReportPath, {}}
		    , TraceJson{"trace JSON", "--trace-json", InCommandLine.TraceJsonPath, {}}
		    , Results{"results", "--results", InCommandLine.ResultsPath, {}}
		{
		}

		ESandboxExit Play(std::ostream& Out, std::ostream& Err)
		{
			if (!RefuseSharedFiles(Err))
			{
				return ESandboxExit::BadInput;
			}
			const std::string File = DisplayName(CommandLine.ScenarioPath);
			const bool bLoaded = LoadOrReport(
			    File, [this]()
			    {
				Run.Load(WithSettings(FSandboxJson::LoadFile(CommandLine.ScenarioPath), CommandLine.Sets), CommandLine.Frames);
				Run.SetTraceFilter(CommandLine.TracedActors, CommandLine.bChangesOnly);
				Run.SetTracePrinted(CommandLine.bTrace);
				Run.SetPictured(!CommandLine.SvgPath.empty());
				// Opened inside the guarded load, so a path that cannot be written becomes
				// BadInput through the same handler, and after Run.Load, so a refused scenario
				// opens no output.
				for (FRequestedFile* Requested : {&Picture, &Report, &TraceJson, &Results})
				{
					Requested->Open();
				} },
			    Err);
			if (!bLoaded)
			{
				return ESandboxExit::BadInput;
			}

			// The order of the operands matters: ReportWarnings prints as it is called, so testing
			// the flag first would silence the warnings of a normal run.
			if (ReportWarnings(File, Run.Lint(), CommandLine.bWarningsAsErrors, Err) && CommandLine.bWarningsAsErrors)
			{
				return ESandboxExit::BadInput;
			}
			const int32 NumFrames = Run.GetFramesToPlay();
			Out << "Scenario " << File << ": " << Run.GetActors().size() << (Run.GetActors().size() == 1 ? " actor, " : " actors, ") << NumFrames << " frames\n";
			std::optional<FSandboxRecording> Recording;
			// One recording serves both the report and the trace JSON. It exists exactly when at
			// least one of them is open, which WriteFiles relies on.
			if (Report.File.IsOpen() || TraceJson.File.IsOpen())
			{
				Recording.emplace(Run, File);
				Run.SetRecorded(true);
			}
			// On a terminal that also shows the trace, the trace tells how far the run is.
			std::optional<FSandboxProgress> Progress;
			if (Terminal.bErrIsTerminal && !(CommandLine.bTrace && Terminal.bOutIsTerminal))
			{
				Progress.emplace(Err, NumFrames, static_cast<int64>(Run.GetBrains().size()));
			}
			if (CommandLine.bTrace)
			{
				SandboxTrace::PrintLegend(Out);
			}
			// The callback handles one frame's results: failures go to Err without stopping the
			// run here, and the trace is printed before the frame is recorded. Recording and
			// progress are skipped when they were not set up.
			Run.Play([&]()
			         {
				for (const FSandboxExpectationResult* Failure : Run.GetFrameFailures())
				{
					Err << File << ": " << Failure->Path << ": " << Failure->Message << "\n";
				}
				if (CommandLine.bTrace)
				{
					Run.PrintFrame(Out);
				}
				if (Recording)
				{
					Recording->RecordFrame();
				}
				if (Progress)
				{
					Progress->Update(Run.GetFramesPlayed());
				} });
			if (Progress)
			{
				Progress->Finish();
			}
			Run.PrintSummary(Out);
			// The files are written before expectations decide the exit code, so a run with
			// failures still leaves its picture, report and results.
			const ESandboxExit Written = WriteFiles(Recording ? &*Recording : nullptr, Out, Err);
			return Run.GetExpectations().AnyFailed() ? ESandboxExit::Failure : Written;
		}

	private:
		/** An output over the scenario or over another output would destroy it: refused before anything is read or written. */
		bool RefuseSharedFiles(std::ostream& Err) const
		{
			const std::string Shared = FindSharedFile({{"the scenario", CommandLine.ScenarioPath}, {Picture.Option, Picture.Path}, {Report.Option, Report.Path}, {TraceJson.Option, TraceJson.Path}, {Results.Option, Results.Path}});
			if (!Shared.empty())
			{
				Err << "ZRSandbox: " << Shared << "; an output never overwrites the scenario or another output\n";
			}
			return Shared.empty();
		}

		ESandboxExit WriteFiles(const FSandboxRecording* Recording, std::ostream& Out, std::ostream& Err)
		{
			bool bWritten = Picture.Write([this](std::ostream& Stream)
			                              {
				FSandboxSvg Svg;
				Svg.SetTitle(DisplayName(CommandLine.ScenarioPath) + ": the world after " + std::to_string(Run.GetFramesPlayed()) + (Run.GetFramesPlayed() == 1 ? " frame (" : " frames (") + SandboxTrace::FormatNumber(Run.GetTimeSeconds()) + "s)");
				Run.DrawSvg(Svg);
				Stream << Svg.ToDocument(); },
			                              Out, Err);
			// Write stands left of && so that it runs even after an earlier file failed; the other
			// way round, one failure would skip the remaining files. The lambda may dereference
			// Recording because Write calls it only for an open file, and an open report or trace
			// JSON means that a recording was made.
			bWritten = Report.Write([Recording](std::ostream& Stream)
			                        { SandboxReport::Write(*Recording, Stream); },
			                        Out, Err) &&
			           bWritten;
			bWritten = TraceJson.Write([Recording](std::ostream& Stream)
			                           {
				WriteRecordingJson(*Recording, ESandboxJsonPlace::File, Stream);
				Stream << "\n"; },
			                           Out, Err) &&
			           bWritten;
			bWritten = Results.Write([this](std::ostream& Stream)
			                         { Stream << Run.ResultsJson(DisplayName(CommandLine.ScenarioPath)).dump(1) << "\n"; },
			                         Out, Err) &&
			           bWritten;
			return bWritten ? ESandboxExit::Success : ESandboxExit::Failure;
		}

		const FSandboxCommandLine& CommandLine;
		FSandboxTerminal Terminal;
		FSandboxRun Run;
		FRequestedFile Picture;
		FRequestedFile Report;
		FRequestedFile TraceJson;
		FRequestedFile Results;
	};

	// Modes are tried in a fixed order and the first match wins: with both help and a scenario
	// asked for, only the help is printed. Help and version come before the modules are loaded, so
	// they work even when that fails.
	ESandboxExit RunCommandLine(const FSandboxCommandLine& CommandLine, std::ostream& Out, std::ostream& Err, const FSandboxTerminal& Terminal)
	{
		if (CommandLine.bHelp)
		{
			PrintSandboxHelp(Out);
			return ESandboxExit::Success;
		}
		if (CommandLine.bVersion)
		{
			Out << GetSandboxVersion() << "\n";
			return ESandboxExit::Success;
		}
		if (!LoadSandboxModules())
		{
			Err << "ZRSandbox: the ZRIntegrations module is not linked in\n";
			return ESandboxExit::Failure;
		}
		if (CommandLine.bDescribe)
		{
			return Describe(CommandLine, Out, Err);
		}
		if (!CommandLine.CheckPaths.empty())
		{
			return RunSandboxCheck(CommandLine, Out, Err, Terminal);
		}
		if (!CommandLine.Sweeps.empty())
		{
			return RunSandboxSweep(CommandLine, Out, Err, Terminal);
		}
		// Refused input is handled inside Play; a standard exception that still escapes is
		// reported as Failure instead of ending the program.
		try
		{
			return FScenarioPlayer(CommandLine, Terminal).Play(Out, Err);
		}
		catch (const std::exception& Error)
		{
			Err << "ZRSandbox: " << Error.what() << "\n";
			return ESandboxExit::Failure;
		}
	}
}

ESandboxExit RunSandboxApp(const std::vector<std::string>& Args, std::ostream& Out, std::ostream& Err, const FSandboxTerminal& Terminal)
{
	FSandboxCommandLine CommandLine;
	try
	{
		CommandLine = ParseSandboxCommandLine(Args);
	}
	catch (const std::invalid_argument& Error)
	{
		Err << "ZRSandbox: " << Error.what() << "\nSee ZRSandbox --help.\n";
		return ESandboxExit::BadInput;
	}
	const ESandboxExit Exit = RunCommandLine(CommandLine, Out, Err, Terminal);
	// A full disk or a closed pipe must not pass for a trace written.
	if (!Out.flush() && Exit == ESandboxExit::Success)
	{
		// Only Success is turned into Failure; another exit code, such as BadInput, keeps its own
		// meaning.
		Err << "ZRSandbox: cannot write to standard output\n";
		return ESandboxExit::Failure;
	}
	return Exit;
}

bool LoadSandboxModules()
{
	FModuleManager& Modules = FModuleManager::Get();
	// This is the one module whose failure makes the function return false.
	if (!Modules.LoadModule("ZRIntegrations"))
	{
		return false;
	}
	for (const FName& Name : Modules.GetRegisteredModuleNames())
	{
		// The result is not looked at, so a module that does not load here leaves the return value
		// true.
		Modules.LoadModule(Name);
	}
	return true;
}
