// The recording behind --trace-json and --report: the same data as the text trace, frame by frame
// (each brain's scores, choice and deeds, the scenario's events) with the summary, in the shape
// Sandbox/README.md documents; a big map's heat shrunk in blocks that keep its peaks; and the report
// one page with nothing to fetch, the recording inside.

#include "SandboxCommandLine.h"
#include "SandboxTestSupport.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace
{
	// Takes the trace and the recording from one and the same run, so the tests can compare them
	// value by value. No scenario is named, so the default one plays, and --quiet is left out
	// because the trace is read from standard output.
	nlohmann::json RecordDefaultScenario(std::string& OutTrace)
	{
		const std::string Json = TempPath("default.json");
		const FSandboxResult Result = RunSandbox({"--trace-json", Json});
		// EXPECT and not ASSERT, because a fatal assertion can only stand in a function that
		// returns void.
		EXPECT_EQ(Result.Exit, ESandboxExit::Success) << Result.Err;
		OutTrace = Result.Out;
		return nlohmann::json::parse(ReadTextFile(Json));
	}

	// The JSON library keeps an object's keys in alphabetical order, whatever order the file has
	// them in, so expected lists go through Sorted before they are compared with this result.
	std::vector<std::string> KeysOf(const nlohmann::json& Object)
	{
		std::vector<std::string> Keys;
		for (const auto& [Key, Value] : Object.items())
		{
			Keys.push_back(Key);
		}
		return Keys;
	}

	// Takes its list by value and sorts that copy, which lets a test write the keys in the order
	// that reads best.
	std::vector<std::string> Sorted(std::vector<std::string> Items)
	{
		std::sort(Items.begin(), Items.end());
		return Items;
	}

	/** "    * Act   1.000 = Alert 1.000 x NotStunned 1.000": the mark, the name, the score and each consideration's. */
	struct FOptionLine
	{
		char Mark = ' ';
		std::string Name;
		double Score = 0.0;
		std::vector<double> Considerations;
	};

	// Reads by fixed columns first and by words after that: the mark stands at index 4 and the
	// name starts at index 6. A line shorter than six characters makes substr throw. Names must be
	// single words, since a space would shift each value read after it.
	FOptionLine ReadOptionLine(const std::string& Line)
	{
		FOptionLine Option;
		Option.Mark = Line.size() > 4 ? Line[4] : ' ';
		std::istringstream Words(Line.substr(6));
		std::string Equals;
		Words >> Option.Name >> Option.Score >> Equals;
		// Each pass takes a name and a value, then the "x" before the next pair. For "Alert 1.000
		// x NotStunned 1.000" the second pass finds no "x", the next read fails and the loop ends
		// with two values. A line without considerations ends it at once.
		for (std::string Name, Value; Words >> Name >> Value;)
		{
			Option.Considerations.push_back(std::stod(Value));
			std::string Times;
			Words >> Times;
		}
		return Option;
	}

	// Index must be a number: a null choice would throw in get, so Heading asks is_null before it
	// calls this.
	std::string OptionName(const nlohmann::json& BrainDescription, const nlohmann::json& Index)
	{
		return BrainDescription.at("options").at(Index.get<size_t>()).at("name").get<std::string>();
	}

	/** The brain's heading in the trace: the choice, the running action kept, or nothing. */
	std::string Heading(const nlohmann::json& BrainDescription, const nlohmann::json& BrainFrame)
	{
		const std::string Actor = BrainDescription.at("actor").get<std::string>();
		if (!BrainFrame.at("chosen").is_null())
		{
			return "  " + Actor + " chose " + OptionName(BrainDescription, BrainFrame.at("chosen"));
		}
		// Reached only when nothing was chosen. A frame with both a choice and a running action
		// has the heading of the choice, and MarkOf follows the same precedence.
		if (!BrainFrame.at("running").is_null())
		{
			return "  " + Actor + " keeps " + OptionName(BrainDescription, BrainFrame.at("running")) + " running (no option scored above 0)";
		}
		return "  " + Actor + " chose nothing (no option scored above 0)";
	}

	// '*' marks the choice, '+' a running action kept without one. With chosen 1 and running 0,
	// option 1 gets '*' and option 0 a blank. A null choice equals no index, so the first test
	// needs no null check.
	char MarkOf(const nlohmann::json& BrainFrame, size_t Option)
	{
		if (BrainFrame.at("chosen") == Option)
		{
			return '*';
		}
		return BrainFrame.at("chosen").is_null() && BrainFrame.at("running") == Option ? '+' : ' ';
	}

	/** Each brain's findings at every frame, from the points where they changed: [brain][option][consideration] the text now. */
	class FFindingsNow
	{
	public:
		// Keeps a reference to Brains, so the recording must outlive this object. Each
		// consideration starts with an empty text, which stands for no finding so far.
		explicit FFindingsNow(const nlohmann::json& Brains)
		    : Described(Brains)
		{
			for (const nlohmann::json& Brain : Brains)
			{
				std::vector<std::vector<std::string>>& Options = Now.emplace_back();
				for (const nlohmann::json& Option : Brain.at("options"))
				{
					// Constructs the inner list with one empty string per consideration, so
					// Advance can assign by index.
					Options.emplace_back(Option.at("considerations").size());
				}
			}
			Next.resize(Brains.size(), 0);
		}

		/** Moves on to the frame; frames come in order. */
		void Advance(int Frame)
		{
			for (size_t Brain = 0; Brain < Now.size(); ++Brain)
			{
				const nlohmann::json& Changes = Described.at(Brain).at("findings");
				// A change is [frame, option, consideration, text]. With changes at frames 0, 3
				// and 7, Advance(3) applies the first two and leaves Next at 2. The loop stops at
				// the first later change, so the list must be in frame order, and as nothing is
				// undone an earlier frame cannot be asked for afterwards.
				for (; Next[Brain] < Changes.size() && Changes.at(Next[Brain]).at(0).get<int>() <= Frame; ++Next[Brain])
				{
					const nlohmann::json& Change = Changes.at(Next[Brain]);
					Now[Brain].at(Change.at(1).get<size_t>()).at(Change.at(2).get<size_t>()) = Change.at(3).get<std::string>();
				}
			}
		}

		// Answers for the frame last given to Advance. The indices are not checked, and the text
		// behind the reference may change with the next Advance.
		const std::string& Get(size_t Brain, size_t Option, size_t Consideration) const { return Now[Brain][Option][Consideration]; }

	private:
		const nlohmann::json& Described;
		std::vector<std::vector<std::vector<std::string>>> Now;
		// For each brain, the index of its first change not yet applied.
		std::vector<size_t> Next;
	};
}

