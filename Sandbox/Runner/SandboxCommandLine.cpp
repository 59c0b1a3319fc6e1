#include "SandboxCommandLine.h"

#include <stdexcept>

namespace
{
	int32 ParseFrames(const std::string& Text)
	{
		size_t End = 0;
		long long Value = 0;
		try
		{
			Value = std::stoll(Text, &End);
		}
		catch (const std::exception&)
		{
			End = 0;
		}
		if (End != Text.size() || Text.empty() || Value < 1 || Value > INT32_MAX)
		{
			throw std::invalid_argument("--frames needs a whole number of at least 1, not '" + Text + "'");
		}
		return static_cast<int32>(Value);
	}

	void ReadOption(const std::string& Arg, FSandboxCommandLine& CommandLine)
	{
		const size_t Equals = Arg.find('=');
		if (Equals == std::string::npos || Equals == 2)
		{
			throw std::invalid_argument("unknown option '" + Arg + "'");
		}
		const std::string Name = Arg.substr(2, Equals - 2);
		const std::string Value = Arg.substr(Equals + 1);
		if (Name == "frames")
		{
			CommandLine.Frames = ParseFrames(Value);
		}
		else if (Name == "svg")
		{
			if (Value.empty())
			{
				throw std::invalid_argument("--svg needs a file name");
			}
			CommandLine.SvgPath = Value;
		}
		CommandLine.Options[Name] = Value;
	}
}

FSandboxCommandLine ParseSandboxCommandLine(const std::vector<std::string>& Args)
{
	FSandboxCommandLine CommandLine;
	for (const std::string& Arg : Args)
	{
		if (Arg == "--help" || Arg == "-h")
		{
			CommandLine.bHelp = true;
		}
		else if (Arg == "--describe")
		{
			CommandLine.bDescribe = true;
		}
		else if (Arg.rfind("--", 0) == 0)
		{
			ReadOption(Arg, CommandLine);
		}
		else if (!CommandLine.ScenarioPath.empty())
		{
			throw std::invalid_argument("one scenario at a time: '" + CommandLine.ScenarioPath + "' and '" + Arg + "'");
		}
		else
		{
			CommandLine.ScenarioPath = Arg;
		}
	}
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
