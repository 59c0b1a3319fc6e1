/*
 * Prints failed assertions to stderr and decides whether the program goes on. The two check
 * handlers print the failed expression, with a formatted message in the second, and then abort.
 * The two ensure handlers print under the control of a flag supplied by the caller and return, so
 * execution continues.
 */
#include "Misc/AssertionMacros.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

namespace UE::Assert::Private
{
	namespace
	{
		void PrintFailure(const ANSICHAR* Kind, const ANSICHAR* Expression, const ANSICHAR* File, int32 Line)
		{
			std::fprintf(stderr, "%s: %s [File:%s] [Line: %d]\n", Kind, Expression, File, Line);
		}

		void PrintMessage(const TCHAR* Format, std::va_list Args)
		{
			std::vfprintf(stderr, Format, Args);
			std::fputc('\n', stderr);
		}

		/** Whether this failure is one to report; marks the call site as reported. */
		bool ShouldReport(bool& bReported, bool bAlways)
		{
			// With bAlways false, a flag that starts false gives one report and silence
			// afterwards; with bAlways true the flag is still set but does not suppress anything.
			const bool bReport = bAlways || !bReported;
			bReported = true;
			return bReport;
		}

		[[noreturn]] void EndProgram()
		{
			// abort() need not flush open streams, so the text is pushed out first.
			std::fflush(stderr);
			std::abort();
		}
	}

	void OnCheckFailed(const ANSICHAR* Expression, const ANSICHAR* File, int32 Line)
	{
		PrintFailure("Assertion failed", Expression, File, Line);
		EndProgram();
	}

	void OnCheckFailedf(const ANSICHAR* Expression, const ANSICHAR* File, int32 Line, const TCHAR* Format, ...)
	{
		PrintFailure("Assertion failed", Expression, File, Line);
		std::va_list Args;
		va_start(Args, Format);
		PrintMessage(Format, Args);
		va_end(Args);
		EndProgram();
	}

	bool OnEnsureFailed(bool& bReported, bool bAlways, const ANSICHAR* Expression, const ANSICHAR* File, int32 Line)
	{
		if (ShouldReport(bReported, bAlways))
		{
			PrintFailure("Ensure condition failed", Expression, File, Line);
		}
		// False whether or not anything was printed, so the result does not reveal a suppressed
		// report.
		return false;
	}

	bool OnEnsureFailedf(bool& bReported, bool bAlways, const ANSICHAR* Expression, const ANSICHAR* File, int32 Line, const TCHAR* Format, ...)
	{
		if (ShouldReport(bReported, bAlways))
		{
			PrintFailure("Ensure condition failed", Expression, File, Line);
			std::va_list Args;
			va_start(Args, Format);
			PrintMessage(Format, Args);
			va_end(Args);
		}
		return false;
	}
}