TEST(ZRSandbox_Recording, HasTheDocumentedShape)
{
	std::string Trace;
	const nlohmann::json Recording = RecordDefaultScenario(Trace);
	EXPECT_EQ(KeysOf(Recording), Sorted({"format", "version", "scenario", "deltaSeconds", "actors", "brains", "actorStates", "maps", "areas", "markers", "frames", "summary", "expectations"}));
	EXPECT_EQ(Recording.at("format"), "zr-sandbox-recording");
	EXPECT_EQ(Recording.at("version"), 2);
	EXPECT_EQ(Recording.at("scenario"), "default.json");
	// Exact equality works here because 0.1 read from the file and the literal 0.1 give the same
	// double.
	EXPECT_EQ(Recording.at("deltaSeconds"), 0.1);
	nlohmann::json ActorNames = nlohmann::json::array();
	const nlohmann::json Scenario = nlohmann::json::parse(ReadTextFile(GetDefaultScenarioPath()));
	for (const nlohmann::json& Actor : Scenario.at("actors"))
	{
		ActorNames.push_back(Actor.at("name"));
	}
	EXPECT_EQ(Recording.at("actors"), ActorNames) << "in the scenario's order";
	// Fatal, because the frame at index 3 is read next.
	ASSERT_EQ(Recording.at("frames").size(), 12u);
	const nlohmann::json& Frame = Recording.at("frames").at(3);
	EXPECT_EQ(KeysOf(Frame), Sorted({"frame", "time", "events", "brains", "actors", "markers", "cells", "notes"}));
	EXPECT_EQ(KeysOf(Recording.at("brains").at(0)), Sorted({"actor", "options", "findings"}));
	EXPECT_EQ(KeysOf(Recording.at("summary").at("brains").at(0).at("options").at(0)), Sorted({"name", "framesChosen", "framesKeptRunning", "activations"}));
	EXPECT_EQ(Frame.at("frame"), 3);
	// A frame's time is that of its end: frame 3 is the fourth step of 0.1 seconds, so 0.4.
	EXPECT_EQ(Frame.at("time"), 0.4);
	EXPECT_EQ(KeysOf(Frame.at("brains").at(0)), Sorted({"chosen", "running", "scores", "considerations", "did"}));
	EXPECT_EQ(Frame.at("actors").size(), ActorNames.size());
	EXPECT_EQ(Frame.at("actors").at(0).size(), 3u) << "x, y, z";

	ASSERT_EQ(Recording.at("maps").size(), 1u);
	const nlohmann::json& Map = Recording.at("maps").at(0);
	EXPECT_EQ(KeysOf(Map), Sorted({"name", "corner", "cellSize", "cellsX", "cellsY", "block", "columns", "rows", "frameStride", "frames"}));
	EXPECT_EQ(Map.at("name"), "Threat");
	EXPECT_EQ(Map.at("block"), 1) << "a map of 20 by 20 cells is kept whole";
	EXPECT_EQ(Map.at("frames").size(), 12u);
	// Unshrunk, the map has one value per cell: 20 x 20 = 400.
	EXPECT_EQ(Map.at("frames").at(0).at("values").size(), 400u);
	EXPECT_EQ(KeysOf(Frame.at("cells").at(0)), Sorted({"label", "center", "size", "value"}));

	// The scenario's floor and its two blocked places, each once however many frames drew them.
	const nlohmann::json& Areas = Recording.at("areas");
	// Floors come before blocked places. With a single floor at index 0, area 1 is the first
	// blocked place and area 2 the second, hence blocked index 1 in the last check.
	ASSERT_EQ(Areas.size(), Scenario.at("navigation").at("bounds").size() + Scenario.at("navigation").at("blocked").size());
	EXPECT_EQ(KeysOf(Areas.at(0)), Sorted({"id", "kind", "min", "max"}));
	EXPECT_EQ(Areas.at(0).at("kind"), "floor");
	EXPECT_EQ(Areas.at(0).at("min"), Scenario.at("navigation").at("bounds").at(0).at("min"));
	EXPECT_EQ(Areas.at(1).at("kind"), "blocked");
	EXPECT_EQ(Areas.at(2).at("max"), Scenario.at("navigation").at("blocked").at(1).at("max"));
}

