# The --help text of each program, written once in doc/help/NAME.txt: compiled
# into the program (core::program_help) and turned into the man page NAME.1.
#
# First line of a help text: "NAME - what it does"; the rest is shown as written.

set(SUITE_HELP_DIR "${PROJECT_SOURCE_DIR}/doc/help")

# Escapes text for a C++ string literal, one source line per text line.
function(_suite_c_literal text out)
  string(REPLACE "\\" "\\\\" text "${text}")
  string(REPLACE "\"" "\\\"" text "${text}")
  string(REPLACE "\t" "\\t" text "${text}")
  string(REPLACE "\n" "\\n\"\n    \"" text "${text}")
  set(${out} "\"${text}\"" PARENT_SCOPE)
endfunction()

# Escapes text for roff: backslashes, and lines that would read as requests.
function(_suite_roff text out)
  string(REPLACE "\\" "\\e" text "${text}")
  string(REGEX REPLACE "(^|\n)([.'])" "\\1\\\\&\\2" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# suite_help(TARGET NAME): gives TARGET the help text of NAME and its man page.
function(suite_help target name)
  set(source "${SUITE_HELP_DIR}/${name}.txt")
  set_property(GLOBAL APPEND PROPERTY SUITE_PROGRAMS ${name})
  if(NOT EXISTS "${source}")
    return()  # the help check reports it
  endif()
  set_property(DIRECTORY "${PROJECT_SOURCE_DIR}" APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${source}")
  file(READ "${source}" text)

  _suite_c_literal("${text}" literal)
  set(generated "${CMAKE_BINARY_DIR}/help/${name}_help.cpp")
  file(CONFIGURE OUTPUT "${generated}" CONTENT
"// Generated from doc/help/${name}.txt: edit that file, not this one.
#include \"core/program_help.h\"

namespace core {
const char* program_help() {
  return ${literal};
}
}  // namespace core
" @ONLY)
  target_sources(${target} PRIVATE "${generated}")

  string(FIND "${text}" "\n" eol)
  string(SUBSTRING "${text}" 0 ${eol} title)
  math(EXPR rest_at "${eol} + 1")
  string(SUBSTRING "${text}" ${rest_at} -1 body)
  _suite_roff("${title}" title)
  _suite_roff("${body}" body)
  string(REPLACE " - " " \\- " title "${title}")
  string(TOUPPER "${name}" upper)
  set(page "${CMAKE_BINARY_DIR}/man/${name}.1")
  file(CONFIGURE OUTPUT "${page}" CONTENT
".TH ${upper} 1 \"\" \"round66\" \"Survey round suite\"
.SH NAME
${title}
.SH DESCRIPTION
.nf
${body}
.fi
" @ONLY)
  install(FILES "${page}" DESTINATION "${CMAKE_INSTALL_MANDIR}/man1")
endfunction()
