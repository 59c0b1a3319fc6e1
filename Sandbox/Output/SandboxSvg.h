#pragma once

#include <ostream>
#include <sstream>
#include <string>

/**
 * A top-down picture of the world. Elements are written in world units, X to the right and Y
 * downwards; the frame of the picture grows to hold every point passed to Include.
 */
class FSandboxSvg
{
public:
	/** Makes the picture show this point. */
	void Include(double X, double Y);
	/** Where SVG elements go. Strokes stay readable at any scale with vector-effect="non-scaling-stroke". */
	std::ostream& Body() { return BodyText; }
	/** The whole document: the elements framed around every included point, with a margin. */
	std::string ToDocument() const;

	/** Text made safe for element content and attribute values. */
	static std::string Escape(const std::string& Text);

private:
	std::ostringstream BodyText;
	double MinX = 0.0;
	double MinY = 0.0;
	double MaxX = 0.0;
	double MaxY = 0.0;
	bool bHasBounds = false;
};