TEST(ZRSandbox_Recording, HoldsWhatTheTraceShows)
{
	std::string Trace;
	const nlohmann::json Recording = RecordDefaultScenario(Trace);
	const nlohmann::json& Brains = Recording.at("brains");
	// One object serves the whole loop, as findings carry over from frame to frame until they
	// change.
	FFindingsNow Findings(Brains);
	for (const nlohmann::json& Frame : Recording.at("frames"))
	{
		const int FrameIndex = Frame.at("frame").get<int>();
		Findings.Advance(FrameIndex);
		const std::vector<std::string> Lines = FrameLines(Trace, FrameIndex);
		// The cursor walks the frame's lines in the order the trace prints them: events, then for
		// each brain its heading, its options with their findings below, and its deeds. Every
		// check consumes its line, so one line missing or added also fails those after it.
		size_t Line = 0;
		for (const nlohmann::json& Event : Frame.at("events"))
		{
			ASSERT_LT(Line, Lines.size());
			// The rest of the line is parsed and compared as JSON, so spacing and key order do not
			// matter.
			EXPECT_EQ(nlohmann::json::parse(Lines[Line++].substr(std::string("  event: ").size())), Event) << "frame " << FrameIndex;
		}
		for (size_t BrainIndex = 0; BrainIndex < Brains.size(); ++BrainIndex)
		{
			const nlohmann::json& Brain = Brains.at(BrainIndex);
			const nlohmann::json& BrainFrame = Frame.at("brains").at(BrainIndex);
			ASSERT_LT(Line, Lines.size());
			EXPECT_EQ(Lines[Line++], Heading(Brain, BrainFrame));
			for (size_t Option = 0; Option < Brain.at("options").size(); ++Option)
			{
				const FOptionLine Shown = ReadOptionLine(Lines.at(Line++));
				EXPECT_EQ(Shown.Name, Brain.at("options").at(Option).at("name"));
				EXPECT_EQ(Shown.Mark, MarkOf(BrainFrame, Option)) << "frame " << FrameIndex << ", " << Shown.Name;
				// The trace prints three decimals, so rounding can put it up to half of the last
				// digit, 0.0005, away from the recorded score.
				EXPECT_NEAR(Shown.Score, BrainFrame.at("scores").at(Option).get<double>(), 0.0005) << "frame " << FrameIndex << ", " << Shown.Name;
				// Fatal, since the loop below uses the trace's count to index the recording's
				// list.
				ASSERT_EQ(Shown.Considerations.size(), BrainFrame.at("considerations").at(Option).size());
				for (size_t Index = 0; Index < Shown.Considerations.size(); ++Index)
				{
					EXPECT_NEAR(Shown.Considerations[Index], BrainFrame.at("considerations").at(Option).at(Index).get<double>(), 0.0005);
				}
				const nlohmann::json& Names = Brain.at("options").at(Option).at("considerations");
				for (size_t Index = 0; Index < Names.size(); ++Index)
				{
					// The trace has a line only for a consideration with a finding, so the cursor
					// must stay where it is for an empty one.
					if (const std::string& Found = Findings.Get(BrainIndex, Option, Index); !Found.empty())
					{
						EXPECT_EQ(Lines.at(Line++), "        " + Names.at(Index).get<std::string>() + ": " + Found) << "frame " << FrameIndex;
					}
				}
			}
			for (const nlohmann::json& Deed : BrainFrame.at("did"))
			{
				const std::string Detail = Deed.contains("detail") ? " (" + Deed.at("detail").get<std::string>() + ")" : "";
				// The trace adds what an activated action did, which the recording leaves out.
				const std::string Recorded = "    > " + Deed.at("verb").get<std::string>() + " " + Brain.at("options").at(Deed.at("option").get<size_t>()).at("name").get<std::string>() + Detail;
				const std::string& Shown = Lines.at(Line++);
				// Cuts the shown line at its first ": ". Without one, find returns npos and min
				// falls back to the full length. A recorded detail that itself held ": " would be
				// cut too and fail the comparison.
				EXPECT_EQ(Shown.substr(0, std::min(Shown.find(": "), Shown.size())), Recorded);
			}
		}
	}
	// Option names are padded to a column in the summary.
	std::string Summary;
	// Of each run of spaces only the first is copied, because the predicate calls two neighbours
	// equal only when both are spaces. Other doubled characters stay.
	std::unique_copy(Trace.begin() + static_cast<std::ptrdiff_t>(Trace.find("\nSummary")), Trace.end(), std::back_inserter(Summary), [](char A, char B)
	                 { return A == ' ' && B == ' '; });
	for (const nlohmann::json& Brain : Recording.at("summary").at("brains"))
	{
		for (const nlohmann::json& Option : Brain.at("options"))
		{
			const int Chosen = Option.at("framesChosen").get<int>();
			const int Activations = Option.at("activations").get<int>();
			const int KeptRunning = Option.at("framesKeptRunning").get<int>();
			const std::string Counts = "chosen in " + std::to_string(Chosen) + " of 12 frames, kept running in " + std::to_string(KeptRunning) + ", activated " + std::to_string(Activations) + (Activations == 1 ? " time" : " times");
			// The space before the name and the line break after the counts tie the match to a
			// full entry, so "activated 1 time" cannot pass by matching the start of "activated 1
			// times".
			EXPECT_NE(Summary.find(" " + Option.at("name").get<std::string>() + " " + Counts + "\n"), std::string::npos) << Counts << " in:" << Summary;
		}
	}
}

