// crossprint: prints the tables of a DEF file from the sorted accumulation file.
//   crossprint DEF-FILE INPUT PRINTFILE CODE [EXTERNAL-FILE K]
#include <new>

#include "core/failure.h"
#include "tables/print_run.h"
#include "tables/print_texts.h"

namespace {

int crossprint(int argc, char** argv) {
  if (argc != 5 && argc != 7) core::fail(-1, tables::text::kUsage);
  tables::PrintRunArgs args{argv[1], argv[2], argv[3], argv[4], std::nullopt, {}};
  if (argc == 7) {
    args.external_file = argv[5];
    args.external_breaks = argv[6];
  }
  try {
    tables::run_crossprint(args);
  } catch (const std::bad_alloc&) {
    core::fail(-1, tables::text::kNoMemory);
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) { return core::run_program(argc, argv, crossprint); }
