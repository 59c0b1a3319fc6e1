# Writes a C++ source whose function returns the text of a file, so that a page or a template is
# built into the program instead of being looked for at run time.
# cmake -DInput=<file> -DOutput=<source> -DHeader=<header> -DFunction=<name> -P ZREmbedText.cmake
file(READ "${Input}" Text)
set(Delimiter "zr_embedded")
string(FIND "${Text}" ")${Delimiter}\"" Clash)
if(NOT Clash EQUAL -1)
	message(FATAL_ERROR "${Input} holds the raw string delimiter ${Delimiter}")
endif()
file(WRITE "${Output}.new" "// Generated from ${Input}; edit that file instead.\n#include \"${Header}\"\n\nstd::string_view ${Function}()\n{\n\treturn R\"${Delimiter}(${Text})${Delimiter}\";\n}\n")
file(COPY_FILE "${Output}.new" "${Output}" ONLY_IF_DIFFERENT)
file(REMOVE "${Output}.new")
