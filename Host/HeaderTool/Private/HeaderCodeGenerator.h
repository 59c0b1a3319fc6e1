#pragma once

#include "HeaderTool/GenerationContext.h"
#include "HeaderTool/ReflectionModel.h"

#include <string>

namespace ZRHeaderTool
{
	/** The text of "<Stem>.generated.h". */
	std::string GenerateHeaderCode(const FHeaderInfo& Header, const FGenerationContext& Context);
}
