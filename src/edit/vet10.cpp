// vet10 DATAFILE: edit run of schedule 10 with its rule set (rules 1 to 365).
#include "core/failure.h"
#include "edit/edit_run.h"
#include "edit/rules_sch10.h"

namespace {
int vet10(int argc, char** argv) {
  edit::Sch10Rules rules;
  return edit::run_edit(edit::kVet10, rules, argc, argv);
}
}  // namespace

int main(int argc, char** argv) { return core::run_program(argc, argv, vet10); }
