#pragma once

#include <string>
#include <string_view>

namespace ZRHeaderTool
{
	/** Quotes text as a C++ string literal, escaping backslashes, quotes and newlines. */
	std::string QuoteCppString(std::string_view Text);

	/** Decodes a plain "..." literal as spelled in the source, quotes included. */
	std::string UnquoteCppString(std::string_view Literal);
}
