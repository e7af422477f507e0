// How a program of the suite stops.
//
// Library code never calls exit(): it throws a Failure carrying the exact message
// (printed on standard output as it stands) and the exit status. Each program's
// main hands its body to run_program, which prints the message and turns the
// status into the process's exit status (-1 becomes 255, -2 becomes 254).
#pragma once

#include <string>

namespace core {

struct Failure {
  std::string message;  // printed verbatim, no line end added
  int status;
};

// Throws Failure{message, status}.
[[noreturn]] void fail(int status, std::string message);

// printf-style message building for failures (C locale, no surprises).
std::string format(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

// Runs body(argc, argv), catching Failure (message to stdout) and exhausted memory
// ("Insufficient memory\n", status -1). Flushes stdout. Returns the exit status for main.
// "--help" as the only argument prints the program's help text instead (see
// core/program_help.h).
int run_program(int argc, char** argv, int (*body)(int argc, char** argv));

}  // namespace core
