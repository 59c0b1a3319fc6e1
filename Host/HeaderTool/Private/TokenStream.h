#pragma once

#include "Token.h"

#include <string>
#include <string_view>
#include <vector>

namespace ZRHeaderTool
{
	struct FIncludeDirective
	{
		std::string Path;
		int Line = 0;
	};

	/** The code tokens of a header, each carrying the doc comment above it, plus its #includes. */
	struct FTokenStream
	{
		std::vector<FToken> Tokens;
		std::vector<FIncludeDirective> Includes;
		int EndLine = 1;
	};

	FTokenStream TokenizeHeader(std::string_view Source);
}
