#include "SandboxSvg.h"

#include <algorithm>

namespace
{
	constexpr double MinimumMargin = 100.0;
	constexpr double PictureWidth = 800.0;
}

void FSandboxSvg::Include(double X, double Y)
{
	MinX = bHasBounds ? std::min(MinX, X) : X;
	MinY = bHasBounds ? std::min(MinY, Y) : Y;
	MaxX = bHasBounds ? std::max(MaxX, X) : X;
	MaxY = bHasBounds ? std::max(MaxY, Y) : Y;
	bHasBounds = true;
}

std::string FSandboxSvg::ToDocument() const
{
	// Actors standing still would give an empty frame; the margin keeps some world around them.
	const double Margin = std::max(MinimumMargin, 0.1 * std::max(MaxX - MinX, MaxY - MinY));
	const double Left = MinX - Margin;
	const double Top = MinY - Margin;
	const double Width = MaxX - MinX + 2.0 * Margin;
	const double Height = MaxY - MinY + 2.0 * Margin;
	std::ostringstream Document;
	Document << "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"" << Left << ' ' << Top << ' ' << Width << ' ' << Height << "\" width=\"" << PictureWidth << "\" height=\"" << PictureWidth * Height / Width << "\">\n";
	Document << "<rect x=\"" << Left << "\" y=\"" << Top << "\" width=\"" << Width << "\" height=\"" << Height << "\" fill=\"white\"/>\n";
	Document << BodyText.str();
	Document << "</svg>\n";
	return Document.str();
}

std::string FSandboxSvg::Escape(const std::string& Text)
{
	std::string Escaped;
	for (const char C : Text)
	{
		switch (C)
		{
			case '&':
				Escaped += "&amp;";
				break;
			case '<':
				Escaped += "&lt;";
				break;
			case '>':
				Escaped += "&gt;";
				break;
			case '"':
				Escaped += "&quot;";
				break;
			default:
				// XML holds no control character but tab and the line breaks.
				if (static_cast<unsigned char>(C) >= 0x20 || C == '\t' || C == '\n' || C == '\r')
				{
					Escaped += C;
				}
				break;
		}
	}
	return Escaped;
}
