#include "SandboxSvg.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace
{
	constexpr double MinimumMargin = 100.0;
	constexpr double TitlePixels = 16.0;
	constexpr double TitleHeight = 30.0;
	constexpr double LegendRow = 22.0;
	constexpr double LegendPadding = 8.0;
	/** A character of sans-serif text is about this share of its size wide. */
	constexpr double CharacterWidth = 0.6;
	constexpr int ScaleSteps = 16;
	constexpr double ScaleStepWidth = 10.0;

	/** A box whose Y is the text's baseline: it spans [Y - Height, Y]. */
	struct FBox
	{
		double X = 0.0;
		double Y = 0.0;
		double Width = 0.0;
		double Height = 0.0;
	};

	// Spans are compared strictly, so boxes that only touch do not overlap: beside a box at X 0
	// with width 10, one starting at X 10 is clear.
	bool Overlaps(const FBox& A, const FBox& B)
	{
		return A.X < B.X + B.Width && B.X < A.X + A.Width && A.Y - A.Height < B.Y && B.Y - B.Height < A.Y;
	}

	// An estimate from the byte count, as no font is measured: 10 ASCII characters at size 12 give
	// 72. A non-ASCII character takes several UTF-8 bytes and so counts as several.
	double TextWidth(const std::string& Text, double Size)
	{
		return Size * CharacterWidth * static_cast<double>(Text.size());
	}

	std::string Figure(double Value)
	{
		char Text[64];
		std::snprintf(Text, sizeof(Text), "%.3f", Value);
		return Text;
	}

	/** The colour the maps' heat uses for a share of the largest magnitude, from -1 to 1. */
	std::string HeatFill(double Share, double& OutOpacity)
	{
		OutOpacity = 0.6 * std::min(1.0, std::abs(Share));
		return Share > 0.0 ? "#d62728" : "#1f77b4";
	}
}

void FSandboxSvg::Include(double X, double Y)
{
	// The first point replaces all four zero defaults; otherwise a world far from the origin would
	// be stretched to reach (0, 0).
	MinX = bHasBounds ? std::min(MinX, X) : X;
	MinY = bHasBounds ? std::min(MinY, Y) : Y;
	MaxX = bHasBounds ? std::max(MaxX, X) : X;
	MaxY = bHasBounds ? std::max(MaxY, Y) : Y;
	bHasBounds = true;
}

void FSandboxSvg::Label(double X, double Y, const std::string& Text, const std::string& Colour, double Pixels)
{
	Labels.push_back(FLabel{X, Y, Text, Colour, Pixels});
}

void FSandboxSvg::KeepClear(double X, double Y, double Radius)
{
	ClearCircles.push_back(FCircle{X, Y, Radius});
}

void FSandboxSvg::AddLegend(ESandboxSvgSwatch Swatch, const std::string& Colour, const std::string& Text)
{
	// Only the text is compared: a second entry with the same words but another colour or swatch
	// is dropped, and the first one stays.
	if (std::none_of(Legend.begin(), Legend.end(), [&Text](const FLegendEntry& Entry)
	                 { return Entry.Text == Text; }))
	{
		Legend.push_back(FLegendEntry{Swatch, Colour, Text});
	}
}

void FSandboxSvg::AddColourScale(const std::string& Name, double Largest)
{
	ColourScales.push_back(FColourScale{Name, Largest});
}

void FSandboxSvg::Marker(double X, double Y, double Pixels, const std::string& Fill, const std::string& Stroke, const std::string& Tooltip)
{
	// Only the centre enters the bounds, since the radius in world units is not known yet;
	// GetView's margin leaves room around it.
	Include(X, Y);
	Markers.push_back(FMarker{X, Y, Pixels, Fill, Stroke, Tooltip});
}

// The scale comes from the width alone and the height follows it, so a tall world gives a tall
// picture. Points spanning 300 by 100 get a margin of 100, a view of 500 by 300 and a scale of 800
// / 500 = 1.6. With nothing included, the view is 200 by 200 around the origin.
FSandboxSvg::FView FSandboxSvg::GetView() const
{
	// Actors standing still would give an empty frame; the margin keeps some world around them.
	const double Margin = std::max(MinimumMargin, 0.1 * std::max(MaxX - MinX, MaxY - MinY));
	FView View;
	View.Left = MinX - Margin;
	View.Top = MinY - Margin;
	View.Width = MaxX - MinX + 2.0 * Margin;
	View.Height = MaxY - MinY + 2.0 * Margin;
	View.Scale = PictureWidth / View.Width;
	return View;
}

