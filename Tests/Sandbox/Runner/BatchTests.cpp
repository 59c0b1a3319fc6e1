// The batches: --check plays each scenario of files and folders in a process of its own and tells
// which expectations held (a table, each failure, JUnit XML); a crash or a run past --timeout is
// that scenario's failure while the others play on. --sweep plays a scenario once per value of a
// setting; --set changes one setting; --results writes what a run came to. A stand-in player
// crashes or hangs on scenarios named so and hands the others to the sandbox.

#include "SandboxSettingPath.h"
#include "SandboxSweep.h"
#include "SandboxTestSupport.h"
#include "ZRNamedCase.h"

#include <expat.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace
{
	/** A guard that turns alert at frame 1: Watch wins over Idle's baseline from then on. */
	constexpr const char* Scenario = R"({
		"frames": 3,
		"actors": [
			{"name": "Guard", "abilitySystem": {"tags": []},
			 "brain": {"options": [
				{"name": "Watch", "action": {"class": "ZRPlaceholderAction"},
				 "considerations": [{"class": "ZRGameplayTagConsideration", "name": "Alert", "settings": {"Tags": ["State.Alert"]}}]},
				{"name": "Idle", "action": {"class": "ZRPlaceholderAction"},
				 "considerations": [{"class": "ZRFixedConsideration", "name": "Baseline", "settings": {"Value": 0.1}}]}
			 ]}}
		],
		"events": [{"frame": 1, "actor": "Guard", "addTags": ["State.Alert"]}],
		"expect": [{"at": 1, "actor": "Guard", "chose": "Watch"}, {"at": 0, "actor": "Guard", "chose": "Idle"}]
	})";

	// Turns the second expectation, the one for frame 0, into one that can't hold: State.Alert is
	// added only at frame 1, so at frame 0 Watch scores 0 against Idle's 0.1 and Idle is chosen.
	// The expectation at index 0 still holds, so a run of this scenario gives one held and one
	// failed.
	std::string Failing()
	{
		return PatchScenario(Scenario, R"([{"op": "replace", "path": "/expect/1/chose", "value": "Watch"}])");
	}

	/** Writes each file under a folder of the case's own; returns the folder. */
	std::string WriteFolder(const std::vector<std::pair<std::string, std::string>>& Files)
	{
		const std::filesystem::path Folder = TempPath("scenarios");
		for (const auto& [Name, Text] : Files)
		{
			const std::filesystem::path Path = Folder / Name;
			// A name may carry a subfolder, as "more/nested.json" does, and an ofstream creates no
			// folders. Where the folder is already there the call changes nothing.
			std::filesystem::create_directories(Path.parent_path());
			// The stream is a temporary, so it is flushed and closed at the end of this statement,
			// before any sandbox process reads the file.
			std::ofstream(Path) << Text;
		}
		return Folder.string();
	}

	/** What the check printed of the scenario's row: the line that starts with its path. */
	std::string RowOf(const std::string& Out, const std::string& Path)
	{
		// The newline before the path and the space after it pin the match to a table row. A
		// failure line, which has a colon after the path, doesn't match, and neither would text on
		// the very first line of the output, where the table's header stands.
		const size_t At = Out.find("\n" + Path + " ");
		// At is the newline before the row, so the row starts at At + 1 and its length leaves that
		// newline out. In "h\nab \n" At is 1 and the next newline is at 5, so 5 - 1 - 1 = 3
		// characters, "ab ", come back. An empty string means no such row; a last row without a
		// newline runs to the end, since substr cuts the length down.
		return At == std::string::npos ? std::string() : Out.substr(At + 1, Out.find('\n', At + 1) - At - 1);
	}

	/** An XML element with its attributes and children, as expat read it. */
	struct FXmlElement
	{
		std::string Name;
		std::map<std::string, std::string> Attributes;
		std::vector<FXmlElement> Children;

		// Looks at direct children only and keeps their order. The pointers lead into Children, so
		// they hold only while this element lives and its Children isn't changed; callers keep the
		// root in a local for as long as they use them.
		std::vector<const FXmlElement*> ChildrenNamed(const std::string& ChildName) const
		{
			std::vector<const FXmlElement*> Found;
			for (const FXmlElement& Child : Children)
			{
				if (Child.Name == ChildName)
				{
					Found.push_back(&Child);
				}
			}
			return Found;
		}
	};

	/** The document's root element; false in OutError's place when expat refuses the text. */
	bool ParseXml(const std::string& Text, FXmlElement& OutRoot, std::string& OutError)
	{
		struct FState
		{
			FXmlElement Root;
			// The elements begun but not yet ended, outermost first. The pointers stay valid while
			// the tree grows: adding a child may move its siblings, but those have ended and left
			// this stack, while the open ancestors sit in other vectors or in Root.
			std::vector<FXmlElement*> Open;
		} State;
		XML_Parser Parser = XML_ParserCreate("UTF-8");
		// Expat takes plain C function pointers, so the handlers below can capture nothing. They
		// reach the state through this pointer, which expat passes as their first argument.
		XML_SetUserData(Parser, &State);
		XML_SetElementHandler(
		    Parser, [](void* Data, const XML_Char* Name, const XML_Char** Attributes)
		    {
			    FState& Parsing = *static_cast<FState*>(Data);
			    // With nothing open this is the document's root; otherwise it becomes a new last
			    // child of the innermost open element. For <a><b/><c/></a>, b is popped before c
			    // begins, so both land under a.
			    FXmlElement* Element = Parsing.Open.empty() ? &Parsing.Root : &Parsing.Open.back()->Children.emplace_back();
			    Element->Name = Name;
			    // Expat hands over attributes as one array of name, value, name, value, closed by
			    // a null pointer, hence the step of two.
			    for (const XML_Char** Attribute = Attributes; *Attribute; Attribute += 2)
			    {
				    Element->Attributes[Attribute[0]] = Attribute[1];
			    }
			    Parsing.Open.push_back(Element); },
		    [](void* Data, const XML_Char* /*Name*/)
		    { static_cast<FState*>(Data)->Open.pop_back(); });
		// The last argument marks the text as complete, so a document that breaks off with
		// elements still open is an error and not a wait for more input.
		const bool bParsed = XML_Parse(Parser, Text.data(), static_cast<int>(Text.size()), 1) == XML_STATUS_OK;
		// The error code belongs to the parser and has to be read before the parser is freed.
		OutError = bParsed ? std::string() : XML_ErrorString(XML_GetErrorCode(Parser));
		XML_ParserFree(Parser);
		// Moved out on failure too: OutRoot then holds whatever was read before the error, so
		// callers check the result first.
		OutRoot = std::move(State.Root);
		return bParsed;
	}

	std::vector<std::string> CheckArgs(std::vector<std::string> Args)
	{
		Args.insert(Args.end(), {"--player", ZR_SANDBOX_STAND_IN_PLAYER});
		return Args;
	}
}

