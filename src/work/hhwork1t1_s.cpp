// hhwork1t1-s: one household line per SSU (hhwork_program.h tells the builds apart).
#include "core/failure.h"
#include "work/hhwork_program.h"

namespace {
int body(int argc, char** argv) { return work::run_hhwork(work::kHhwork1t1State, argc, argv); }
}  // namespace

int main(int argc, char** argv) { return core::run_program(argc, argv, body); }
