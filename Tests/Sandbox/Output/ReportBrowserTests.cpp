// The report in a real browser: headless Chromium opens the page, the page's script draws it, and
// the document the script leaves holds the charts, the actors' states and the world picture, at the
// frame the address names. A screenshot of the page is kept in the build's Artifacts folder. Without
// Chromium the tests are skipped, saying so.

#include "DrawnLabels.h"
#include "SandboxCommandLine.h"
#include "SandboxTestSupport.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{
	// Follows the search path in its order, so the first folder holding either name wins, and
	// "chromium" goes before "chromium-browser" within one folder. An unset PATH counts as empty
	// and finds nothing.
	std::optional<std::string> FindChromium()
	{
		const char* Path = std::getenv("PATH");
		std::istringstream Dirs(Path ? Path : "");
		for (std::string Dir; std::getline(Dirs, Dir, ':');)
		{
			for (const char* Name : {"chromium", "chromium-browser"})
			{
				const std::filesystem::path Candidate = std::filesystem::path(Dir) / Name;
				// An empty entry would turn the candidate into a name relative to the current
				// folder, so it is passed over.
				if (!Dir.empty() && access(Candidate.c_str(), X_OK) == 0)
				{
					return Candidate.string();
				}
			}
		}
		return std::nullopt;
	}

	/** Single quotes for the shell. */
	std::string Quoted(const std::string& Text)
	{
		std::string Result = "'";
		for (const char C : Text)
		{
			// A single quote cannot be escaped inside single quotes, so the text is closed, an
			// escaped quote added and the text opened again: it's becomes 'it'\''s'.
			Result += C == '\'' ? std::string("'\\''") : std::string(1, C);
		}
		return Result + "'";
	}

	/**
	 * Runs headless Chromium on the page (Fragment after its address, "#frame=20") with a new, empty
	 * profile; its standard output, or nullopt when it fails.
	 */
	std::optional<std::string> RunChromium(const std::string& Browser, const std::string& Page, const std::string& Action, const std::string& Name, const std::string& Fragment = "")
	{
		const std::string Profile = TempPath(Name + "-profile");
		// The folder has to exist before the command starts, because the shell opens stderr.txt
		// inside it before Chromium runs.
		std::filesystem::create_directories(Profile);
		// timeout ends a hanging browser after 60 seconds with a failing exit status, so a hang
		// comes out as nullopt.
		std::string Command = "timeout 60 " + Quoted(Browser) + " --headless --disable-gpu --disable-quic --no-first-run --disable-background-networking --disable-component-update --disable-sync --hide-scrollbars";
		// Chromium refuses to run as root inside its own sandbox.
		Command += geteuid() == 0 ? " --no-sandbox" : "";
		// Action goes in unquoted so that it can hold several switches, which means its caller
		// must quote any path in it. The path is made absolute because a file address has no
		// current folder, and the fragment stays inside the quotes with it.
		Command += " --user-data-dir=" + Quoted(Profile) + " " + Action + " " + Quoted("file://" + std::filesystem::absolute(Page).string() + Fragment);
		// Chromium's messages go to a file, so that the returned text is the standard output
		// alone.
		Command += " 2>" + Quoted(Profile + "/stderr.txt");
		FILE* Pipe = popen(Command.c_str(), "r");
		if (!Pipe)
		{
			return std::nullopt;
		}
		std::string Output;
		std::array<char, 65536> Chunk{};
		// Reads until the pipe ends before pclose is called. Closing it earlier could break
		// Chromium's output off in the middle of the document.
		for (size_t Read = 0; (Read = std::fread(Chunk.data(), 1, Chunk.size(), Pipe)) > 0;)
		{
			Output.append(Chunk.data(), Read);
		}
		// pclose waits for the command and returns its status, so output from a browser that then
		// failed is thrown away.
		return pclose(Pipe) == 0 ? std::optional<std::string>(Output) : std::nullopt;
	}

	// Counts matches that do not overlap, since the search goes on behind each one: "aa" is found
	// twice in "aaaa". Part must not be empty, or the search would stay in place for ever.
	size_t Count(const std::string& Text, const std::string& Part)
	{
		size_t Found = 0;
		for (size_t At = Text.find(Part); At != std::string::npos; At = Text.find(Part, At + Part.size()))
		{
			++Found;
		}
		return Found;
	}

	/** Skips a test without Chromium, saying so. */
	class ZRSandbox_ReportInBrowser : public testing::Test
	{
	protected:
		void SetUp() override
		{
			Browser = FindChromium();
			if (!Browser)
			{
				// A skip in SetUp keeps the test's body from running, so the tests can dereference
				// Browser without a check of their own.
				GTEST_SKIP() << "Chromium is not installed, so the report was not opened in a browser: install Debian's chromium package (scripts/test does, when run as root)";
			}
		}

		/** Plays the scenario file with --report and --trace-json; the page's path, and the recording. */
		std::string Report(const std::string& Scenario, const std::string& Name, nlohmann::json& OutRecording) const
		{
			// Both files are named after Name, so two reports in one test need different names.
			// The slider test also relies on the page being called Name plus ".html".
			std::string Page = TempPath(Name + ".html");
			const std::string Json = TempPath(Name + "-recording.json");
			const FSandboxResult Result = RunSandbox({Scenario, "--quiet", "--report", Page, "--trace-json", Json});
			// A failure here does not stop the function, which has to return a value; reading and
			// parsing the recording still follows.
			EXPECT_EQ(Result.Exit, ESandboxExit::Success) << Result.Err;
			OutRecording = nlohmann::json::parse(ReadTextFile(Json));
			return Page;
		}

		/** The document the page's script leaves, opened at the address's fragment; empty when Chromium failed. */
		std::string DrawnPage(const std::string& Page, const std::string& Fragment = "") const
		{
			const std::optional<std::string> Dom = RunChromium(*Browser, Page, "--dump-dom", "dom", Fragment);
			EXPECT_TRUE(Dom) << "Chromium failed on " << Page;
			// The check for the mark comes first for every test that uses this: a page whose
			// script stopped halfway would otherwise satisfy the checks that something is absent.
			EXPECT_NE(Dom.value_or("").find("data-drawn=\"yes\""), std::string::npos) << "the page's script did not run to its end:\n"
			                                                                          << Dom.value_or("");
			return Dom.value_or("");
		}

		// Set by SetUp and filled whenever a test's body runs.
		std::optional<std::string> Browser;
	};
}

