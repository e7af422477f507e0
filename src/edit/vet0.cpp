// vet0 DATAFILE: record creation for schedule 0.0 (edit run with vet0's rules).
#include "core/failure.h"
#include "edit/edit_run.h"
#include "edit/vet0_rules.h"

namespace {
int vet0(int argc, char** argv) {
  edit::Vet0Rules rules;
  return edit::run_edit(edit::kVet0, rules, argc, argv);
}
}  // namespace

int main(int argc, char** argv) { return core::run_program(argc, argv, vet0); }