TEST(ZRSandbox_Check, ACrashIsItsScenariosFailureAndTheOthersStillPlay)
{
	const std::string Folder = WriteFolder({{"held.json", Scenario}, {"failed.json", Failing()}, {"crash.json", Scenario}, {"refused.json", "{"}, {"more/nested.json", Scenario}, {"notes.txt", "not a scenario"}});
	const FSandboxResult Result = RunSandbox(CheckArgs({"--check", Folder, "--jobs", "2"}));
	EXPECT_EQ(Result.Exit, ESandboxExit::Failure) << Result.Err;
	// rfind with position 0 can match only at the start, so this asks whether the output begins
	// with the header.
	EXPECT_EQ(Result.Out.rfind("scenario", 0), 0u) << Result.Out;
	EXPECT_NE(Result.Out.find("held  failed  frames   time\n"), std::string::npos) << Result.Out;
	const std::string Crash = RowOf(Result.Out, Folder + "/crash.json");
	EXPECT_NE(Crash.find("crashed (signal 6, Aborted)"), std::string::npos) << Result.Out;
	EXPECT_NE(RowOf(Result.Out, Folder + "/refused.json").find("refused: refused.json: "), std::string::npos) << Result.Out;
	// The spacing is part of the check: the figures are right-aligned under "held", "failed" and
	// "frames", so a change to those headings or their widths changes this text.
	EXPECT_NE(RowOf(Result.Out, Folder + "/held.json").find(" 2       0       3 "), std::string::npos) << "held, failed, frames: " << Result.Out;
	EXPECT_NE(RowOf(Result.Out, Folder + "/more/nested.json"), "") << "folders are searched through: " << Result.Out;
	EXPECT_NE(Result.Out.find(Folder + "/failed.json: /expect/1: frame 0: expected Guard to choose Watch; it chose Idle (Idle 0.100 = Baseline 0.100; Watch 0.000 = Alert 0.000)\n"), std::string::npos) << Result.Out;
	EXPECT_NE(Result.Out.find("5 scenarios: 2 passed, 3 failed\n"), std::string::npos) << Result.Out;
}

