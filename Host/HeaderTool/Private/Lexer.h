#pragma once

#include "Token.h"

#include <string_view>
#include <vector>

namespace ZRHeaderTool
{
	/**
	 * Splits a header into tokens, comments and preprocessor lines included. Line endings may be
	 * LF or CRLF. Throws FHeaderToolError on an unterminated literal or comment.
	 */
	std::vector<FToken> LexSource(std::string_view Source);
}
