/*
 * Carries the header line of an error beside its message, so a catcher can report both.
 */
#include "HeaderTool/HeaderToolError.h"

namespace ZRHeaderTool
{
	FHeaderToolError::FHeaderToolError(int InLine, const std::string& InMessage)
	    : std::runtime_error(InMessage)
	    , Line(InLine)
	{
	}

	void ThrowHeaderError(int Line, const std::string& Message)
	{
		throw FHeaderToolError(Line, Message);
	}
}
