// fillgap1t2 DATAFILE: imputation run with rule 43 (".imp", ".h01", empty ".bad").
#include "core/failure.h"
#include "prices/fillgap.h"

namespace {
int body(int argc, char** argv) { return prices::run_fillgap(prices::kFillgap1t2, argc, argv); }
}  // namespace

int main(int argc, char** argv) { return core::run_program(argc, argv, body); }
