// dirtidy: clears the two posting fields of the coverage check (columns 95-96,
// households found, and 100-101, "OK") in every schedule-level directory record
// (directory level, field 46(2), of value 2 to 6), so that the directory can go
// through a fresh coverage check. Every other line is copied unchanged; a field
// past the end of a short line stays absent. Lines longer than 299 characters come
// back in pieces, each treated as a line of its own.
#pragma once

#include <cstdio>

namespace frame {

void tidy_directory(std::FILE* in, std::FILE* out);

// The program: dirtidy directory-file output-file.
int run_dirtidy(int argc, char** argv);

}  // namespace frame
