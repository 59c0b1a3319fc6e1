#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace ZRHeaderTool
{
	bool EqualsIgnoreCase(std::string_view A, std::string_view B);

	/** Strips spaces and tabs from both ends. */
	std::string_view TrimBlanks(std::string_view Text);

	std::vector<std::string_view> SplitLines(std::string_view Text);

	std::string ToUpperAscii(std::string_view Text);

	/** Replaces every character that cannot appear in a C++ identifier with '_'. */
	std::string MakeIdentifier(std::string_view Text);
}