TEST(ZRSandbox_Recording, ABigMapIsKeptInBlocksThatKeepItsPeaks)
{
	// 300 cells a side shrink to 100 in blocks of 3; a lone peak of -2 stays -2 in its block.
	const FSandboxResult Result = PlayScenario("big-map.json", R"({
		"frames": 2,
		"influenceMaps": [{"name": "Wide", "area": {"min": [0, 0], "max": [3000, 3000]}, "cellSize": 10}],
		"actors": [{"name": "Spike", "location": [1255, 45, 0], "influence": {"map": "Wide", "radius": 0, "magnitude": -2.0}}]
	})",
	                                           {"--quiet", "--trace-json", TempPath("big-map-recording.json")});
	ASSERT_EQ(Result.Exit, ESandboxExit::Success) << Result.Err;
	// Must be a copy: the parsed document is a temporary that is gone after this statement, and a
	// reference into it would dangle.
	const nlohmann::json Map = nlohmann::json::parse(ReadTextFile(TempPath("big-map-recording.json"))).at("maps").at(0);
	EXPECT_EQ(Map.at("cellsX"), 300);
	EXPECT_EQ(Map.at("block"), 3);
	EXPECT_EQ(Map.at("columns"), 100);
	EXPECT_EQ(Map.at("rows"), 100);
	const nlohmann::json& Values = Map.at("frames").at(1).at("values");
	ASSERT_EQ(Values.size(), 10000u);
	// Cell (125, 4) lies in block (41, 1).
	for (size_t Index = 0; Index < Values.size(); ++Index)
	{
		// The actor at (1255, 45) stands in cell (125, 4) with cells of 10. Dividing by 3 gives
		// block column 41 and row 1, and rows follow one another, so the index is 1 * 100 + 41 =
		// 141. A plain maximum would lose the negative peak to the zeros around it, and a mean
		// would flatten it to about -0.22.
		EXPECT_EQ(Values.at(Index).get<double>(), Index == 1 * 100 + 41 ? -2.0 : 0.0) << Index;
	}
}

