#include "SandboxHelp.h"

#include "SandboxCommandLine.h"
#include "SandboxFeatureList.h"
#include "SandboxKeys.h"

void PrintSandboxHelp(std::ostream& Out)
{
	Out << GetSandboxUsage() << R"(
Each option takes its value as "--svg FILE" or "--svg=FILE". The trace goes to standard output,
and a progress line to standard error when it is a terminal; the files are written after the last
frame. --report writes one page with everything inline: each brain's option scores over the frames
with the option chosen, the considerations behind them and the events, and the world frame by
frame. --trace-json writes the same recording as JSON (Sandbox/README.md gives its shape).
--describe prints the registry of /Script/ZRIntegrations: classes, their settings with flags,
metadata and defaults, and enums.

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
Exit status: 0 when the scenario played and every file was written; 2 for bad input (a bad
command line, or a scenario or output file refused before any frame runs, reported with the
file and the place of the value); 1 when the sandbox fails while playing or cannot finish
writing the trace or a file.
)";
}
