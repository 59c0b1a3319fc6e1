# Reads the dependency lists out of a module's <Module>.Build.cs. It understands the forms module
# rules are written in,
#
#     PublicDependencyModuleNames.Add("Name");
#     PrivateDependencyModuleNames.AddRange(new string[] { "A", "B" });
#
# with PCHUsage, comments and the class around them, and stops with an error on anything else, so
# that no dependency (a conditional one, another list, another way of writing an array) is dropped.

function(_zr_strip_block_comments Text OutVar)
	string(FIND "${Text}" "/*" Start)
	while(NOT Start EQUAL -1)
		string(SUBSTRING "${Text}" 0 ${Start} Before)
		string(SUBSTRING "${Text}" ${Start} -1 Rest)
		string(FIND "${Rest}" "*/" End)
		if(End EQUAL -1)
			message(FATAL_ERROR "unterminated /* comment")
		endif()
		math(EXPR After "${End} + 2")
		string(SUBSTRING "${Rest}" ${After} -1 Rest)
		set(Text "${Before} ${Rest}")
		string(FIND "${Text}" "/*" Start)
	endwhile()
	set(${OutVar} "${Text}" PARENT_SCOPE)
endfunction()

# Lines indented in the message stay unwrapped, so that the statement reads as written.
function(_zr_build_cs_error BuildCs)
	list(JOIN ARGN "\n  " Lines)
	message(FATAL_ERROR "${BuildCs}:\n  ${Lines}")
endfunction()

function(zr_read_build_cs BuildCs OutModule OutPublic OutPrivate)
	get_filename_component(FileName "${BuildCs}" NAME)
	string(REGEX REPLACE "\\.Build\\.cs$" "" Module "${FileName}")
	file(READ "${BuildCs}" Text)
	string(REGEX REPLACE "//[^\n]*" "" Text "${Text}")
	_zr_strip_block_comments("${Text}" Text)
	# One space for every run of blanks; brackets spelled out so that list splitting leaves them be.
	string(REGEX REPLACE "[ \t\r\n]+" " " Text " ${Text} ")
	string(REPLACE "[" "<lb>" Text "${Text}")
	string(REPLACE "]" "<rb>" Text "${Text}")

	set(Class "^ using UnrealBuildTool ?; ?public class ${Module} ?: ?ModuleRules ?{ ?public ${Module} ?\\( ?ReadOnlyTargetRules Target ?\\) ?: ?base ?\\( ?Target ?\\) ?{(.*)} ?} $")
	if(NOT Text MATCHES "${Class}")
		_zr_build_cs_error("${BuildCs}" "expected \"using UnrealBuildTool\" and \"public class ${Module} : ModuleRules\""
			"with a constructor \"public ${Module}(ReadOnlyTargetRules Target) : base(Target)\" holding the rules")
	endif()
	string(REPLACE ";" "\n" Body "${CMAKE_MATCH_1}")
	string(REGEX MATCHALL "[^\n]+" Statements "${Body}")

	set(Name "\"[A-Za-z0-9_]+\"")
	set(Public "")
	set(Private "")
	foreach(Statement IN LISTS Statements)
		string(STRIP "${Statement}" Statement)
		if(Statement STREQUAL "" OR Statement MATCHES "^PCHUsage ?= ?PCHUsageMode\\.[A-Za-z]+$")
			continue()
		elseif(Statement MATCHES "^(Public|Private)DependencyModuleNames ?\\. ?Add ?\\( ?(${Name}) ?\\)$")
			set(List "${CMAKE_MATCH_1}")
			set(Names "${CMAKE_MATCH_2}")
		elseif(Statement MATCHES "^(Public|Private)DependencyModuleNames ?\\. ?AddRange ?\\( ?new string ?<lb> ?<rb> ?{ ?((${Name} ?, ?)*(${Name} ?,? ?)?)} ?\\)$")
			set(List "${CMAKE_MATCH_1}")
			string(REGEX MATCHALL "${Name}" Names "${CMAKE_MATCH_2}")
		else()
			string(REPLACE "<lb>" "[" Statement "${Statement}")
			string(REPLACE "<rb>" "]" Statement "${Statement}")
			_zr_build_cs_error("${BuildCs}" "cannot read \"${Statement}\""
				"The host build reads PCHUsage and Public/PrivateDependencyModuleNames written as"
				".Add(\"Name\") or .AddRange(new string[] { \"A\", \"B\" }), and would drop anything else.")
		endif()
		string(REPLACE "\"" "" Names "${Names}")
		list(APPEND ${List} ${Names})
	endforeach()
	set(${OutModule} "${Module}" PARENT_SCOPE)
	set(${OutPublic} "${Public}" PARENT_SCOPE)
	set(${OutPrivate} "${Private}" PARENT_SCOPE)
endfunction()
