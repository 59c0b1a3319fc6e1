/*
 * Writes the whole --help text to a stream in four pieces: the usage, a fixed text on the options
 * and the scenario format, the key reference, and the exit statuses. The usage and the key
 * reference come from the code that owns them, so they follow a change there. The fixed text is
 * written by hand and has to be edited along with the behaviour it describes.
 */
#include "SandboxHelp.h"

#include "SandboxCommandLine.h"
#include "SandboxFeatureList.h"
#include "SandboxKeys.h"

// The order of the pieces matters to the reader: the fixed text speaks of "the keys listed below"
// and "the statement lines below", which the key reference then prints. The function only writes
// to Out and leaves the choice of stream to its caller.
void PrintSandboxHelp(std::ostream& Out)
{
	// A raw string, so line breaks, indentation and quotes are printed as they stand, and the
	// lines are wrapped by hand. The literal ends at the first closing parenthesis directly
	// followed by a double quote, so the text must not hold that pair. The sample scenario uses
	// the defaults the key table gives, 0.1 seconds and 10 frames; these are frames 0 to 9, so its
	// event at frame 3 falls within the run.
	Out << GetSandboxUsage() << R"(
Each option takes its value as "--svg FILE" or "--svg=FILE". The trace goes to standard output,
and a progress line to standard error when it is a terminal; the files are written after the last
frame. --report writes one page with everything inline: each brain's option scores over the frames
with the option chosen, the considerations behind them and the events, each actor's attributes,
tags and abilities over the frames, and the world frame by frame (#frame=20 in the page's address
opens it at frame 20). --trace-json writes the same recording as JSON (Sandbox/README.md gives its
shape). --actor traces only these actors' lines (their brains, events and feature lines, and the
slots they held); the name of copied actors (Villager) stands for all its copies. --changes-only
shows, in each frame, only the lines that changed since the frame before (with the brain and option
they belong to), what the brains did and the events; a frame where nothing changed is left out.

The lint runs before the first frame and warns on standard error, with the JSON path, of what plays
but cannot be meant: a map, blackboard key, ability, attribute set or tag that a setting names but
the world does not have, an action activating an ability the actor was never granted, a key of the
wrong type, an option that can never score above 0. --warnings error makes them errors: the
scenario does not play (exit status 2); --warnings warn is the default.

--describe prints a registry as JSON: classes with their settings (type, flags, metadata, default,
and the choices of an enum, class or attribute setting), and enums with their values. Without a
word, /Script/ZRIntegrations and the names a scenario may use ("sandbox": actor, action,
consideration and ability classes, attribute sets, blackboard key types); "all" every package and
the names; a package by name ("ZRSandboxTypes" or "/Script/ZRSandboxTypes") that alone; a class by name
("ZRActivateAbilityAction" or "/Script/ZRIntegrations.ZRActivateAbilityAction") that class with
every setting a designer may set on it, its inherited ones included, each with its default there.
A name that is both a package and a class is refused with both.

"expect" states what must happen, each entry a time and one statement: {"at": 12, "actor":
"Villager", "running": "Use"} (at frame 12 the brain's running option is Use), {"by": 20, "actor":
"Villager", "chose": "Release"} (it chose Release at some frame up to 20), {"atEnd": true,
"claimsHeld": 0} (no smart-object claim held when the run ends). The times are "at", "by", "from"
and/or "until", "always" and "atEnd"; the statements are the "statement" lines below. They are
checked as the run plays: a failed one prints, on standard error, its place, the frame, what was
expected and what was seen, with the scores behind it; the summary lists each as held or failed.

--check PATH... plays each scenario (*.json) of these files and folders in a process of its own,
--jobs at once (default: the machine's cores), and prints a table (scenario, expectations held and
failed, frames, time) and each failure; --junit FILE writes JUnit XML, one test case per
expectation. A scenario that crashes, or plays past --timeout S seconds, is that scenario's
failure; the others play on. Exit status 1 when any scenario failed.

--sweep 'ACTOR.OPTION.SETTING=FROM:TO:STEP' (a setting of the option's action; with
ACTOR.OPTION.CONSIDERATION.SETTING one of a consideration's; a name holding a dot in double quotes;
=A,B,C for a list) plays the scenario once per value, in parallel, and prints which expectations
held for which value beside the run's figures: the frame of the first use of a smart object, the
claims made, the actions finished. Several sweeps make their product; --report writes the table
as a page. --set with the same names changes one setting for a single run; --results FILE writes
a run's expectations and figures as JSON.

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
          "action": {"class": "ZRPlaceholderAction", "settings": {}},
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
	// Makes a set of features just to ask for their keys and statements; the temporary list lives
	// until the call returns, as long as the printing needs it. FSandboxKeyChecker takes its keys
	// from the same GetRunnerKeys and GetKeys, which is what lets the text above say that a key
	// not listed is refused.
	PrintSandboxKeyReference(MakeSandboxFeatures(), Out);
	// The second literal opens with a line break to set the statuses apart from the last key.
	// Input refused before any frame runs gives 2, a failure while playing or a failed expectation
	// gives 1, so a script can tell a bad scenario from a bad outcome.
	Out << R"(
Exit status: 0 when the scenario played (warnings or not) and every file was written; 2 for bad
input (a bad command line, or a scenario or output file refused before any frame runs, reported
with the file and the place of the value) and, with --warnings error, for a warning; 1 when the
sandbox fails while playing or cannot finish writing the trace or a file, and when an expectation
failed.
)";
}
