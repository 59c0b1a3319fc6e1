// A deliberate leak. Sanitizer builds run it under ctest with the suites' environment and expect
// LeakSanitizer's report, so that a leak check which stopped running fails the suite.

#include <cstdlib>

int main()
{
	void* volatile Leaked = std::malloc(64);
	Leaked = nullptr;
	return 0;
}
