// covermatch datafile dirfile: coverage check of a data file against the directory.
#include "core/failure.h"
#include "frame/coverage.h"

int main(int argc, char** argv) { return core::run_program(argc, argv, frame::run_covermatch); }
