// runbatch FILE: runs a batch file of the tabulation chain, as the first pass does.
#include "core/failure.h"
#include "platform/batch.h"

int main(int argc, char** argv) { return core::run_program(argc, argv, platform::runbatch_main); }
