// spread5: a stage of the standard-error chain (error_chain.h).
#include "core/failure.h"
#include "tables/error_chain.h"
#include "tables/spread_texts.h"

namespace {

int body(int argc, char** argv) {
  if (argc != 5) core::fail(-1, tables::spread_text::kUsage5);
  tables::run_spread5({argv[1], argv[2], argv[3], argv[4]});
  return 0;
}

}  // namespace

int main(int argc, char** argv) { return core::run_program(argc, argv, body); }
