#include "SandboxApp.h"

#include "Modules/ModuleManager.h"
#include "SandboxCommandLine.h"
#include "SandboxDescribe.h"
#include "SandboxJson.h"
#include "SandboxRun.h"
#include "SandboxSvg.h"

#include <filesystem>
#include <fstream>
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
		Err << File << ": " << (Error.GetPath().empty() ? "" : Error.GetPath() + ": ") << Error.what() << "\n";
	}

	/** The picture's file is opened before any frame, so that a bad path is bad input too. */
	void OpenSvgFile(const std::string& Path, std::ofstream& File)
	{
		File.open(Path, std::ios::binary | std::ios::trunc);
		if (!File)
		{
			throw FSandboxError("", "cannot write the picture to '" + Path + "' (--svg)");
		}
	}

	ESandboxExit PlayScenario(const FSandboxCommandLine& CommandLine, std::ostream& Out, std::ostream& Err)
	{
		const std::string File = DisplayName(CommandLine.ScenarioPath);
		FSandboxRun Run(CommandLine.Options);
		std::ofstream SvgFile;
		try
		{
			Run.Load(FSandboxJson::LoadFile(CommandLine.ScenarioPath));
			if (!CommandLine.SvgPath.empty())
			{
				OpenSvgFile(CommandLine.SvgPath, SvgFile);
			}
		}
		catch (const FSandboxError& Error)
		{
			ReportBadInput(File, Error, Err);
			return ESandboxExit::BadInput;
		}
		catch (const nlohmann::json::exception& Error)
		{
			// A feature that read a value without checking its kind.
			ReportBadInput(File, FSandboxError("", Error.what()), Err);
			return ESandboxExit::BadInput;
		}

		const int32 NumFrames = CommandLine.Frames.value_or(Run.GetScenarioFrames());
		Out << "Scenario " << File << ": " << Run.GetActors().size() << (Run.GetActors().size() == 1 ? " actor, " : " actors, ") << NumFrames << " frames\n";
		Run.Play(NumFrames, Out);
		if (SvgFile.is_open())
		{
			FSandboxSvg Svg;
			Run.DrawSvg(Svg);
			SvgFile << Svg.ToDocument();
			Out << "\nPicture written to " << CommandLine.SvgPath << "\n";
		}
		return ESandboxExit::Success;
	}
}

ESandboxExit RunSandboxApp(const std::vector<std::string>& Args, std::ostream& Out, std::ostream& Err)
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
	if (CommandLine.bHelp)
	{
		PrintSandboxHelp(Out);
		return ESandboxExit::Success;
	}
	if (!LoadSandboxModules())
	{
		Err << "ZRSandbox: the ZRIntegrations module is not linked in\n";
		return ESandboxExit::Failure;
	}
	if (CommandLine.bDescribe)
	{
		Out << DescribePackage("/Script/ZRIntegrations").dump(2) << "\n";
		return ESandboxExit::Success;
	}
	try
	{
		return PlayScenario(CommandLine, Out, Err);
	}
	catch (const std::exception& Error)
	{
		Err << "ZRSandbox: " << Error.what() << "\n";
		return ESandboxExit::Failure;
	}
}

bool LoadSandboxModules()
{
	FModuleManager& Modules = FModuleManager::Get();
	if (!Modules.LoadModule("ZRIntegrations"))
	{
		return false;
	}
	for (const FName& Name : Modules.GetRegisteredModuleNames())
	{
		Modules.LoadModule(Name);
	}
	return true;
}
