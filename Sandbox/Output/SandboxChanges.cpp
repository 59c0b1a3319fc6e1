/*
 * Splits a frame's text into lines, links each to the line it belongs to by indentation, and
 * returns those whose key was not in the frame before, with their owners. The keys of the last
 * frame stay in PreviousKeys between calls, so frames must be passed once each and in playing
 * order.
 */
#include "SandboxChanges.h"

#include "SandboxTrace.h"

#include <cstring>
#include <sstream>
#include <vector>

namespace
{
	constexpr size_t NoOwner = static_cast<size_t>(-1);

	struct FLine
	{
		std::string Text;
		size_t Indent = 0;
		size_t Owner = NoOwner;
		/** The line with the first word of the block it stands in, so that two brains' equal lines stay apart. */
		std::string Key;
		bool bShown = false;
	};

	// The marks count, so "    * Hunt" and "      Hunt" both have an indent of 6 and belong to the
	// same line.
	size_t IndentOf(const std::string& Text)
	{
		size_t Indent = 0;
		while (Indent < Text.size() && std::strchr(" *+>", Text[Indent]) != nullptr)
		{
			++Indent;
		}
		return Indent;
	}

	bool HappensAnew(const std::string& Text)
	{
		const size_t First = Text.find_first_not_of(' ');
		return (First != std::string::npos && Text[First] == '>') || Text.rfind("  event: ", 0) == 0;
	}

	std::string FirstWord(const std::string& Text)
	{
		const size_t Start = Text.find_first_not_of(' ');
		return Start == std::string::npos ? std::string() : Text.substr(Start, Text.find(' ', Start) - Start);
	}

	std::vector<FLine> ReadLines(const std::string& Frame)
	{
		std::vector<FLine> Lines;
		std::istringstream Text(Frame);
		for (std::string Read; std::getline(Text, Read);)
		{
			FLine& Line = Lines.emplace_back();
			Line.Text = std::move(Read);
			Line.Indent = IndentOf(Line.Text);
			// The test decrements before the body runs, so the search starts at the line just
			// above and ends after index 0.
			for (size_t Candidate = Lines.size() - 1; Candidate-- > 0;)
			{
				if (Lines[Candidate].Indent < Line.Indent)
				{
					Line.Owner = Candidate;
					break;
				}
			}
			size_t Top = Lines.size() - 1;
			while (Lines[Top].Owner != NoOwner)
			{
				Top = Lines[Top].Owner;
			}
			// Only the top line's first word goes into the key: when "  Guard chose Hunt" becomes
			// "  Guard chose Flee", the lines beneath it keep their keys.
			Line.Key = FirstWord(Lines[Top].Text) + "|" + Line.Text;
		}
		return Lines;
	}
}

std::string FSandboxChangeFilter::Filter(const std::string& Frame)
{
	std::vector<FLine> Lines = ReadLines(Frame);
	std::set<std::string> Keys;
	for (size_t Index = 0; Index < Lines.size(); ++Index)
	{
		Keys.insert(Lines[Index].Key);
		if (!HappensAnew(Lines[Index].Text) && PreviousKeys.count(Lines[Index].Key) > 0)
		{
			continue;
		}
		// The climb may stop at a line already shown, since its owners were shown along with it.
		for (size_t Shown = Index; Shown != NoOwner && !Lines[Shown].bShown; Shown = Lines[Shown].Owner)
		{
			Lines[Shown].bShown = true;
		}
	}
	PreviousKeys = std::move(Keys);

	// The features' heading goes with any feature line shown.
	bool bAfterTick = false;
	// Going from the last line up, bAfterTick tells whether a line further down is shown, so a
	// heading with nothing shown below it is hidden even when its key is new.
	for (auto It = Lines.rbegin(); It != Lines.rend(); ++It)
	{
		if (It->Text == SandboxTrace::AfterTickHeading)
		{
			It->bShown = bAfterTick;
		}
		bAfterTick = bAfterTick || It->bShown;
	}
	std::string Shown;
	for (const FLine& Line : Lines)
	{
		Shown += Line.bShown ? Line.Text + "\n" : "";
	}
	return Shown;
}
