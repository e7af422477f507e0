// The rule set of an edit program: what the edit run driver (edit/edit_run.h)
// asks of the schedule-specific part.
//
// The driver owns the SSU, the format tables and the edit log; a rule set owns what
// its rules need besides them (code files, work arrays) and no global state.
// Rules use the Ssu's read operations and editors (core/ssu.h): set_rule(N) before
// each rule, then find / walk, test, and correct with put_text, put_num, drop,
// generate, fix_total, ...; every correction is then logged under N.
#pragma once

#include <string_view>

#include "core/ssu.h"

namespace edit {

class RuleSet {
 public:
  virtual ~RuleSet() = default;

  // Opens the rule set's code files. Called once, after the corrected file (".a")
  // was opened and before "errprn"; a missing file throws core::Failure with the
  // program's message (for instance "File nic2004 is missing !\n", status 1).
  virtual void open_files() {}

  // Screening before intake: false refuses the record (it is listed as "INVALID",
  // counted as dropped and not stored). The default accepts every record.
  virtual bool accept(std::string_view record) { return true; }

  // Whether the SSU is edited, after the program's level-1 test passed; an SSU that
  // is not edited has all its records dropped. The default edits every SSU.
  virtual bool edit_ssu(core::Ssu& ssu) { return true; }

  // Runs the rules over the SSU collected in ssu (numbered, not yet listed).
  virtual void run(core::Ssu& ssu) = 0;
};

}  // namespace edit