TEST_F(ZRSandbox_ReportInBrowser, ChromiumDrawsTheChartsAndThePicture)
{
	const std::string Page = TempPath("default-report.html");
	const std::string Json = TempPath("default-report.json");
	const FSandboxResult Result = RunSandbox({"--quiet", "--report", Page, "--trace-json", Json});
	ASSERT_EQ(Result.Exit, ESandboxExit::Success) << Result.Err;
	const nlohmann::json Recording = nlohmann::json::parse(ReadTextFile(Json));
	const nlohmann::json& Frames = Recording.at("frames");
	size_t FramesWithEvents = 0;
	size_t AgentChoices = 0;
	for (const nlohmann::json& Frame : Frames)
	{
		// The expected numbers are counted from the recording of the same run, so changing the
		// default scenario does not by itself break the chart's checks.
		FramesWithEvents += Frame.at("events").empty() ? 0 : 1;
		// Only the first brain is counted, as it is the one the chart shows when the page opens.
		AgentChoices += Frame.at("brains").at(0).at("chosen").is_null() ? 0 : 1;
	}

	// DrawnPage returns a plain string, so this optional always holds a value, an empty one when
	// Chromium failed, and can be dereferenced below.
	const std::optional<std::string> Dom = DrawnPage(Page);
	// The chart shows the first brain.
	EXPECT_EQ(Count(*Dom, "class=\"score-line\""), Recording.at("brains").at(0).at("options").size()) << "a line per option";
	EXPECT_EQ(Count(*Dom, "class=\"chosen-band\""), AgentChoices) << "a shaded band per frame with a chosen option";
	EXPECT_EQ(Count(*Dom, "class=\"event-marker\""), FramesWithEvents) << "the scenario's events on the time axis";
	EXPECT_EQ(Count(*Dom, "class=\"hover-column\""), Frames.size()) << "each frame hovers with its considerations";
	EXPECT_NE(Dom->find("<td>= Alert 0.000 x NotStunned 1.000</td>"), std::string::npos) << "the considerations behind frame 0's scores";
	// The world picture.
	EXPECT_GT(Count(*Dom, "class=\"heat\""), 0u) << "the map's heat layer";
	EXPECT_EQ(Count(*Dom, "class=\"colour-scale\""), 1u) << "the colour scale of the map shown, one at a time";
	EXPECT_EQ(Count(*Dom, "class=\"map-outline\""), 1u) << "one map at a time";
	EXPECT_EQ(Count(*Dom, "class=\"path\""), Recording.at("actors").size()) << "each actor's path";
	EXPECT_GT(Count(*Dom, "class=\"found-cell\""), 0u) << "the cell the agent's search found";
	// The page is opened without a fragment, so its markers are compared with those of frame 0.
	EXPECT_EQ(Count(*Dom, "class=\"marker\""), Frames.at(0).at("markers").size()) << "the smart objects and slots, by state";
	EXPECT_EQ(Count(*Dom, "class=\"area\""), Recording.at("areas").size()) << "the navigation floor and the blocked places";

	const std::filesystem::path Shot = std::filesystem::path(ZR_SANDBOX_ARTIFACT_DIR) / "report-default.png";
	std::filesystem::create_directories(Shot.parent_path());
	// Removes the picture of an earlier run, which could otherwise pass the checks below although
	// no new one was written.
	std::filesystem::remove(Shot);
	ASSERT_TRUE(RunChromium(*Browser, Page, "--window-size=1200,2200 --screenshot=" + Quoted(Shot.string()), "screenshot")) << "Chromium failed to take the screenshot";
	const std::string Png = ReadTextFile(Shot.string());
	// Compares the first four bytes with the start of the PNG signature, so a file of another kind
	// fails whatever its size.
	EXPECT_EQ(Png.rfind("\x89PNG", 0), 0u) << Shot;
	EXPECT_GT(Png.size(), 20000u) << "a page drawn, not a blank one: " << Shot;
}

