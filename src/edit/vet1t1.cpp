// vet1t1 DATA.IMP-FILE: edit run of schedule 1.0 type 1 with its rule set.
#include "core/failure.h"
#include "edit/edit_run.h"
#include "edit/rules_sch1.h"

namespace {
int vet1t1(int argc, char** argv) {
  edit::Sch1Rules rules(edit::kVet1t1Rules);
  return edit::run_edit(edit::kVet1t1, rules, argc, argv);
}
}  // namespace

int main(int argc, char** argv) { return core::run_program(argc, argv, vet1t1); }
