/*
 * Writes a formatted finding to stderr behind a fixed marker, then aborts the process.
 */
#include "ZRFuzzTarget.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

void ZRFuzzFail(const char* Format, ...)
{
	std::va_list Args;
	va_start(Args, Format);
	std::fputs("FUZZ FINDING: ", stderr);
	std::vfprintf(stderr, Format, Args);
	std::fputc('\n', stderr);
	va_end(Args);
	std::abort();
}
