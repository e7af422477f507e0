// The batch runner: runs a batch file ("dtab2.bat" and the like) without a shell.
//
// Line by line, in order:
//   - blank lines, "@echo" lines ("@echo off") and "rem" remarks are skipped;
//   - "type A>>B" appends the bytes of file A to file B (B is created if needed);
//     "type A" copies A to standard output;
//   - "del NAME ..." deletes the named files; "?" (one character) and "*" (any
//     characters) are wildcards in the last path component; a name that matches
//     nothing is not an error;
//   - "copy A B" makes B a copy of A (B is replaced whole, never half-written);
//   - "echo TEXT" writes TEXT and a line end to standard output;
//   - "select START(WIDTH)=TEXT A>B" makes B the lines of A whose field
//     START(WIDTH) holds TEXT (a split by a code, such as the sector);
//   - any other line starts a program: the words of the line, split on blanks,
//     are its name and arguments; "< FILE", "<FILE" or "WORD<FILE" redirects its
//     standard input from FILE. The line is never given to a shell.
// The words "type", "del", "copy", "echo", "select", "@echo" and "rem" are
// recognised in any letter case.
//
// A program named without a "/" is looked up first in the folder that holds the
// running program (/proc/self/exe), then in the folders of PATH.
//
// The first step that fails (file not found or not readable, program not found,
// a non-zero exit status, death by a signal) stops the batch: one line on standard
// output names the step (its line in the batch file, and the line itself) and the
// status, and run_batch returns that status.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// Runs the batch file line by line. Returns 0 when every step succeeded;
// otherwise prints one line naming the failing step and its status, and
// returns a non-zero status.
int run_batch(const std::string& path);

// The program: runbatch FILE.
int runbatch_main(int argc, char** argv);

// Status of a step whose program cannot be found or started.
inline constexpr int kNotFoundStatus = 127;

// True if name matches pattern, where "?" stands for exactly one character and
// "*" for any run of characters (none included); every other character stands
// for itself.
bool wildcard_match(std::string_view pattern, std::string_view name);

}  // namespace platform
