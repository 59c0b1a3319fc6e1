# Warnings are errors on every compiler we build with.
add_library(zr_warnings INTERFACE)
target_compile_options(zr_warnings INTERFACE
	-Wall -Wextra -Wpedantic -Werror
	-Wshadow -Wnon-virtual-dtor -Woverloaded-virtual -Wimplicit-fallthrough
	# GCC 12 reports std::string concatenation as overlapping copies when optimising (its bug 105329).
	$<$<CXX_COMPILER_ID:GNU>:-Wno-restrict>)
