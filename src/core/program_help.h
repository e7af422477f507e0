// The --help text of the running program.
//
// Each program's text is written once in doc/help/NAME.txt; the build compiles it
// into the program as program_help() and makes the man page from the same text.
// run_program prints it when "--help" is the only argument. A program without a
// text (a unit test, say) gets the core's default, which returns nullptr.
#pragma once

namespace core {

const char* program_help();

}  // namespace core