void FSandboxSvg::WriteMarkers(const FView& View, std::ostream& Out) const
{
	for (const FMarker& Marker : Markers)
	{
		Out << "<circle cx=\"" << Marker.X << "\" cy=\"" << Marker.Y << "\" r=\"" << Marker.Pixels / View.Scale << "\" fill=\"" << Marker.Fill << "\" stroke=\"" << Marker.Stroke << "\" vector-effect=\"non-scaling-stroke\"";
		if (Marker.Title.empty())
		{
			Out << "/>\n";
			continue;
		}
		Out << "><title>" << Escape(Marker.Title) << "</title></circle>\n";
	}
}

void FSandboxSvg::WriteLabels(const FView& View, std::ostream& Out) const
{
	const double Size = LabelPixels / View.Scale;
	const double Gap = 0.5 * Size;
	std::vector<FBox> Taken;
	// A circle is taken as its bounding square, whose lower edge is Y + Radius because Y runs
	// downwards.
	const auto KeepOff = [&Taken](double X, double Y, double Radius)
	{ Taken.push_back(FBox{X - Radius, Y + Radius, 2.0 * Radius, 2.0 * Radius}); };
	for (const FCircle& Circle : ClearCircles)
	{
		KeepOff(Circle.X, Circle.Y, Circle.Radius);
	}
	for (const FMarker& Marker : Markers)
	{
		KeepOff(Marker.X, Marker.Y, Marker.Pixels / View.Scale);
	}
	// Earlier labels keep their places, so the order of the Label calls decides which text is left
	// out in a crowd.
	for (const FLabel& Label : Labels)
	{
		const double Width = TextWidth(Label.Text, Size);
		const double Height = 1.1 * Size;
		const double Away = Label.Pixels / View.Scale + Gap;
		// Tries the point's own line, then one line up, one down, and so on to three; on each line
		// the right side comes before the left, which makes 14 places at most.
		for (const int Nudge : {0, -1, 1, -2, 2, -3, 3})
		{
			bool bPlaced = false;
			for (const double Left : {Label.X + Away, Label.X - Away - Width})
			{
				const FBox Box{Left, Label.Y + 0.35 * Size + Nudge * Height, Width, Height};
				if (std::none_of(Taken.begin(), Taken.end(), [&Box](const FBox& Other)
				                 { return Overlaps(Box, Other); }))
				{
					Taken.push_back(Box);
					Out << "<text x=\"" << Box.X << "\" y=\"" << Box.Y << "\" font-size=\"" << Size << "\" font-family=\"sans-serif\" fill=\"" << Label.Colour << "\">" << Escape(Label.Text) << "</text>\n";
					bPlaced = true;
					break;
				}
			}
			if (bPlaced)
			{
				break;
			}
		}
	}
}

