#pragma once

#include <string>
#include <string_view>

namespace ZRHeaderTool
{
	/**
	 * Turns the raw text of a comment (a block comment or a run of line comments) into tooltip
	 * text: comment markers, "*" gutters and surrounding blanks removed, lines joined with '\n',
	 * leading and trailing empty lines dropped.
	 */
	std::string NormaliseDocComment(std::string_view RawComment);
}
