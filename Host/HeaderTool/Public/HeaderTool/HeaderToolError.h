#pragma once

#include <stdexcept>
#include <string>

namespace ZRHeaderTool
{
	/** A fault in the reflected header; the tool reports it as "path:line: error: message". */
	class FHeaderToolError : public std::runtime_error
	{
	public:
		FHeaderToolError(int InLine, const std::string& InMessage);

		int GetLine() const
		{
			return Line;
		}

	private:
		int Line = 0;
	};

	[[noreturn]] void ThrowHeaderError(int Line, const std::string& Message);
}
