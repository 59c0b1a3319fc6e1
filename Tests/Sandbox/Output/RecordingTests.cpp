// The recording behind --trace-json and --report: the same data as the text trace, frame by frame
// (each brain's scores, choice and deeds, the scenario's events) with the summary, in the shape
// Sandbox/README.md documents; a big map's heat shrunk in blocks that keep its peaks; and the report
// one page with nothing to fetch, the recording inside.

#include "SandboxCommandLine.h"
#include "SandboxTestSupport.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace
{
	nlohmann::json RecordDefaultScenario(std::string& OutTrace)
	{
		const std::string Json = TempPath("default.json");
		const FSandboxResult Result = RunSandbox({"--trace-json", Json});
		EXPECT_EQ(Result.Exit, ESandboxExit::Success) << Result.Err;
		OutTrace = Result.Out;
		return nlohmann::json::parse(ReadTextFile(Json));
	}

	std::vector<std::string> KeysOf(const nlohmann::json& Object)
	{
		std::vector<std::string> Keys;
		for (const auto& [Key, Value] : Object.items())
		{
			Keys.push_back(Key);
		}
		return Keys;
	}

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

	FOptionLine ReadOptionLine(const std::string& Line)
	{
		FOptionLine Option;
		Option.Mark = Line.size() > 4 ? Line[4] : ' ';
		std::istringstream Words(Line.substr(6));
		std::string Equals;
		Words >> Option.Name >> Option.Score >> Equals;
		for (std::string Name, Value; Words >> Name >> Value;)
		{
			Option.Considerations.push_back(std::stod(Value));
			std::string Times;
			Words >> Times;
		}
		return Option;
	}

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
		if (!BrainFrame.at("running").is_null())
		{
			return "  " + Actor + " keeps " + OptionName(BrainDescription, BrainFrame.at("running")) + " running (no option scored above 0)";
		}
		return "  " + Actor + " chose nothing (no option scored above 0)";
	}

	char MarkOf(const nlohmann::json& BrainFrame, size_t Option)
	{
		if (BrainFrame.at("chosen") == Option)
		{
			return '*';
		}
		return BrainFrame.at("chosen").is_null() && BrainFrame.at("running") == Option ? '+' : ' ';
	}

	/** A frame's lines without what the considerations found, which the recording does not keep. */
	std::vector<std::string> WithoutFindings(const std::vector<std::string>& Lines)
	{
		std::vector<std::string> Kept;
		std::copy_if(Lines.begin(), Lines.end(), std::back_inserter(Kept), [](const std::string& Line)
		             { return Line.rfind("        ", 0) != 0; });
		return Kept;
	}
}

