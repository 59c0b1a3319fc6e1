#pragma once

#include <ostream>
#include <sstream>
#include <string>
#include <vector>

/** How a legend entry shows what it names. */
enum class ESandboxSvgSwatch
{
	Line,
	DashedLine,
	Fill,
	DashedOutline,
	Dot,
};

/**
 * A top-down picture of the world, with a title above and a legend below. Elements are written in
 * world units, X to the right and Y downwards; the frame of the picture grows to hold every point
 * passed to Include. Text is sized to the picture, not to the world: a label reads the same on a
 * tavern of 5 m and on a village of 600 m, and labels are placed where they overlap no other.
 */
class FSandboxSvg
{
public:
	/** Makes the picture show this point. */
	void Include(double X, double Y);
	/** Where SVG elements go. Strokes stay readable at any scale with vector-effect="non-scaling-stroke". */
	std::ostream& Body() { return BodyText; }
	/**
	 * A text beside a point of the world, Pixels away from it (a marker's radius): right of it, or
	 * left of it, or a line above or below, wherever it overlaps no label placed before and no
	 * marker; left out when there is no such place.
	 */
	void Label(double X, double Y, const std::string& Text, const std::string& Colour, double Pixels = 0.0);
	/** Keeps labels off a circle of the world (a smart object), in world units. */
	void KeepClear(double X, double Y, double Radius);
	/**
	 * A dot at a point of the world (an actor, a slot), Pixels in radius whatever the world's size,
	 * filled with Fill ("none" for a ring) and outlined with Stroke; labels keep off it. Tooltip, when
	 * given, is its tooltip.
	 */
	void Marker(double X, double Y, double Pixels, const std::string& Fill, const std::string& Stroke, const std::string& Tooltip = "");
	void SetTitle(const std::string& InTitle) { Title = InTitle; }
	/** An entry of the legend, once however often it is added. */
	void AddLegend(ESandboxSvgSwatch Swatch, const std::string& Colour, const std::string& Text);
	/** A map's colour scale in the legend: blue at -Largest, white at 0, red at +Largest. */
	void AddColourScale(const std::string& Name, double Largest);
	/** The whole document: the title, the elements framed around every included point with a margin, the labels and the legend. */
	std::string ToDocument() const;

	/** Text made safe for element content and attribute values. */
	static std::string Escape(const std::string& Text);

	/** The picture's width, in pixels; text is sized against it. */
	static constexpr double PictureWidth = 800.0;
	static constexpr double LabelPixels = 12.0;

private:
	struct FLabel
	{
		double X = 0.0;
		double Y = 0.0;
		std::string Text;
		std::string Colour;
		double Pixels = 0.0;
	};

	struct FLegendEntry
	{
		ESandboxSvgSwatch Swatch = ESandboxSvgSwatch::Fill;
		std::string Colour;
		std::string Text;
	};

	struct FColourScale
	{
		std::string Name;
		double Largest = 0.0;
	};

	struct FView
	{
		double Left = 0.0;
		double Top = 0.0;
		double Width = 0.0;
		double Height = 0.0;
		/** Pixels per world unit. */
		double Scale = 1.0;
	};

	FView GetView() const;
	void WriteMarkers(const FView& View, std::ostream& Out) const;
	void WriteLabels(const FView& View, std::ostream& Out) const;
	/** The legend's rows under the world; returns its height in pixels. */
	double WriteLegend(double Top, std::ostream& Out) const;

	std::ostringstream BodyText;
	double MinX = 0.0;
	double MinY = 0.0;
	double MaxX = 0.0;
	double MaxY = 0.0;
	bool bHasBounds = false;
	std::string Title;
	std::vector<FLabel> Labels;
	struct FCircle
	{
		double X = 0.0;
		double Y = 0.0;
		double Radius = 0.0;
	};
	std::vector<FCircle> ClearCircles;
	struct FMarker
	{
		double X = 0.0;
		double Y = 0.0;
		double Pixels = 0.0;
		std::string Fill;
		std::string Stroke;
		std::string Title;
	};
	std::vector<FMarker> Markers;
	std::vector<FLegendEntry> Legend;
	std::vector<FColourScale> ColourScales;
};
