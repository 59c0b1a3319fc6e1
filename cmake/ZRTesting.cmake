# One helper makes a GoogleTest target and registers its cases with ctest, with LABELS if given.
find_package(GTest REQUIRED)
include(GoogleTest)

function(zr_add_test Name)
	cmake_parse_arguments(ARG "" "" "SOURCES;LINK;LABELS" ${ARGN})
	add_executable(${Name} ${ARG_SOURCES})
	target_link_libraries(${Name} PRIVATE ${ARG_LINK} GTest::gtest GTest::gmock GTest::gtest_main zr_warnings)
	gtest_discover_tests(${Name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 120 LABELS "${ARG_LABELS}")
endfunction()