namespace
{
	/** A slot and a frame at which it is held otherwise than at frame 0, and what its tooltip says then. */
	struct FHolderChange
	{
		// Stays -1 when no slot changes, which the test using it rejects by asking for a frame
		// above 0.
		int Frame = -1;
		std::string Tooltip;
		std::string FirstTooltip;
	};

	// Builds "label: state by holder", or "label: state" without a holder. The state keeps the
	// recording's lower case here, unlike in the text trace.
	std::string SlotTooltip(const nlohmann::json& Recording, const nlohmann::json& State)
	{
		const std::string Holder = State.contains("holder") ? " by " + State.at("holder").get<std::string>() : "";
		return Recording.at("markers").at(State.at("marker").get<size_t>()).at("label").get<std::string>() + ": " + State.at("state").get<std::string>() + Holder;
	}

	FHolderChange FindHolderChange(const nlohmann::json& Recording)
	{
		const nlohmann::json& Frames = Recording.at("frames");
		// Starts at 1, since frame 0 is what the others are compared with.
		for (size_t Index = 1; Index < Frames.size(); ++Index)
		{
			for (const nlohmann::json& State : Frames.at(Index).at("markers"))
			{
				// A state's marker number is an index into the recording's markers, and here also
				// into frame 0's list, so that frame must list its markers in the same order.
				const nlohmann::json& First = Frames.at(0).at("markers").at(State.at("marker").get<size_t>());
				// The tooltips are compared whole, so a slot that had no holder at frame 0 counts
				// as well as one that passed to another actor. A slot that was merely let go does
				// not, as it names no holder now.
				if (State.contains("holder") && SlotTooltip(Recording, State) != SlotTooltip(Recording, First))
				{
					return {Frames.at(Index).at("frame").get<int>(), SlotTooltip(Recording, State), SlotTooltip(Recording, First)};
				}
			}
		}
		return {};
	}
}

