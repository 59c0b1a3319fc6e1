# Builds an engine-style module from its folder: <Dir>/<Name>.Build.cs names the module and its
# dependencies, Public/ and Private/ hold its sources, and every reflected public header goes
# through the header tool. The dependency lists are read from Build.cs so that the include
# paths that work here are the ones that work in the engine.

get_filename_component(ZR_ROOT "${CMAKE_CURRENT_LIST_DIR}/.." ABSOLUTE)
include(${CMAKE_CURRENT_LIST_DIR}/ZRBuildCs.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/ZREngineOnly.cmake)

function(_zr_is_reflected_header Header OutVar)
	file(STRINGS "${Header}" Hits REGEX "^[ \t]*U(CLASS|STRUCT|ENUM)[ \t]*\\(")
	if(Hits)
		set(${OutVar} TRUE PARENT_SCOPE)
	else()
		set(${OutVar} FALSE PARENT_SCOPE)
	endif()
endfunction()

function(zr_add_module Dir)
	set(ModuleDir "${ZR_ROOT}/${Dir}")
	file(GLOB BuildCs "${ModuleDir}/*.Build.cs")
	list(LENGTH BuildCs NumBuildCs)
	if(NOT NumBuildCs EQUAL 1)
		message(FATAL_ERROR "${Dir} must hold exactly one <Module>.Build.cs")
	endif()
	zr_read_build_cs("${BuildCs}" Module PublicDeps PrivateDeps)
	set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${BuildCs}")

	file(GLOB_RECURSE Sources CONFIGURE_DEPENDS "${ModuleDir}/Private/*.cpp")
	file(GLOB_RECURSE Headers CONFIGURE_DEPENDS "${ModuleDir}/Public/*.h" "${ModuleDir}/Private/*.h")
	set(GeneratedDir "${CMAKE_BINARY_DIR}/Generated/${Module}")

	# Generated code of a header is compiled where a .cpp pulls it in with
	# UE_INLINE_GENERATED_CPP_BY_NAME, and on its own otherwise, as the engine's build tool does.
	set(Inlined "")
	foreach(Source IN LISTS Sources)
		file(STRINGS "${Source}" Lines REGEX "UE_INLINE_GENERATED_CPP_BY_NAME\\(")
		foreach(Line IN LISTS Lines)
			string(REGEX REPLACE ".*UE_INLINE_GENERATED_CPP_BY_NAME\\(([A-Za-z0-9_]+)\\).*" "\\1" Stem "${Line}")
			list(APPEND Inlined "${Stem}")
		endforeach()
	endforeach()

	set(GeneratedFiles "")
	set(SeparateGenCpp "")
	foreach(Header IN LISTS Headers)
		_zr_is_reflected_header("${Header}" IsReflected)
		if(NOT IsReflected)
			continue()
		endif()
		get_filename_component(Stem "${Header}" NAME_WE)
		set(GenH "${GeneratedDir}/${Stem}.generated.h")
		set(GenCpp "${GeneratedDir}/${Stem}.gen.cpp")
		add_custom_command(
			OUTPUT "${GenH}" "${GenCpp}"
			COMMAND ZRHeaderTool --module ${Module} --header "${Header}" --output "${GeneratedDir}"
			DEPENDS ZRHeaderTool "${Header}"
			COMMENT "Reflecting ${Module}/${Stem}.h"
			VERBATIM)
		list(APPEND GeneratedFiles "${GenH}" "${GenCpp}")
		if(Stem IN_LIST Inlined)
			# Listed so that the target depends on it, but compiled inside the .cpp that includes it.
			set_source_files_properties("${GenCpp}" PROPERTIES HEADER_FILE_ONLY ON)
		else()
			list(APPEND SeparateGenCpp "${GenCpp}")
		endif()
	endforeach()

	# A .gen.cpp compiled on its own is linted with the module's sources (skipping it would take
	# SKIP_LINTING, CMake 3.27, past our 3.25 minimum), so the header tool writes tidy-clean code.
	add_library(${Module} SHARED ${Sources} ${SeparateGenCpp} ${GeneratedFiles})
	string(TOUPPER "${Module}" ModuleUpper)
	target_compile_definitions(${Module}
		PRIVATE "${ModuleUpper}_API=DLLEXPORT"
		INTERFACE "${ModuleUpper}_API=DLLIMPORT"
		PRIVATE "UE_MODULE_NAME=\"${Module}\"")
	target_include_directories(${Module} PUBLIC "${GeneratedDir}" PRIVATE "${ModuleDir}/Private")
	if(EXISTS "${ModuleDir}/Public")
		target_include_directories(${Module} PUBLIC "${ModuleDir}/Public")
	endif()
	target_link_libraries(${Module} PUBLIC ${PublicDeps} PRIVATE ${PrivateDeps} zr_warnings)
	# Every module's static registrations must run when the program starts.
	target_link_options(${Module} INTERFACE "LINKER:--no-as-needed")
	set_target_properties(${Module} PROPERTIES
		LIBRARY_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/lib"
		ZR_GENERATED_DIR "${GeneratedDir}"
		ZR_MODULE_DIR "${ModuleDir}"
		ZR_SOURCES "${Sources}"
		ZR_DEPENDENCIES "${PublicDeps};${PrivateDeps}")
	if(Dir MATCHES "^Host/")
		_zr_add_engine_only_headers(${Module} "${ModuleDir}" "${PublicDeps}")
	endif()
endfunction()

# The module's sources compiled as one unity file, as UBT's unity build merges them, so that
# file-local names that collide fail here too: <Module>Unity, built on request only.
function(zr_add_unity_check Module)
	get_target_property(Sources ${Module} ZR_SOURCES)
	add_library(${Module}Unity OBJECT EXCLUDE_FROM_ALL ${Sources})
	target_include_directories(${Module}Unity PRIVATE $<TARGET_PROPERTY:${Module},INCLUDE_DIRECTORIES>)
	target_compile_definitions(${Module}Unity PRIVATE $<TARGET_PROPERTY:${Module},COMPILE_DEFINITIONS>)
	target_link_libraries(${Module}Unity PRIVATE zr_warnings)
	set_target_properties(${Module}Unity PROPERTIES
		UNITY_BUILD ON
		UNITY_BUILD_MODE BATCH
		UNITY_BUILD_BATCH_SIZE 0
		POSITION_INDEPENDENT_CODE ON
		CXX_CLANG_TIDY "")
	add_dependencies(${Module}Unity ${Module})
endfunction()
