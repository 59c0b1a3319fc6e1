#pragma once

#include <ostream>

class FSandboxRecording;

/**
 * The report: one self-contained HTML page (its script and styles inline, nothing fetched) that
 * draws a recording (see SandboxRecording.h): per brain each option's score over the frames, with
 * the chosen option shaded, the considerations behind a frame's scores and the events on the time
 * axis; per actor its attributes, tags and abilities over the frames; and the world picture frame
 * by frame under a slider.
 */
namespace SandboxReport
{
	void Write(const FSandboxRecording& Recording, std::ostream& Out);
}