TEST(ZRSandbox_Check, JUnitXmlHasJUnitsShapeWithAFailurePerFailedExpectation)
{
	const std::string Folder = WriteFolder({{"a-held.json", Scenario}, {"b-failed.json", Failing()}, {"crash.json", Scenario}});
	const std::string JUnit = TempPath("results.xml");
	const FSandboxResult Result = RunSandbox(CheckArgs({"--check", Folder, "--junit", JUnit}));
	EXPECT_EQ(Result.Exit, ESandboxExit::Failure) << Result.Err;

	FXmlElement Root;
	std::string Error;
	// Stops the test here if the text isn't XML, since everything below reads the tree.
	ASSERT_TRUE(ParseXml(ReadTextFile(JUnit), Root, Error)) << Error;
	EXPECT_EQ(Root.Name, "testsuites");
	// The index operator gives an empty string for an absent attribute, so the comparison fails
	// with a readable message. The suites below are const and use at(), which throws instead.
	EXPECT_EQ(Root.Attributes["tests"], "5") << "two expectations each for the two that played, and one case for the crash";
	EXPECT_EQ(Root.Attributes["failures"], "2");
	const std::vector<const FXmlElement*> Suites = Root.ChildrenNamed("testsuite");
	ASSERT_EQ(Suites.size(), 3u);
	std::vector<std::string> FailureMessages;
	for (const FXmlElement* Suite : Suites)
	{
		const std::vector<const FXmlElement*> Cases = Suite->ChildrenNamed("testcase");
		// The counts a suite states are compared with the elements actually in it, here for its
		// cases and below for its failures.
		EXPECT_EQ(std::to_string(Cases.size()), Suite->Attributes.at("tests")) << Suite->Attributes.at("name");
		size_t Failures = 0;
		for (const FXmlElement* Case : Cases)
		{
			EXPECT_FALSE(Case->Attributes.at("name").empty());
			EXPECT_FALSE(Case->Attributes.at("classname").empty());
			for (const FXmlElement* Failure : Case->ChildrenNamed("failure"))
			{
				++Failures;
				FailureMessages.push_back(Failure->Attributes.at("message"));
			}
		}
		EXPECT_EQ(std::to_string(Failures), Suite->Attributes.at("failures")) << Suite->Attributes.at("name");
	}
	// The comparison depends on order: the suite of b-failed.json has to come before that of
	// crash.json. The held scenario adds no message.
	EXPECT_EQ(FailureMessages, (std::vector<std::string>{"frame 0: expected Guard to choose Watch; it chose Idle (Idle 0.100 = Baseline 0.100; Watch 0.000 = Alert 0.000)", "crashed (signal 6, Aborted)"}));
}

// The hanging scenario must be cut off without taking the other with it. The same timeout applies
// to held.json, so it has to be longer than an ordinary run needs, yet it is also the least time
// this test takes.
TEST(ZRSandbox_Check, ARunPastTheTimeoutIsStoppedAndFails)
{
	// Long enough for the held one to play on a sanitized build of a loaded machine.
	const std::string Folder = WriteFolder({{"hang.json", Scenario}, {"held.json", Scenario}});
	const FSandboxResult Result = RunSandbox(CheckArgs({"--check", Folder, "--timeout", "5"}));
	EXPECT_EQ(Result.Exit, ESandboxExit::Failure) << Result.Err;
	EXPECT_NE(RowOf(Result.Out, Folder + "/hang.json").find("stopped: still playing after the timeout of 5.00s"), std::string::npos) << Result.Out;
	EXPECT_NE(Result.Out.find("2 scenarios: 1 passed, 1 failed\n"), std::string::npos) << Result.Out;
}

