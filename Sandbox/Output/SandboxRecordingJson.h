#pragma once

#include <ostream>

class FSandboxRecording;

/** Where the recording's JSON goes: a file of its own, or a page's script element. */
enum class ESandboxJsonPlace
{
	File,
	/** Every '<', '>' and '&' written as \u003c, \u003e, \u0026 (and U+2028, U+2029 escaped), so that no text can end the script or open a comment. */
	Script,
};

/**
 * Writes the recording as the JSON object Sandbox/README.md documents, piece by piece, so that
 * writing it costs no more memory than one frame's piece beside the recording.
 */
void WriteRecordingJson(const FSandboxRecording& Recording, ESandboxJsonPlace Place, std::ostream& Out);
