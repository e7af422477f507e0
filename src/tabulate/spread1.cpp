// spread1: the first pass of the standard-error chain (the build kSpread1 of builds.h).
#include "core/failure.h"
#include "tabulate/builds.h"
#include "tabulate/first_pass_program.h"

namespace {
int body(int argc, char** argv) { return tabulate::run_first_pass(argc, argv, tabulate::kSpread1); }
}  // namespace

int main(int argc, char** argv) { return core::run_program(argc, argv, body); }
