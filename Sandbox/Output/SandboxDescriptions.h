#pragma once

#include "CoreMinimal.h"

/**
 * How many findings the features have put into words since the program started. A feature keeps
 * what a consideration found as data during the frame and words it only when the trace asks for
 * it, so that a run that prints no trace words none; the tests hold the features to that.
 */
namespace SandboxDescriptions
{
	/** A feature worded one finding. */
	void CountOne();
	int64 GetCount();
}
