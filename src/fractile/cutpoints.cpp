// cutpoints: see the library header for what it does.
#include "core/failure.h"
#include "fractile/limit_files.h"

int main(int argc, char** argv) { return core::run_program(argc, argv, fractile::run_cutpoints); }