TEST_F(ZRSandbox_ReportInBrowser, OpensAtTheFrameItsAddressNamesWithEachSlotsHolderThen)
{
	nlohmann::json Recording;
	const std::string Page = Report(std::string(ZR_SANDBOX_SCENARIO_DIR) + "/typical-flow.json", "typical-flow", Recording);
	const FHolderChange Change = FindHolderChange(Recording);
	// Fatal, because without a change there would be no frame to open and the tooltips searched
	// for would be empty.
	ASSERT_GT(Change.Frame, 0) << "a slot held otherwise than at frame 0";
	const std::string Dom = DrawnPage(Page, "#frame=" + std::to_string(Change.Frame));
	EXPECT_NE(Dom.find("data-frame=\"" + std::to_string(Change.Frame) + "\""), std::string::npos) << "opened at frame " << Change.Frame;
	EXPECT_NE(Dom.find("<title>" + Change.Tooltip + "</title>"), std::string::npos) << Change.Tooltip;
	// Together with the check above this catches a page that writes the frame into its document
	// but still draws the slots as they were at the start.
	EXPECT_EQ(Dom.find("<title>" + Change.FirstTooltip + "</title>"), std::string::npos) << "frame 0's holder is not the selected frame's";
}

TEST_F(ZRSandbox_ReportInBrowser, MovingTheSliderWritesTheFrameIntoTheAddress)
{
	nlohmann::json Recording;
	const std::string Page = Report(std::string(ZR_SANDBOX_SCENARIO_DIR) + "/default.json", "default", Recording);
	// A page of the test's own holds the report, moves its slider and writes down the address.
	const std::string Holder = WriteTempFile("slider.html", R"(<!DOCTYPE html><html><body><iframe id="report" src="default.html#frame=2"></iframe><pre id="address"></pre>
<script>
document.getElementById("report").addEventListener("load", () => {
	const Report = document.getElementById("report").contentWindow;
	const Opened = Report.location.hash;
	const Slider = Report.document.getElementById("frame");
	Slider.value = 7;
	Slider.dispatchEvent(new Report.Event("input"));
	document.getElementById("address").textContent = "opened " + Opened + ", then " + Report.location.hash + ", label " + Report.document.getElementById("frame-label").textContent;
});
</script></body></html>)");
	// The frame's src is the bare name "default.html", which is looked up beside the holding page,
	// so both must be in one folder.
	ASSERT_EQ(std::filesystem::path(Holder).parent_path(), std::filesystem::path(Page).parent_path());
	// Chromium treats files as separate origins, so without this switch the outer page's script
	// could not reach into the report. That script also sends the input event itself, because
	// setting a slider's value from a script raises none.
	const std::optional<std::string> Dom = RunChromium(*Browser, Holder, "--allow-file-access-from-files --dump-dom", "slider");
	ASSERT_TRUE(Dom);
	// The first part shows that the report kept the address it was opened with, the rest that one
	// input event updated both the address and the label.
	EXPECT_NE(Dom->find("opened #frame=2, then #frame=7, label frame 7,"), std::string::npos) << *Dom;
}

