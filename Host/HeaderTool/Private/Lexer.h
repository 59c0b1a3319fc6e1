#pragma once

#include "Token.h"

#include <string_view>
#include <vector>

namespace ZRHeaderTool
{
	/**
	 * Splits a header into tokens, comments and preprocessor lines included. Line endings may be
	 * LF or CRLF. Throws FHeaderToolError on an unterminated literal or comment, and on what the
	 * tool does not read: raw string literals, encoding prefixes, and characters that are not C++'s
	 * ASCII punctuation (such as '$') outside comments and literals.
	 */
	std::vector<FToken> LexSource(std::string_view Source);
}