TEST(ZRSandbox_Report, IsOnePageWithNothingToFetchAndTheRecordingInside)
{
	const std::string Page = TempPath("report.html");
	const std::string Json = TempPath("report.json");
	const FSandboxResult Result = RunSandbox({"--quiet", "--report=" + Page, "--trace-json=" + Json});
	ASSERT_EQ(Result.Exit, ESandboxExit::Success) << Result.Err;
	EXPECT_NE(Result.Out.find("Report written to " + Page), std::string::npos) << Result.Out;
	const std::string Html = ReadTextFile(Page);
	EXPECT_EQ(Html.rfind("<!DOCTYPE html>", 0), 0u);
	// Each of these would make a browser load something else. The search covers the script's text
	// as well as the tags, so the page may not hold them even in a string.
	for (const char* Fetching : {"<link", " src=", "href=", "@import", "url(", "fetch(", "XMLHttpRequest", "import("})
	{
		EXPECT_EQ(Html.find(Fetching), std::string::npos) << Fetching;
	}
	// The SVG namespace is an identifier that browsers do not fetch, so it is taken out of a copy
	// before the search for any other address.
	std::string WithoutNamespace = Html;
	for (size_t At = WithoutNamespace.find("http://www.w3.org/2000/svg"); At != std::string::npos; At = WithoutNamespace.find("http://www.w3.org/2000/svg"))
	{
		WithoutNamespace.erase(At, std::string("http://www.w3.org/2000/svg").size());
	}
	EXPECT_EQ(WithoutNamespace.find("http"), std::string::npos) << "no address but the SVG namespace";

	const std::string Start = "const Recording = ";
	const size_t DataStart = Html.find(Start);
	ASSERT_NE(DataStart, std::string::npos);
	// The first ";\n" after the start has to be the end of the data: JSON has no semicolon outside
	// its strings, and inside them a line break is escaped.
	const size_t DataEnd = Html.find(";\n", DataStart);
	const nlohmann::json Embedded = nlohmann::json::parse(Html.substr(DataStart + Start.size(), DataEnd - DataStart - Start.size()));
	// Parsed values are compared, not text, so the page may escape characters that the file writes
	// plainly.
	EXPECT_EQ(Embedded, nlohmann::json::parse(ReadTextFile(Json))) << "the page draws the recording --trace-json writes";
}

TEST(ZRSandbox_Report, MarkupInANameStaysTextInsideTheScript)
{
	const std::string Page = TempPath("tricky.html");
	const FSandboxResult Result = PlayScenario("tricky.json", R"({"frames": 1, "actors": [{"name": "<!--<script></script><b>x&amp;"}]})", {"--quiet", "--report", Page});
	ASSERT_EQ(Result.Exit, ESandboxExit::Success) << Result.Err;
	const std::string Html = ReadTextFile(Page);
	// Inside a script, "<!--" followed by "<script" changes how an HTML parser looks for the
	// closing tag, and a "</script>" in the data would end the script early. Neither may appear as
	// written.
	EXPECT_EQ(Html.find("<!--"), std::string::npos);
	EXPECT_EQ(Html.find("</script><b>"), std::string::npos);
	// The characters <, > and & are written as JSON escapes, which mean nothing to the HTML parser
	// and read back as the same name.
	EXPECT_NE(Html.find(R"("\u003c!--\u003cscript\u003e\u003c/script\u003e\u003cb\u003ex\u0026amp;")"), std::string::npos);
}

namespace
{
	/** The value a list of [frame, value] changes holds at the frame; null before its first change. */
	nlohmann::json ValueAt(const nlohmann::json& Changes, int Frame)
	{
		nlohmann::json Value;
		for (const nlohmann::json& Change : Changes)
		{
			// The last change at or before the frame wins, so the list must be in frame order. For
			// [[0, 30], [4, 25]] frame 3 gives 30 and frame 4 gives 25.
			if (Change.at(0).get<int>() <= Frame)
			{
				Value = Change.at(1);
			}
		}
		return Value;
	}

