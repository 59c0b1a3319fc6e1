/*
 * Collects the text elements of drawn markup with a regular expression and compares pairs of them
 * by estimated boxes, so that a layout can be checked without measuring a font.
 */
#include "DrawnLabels.h"

#include <regex>

std::vector<FDrawnLabel> ReadDrawnLabels(const std::string& Markup, const std::string& Attributes)
{
	std::vector<FDrawnLabel> Labels;
	const std::regex Text("<text x=\"([-0-9.e+]+)\" y=\"([-0-9.e+]+)\" font-size=\"([0-9.e+-]+)\"" + Attributes + ">([^<]*)</text>");
	for (std::sregex_iterator It(Markup.begin(), Markup.end(), Text), End; It != End; ++It)
	{
		Labels.push_back(FDrawnLabel{std::stod((*It)[1]), std::stod((*It)[2]), std::stod((*It)[3]), (*It)[4]});
	}
	return Labels;
}

bool LabelsOverlap(const FDrawnLabel& A, const FDrawnLabel& B)
{
	const double WidthA = 0.6 * A.Size * static_cast<double>(A.Text.size());
	const double WidthB = 0.6 * B.Size * static_cast<double>(B.Text.size());
	// The comparisons are strict, so boxes that merely touch do not overlap.
	return A.X < B.X + WidthB && B.X < A.X + WidthA && A.Y - A.Size < B.Y && B.Y - B.Size < A.Y;
}
