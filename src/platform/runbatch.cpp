// runbatch FILE: runs a batch file of the tabulation chain, as the first pass does.
#include <cstdio>

#include "core/failure.h"
#include "platform/batch.h"

namespace {

int runbatch(int argc, char** argv) {
  if (argc != 2) core::fail(1, "Usage: runbatch FILE\n");
  return platform::run_batch(argv[1]);
}

}  // namespace

int main(int argc, char** argv) { return core::run_program(argc, argv, runbatch); }
