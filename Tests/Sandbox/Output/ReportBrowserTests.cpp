// The report in a real browser: headless Chromium opens the page, the page's script draws it, and
// the document the script leaves holds the charts and the world picture. A screenshot of the page
// is kept in the build's Artifacts folder. Without Chromium the test is skipped, saying so.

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

namespace
{
	std::optional<std::string> FindChromium()
	{
		const char* Path = std::getenv("PATH");
		std::istringstream Dirs(Path ? Path : "");
		for (std::string Dir; std::getline(Dirs, Dir, ':');)
		{
			for (const char* Name : {"chromium", "chromium-browser"})
			{
				const std::filesystem::path Candidate = std::filesystem::path(Dir) / Name;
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
			Result += C == '\'' ? std::string("'\\''") : std::string(1, C);
		}
		return Result + "'";
	}

	/** Runs headless Chromium on the page with a new, empty profile; its standard output, or nullopt when it fails. */
	std::optional<std::string> RunChromium(const std::string& Browser, const std::string& Page, const std::string& Action, const std::string& Name)
	{
		const std::string Profile = TempPath(Name + "-profile");
		std::filesystem::create_directories(Profile);
		std::string Command = "timeout 60 " + Quoted(Browser) + " --headless --disable-gpu --disable-quic --no-first-run --disable-background-networking --disable-component-update --disable-sync --hide-scrollbars";
		// Chromium refuses to run as root inside its own sandbox.
		Command += geteuid() == 0 ? " --no-sandbox" : "";
		Command += " --user-data-dir=" + Quoted(Profile) + " " + Action + " " + Quoted("file://" + std::filesystem::absolute(Page).string());
		Command += " 2>" + Quoted(Profile + "/stderr.txt");
		FILE* Pipe = popen(Command.c_str(), "r");
		if (!Pipe)
		{
			return std::nullopt;
		}
		std::string Output;
		std::array<char, 65536> Chunk{};
		for (size_t Read = 0; (Read = std::fread(Chunk.data(), 1, Chunk.size(), Pipe)) > 0;)
		{
			Output.append(Chunk.data(), Read);
		}
		return pclose(Pipe) == 0 ? std::optional<std::string>(Output) : std::nullopt;
	}

	size_t Count(const std::string& Text, const std::string& Part)
	{
		size_t Found = 0;
		for (size_t At = Text.find(Part); At != std::string::npos; At = Text.find(Part, At + Part.size()))
		{
			++Found;
		}
		return Found;
	}
}

TEST(ZRSandbox_ReportInBrowser, ChromiumDrawsTheChartsAndThePicture)
{
	const std::optional<std::string> Browser = FindChromium();
	if (!Browser)
	{
		GTEST_SKIP() << "Chromium is not installed, so the report was not opened in a browser: install Debian's chromium package (scripts/test does, when run as root)";
	}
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
		FramesWithEvents += Frame.at("events").empty() ? 0 : 1;
		AgentChoices += Frame.at("brains").at(0).at("chosen").is_null() ? 0 : 1;
	}

	const std::optional<std::string> Dom = RunChromium(*Browser, Page, "--dump-dom", "dom");
	ASSERT_TRUE(Dom) << "Chromium failed on " << Page;
	EXPECT_NE(Dom->find("data-drawn=\"yes\""), std::string::npos) << "the page's script did not run to its end:\n"
	                                                              << *Dom;
	// The chart shows the first brain.
	EXPECT_EQ(Count(*Dom, "class=\"score-line\""), Recording.at("brains").at(0).at("options").size()) << "a line per option";
	EXPECT_EQ(Count(*Dom, "class=\"chosen-band\""), AgentChoices) << "a shaded band per frame with a chosen option";
	EXPECT_EQ(Count(*Dom, "class=\"event-marker\""), FramesWithEvents) << "the scenario's events on the time axis";
	EXPECT_EQ(Count(*Dom, "class=\"hover-column\""), Frames.size()) << "each frame hovers with its considerations";
	EXPECT_NE(Dom->find("<td>= Alert 0.000 x NotStunned 1.000</td>"), std::string::npos) << "the considerations behind frame 0's scores";
	// The world picture.
	EXPECT_GT(Count(*Dom, "class=\"heat\""), 0u) << "the map's heat layer";
	EXPECT_EQ(Count(*Dom, "class=\"colour-scale\""), Recording.at("maps").size()) << "a colour scale per map";
	EXPECT_EQ(Count(*Dom, "class=\"path\""), Recording.at("actors").size()) << "each actor's path";
	EXPECT_GT(Count(*Dom, "class=\"found-cell\""), 0u) << "the cell the agent's search found";
	EXPECT_EQ(Count(*Dom, "class=\"marker\""), Frames.at(0).at("markers").size()) << "the smart objects and slots, by state";
	EXPECT_EQ(Count(*Dom, "class=\"area\""), Recording.at("areas").size()) << "the navigation floor and the blocked places";

	const std::filesystem::path Shot = std::filesystem::path(ZR_SANDBOX_ARTIFACT_DIR) / "report-default.png";
	std::filesystem::create_directories(Shot.parent_path());
	std::filesystem::remove(Shot);
	ASSERT_TRUE(RunChromium(*Browser, Page, "--window-size=1200,2200 --screenshot=" + Quoted(Shot.string()), "screenshot")) << "Chromium failed to take the screenshot";
	const std::string Png = ReadTextFile(Shot.string());
	EXPECT_EQ(Png.rfind("\x89PNG", 0), 0u) << Shot;
	EXPECT_GT(Png.size(), 20000u) << "a page drawn, not a blank one: " << Shot;
}

TEST(ZRSandbox_ReportInBrowser, ChromiumMarksEachFailedExpectationUnderItsFrame)
{
	const std::optional<std::string> Browser = FindChromium();
	if (!Browser)
	{
		GTEST_SKIP() << "Chromium is not installed, so the report was not opened in a browser: install Debian's chromium package (scripts/test does, when run as root)";
	}
	const std::string Page = TempPath("failing-report.html");
	const std::string Scenario = PatchScenario(ReadTextFile(GetDefaultScenarioPath()), R"([
		{"op": "add", "path": "/expect/-", "value": {"at": 3, "actor": "Agent", "chose": "Idle"}},
		{"op": "add", "path": "/expect/-", "value": {"at": 8, "actor": "Mage", "chose": "Wait"}}])");
	const FSandboxResult Result = PlayScenario("failing.json", Scenario, {"--quiet", "--report", Page});
	ASSERT_EQ(Result.Exit, ESandboxExit::Failure) << Result.Err;
	const std::optional<std::string> Dom = RunChromium(*Browser, Page, "--dump-dom", "dom");
	ASSERT_TRUE(Dom) << "Chromium failed on " << Page;
	EXPECT_EQ(Count(*Dom, "class=\"expectation-failure\""), 2u) << "a mark per failed expectation, whichever brain the chart shows";
	EXPECT_NE(Dom->find("/expect/7: frame 3: expected Agent to choose Idle"), std::string::npos) << "the mark's title says what failed";
}
