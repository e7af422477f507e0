// pricetrim1t1 DATAFILE: the item records with an admissible unit price (base + ".pri").
#include "core/failure.h"
#include "prices/price_trim.h"

namespace {
int body(int argc, char** argv) { return prices::run_pricetrim(prices::kPricetrim1t1, argc, argv); }
}  // namespace

int main(int argc, char** argv) { return core::run_program(argc, argv, body); }
