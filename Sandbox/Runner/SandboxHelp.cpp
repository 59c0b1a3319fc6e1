#include "SandboxHelp.h"

#include "SandboxCommandLine.h"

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

  Engine systems read keys of their own:
    actor "abilitySystem": {"attributeSets": {"ZRTestAttributeSet": {"Health": 100}},
                            "abilities": [{"class": "ZRTestTimedAbility", "settings": {...}}]}
    actor "blackboard":    {"Safest": "Vector"}
    root "influenceMaps":  [{"name": "Threat", "area": {"min": [x, y], "max": [x, y]}, "cellSize": 100, "seed": 0}]
    actor "influence":     {"map": "Threat", "radius": 4, "magnitude": 1.0, "velocity": [x, y, z]}
    events:                {"frame": 2, "actor": "Mage", "setAttributes": {"ZRTestAttributeSet.Health": 30}}

Exit status: 0 when the scenario played, 2 for bad input (reported with the file and the JSON
path of the value, before any frame runs), 1 when the sandbox itself fails.
)";
}
