#include "SandboxCommandLine.h"

#include "SandboxFeatureList.h"
#include "SandboxKeys.h"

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

void PrintSandboxHelp(std::ostream& Out)
{
	Out << R"(Usage:
  ZRSandbox [scenario.json] [--frames=N] [--svg=file] [--name=value ...]
  ZRSandbox --describe
  ZRSandbox --help

Plays a scenario headless and prints, frame by frame, what each brain scored, which option it
chose and what its actions did, then a summary per actor and option.

  scenario.json   the scenario to play; without one, the default scenario:
                  )"
	    << GetDefaultScenarioPath()
	    << R"(
  --frames=N      play N frames instead of the scenario's "frames" (default 10)
  --svg=file      also write a top-down picture of the world and the actors' paths
  --name=value    passed on to the scenario's features
  --describe      print the registry of /Script/ZRIntegrations as JSON: classes, their
                  settings with flags, metadata and defaults, and enums
  --help          this text

Scenario (JSON):
  {
    "deltaSeconds": 0.1, "frames": 10,
    "actors": [{
      "name": "Agent", "class": "Actor", "location": [0, 0, 0],
      "abilitySystem": {"tags": ["Status.Stunned"]},
      "brain": {
        "deactivation": "EndOfFrame",
        "options": [{
          "name": "Act",
          "action": {"class": "ZRTestAction", "settings": {}},
          "considerations": [{"class": "ZRGameplayTagConsideration", "name": "Alert",
                              "settings": {"Tags": ["State.Alert"], "bInvert": false}}]
        }]
      }
    }],
    "events": [{"frame": 3, "actor": "Agent", "addTags": ["State.Alert"], "removeTags": []}]
  }
  Classes are named as registered, without their U prefix. Settings are set by property name;
  a string is the property's import text, booleans, numbers and lists are turned into it.
  Any key not listed below is refused.

Keys, by the part of the sandbox that reads them:

)";
	PrintSandboxKeyReference(MakeSandboxFeatures(), Out);
	Out << R"(
Exit status: 0 when the scenario played, 2 for bad input (reported with the file and the JSON
path of the value, before any frame runs), 1 when the sandbox itself fails.
)";
}