// Names the files one by one instead of their folder, so it also covers --check with several
// paths.
TEST(ZRSandbox_Check, EveryScenarioHeldExitsZero)
{
	const std::string Folder = WriteFolder({{"one.json", Scenario}, {"two.json", Scenario}});
	const FSandboxResult Result = RunSandbox(CheckArgs({"--check", Folder + "/one.json", Folder + "/two.json"}));
	EXPECT_EQ(Result.Exit, ESandboxExit::Success) << Result.Out << Result.Err;
	EXPECT_NE(Result.Out.find("2 scenarios: 2 passed, 0 failed\n"), std::string::npos) << Result.Out;
}

namespace
{
	// One command line that must be refused. In the table the inner braces fill the base with the
	// case's name, and the rest fill the members in order.
	struct FBadBatchCase : TZRNamedCase<FBadBatchCase>
	{
		std::vector<std::string> Args;
		// Only a part of the error output: the test searches for it, so text around it may change
		// freely.
		const char* Message;
	};

	// Several rows sweep without naming a scenario file, and still expect the complaint about the
	// sweep's own text. "Guard.Value" has two parts where a setting needs at least an actor, an
	// option and a setting; 0:5000:1 would come to 5001 values, past the limit of 1000.
	const FBadBatchCase BadBatchCases[] = {
	    {{"CheckOfNothing"}, {"--check", "/nonexistent/folder"}, "--check: '/nonexistent/folder' is no file or folder"},
	    {{"JobsWithoutBatch"}, {"--jobs", "2"}, "--jobs goes with --check or --sweep"},
	    {{"JUnitWithoutCheck"}, {"--junit", "x.xml"}, "--junit goes with --check"},
	    {{"ScenarioBesideCheck"}, {"a.json", "--check", "b.json"}, "--check names its scenarios itself"},
	    {{"CheckAndSweep"}, {"--check", "a.json", "--sweep", "A.B.C=1,2"}, "--check and --sweep are played one at a time"},
	    {{"OneRunsOutputWithCheck"}, {"--check", "a.json", "--svg", "a.svg"}, "--svg goes with a scenario played alone, not with --check"},
	    {{"SetWithCheck"}, {"--check", "a.json", "--set", "A.B.C=1"}, "--set goes with a scenario played alone or --sweep, not with --check"},
	    {{"TraceJsonWithSweep"}, {"a.json", "--sweep", "A.B.C=1,2", "--trace-json", "t.json"}, "--trace-json goes with a scenario played alone, not with --sweep"},
	    {{"SweepOfNoSetting"}, {"--sweep", "Guard.Value=1,2"}, "'Guard.Value' names no setting"},
	    {{"SweepWithoutValues"}, {"--sweep", "Guard.Idle.Value"}, "sets nothing"},
	    {{"RangeDownwards"}, {"--sweep", "Guard.Idle.Value=5:1:1"}, "a range goes up from FROM to TO by a STEP above 0"},
	    {{"RangeOfText"}, {"--sweep", "Guard.Idle.Value=a:5:1"}, "'a' is no number"},
	    {{"RangeTooLong"}, {"--sweep", "Guard.Idle.Value=0:5000:1"}, "more than 1000 values"},
	};

	class ZRSandbox_BatchBadInput : public testing::TestWithParam<FBadBatchCase>
	{
	};
}

TEST_P(ZRSandbox_BatchBadInput, RefusedBeforeAnythingPlays)
{
	const FSandboxResult Result = RunSandbox(GetParam().Args);
	EXPECT_EQ(Result.Exit, ESandboxExit::BadInput);
	EXPECT_NE(Result.Err.find(GetParam().Message), std::string::npos) << Result.Err;
	// Empty standard output shows that no table was begun before the refusal.
	EXPECT_EQ(Result.Out, "");
}

INSTANTIATE_TEST_SUITE_P(Cases, ZRSandbox_BatchBadInput, testing::ValuesIn(BadBatchCases), FZRCaseName());

