# The product may call only what the engine has. Stand-in headers mark what the engine lacks but
# tests and the sandbox use as host set-up blocks:
#
#     //~ Begin Host Set-up
#     ...
#     //~ End Host Set-up
#
# Each stand-in module gets a copy of its public headers with those blocks blanked out
# (<build>/EngineOnly/<Module>) and an interface target <Module>EngineOnly that points at them, and
# the product is compiled once more against those copies only (the engine-only build preset, run
# by scripts/test). A call into a host set-up block then fails that build.

find_program(ZR_AWK NAMES awk mawk gawk REQUIRED)
set(ZR_STRIP_HOST_SET_UP "${CMAKE_CURRENT_LIST_DIR}/ZRStripHostSetUp.awk")

# Called by zr_add_module for every stand-in module.
function(_zr_add_engine_only_headers Module ModuleDir PublicDeps)
	set(StrippedDir "${CMAKE_BINARY_DIR}/EngineOnly/${Module}")
	file(GLOB_RECURSE Headers CONFIGURE_DEPENDS "${ModuleDir}/Public/*.h")
	set(Stripped "")
	foreach(Header IN LISTS Headers)
		file(RELATIVE_PATH Relative "${ModuleDir}/Public" "${Header}")
		set(Out "${StrippedDir}/${Relative}")
		get_filename_component(OutDir "${Out}" DIRECTORY)
		add_custom_command(
			OUTPUT "${Out}"
			COMMAND "${CMAKE_COMMAND}" -E make_directory "${OutDir}"
			COMMAND "${ZR_AWK}" -v "Out=${Out}" -f "${ZR_STRIP_HOST_SET_UP}" "${Header}"
			DEPENDS "${Header}" "${ZR_STRIP_HOST_SET_UP}"
			COMMENT "Engine-only copy of ${Module}/${Relative}"
			VERBATIM)
		list(APPEND Stripped "${Out}")
	endforeach()
	add_custom_target(${Module}EngineOnlyHeaders DEPENDS ${Stripped})

	string(TOUPPER "${Module}" ModuleUpper)
	add_library(${Module}EngineOnly INTERFACE)
	target_include_directories(${Module}EngineOnly INTERFACE "${StrippedDir}" "${CMAKE_BINARY_DIR}/Generated/${Module}")
	target_compile_definitions(${Module}EngineOnly INTERFACE "${ModuleUpper}_API=DLLIMPORT")
	foreach(Dep IN LISTS PublicDeps)
		target_link_libraries(${Module}EngineOnly INTERFACE ${Dep}EngineOnly)
	endforeach()
	# The generated headers come with the module's own build.
	add_dependencies(${Module}EngineOnly ${Module}EngineOnlyHeaders ${Module})
endfunction()

# A compile-only target of Sources as module Module, against its dependencies' engine-only headers.
function(zr_add_engine_only_objects Target Module)
	cmake_parse_arguments(ARG "" "" "SOURCES;INCLUDES;DEPENDENCIES" ${ARGN})
	string(TOUPPER "${Module}" ModuleUpper)
	add_library(${Target} OBJECT ${ARG_SOURCES})
	target_include_directories(${Target} PRIVATE ${ARG_INCLUDES})
	target_compile_definitions(${Target} PRIVATE "${ModuleUpper}_API=DLLEXPORT" "UE_MODULE_NAME=\"${Module}\"")
	foreach(Dep IN LISTS ARG_DEPENDENCIES)
		target_link_libraries(${Target} PRIVATE ${Dep}EngineOnly)
	endforeach()
	target_link_libraries(${Target} PRIVATE zr_warnings)
	# The sources are linted where the module itself builds.
	set_target_properties(${Target} PROPERTIES CXX_CLANG_TIDY "")
endfunction()

# The module's sources compiled against engine-only headers: <Module>EngineOnlyCheck.
function(zr_add_engine_only_check Module)
	get_target_property(ModuleDir ${Module} ZR_MODULE_DIR)
	get_target_property(Sources ${Module} ZR_SOURCES)
	get_target_property(Deps ${Module} ZR_DEPENDENCIES)
	get_target_property(GeneratedDir ${Module} ZR_GENERATED_DIR)
	zr_add_engine_only_objects(${Module}EngineOnlyCheck ${Module}
		SOURCES ${Sources}
		INCLUDES "${ModuleDir}/Public" "${ModuleDir}/Private" "${GeneratedDir}"
		DEPENDENCIES ${Deps})
	set_target_properties(${Module}EngineOnlyCheck PROPERTIES EXCLUDE_FROM_ALL ON)
	add_dependencies(${Module}EngineOnlyCheck ${Module})
endfunction()
