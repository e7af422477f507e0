// pricemean1t2 DATA.PRI-FILE: average prices of a sorted ".pri" file ("price662.imp").
#include "core/failure.h"
#include "prices/price_mean.h"

namespace {
int body(int argc, char** argv) { return prices::run_pricemean(prices::kPricemean1t2, argc, argv); }
}  // namespace

int main(int argc, char** argv) { return core::run_program(argc, argv, body); }