double FSandboxSvg::WriteLegend(double Top, std::ostream& Out) const
{
	double X = LegendPadding;
	double Row = Top + LegendPadding;
	// Reserves a width and returns where it starts, moving to a new row first when it would pass
	// the right padding. The X test keeps an item too wide for a row from leaving an empty one
	// before it. It changes Row, so callers read Row only afterwards.
	const auto Advance = [&X, &Row](double Width)
	{
		if (X > LegendPadding && X + Width > PictureWidth - LegendPadding)
		{
			X = LegendPadding;
			Row += LegendRow;
		}
		const double Start = X;
		X += Width + 18.0;
		return Start;
	};
	const auto Text = [&Out](double At, double Baseline, const std::string& Words)
	{
		Out << "<text x=\"" << At << "\" y=\"" << Baseline << "\" font-size=\"" << LabelPixels << "\" font-family=\"sans-serif\" fill=\"#333333\">" << Escape(Words) << "</text>\n";
	};
	for (const FColourScale& Scale : ColourScales)
	{
		const std::string Before = "map " + Scale.Name + ": " + Figure(-Scale.Largest);
		const std::string After = Figure(Scale.Largest);
		const double BeforeWidth = TextWidth(Before, LabelPixels);
		const double Start = Advance(BeforeWidth + 8.0 + ScaleSteps * ScaleStepWidth + 4.0 + TextWidth(After, LabelPixels));
		Text(Start, Row + 12.0, Before);
		Out << "<g class=\"colour-scale\">";
		for (int Step = 0; Step < ScaleSteps; ++Step)
		{
			double Opacity = 0.0;
			// The middle of each step, mapped to -1..1: step 0 gives -0.9375 and step 15 gives
			// 0.9375.
			const std::string Fill = HeatFill(2.0 * (Step + 0.5) / ScaleSteps - 1.0, Opacity);
			Out << "<rect x=\"" << Start + BeforeWidth + 4.0 + Step * ScaleStepWidth << "\" y=\"" << Row << "\" width=\"" << ScaleStepWidth << "\" height=\"14\" fill=\"" << Fill << "\" fill-opacity=\"" << Opacity << "\" stroke=\"#cccccc\" stroke-width=\"0.5\"/>";
		}
		Out << "</g>\n";
		Text(Start + BeforeWidth + 8.0 + ScaleSteps * ScaleStepWidth, Row + 12.0, After);
	}
	for (const FLegendEntry& Entry : Legend)
	{
		const double Start = Advance(20.0 + TextWidth(Entry.Text, LabelPixels));
		const double Middle = Row + 7.0;
		switch (Entry.Swatch)
		{
			case ESandboxSvgSwatch::Line:
			case ESandboxSvgSwatch::DashedLine:
				Out << "<line x1=\"" << Start << "\" y1=\"" << Middle << "\" x2=\"" << Start + 14.0 << "\" y2=\"" << Middle << "\" stroke=\"" << Entry.Colour << "\" stroke-width=\"2\"" << (Entry.Swatch == ESandboxSvgSwatch::DashedLine ? " stroke-dasharray=\"3\"" : "") << "/>\n";
				break;
			case ESandboxSvgSwatch::Fill:
			case ESandboxSvgSwatch::DashedOutline:
				Out << "<rect x=\"" << Start << "\" y=\"" << Row << "\" width=\"14\" height=\"14\" " << (Entry.Swatch == ESandboxSvgSwatch::Fill ? "fill=\"" + Entry.Colour + "\" fill-opacity=\"0.6\"" : "fill=\"none\" stroke-dasharray=\"3\"") << " stroke=\"" << Entry.Colour << "\"/>\n";
				break;
			case ESandboxSvgSwatch::Dot:
				Out << "<circle cx=\"" << Start + 7.0 << "\" cy=\"" << Middle << "\" r=\"6\" fill=\"" << Entry.Colour << "\"/>\n";
				break;
		}
		Text(Start + 20.0, Row + 12.0, Entry.Text);
	}
	const bool bEmpty = ColourScales.empty() && Legend.empty();
	// One row takes 8 + 22 + 8 = 38 pixels; an empty legend takes none, so no blank band is left.
	return bEmpty ? 0.0 : Row - Top + LegendRow + LegendPadding;
}

std::string FSandboxSvg::ToDocument() const
{
	const FView View = GetView();
	const double WorldHeight = View.Height * View.Scale;
	// The legend goes to a buffer first, because its height is needed in the opening svg tag.
	std::ostringstream Legends;
	const double LegendHeight = WriteLegend(TitleHeight + WorldHeight, Legends);
	const double Height = TitleHeight + WorldHeight + LegendHeight;
	std::ostringstream Document;
	Document << "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 " << PictureWidth << ' ' << Height << "\" width=\"" << PictureWidth << "\" height=\"" << Height << "\">\n";
	Document << "<rect x=\"0\" y=\"0\" width=\"" << PictureWidth << "\" height=\"" << Height << "\" fill=\"white\"/>\n";
	Document << "<text x=\"" << LegendPadding << "\" y=\"" << TitlePixels + 6.0 << "\" font-size=\"" << TitlePixels << "\" font-weight=\"bold\" font-family=\"sans-serif\" fill=\"#222222\">" << Escape(Title) << "</text>\n";
	// The nested viewBox maps world units to pixels. Later elements paint over earlier ones, so
	// labels end up on top of markers, and markers on top of the body.
	Document << "<svg x=\"0\" y=\"" << TitleHeight << "\" width=\"" << PictureWidth << "\" height=\"" << WorldHeight << "\" viewBox=\"" << View.Left << ' ' << View.Top << ' ' << View.Width << ' ' << View.Height << "\">\n";
	Document << BodyText.str();
	WriteMarkers(View, Document);
	WriteLabels(View, Document);
	Document << "</svg>\n";
	Document << Legends.str();
	Document << "</svg>\n";
	return Document.str();
}

// Works byte by byte. The cast to unsigned keeps UTF-8 bytes from 0x80 up, which a signed char
// would hold as negative and the test would drop. Single quotes pass unchanged, so escaped
// attribute values must stand in double quotes.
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
