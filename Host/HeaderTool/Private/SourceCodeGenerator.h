#pragma once

#include "HeaderTool/GenerationContext.h"
#include "HeaderTool/ReflectionModel.h"

#include <string>

namespace ZRHeaderTool
{
	/** The text of "<Stem>.gen.cpp". */
	std::string GenerateSourceCode(const FHeaderInfo& Header, const FGenerationContext& Context);
}
