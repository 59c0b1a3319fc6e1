# One helper makes a GoogleTest target and registers its cases with ctest, with LABELS if given.
find_package(GTest REQUIRED)
include(GoogleTest)

function(zr_add_test Name)
	cmake_parse_arguments(ARG "" "" "SOURCES;LINK;LABELS" ${ARGN})
	add_executable(${Name} ${ARG_SOURCES})
	target_link_libraries(${Name} PRIVATE ${ARG_LINK} GTest::gtest GTest::gmock GTest::gtest_main zr_warnings)
	set(Properties TIMEOUT 120)
	if(ARG_LABELS)
		list(APPEND Properties LABELS ${ARG_LABELS})
	endif()
	# Every parameterised case is named by its instantiation (FZRCaseName); the printed value would
	# only repeat that name after " # GetParam() = ", with parentheses that ctest -R reads as a regex.
	gtest_discover_tests(${Name} DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES PROPERTIES ${Properties})
endfunction()
