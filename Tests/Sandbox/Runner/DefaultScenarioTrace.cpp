/*
 * Plays the default scenario once and turns its printed trace back into data that a test can
 * compare with a hand-written row. ExpectCheckpoint takes the shared run, has one actor's brain
 * blocks read into a list of frames, and checks the row's span of frames against it. World lines
 * go through LineAfter, which searches the trace text again for each one. Reading rests on
 * indentation and fixed prefixes, so the readers must change together with the trace's layout.
 */
#include "DefaultScenarioTrace.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

namespace
{
	/** "  Agent chose Idle" and "  Mage keeps Heal running (...)" head a brain's block. */
	bool ReadHeading(const std::string& Line, std::string& OutActor, std::string& OutChosen)
	{
		// npos is the largest size_t, so min gives the word that is found, and npos only when
		// neither is. In "  Agent chose Idle" that is 7: the actor is the 5 characters from 2, the
		// choice starts at 8.
		const size_t ChoseAt = std::min(Line.find(" chose "), Line.find(" keeps "));
		if (Line.rfind("  ", 0) != 0 || Line.size() < 3 || Line[2] == ' ' || ChoseAt == std::string::npos)
		{
			return false;
		}
		OutActor = Line.substr(2, ChoseAt - 2);
		OutChosen = Line.substr(ChoseAt + 1);
		return true;
	}

	/** "    * Act   1.000 = ..." (the mark is "* ", "+ " or blank): the line from the mark on, its runs of spaces made one. */
	bool ReadOptionLine(const std::string& Line, std::string& OutScores)
	{
		if (Line.size() < 7 || Line.rfind("    ", 0) != 0 || Line[6] == ' ' || Line[5] != ' ' || (Line[4] != '*' && Line[4] != '+' && Line[4] != ' '))
		{
			return false;
		}
		std::istringstream Words(Line);
		OutScores.clear();
		for (std::string Word; Words >> Word;)
		{
			OutScores += (OutScores.empty() ? "" : " ") + Word;
		}
		return true;
	}
}

const FSandboxResult& PlayDefaultScenario()
{
	static const FSandboxResult Result = RunSandbox({});
	return Result;
}

std::vector<FTracedBrainFrame> ReadBrainFrames(const std::string& Trace, const std::string& Actor)
{
	std::vector<FTracedBrainFrame> Frames;
	std::istringstream Lines(Trace);
	// The actor's option lines and deeds are those of its block, up to the next heading.
	bool bInActorBlock = false;
	for (std::string Line; std::getline(Lines, Line) && Line.rfind("Summary", 0) != 0;)
	{
		std::string HeadingActor;
		std::string Chosen;
		std::string Scores;
		if (Line.rfind("Frame ", 0) == 0)
		{
			Frames.push_back(FTracedBrainFrame{std::stoi(Line.substr(6)), "", {}, {}});
			bInActorBlock = false;
		}
		else if (Frames.empty())
		{
			continue;
		}
		else if (ReadHeading(Line, HeadingActor, Chosen))
		{
			bInActorBlock = HeadingActor == Actor;
			// Another actor's heading must leave the choice already read for Actor in this frame
			// as it is.
			Frames.back().Chosen = bInActorBlock ? Chosen : Frames.back().Chosen;
		}
		else if (Line.rfind("  after the tick:", 0) == 0)
		{
			bInActorBlock = false;
		}
		else if (bInActorBlock && Line.rfind("    > ", 0) == 0)
		{
			Frames.back().Events.push_back(Line.substr(6));
		}
		else if (bInActorBlock && ReadOptionLine(Line, Scores))
		{
			Frames.back().Scores.push_back(Scores);
		}
	}
	return Frames;
}

std::map<std::string, std::string> ReadSummary(const std::string& Trace)
{
	std::map<std::string, std::string> Lines;
	// The newline ties the word to the start of a line, and Start + 1 skips it. The heading line
	// goes into the map too, and a name that comes twice keeps its last text.
	const size_t Start = Trace.find("\nSummary");
	std::istringstream Summary(Start == std::string::npos ? std::string() : Trace.substr(Start + 1));
	for (std::string Line; std::getline(Summary, Line);)
	{
		std::istringstream Words(Line);
		std::string Name;
		Words >> Name >> std::ws;
		std::string Rest;
		std::getline(Words, Rest);
		Lines[Name] = Rest;
	}
	return Lines;
}

std::string LineAfter(const std::string& Trace, int Frame, const std::string& Name)
{
	const std::string Prefix = "  " + Name + ": ";
	const std::vector<std::string> Lines = FrameLinesStartingWith(Trace, Frame, {Prefix.c_str()});
	if (Lines.size() > 1)
	{
		return std::to_string(Lines.size()) + " lines";
	}
	return Lines.empty() ? std::string() : Lines.front().substr(Prefix.size());
}

void ExpectCheckpoint(const std::string& Actor, const FDefaultScenarioCheckpoint& Row)
{
	const FSandboxResult& Result = PlayDefaultScenario();
	ASSERT_EQ(Result.Exit, ESandboxExit::Success) << Result.Err;
	const std::vector<FTracedBrainFrame> Frames = ReadBrainFrames(Result.Out, Actor);
	// Frames are taken by position, so frame 9 is the tenth block. The cast turns a negative
	// LastFrame into a huge number, which fails here.
	ASSERT_LT(static_cast<size_t>(Row.LastFrame), Frames.size()) << Result.Out;
	for (int Frame = Row.FirstFrame; Frame <= Row.LastFrame; ++Frame)
	{
		SCOPED_TRACE("frame " + std::to_string(Frame));
		const FTracedBrainFrame& Traced = Frames[static_cast<size_t>(Frame)];
		EXPECT_EQ(Traced.Chosen, Row.Chosen);
		EXPECT_EQ(Traced.Scores, Row.Scores);
		EXPECT_EQ(Traced.Events, Row.Events) << "in the order the brain made them";
		for (const FWorldLine& Line : Row.World)
		{
			EXPECT_EQ(LineAfter(Result.Out, Frame, Line.Name), Line.Text) << Line.Name;
		}
	}
}