TEST(ZRSandbox_Recording, HasTheDocumentedShape)
{
	std::string Trace;
	const nlohmann::json Recording = RecordDefaultScenario(Trace);
	EXPECT_EQ(KeysOf(Recording), Sorted({"format", "version", "scenario", "deltaSeconds", "actors", "brains", "maps", "areas", "markers", "frames", "summary", "expectations"}));
	EXPECT_EQ(Recording.at("format"), "zr-sandbox-recording");
	EXPECT_EQ(Recording.at("version"), 1);
	EXPECT_EQ(Recording.at("scenario"), "default.json");
	EXPECT_EQ(Recording.at("deltaSeconds"), 0.1);
	nlohmann::json ActorNames = nlohmann::json::array();
	const nlohmann::json Scenario = nlohmann::json::parse(ReadTextFile(GetDefaultScenarioPath()));
	for (const nlohmann::json& Actor : Scenario.at("actors"))
	{
		ActorNames.push_back(Actor.at("name"));
	}
	EXPECT_EQ(Recording.at("actors"), ActorNames) << "in the scenario's order";
	ASSERT_EQ(Recording.at("frames").size(), 12u);
	const nlohmann::json& Frame = Recording.at("frames").at(3);
	EXPECT_EQ(KeysOf(Frame), Sorted({"frame", "time", "events", "brains", "actors", "markers", "cells"}));
	EXPECT_EQ(Frame.at("frame"), 3);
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
	EXPECT_EQ(Map.at("frames").at(0).at("values").size(), 400u);
	EXPECT_EQ(KeysOf(Frame.at("cells").at(0)), Sorted({"label", "center", "size", "value"}));

	// The scenario's floor and its two blocked places, each once however many frames drew them.
	const nlohmann::json& Areas = Recording.at("areas");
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
	for (const nlohmann::json& Frame : Recording.at("frames"))
	{
		const int FrameIndex = Frame.at("frame").get<int>();
		const std::vector<std::string> Lines = WithoutFindings(FrameLines(Trace, FrameIndex));
		size_t Line = 0;
		for (const nlohmann::json& Event : Frame.at("events"))
		{
			ASSERT_LT(Line, Lines.size());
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
				EXPECT_NEAR(Shown.Score, BrainFrame.at("scores").at(Option).get<double>(), 0.0005) << "frame " << FrameIndex << ", " << Shown.Name;
				ASSERT_EQ(Shown.Considerations.size(), BrainFrame.at("considerations").at(Option).size());
				for (size_t Index = 0; Index < Shown.Considerations.size(); ++Index)
				{
					EXPECT_NEAR(Shown.Considerations[Index], BrainFrame.at("considerations").at(Option).at(Index).get<double>(), 0.0005);
				}
			}
			for (const nlohmann::json& Deed : BrainFrame.at("did"))
			{
				const std::string Detail = Deed.contains("detail") ? " (" + Deed.at("detail").get<std::string>() + ")" : "";
				EXPECT_EQ(Lines.at(Line++), "    > " + Deed.at("verb").get<std::string>() + " " + Brain.at("options").at(Deed.at("option").get<size_t>()).at("name").get<std::string>() + Detail);
			}
		}
	}
	// Option names are padded to a column in the summary.
	std::string Summary;
	std::unique_copy(Trace.begin() + static_cast<std::ptrdiff_t>(Trace.find("\nSummary")), Trace.end(), std::back_inserter(Summary), [](char A, char B)
	                 { return A == ' ' && B == ' '; });
	for (const nlohmann::json& Brain : Recording.at("summary").at("brains"))
	{
		for (const nlohmann::json& Option : Brain.at("options"))
		{
			const int Chosen = Option.at("framesChosen").get<int>();
			const int Activations = Option.at("activations").get<int>();
			const std::string Counts = "chosen in " + std::to_string(Chosen) + " of 12 frames, activated " + std::to_string(Activations) + (Activations == 1 ? " time" : " times");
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
	for (const char* Fetching : {"<link", " src=", "href=", "@import", "url(", "fetch(", "XMLHttpRequest", "import("})
	{
		EXPECT_EQ(Html.find(Fetching), std::string::npos) << Fetching;
	}
	std::string WithoutNamespace = Html;
	for (size_t At = WithoutNamespace.find("http://www.w3.org/2000/svg"); At != std::string::npos; At = WithoutNamespace.find("http://www.w3.org/2000/svg"))
	{
		WithoutNamespace.erase(At, std::string("http://www.w3.org/2000/svg").size());
	}
	EXPECT_EQ(WithoutNamespace.find("http"), std::string::npos) << "no address but the SVG namespace";

	const std::string Start = "const Recording = ";
	const size_t DataStart = Html.find(Start);
	ASSERT_NE(DataStart, std::string::npos);
	const size_t DataEnd = Html.find(";\n", DataStart);
	const nlohmann::json Embedded = nlohmann::json::parse(Html.substr(DataStart + Start.size(), DataEnd - DataStart - Start.size()));
	EXPECT_EQ(Embedded, nlohmann::json::parse(ReadTextFile(Json))) << "the page draws the recording --trace-json writes";
}

TEST(ZRSandbox_Report, TextThatWouldEndTheScriptStaysInsideIt)
{
	const std::string Page = TempPath("tricky.html");
	const FSandboxResult Result = PlayScenario("tricky.json", R"({"frames": 1, "actors": [{"name": "</script><b>x"}]})", {"--quiet", "--report", Page});
	ASSERT_EQ(Result.Exit, ESandboxExit::Success) << Result.Err;
	const std::string Html = ReadTextFile(Page);
	EXPECT_EQ(Html.find("</script><b>"), std::string::npos);
	EXPECT_NE(Html.find(R"("<\/script><b>x")"), std::string::npos);
}