TEST_F(ZRSandbox_ReportInBrowser, AFightReadsFromItsAttributesTagsAndAbilitiesOverTheFrames)
{
	// Two fighters trade blows: each swing a timed ability that costs stamina (Mana here), each blow
	// landed an event that takes health.
	const std::string Scenario = WriteTempFile("fight.json", R"({
		"frames": 12,
		"abilityClasses": {"Swing": {"parent": "ZRTimedAbility", "Duration": 0.2, "CooldownDuration": 0.2, "CostAttribute": "ZRSandboxAttributeSet.Mana", "CostAmount": 10, "ActivationOwnedTags": ["State.Swinging"]}},
		"actors": [
			{"name": "Knight", "abilitySystem": {"attributeSets": {"ZRSandboxAttributeSet": {"Health": 100, "MaxHealth": 100, "Mana": 50}}, "abilities": [{"class": "Swing"}]},
			 "brain": {"options": [{"name": "Attack", "action": {"class": "ZRActivateAbilityAction", "settings": {"AbilityClass": "Swing"}},
			                        "considerations": [{"class": "ZRCanActivateAbilityConsideration", "name": "CanSwing", "settings": {"AbilityClass": "Swing"}}]}]}},
			{"name": "Brute", "abilitySystem": {"attributeSets": {"ZRSandboxAttributeSet": {"Health": 120, "MaxHealth": 120, "Mana": 30}}, "abilities": [{"class": "Swing"}]}}
		],
		"events": [
			{"frame": 2, "actor": "Brute", "setAttributes": {"ZRSandboxAttributeSet.Health": 95}},
			{"frame": 5, "actor": "Knight", "setAttributes": {"ZRSandboxAttributeSet.Health": 80}},
			{"frame": 6, "actor": "Brute", "setAttributes": {"ZRSandboxAttributeSet.Health": 70}}
		]
	})");
	nlohmann::json Recording;
	const std::string Page = Report(Scenario, "fight", Recording);
	const nlohmann::json& Knight = Recording.at("actorStates").at(0);
	ASSERT_EQ(Knight.at("actor"), "Knight");
	// A list of one entry is only the starting value, so more than one means that Mana changed
	// during the run.
	ASSERT_GT(Knight.at("attributes").at("Mana").size(), 1u) << "the knight's swings spend stamina";

	// At frame 6 the event of frame 5 has set the knight's health to 80, and the brute's drops to
	// 70 in the frame itself, so showing the wrong actor or the starting value would be noticed.
	const std::string Dom = DrawnPage(Page, "#frame=6");
	EXPECT_EQ(Count(Dom, "class=\"attribute-line\""), Knight.at("attributes").size()) << "a line per attribute";
	for (const auto& [Name, Changes] : Knight.at("attributes").items())
	{
		const size_t Line = Dom.find("data-attribute=\"" + Name + "\"");
		ASSERT_NE(Line, std::string::npos) << Name;
		// Searches backwards from the attribute's name, because points is written before it in the
		// same element. Each point is an x,y pair with one comma, so the commas in between number
		// the points, here 12 for 12 frames.
		const size_t Points = Dom.rfind("points=\"", Line);
		EXPECT_EQ(Count(Dom.substr(Points, Line - Points), ","), Recording.at("frames").size()) << Name << ": a point per frame";
	}
	EXPECT_NE(Dom.find("<tr class=\"attribute\"><td>Health</td><td class=\"number\">80.000</td></tr>"), std::string::npos) << "the knight's health at frame 6";
	// More than one element in the row means the ability's state changed at least once over the
	// frames.
	EXPECT_GT(Count(Dom, "data-row=\"Swing\""), 1u) << "the swing's states over the frames";
	EXPECT_GT(Count(Dom, "data-row=\"tags\""), 1u) << "the tags over the frames";
	EXPECT_NE(Dom.find("<tr class=\"tags\"><td>tags</td><td>"), std::string::npos);
}

TEST_F(ZRSandbox_ReportInBrowser, NamesFullOfMarkupDrawAsText)
{
	// The names try to leave each place they are drawn in: a comment opening, closing tags for
	// script and title, an image with a handler, an entity that must not be decoded, and a line
	// separator written as an escape.
	const std::string Scenario = WriteTempFile("markup.json", R"({
		"frames": 3,
		"influenceMaps": [{"name": "<i>heat</i>", "area": {"min": [0, 0], "max": [500, 500]}, "cellSize": 100}],
		"actors": [
			{"name": "<!--<script>", "influence": {"map": "<i>heat</i>", "radius": 1},
			 "brain": {"options": [{"name": "</script><img src=x onerror=alert(1)>", "action": {"class": "ZRPlaceholderAction"},
			                        "considerations": [{"class": "ZRFixedConsideration", "name": "a&amp;b\u2028<!--"}]}]}},
			{"name": "]]></title><b>bold</b>", "abilitySystem": {"tags": ["State.Alert"]}}
		],
		"events": [{"frame": 1, "actor": "]]></title><b>bold</b>", "addTags": ["State.Casting"]}]
	})");
	nlohmann::json Recording;
	const std::string Page = Report(Scenario, "markup", Recording);
	const std::string Dom = DrawnPage(Page);
	// Text in a dumped document has its "<" written as "&lt;", so a literal "<img" outside the
	// script could only be an element made from the name.
	EXPECT_EQ(Count(Dom, "<img"), 0u) << "no element from a name";
	EXPECT_EQ(Count(Dom, "<b>"), 0u) << "no element from a name";
	EXPECT_GT(Count(Dom, "&lt;!--&lt;script&gt;"), 0u) << "the actor's name as text";
	EXPECT_GT(Count(Dom, "&lt;/script&gt;&lt;img src=x onerror=alert(1)&gt;"), 0u) << "the option's name as text";
	// The drawing is checked too, since a script stopped by one of the names would leave no stray
	// elements either.
	EXPECT_EQ(Count(Dom, "class=\"score-line\""), 1u) << "the chart drawn";
	EXPECT_GT(Count(Dom, "class=\"heat\""), 0u) << "the picture drawn";
}

