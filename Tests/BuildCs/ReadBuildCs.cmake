# cmake -DBUILD_CS=<file> -P ReadBuildCs.cmake: prints what the host build reads from a Build.cs.
include("${CMAKE_CURRENT_LIST_DIR}/../../cmake/ZRBuildCs.cmake")
zr_read_build_cs("${BUILD_CS}" Module Public Private)
message("${Module}: public ${Public}; private ${Private}")