namespace
{
	struct FSweepValuesCase : TZRNamedCase<FSweepValuesCase>
	{
		const char* Sweep;
		// JSON text of the list expected, so that numbers and words can share one table.
		const char* Values;
	};

	// A range includes TO when a step lands on it, as 0:1:0.25 ends with 1, and otherwise stops at
	// the last value below it: 0:10:4 gives 0, 4 and 8, as 12 would be past 10. List entries that
	// are no numbers become strings.
	const FSweepValuesCase SweepValuesCases[] = {
	    {{"RangeOfWholeNumbers"}, "Patron.Claim.SearchRadius=100:1000:100", "[100,200,300,400,500,600,700,800,900,1000]"},
	    {{"RangeOfFractions"}, "Patron.Claim.Near.Value=0:1:0.25", "[0,0.25,0.5,0.75,1]"},
	    {{"RangeThatStopsShort"}, "Patron.Claim.SearchRadius=0:10:4", "[0,4,8]"},
	    {{"List"}, "Patron.Claim.SearchRadius=100,250,600", "[100,250,600]"},
	    {{"ListOfWords"}, "Patron.Claim.ClaimPriority=Low,Normal", "[\"Low\",\"Normal\"]"},
	};

	class ZRSandbox_SweepValues : public testing::TestWithParam<FSweepValuesCase>
	{
	};
}

TEST_P(ZRSandbox_SweepValues, ReadsEachValueInOrder)
{
	const FSandboxSweep Sweep = FSandboxSweep::Parse(GetParam().Sweep);
	// Compared as JSON, where a whole number equals the same value held as a fraction, 100 and
	// 100.0 for example. The order counts, and the type does too: the word "1" would not equal the
	// number 1.
	EXPECT_EQ(nlohmann::json(Sweep.Values), nlohmann::json::parse(GetParam().Values));
}

INSTANTIATE_TEST_SUITE_P(Cases, ZRSandbox_SweepValues, testing::ValuesIn(SweepValuesCases), FZRCaseName());

