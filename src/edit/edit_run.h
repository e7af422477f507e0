// The edit run driver shared by vet10, vet1t1, vet1t2 and vet0.
//
// run_edit(program, rules, argc, argv) is an edit program's whole run: it checks
// the arguments, opens the files in the program's order (format file, data file,
// print file base + ".p", "TEMP", corrected file base + ".a", the rule set's code
// files, "errprn"), reads the data file once, collects each SSU (records with the
// same SSU key) into the level lists, numbers its records, runs the rule set,
// appends the SSU's listing to "errprn" and writes its records to the corrected
// file; at the end it appends the summary and copies "errprn" page by page into
// the print file, then removes "errprn". "TEMP" stays behind with the
// before-images of the last numbered SSU, written over the start of what earlier
// SSUs left there. Failures throw core::Failure with the program's message
// (core::run_program prints it).
//
// Intake of a data line: cut to 126 characters; screening (the rule set's
// accept); round and schedule check; the level must be one of the format file's
// levels 1 .. nlev; duplicate test against the previous line (the previously stored
// record becomes ORG, this one DUP); sort check; SSU break.
#pragma once

#include "edit/edit_program.h"
#include "edit/rule_set.h"

namespace edit {

int run_edit(const EditProgram& program, RuleSet& rules, int argc, char** argv);

}  // namespace edit
