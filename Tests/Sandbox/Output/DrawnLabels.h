#pragma once

#include <string>
#include <vector>

/** A text a picture or a page drew: where its baseline starts, how large, and what it says. */
struct FDrawnLabel
{
	double X = 0.0;
	double Y = 0.0;
	double Size = 0.0;
	std::string Text;
};

/**
 * Every <text x="..." y="..." font-size="..." ...>Text</text> of the markup, in order; Attributes is
 * a regular expression for what follows the size inside the tag (a class, say).
 */
std::vector<FDrawnLabel> ReadDrawnLabels(const std::string& Markup, const std::string& Attributes = "[^>]*");

/** Whether two labels' boxes overlap, a character taken as 0.6 of the size wide and a line as high as the size. */
bool LabelsOverlap(const FDrawnLabel& A, const FDrawnLabel& B);