	// Three decimals as in the trace, so 30 becomes "30.000" and the two can be compared as text.
	std::string Number3(double Value)
	{
		char Text[64];
		std::snprintf(Text, sizeof(Text), "%.3f", Value);
		return Text;
	}

	/** "Health 30.000, MaxHealth 120.000" as the trace prints an actor's attributes, in any order. */
	std::set<std::string> AttributeWords(const std::string& Text)
	{
		std::set<std::string> Words;
		std::istringstream Items(Text);
		for (std::string Item; std::getline(Items, Item, ',');)
		{
			// Splitting at the comma leaves a space before every item but the first, which is
			// dropped here. Empty text gives an empty set, so an actor without attributes matches
			// a missing line.
			Words.insert(Item.substr(Item.find_first_not_of(' ')));
		}
		return Words;
	}

	/** The line after the tick that starts with Prefix, without it; empty when there is none. */
	std::string LineAfter(const std::vector<std::string>& Lines, const std::string& Prefix)
	{
		for (const std::string& Line : Lines)
		{
			// rfind from position 0 can match only at the start of the line.
			if (Line.rfind(Prefix, 0) == 0)
			{
				return Line.substr(Prefix.size());
			}
		}
		return {};
	}
}

TEST(ZRSandbox_Recording, KeepsEachActorsStatesAndEachSlotsHolderAsTheTraceShowsThem)
{
	std::string Trace;
	const nlohmann::json Recording = RecordDefaultScenario(Trace);
	// Counts the actors compared, so the test cannot pass on a recording that lists none.
	size_t Compared = 0;
	for (const nlohmann::json& Frame : Recording.at("frames"))
	{
		const int FrameNumber = Frame.at("frame").get<int>();
		const std::vector<std::string> Lines = FrameLines(Trace, FrameNumber);
		for (const nlohmann::json& Actor : Recording.at("actorStates"))
		{
			const std::string Name = Actor.at("actor").get<std::string>();
			std::set<std::string> Attributes;
			for (const auto& [Attribute, Changes] : Actor.at("attributes").items())
			{
				// A null would throw in get, so this also demands that every attribute has a value
				// from the first frame on.
				Attributes.insert(Attribute + " " + Number3(ValueAt(Changes, FrameNumber).get<double>()));
			}
			EXPECT_EQ(Attributes, AttributeWords(LineAfter(Lines, "  " + Name + " attributes: "))) << Name << " at frame " << FrameNumber;
			for (const auto& [Ability, Changes] : Actor.at("abilities").items())
			{
				EXPECT_EQ(ValueAt(Changes, FrameNumber), LineAfter(Lines, "  " + Name + " ability " + Ability + ": ")) << Name << " at frame " << FrameNumber;
			}
			std::string Tags;
			// Iterating over null does nothing, so an actor whose tags were never recorded gives
			// an empty text and is expected to show "(none)".
			for (const nlohmann::json& Tag : ValueAt(Actor.at("tags"), FrameNumber))
			{
				Tags += (Tags.empty() ? "" : ", ") + Tag.get<std::string>();
			}
			// LineAfter gives an empty text when there is no such line, which differs from
			// "(none)", so a missing tags line fails.
			EXPECT_EQ(Tags.empty() ? "(none)" : Tags, LineAfter(Lines, "  " + Name + " tags: ")) << Name << " at frame " << FrameNumber;
			++Compared;
		}
		for (const nlohmann::json& State : Frame.at("markers"))
		{
			const nlohmann::json& Marker = Recording.at("markers").at(State.at("marker").get<size_t>());
			std::string Shown = State.at("state").get<std::string>();
			if (Marker.at("kind") != "slot" || Shown == "disabled")
			{
				continue;
			}
			// The trace starts the state with a capital letter, the recording does not. The cast
			// to unsigned char is needed because toupper is undefined for negative values.
			Shown[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(Shown[0])));
			Shown += State.contains("holder") ? " by " + State.at("holder").get<std::string>() : "";
			EXPECT_EQ(Shown, LineAfter(Lines, "  " + Marker.at("label").get<std::string>() + ": ")) << "frame " << FrameNumber;
		}
	}
	EXPECT_GT(Compared, 0u);
}
