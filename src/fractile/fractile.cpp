// fractile: weighted fractile classes (build description in fractile_builds.cpp).
#include "core/failure.h"
#include "fractile/fractile_run.h"

namespace {
int body(int argc, char** argv) { return fractile::run_fractile(fractile::kFractile, argc, argv); }
}  // namespace

int main(int argc, char** argv) { return core::run_program(argc, argv, body); }
