// crosspool: the first pass of a tabulation of pooled samples (the build kCrosspool of builds.h).
#include "core/failure.h"
#include "tabulate/builds.h"
#include "tabulate/first_pass_program.h"

namespace {
int body(int argc, char** argv) {
  return tabulate::run_first_pass(argc, argv, tabulate::kCrosspool);
}
}  // namespace

int main(int argc, char** argv) { return core::run_program(argc, argv, body); }
