// crossrun-a: the first pass of a tabulation (the build kCrossrunA of builds.h).
#include "core/failure.h"
#include "tabulate/builds.h"
#include "tabulate/first_pass_program.h"

namespace {
int body(int argc, char** argv) { return tabulate::run_first_pass(argc, argv, tabulate::kCrossrunA); }
}  // namespace

int main(int argc, char** argv) { return core::run_program(argc, argv, body); }