// Three parts name an action's setting and leave Consideration empty; four parts name a
// consideration's setting. Quotes keep the dot in "Claim.Near" from splitting it, and are not part
// of the name that comes back.
TEST(ZRSandbox_SettingPath, NamesAnActionsOrAConsiderationsSettingAQuotedNameHoldingADot)
{
	const FSandboxSettingPath Action = FSandboxSettingPath::Parse("Patron.Claim.SearchRadius");
	EXPECT_EQ(Action.Actor, "Patron");
	EXPECT_EQ(Action.Option, "Claim");
	EXPECT_EQ(Action.Consideration, "");
	EXPECT_EQ(Action.Setting, "SearchRadius");
	const FSandboxSettingPath Quoted = FSandboxSettingPath::Parse(R"(Patron."Claim.Near".NoSeat.bInvert)");
	EXPECT_EQ(Quoted.Option, "Claim.Near");
	EXPECT_EQ(Quoted.Consideration, "NoSeat");
	EXPECT_EQ(Quoted.Setting, "bInvert");
	EXPECT_THROW(FSandboxSettingPath::Parse(R"(Patron."Claim.SearchRadius)"), std::invalid_argument) << "a quote left open";
}

TEST(ZRSandbox_Set, ChangesAConsiderationsSettingBeforeTheScenarioLoads)
{
	// Inverted, Alert scores 0 once the tag is there, so at frame 1 Watch falls to 0 and Idle wins
	// with 0.1.
	const FSandboxResult Inverted = PlayScenario("set.json", Scenario, {"--quiet", "--set", "Guard.Watch.Alert.bInvert=true"});
	EXPECT_EQ(Inverted.Exit, ESandboxExit::Failure) << "the alert now keeps the guard from watching at frame 1";
	EXPECT_NE(Inverted.Err.find("set.json: /expect/0: frame 1: expected Guard to choose Watch; it chose Idle (Idle 0.100 = Baseline 0.100; Watch 0.000 = Alert 0.000)"), std::string::npos) << Inverted.Err;
	// The actor's name is misspelled on purpose: a path that matches nothing in the scenario has
	// to be refused, not ignored.
	const FSandboxResult Unknown = PlayScenario("set.json", Scenario, {"--set", "Gaurd.Idle.Baseline.Value=0.5"});
	EXPECT_EQ(Unknown.Exit, ESandboxExit::BadInput);
	EXPECT_NE(Unknown.Err.find("set.json: --set Gaurd.Idle.Baseline.Value: the scenario has no actor 'Gaurd'"), std::string::npos) << Unknown.Err;
	const FSandboxResult NoSetting = PlayScenario("set.json", Scenario, {"--set", "Guard.Idle.Baseline.Valeu=0.5"});
	EXPECT_EQ(NoSetting.Exit, ESandboxExit::BadInput) << "the setting is checked as any setting is";
	// The error points to where the setting was put in the scenario: actor 0, option 1 (Idle),
	// consideration 0 (Baseline).
	EXPECT_NE(NoSetting.Err.find("/actors/0/brain/options/1/considerations/0/settings/Valeu"), std::string::npos) << NoSetting.Err;
}

TEST(ZRSandbox_Results, WritesEachExpectationsOutcomeAndTheRunsFigures)
{
	const std::string Path = TempPath("results.json");
	const FSandboxResult Result = PlayScenario("results.json.in", Failing(), {"--quiet", "--results", Path});
	// A failed expectation sets the exit code, yet the results file is still written and is read
	// next.
	EXPECT_EQ(Result.Exit, ESandboxExit::Failure);
	const nlohmann::json Results = nlohmann::json::parse(ReadTextFile(Path));
	EXPECT_EQ(Results.at("scenario"), "results.json.in");
	EXPECT_EQ(Results.at("framesPlayed"), 3);
	ASSERT_EQ(Results.at("expectations").size(), 2u);
	EXPECT_EQ(Results.at("expectations")[0].at("status"), "held");
	EXPECT_EQ(Results.at("expectations")[1].at("status"), "failed");
	EXPECT_EQ(Results.at("expectations")[1].at("frame"), 0);
	EXPECT_TRUE(Results.at("figures").contains("finishes"));
}

// Two --sweep settings are combined, 2 x 2 = 4 runs, with the first one changing slowest. A
// baseline of 0 leaves both options at 0 at frame 0, so Idle isn't chosen and /expect/1 fails; at
// 0.5 Idle wins frame 0 and Watch frame 1, so both hold. Inverting Alert makes both fail at either
// baseline.
TEST(ZRSandbox_Sweep, PrintsWhichExpectationsHoldForWhichValueWithTheFigures)
{
	const std::string File = WriteTempFile("sweep.json", Scenario);
	const std::string Page = TempPath("sweep.html");
	const FSandboxResult Result = RunSandbox(CheckArgs({File, "--sweep", "Guard.Idle.Baseline.Value=0,0.5", "--sweep", "Guard.Watch.Alert.bInvert=false,true", "--report", Page}));
	// Failed expectations are findings of a sweep and not an error, so the exit code is Success
	// although three of the four rows hold a FAILED.
	EXPECT_EQ(Result.Exit, ESandboxExit::Success) << Result.Out << Result.Err;
	// One unbroken piece of text, so column widths, row order and the line that explains /expect/0
	// are all fixed by it.
	EXPECT_NE(Result.Out.find("Sweep of sweep.json: 4 runs\n"
	                          "Guard.Idle.Baseline.Value  Guard.Watch.Alert.bInvert  /expect/0  /expect/1  first use  claims  finishes\n"
	                          "                        0                      false  held       FAILED             -       -         0\n"
	                          "                        0                       true  FAILED     FAILED             -       -         0\n"
	                          "                      0.5                      false  held       held               -       -         0\n"
	                          "                      0.5                       true  FAILED     FAILED             -       -         0\n"
	                          "  /expect/0: {\"actor\":\"Guard\",\"at\":1,\"chose\":\"Watch\"}\n"),
	          std::string::npos)
	    << Result.Out;
	const std::string Html = ReadTextFile(Page);
	EXPECT_NE(Html.find("<th>Guard.Idle.Baseline.Value</th>"), std::string::npos) << Html;
	EXPECT_NE(Html.find("<td>FAILED</td>"), std::string::npos) << Html;
}

TEST(ZRSandbox_Examples, EveryShippedExampleKeepsTheExpectationsItStates)
{
	// Two at a time: the machines are shared. A broken promise fails with the example's own words.
	const std::string JUnit = std::string(ZR_SANDBOX_ARTIFACT_DIR) + "/examples.junit.xml";
	// Made before the run, so that the folder is there when the sandbox writes the JUnit file into
	// it.
	std::filesystem::create_directories(ZR_SANDBOX_ARTIFACT_DIR);
	const FSandboxResult Result = RunSandbox({"--check", ZR_SANDBOX_SCENARIO_DIR, "--jobs", "2", "--junit", JUnit, "--player", ZR_SANDBOX_EXECUTABLE});
	EXPECT_EQ(Result.Exit, ESandboxExit::Success) << Result.Out << Result.Err;

	FXmlElement Root;
	std::string Error;
	ASSERT_TRUE(ParseXml(ReadTextFile(JUnit), Root, Error)) << Error;
	EXPECT_EQ(Root.Name, "testsuites");
	EXPECT_EQ(Root.Attributes["failures"], "0");
	const std::vector<const FXmlElement*> Suites = Root.ChildrenNamed("testsuite");
	// Counts the entries directly in the scenario folder and expects a suite for each. A file
	// there that isn't played as a scenario, such as a text file, would make the counts differ.
	EXPECT_EQ(Suites.size(), static_cast<size_t>(std::distance(std::filesystem::directory_iterator(ZR_SANDBOX_SCENARIO_DIR), std::filesystem::directory_iterator())));
	for (const FXmlElement* Suite : Suites)
	{
		const std::vector<const FXmlElement*> Cases = Suite->ChildrenNamed("testcase");
		// Must stop the test, because front() on an empty list is undefined.
		ASSERT_FALSE(Cases.empty());
		// The first case has to be named after the first expectation, so an example that states
		// none fails here even if it plays without trouble.
		EXPECT_EQ(Cases.front()->Attributes.at("name").rfind("/expect/0 ", 0), 0u) << Suite->Attributes.at("name") << " states no expectation";
		for (const FXmlElement* Case : Cases)
		{
			EXPECT_TRUE(Case->ChildrenNamed("failure").empty()) << Case->Attributes.at("name");
		}
	}
}

TEST(ZRSandbox_Sweep, ARadiusTooShortToFindTheBenchMakesNoClaimAndNoUse)
{
	const std::string Flow = std::string(ZR_SANDBOX_SCENARIO_DIR) + "/typical-flow.json";
	const FSandboxResult Result = RunSandbox(CheckArgs({Flow, "--sweep", "Villager.Claim.SearchRadius=100,1000"}));
	EXPECT_EQ(Result.Exit, ESandboxExit::Success) << Result.Out << Result.Err;
	const auto Row = [&Result](const std::string& Radius)
	{
		// The column is as wide as its heading, "Villager.Claim.SearchRadius", 27 characters, with
		// values right-aligned: "100" gets 24 spaces before it and "1000" gets 23. The newline and
		// the two spaces after the value keep 100 from matching the row of 1000. Another setting
		// needs another width, and a value longer than the width would make the unsigned
		// subtraction wrap round.
		const size_t At = Result.Out.find("\n" + std::string(27 - Radius.size(), ' ') + Radius + "  ");
		return At == std::string::npos ? std::string() : Result.Out.substr(At + 1, Result.Out.find('\n', At + 1) - At - 1);
	};
	EXPECT_NE(Row("100").find("FAILED"), std::string::npos) << Result.Out;
	EXPECT_NE(Row("100").find("      -       0"), std::string::npos) << "no first use, no claim: " << Result.Out;
	// An absent row would pass this check as well, since Row then gives an empty string; the next
	// check, which needs text in the row, rules that out.
	EXPECT_EQ(Row("1000").find("FAILED"), std::string::npos) << Result.Out;
	EXPECT_NE(Row("1000").find("     15       1"), std::string::npos) << "the slot first occupied after frame 15, one claim: " << Result.Out;
}