TEST_F(ZRSandbox_ReportInBrowser, ShowsOneMapAtATimeAndLabelsNoActorOverAnother)
{
	// Two maps over the same ground, and patrons side by side.
	const std::string Scenario = WriteTempFile("two-maps.json", R"({
		"frames": 2,
		"influenceMaps": [{"name": "Noise", "area": {"min": [0, 0], "max": [400, 400]}, "cellSize": 50},
		                  {"name": "Smell", "area": {"min": [0, 0], "max": [400, 400]}, "cellSize": 50}],
		"actors": [{"name": "Patron1", "location": [100, 100, 0], "influence": {"map": "Noise", "radius": 1}},
		           {"name": "Patron2", "location": [110, 100, 0], "influence": {"map": "Smell", "radius": 1}},
		           {"name": "Patron3", "location": [120, 105, 0]}, {"name": "Patron4", "location": [100, 110, 0]}]
	})");
	nlohmann::json Recording;
	const std::string Dom = DrawnPage(Report(Scenario, "two-maps", Recording));
	EXPECT_NE(Dom.find("<option value=\"0\">Noise</option><option value=\"1\">Smell</option>"), std::string::npos) << "a map to pick";
	EXPECT_EQ(Count(Dom, "class=\"map-outline\""), 1u);
	EXPECT_EQ(Count(Dom, "class=\"colour-scale\""), 1u);
	EXPECT_NE(Dom.find(">map Noise</text>"), std::string::npos);
	EXPECT_EQ(Dom.find(">map Smell</text>"), std::string::npos) << "the other map waits for its turn";
	// The pattern replaces the default one for the rest of the tag, so that only actors' names are
	// read and not the texts of axes or scales.
	const std::vector<FDrawnLabel> Labels = ReadDrawnLabels(Dom, "[^>]*class=\"actor-label\"");
	// Checked before the pairs, because a page that left out crowded labels, or drew none, would
	// have no overlaps to find.
	EXPECT_EQ(Labels.size(), 4u) << "there is room beside each patron";
	for (size_t Index = 0; Index < Labels.size(); ++Index)
	{
		// Starting behind Index takes each pair once and never a label with itself: four labels
		// make six pairs.
		for (size_t Other = Index + 1; Other < Labels.size(); ++Other)
		{
			EXPECT_FALSE(LabelsOverlap(Labels[Index], Labels[Other])) << Labels[Index].Text << " over " << Labels[Other].Text;
		}
	}
}

TEST_F(ZRSandbox_ReportInBrowser, MarksEachFailedExpectationUnderItsFrame)
{
	const std::string Page = TempPath("failing-report.html");
	// A path ending in "-" appends to the list, so the scenario's own expectations keep their
	// places and the two failing ones come after them.
	const std::string Scenario = PatchScenario(ReadTextFile(GetDefaultScenarioPath()), R"([
		{"op": "add", "path": "/expect/-", "value": {"at": 3, "actor": "Agent", "chose": "Idle"}},
		{"op": "add", "path": "/expect/-", "value": {"at": 8, "actor": "Mage", "chose": "Wait"}}])");
	const FSandboxResult Result = PlayScenario("failing.json", Scenario, {"--quiet", "--report", Page});
	// A failed expectation makes the run exit with Failure, yet the report must still be written,
	// as the page is opened next.
	ASSERT_EQ(Result.Exit, ESandboxExit::Failure) << Result.Err;
	const std::string Dom = DrawnPage(Page);
	// One of the two failures is about Mage and the other about Agent, so marks limited to the
	// brain on the chart would give a smaller number.
	EXPECT_EQ(Count(Dom, "class=\"expectation-failure\""), 2u) << "a mark per failed expectation, whichever brain the chart shows";
	// The number 7 is the first appended expectation's index, which holds while the default
	// scenario has seven of its own. Adding or removing one there changes this text.
	EXPECT_NE(Dom.find("/expect/7: frame 3: expected Agent to choose Idle"), std::string::npos) << "the mark's title says what failed";
}
