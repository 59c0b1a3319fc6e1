#pragma once

#include "HeaderTool/ReflectionModel.h"

#include <string_view>

namespace ZRHeaderTool
{
	/**
	 * Parses the reflected types of a header. Stem is the header's file name without ".h"; the
	 * header must include "<Stem>.generated.h" last. Throws FHeaderToolError on the first fault.
	 */
	FHeaderInfo ParseHeader(std::string_view Source, std::string_view Stem);
}
