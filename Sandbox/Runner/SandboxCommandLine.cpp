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

	/** "A,B" as {"A", "B"}; empty names are refused. */
	std::vector<std::string> ParseActorNames(const std::string& Text)
	{
		std::vector<std::string> Names;
		size_t Start = 0;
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
		else if (Name == "actor")
		{
			CommandLine.TracedActors = ParseActorNames(Value);
		}
		else if (Name == "warnings")
		{
			if (Value != "error" && Value != "warn")
			{
				throw std::invalid_argument("--warnings takes error or warn, not '" + Value + "'");
			}
			CommandLine.bWarningsAsErrors = Value == "error";
		}
		else if (Name == "describe")
		{
			CommandLine.bDescribe = true;
			CommandLine.DescribeWhat = Value;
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
		else if (Arg == "--changes-only")
		{
			CommandLine.bChangesOnly = true;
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
	// "--describe all": the word after it says what to describe, as --describe=all does.
	if (CommandLine.bDescribe && CommandLine.DescribeWhat.empty())
	{
		std::swap(CommandLine.DescribeWhat, CommandLine.ScenarioPath);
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
  ZRSandbox [scenario.json] [--frames=N] [--svg=file] [--actor=NAME[,NAME...]] [--changes-only]
            [--warnings=error] [--name=value ...]
  ZRSandbox --describe [all | PACKAGE]
  ZRSandbox --help

Plays a scenario headless and prints, frame by frame, what each brain scored, which option it
chose and what its actions did, then a summary per actor and option.

  scenario.json   the scenario to play; without one, the default scenario:
                  )"
	    << GetDefaultScenarioPath()
	    << R"(
  --frames=N      play N frames instead of the scenario's "frames" (default 10)
  --svg=file      also write a top-down picture of the world and the actors' paths
  --actor=NAME[,NAME...]
                  trace only these actors' lines (their brains, events and feature lines)
  --changes-only  in each frame, only the lines that changed since the frame before (with the
                  brain and option they belong to), what the brains did and the events; a frame
                  where nothing changed is left out
  --warnings=error
                  make the lint's warnings errors: the scenario does not play (exit status 2).
                  The lint runs before the first frame and warns on standard error, with the
                  JSON path, of what plays but cannot be meant: a map, blackboard key, ability,
                  attribute set or tag that a setting names but the world does not have, an
                  action activating an ability the actor was never granted, a key of the wrong
                  type, an option that can never score above 0. --warnings=warn is the default
  --name=value    passed on to the scenario's features
  --describe [all | PACKAGE]
                  print a registry as JSON: classes with their settings (type, flags,
                  metadata, default, and the choices of an enum, class or attribute setting),
                  and enums with their values. Without a word, /Script/ZRIntegrations and the
                  names a scenario may use ("sandbox": actor, action, consideration and ability
                  classes, attribute sets, blackboard key types); "all" every package and the
                  names; a package by name ("ZRTestTypes" or "/Script/ZRTestTypes") that alone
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
Exit status: 0 when the scenario played (warnings or not), 2 for bad input (reported with the
file and the JSON path of the value, before any frame runs) and, with --warnings=error, for a
warning, 1 when the sandbox itself fails.
)";
}
