// dirtidy directory-file output-file: clears the coverage postings of a directory.
#include "core/failure.h"
#include "frame/directory_tidy.h"

int main(int argc, char** argv) { return core::run_program(argc, argv, frame::run_dirtidy); }
