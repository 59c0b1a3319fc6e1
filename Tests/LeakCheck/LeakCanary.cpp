// A deliberate leak. Sanitizer builds run it under ctest with the suites' environment and expect
// LeakSanitizer's report, so that a leak check which stopped running fails the suite.

#include <cstdio>
#include <cstdlib>
#include <thread>

namespace
{
	void LeakOneBlock()
	{
		void* volatile Leaked = std::malloc(64);
		Leaked = nullptr;
	}
}

int main()
{
	// Shown only when the test fails: the options that decided whether the check ran.
	const char* const AsanOptions = std::getenv("ASAN_OPTIONS");
	const char* const LsanOptions = std::getenv("LSAN_OPTIONS");
	std::printf("ASAN_OPTIONS=%s LSAN_OPTIONS=%s\n", AsanOptions ? AsanOptions : "(unset)", LsanOptions ? LsanOptions : "(unset)");

	// Leaked on a thread that has ended: LeakSanitizer scans only live threads' stacks and
	// registers, so no stale copy of the address can make the block look reachable at exit.
	std::thread(&LeakOneBlock).join();
	return 0;
}
