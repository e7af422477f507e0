// extremepost1t1: see fractile/extreme_posting.h.
#include "core/failure.h"
#include "fractile/extreme_posting.h"

namespace {
// Passes the kExtremePost1t1 build with the arguments unchanged to run_extremepost; main runs this
// through core::run_program.
int body(int argc, char** argv) {
  return fractile::run_extremepost(fractile::kExtremePost1t1, argc, argv);
}
}  // namespace

int main(int argc, char** argv) { return core::run_program(argc, argv, body); }
