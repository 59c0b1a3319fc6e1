#pragma once

#include "CoreMinimal.h"

#include <istream>
#include <string>

namespace SandboxFileText
{
	/** The largest scenario file read: a crowd written with "copies" takes a fraction of it, and the parsed document a dozen times its text. */
	constexpr int64 MaxScenarioBytes = int64{32} << 20;

	/**
	 * The stream's text, read a piece at a time; FSandboxError once it passes MaxBytes, so that a
	 * device or a pipe that never ends (/dev/zero) costs no more than the limit.
	 */
	std::string ReadAtMost(std::istream& In, int64 MaxBytes);
}
