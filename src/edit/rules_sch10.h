// The schedule-10 rule set that vet10 runs over every edited household (SSU).
//
// Rules 1 to 364 (there is no rule 168) run in one fixed order; each sets its
// number first, so that every correction it makes is logged under it, then looks
// at one or a few records of the SSU and corrects them in place: it blanks an
// invalid code, puts in a default or derived code, writes a recomputed number,
// renumbers records, creates a missing record or drops one. At the end the rule
// number 365 is set without a test, so that the summary lists rules 1 to 365.
//
// Rules that share a shape are rows of tables driven by one loop: the code-validity
// rules (a code not in its list blanks a field) and the record reconciliation
// between a member level and a dependent level. Rules with their own logic are
// small functions named by number and verb; rules_sch10.cpp opens with a map of
// where each level's rules are.
//
// The rule set owns its two code files ("nic2004", "nco2004") and the work arrays
// of the reconciliation, reused from SSU to SSU. A value a rule writes that does not
// fit its field stops the run through the core's editors (core::Failure, status 1).
// A dropped record is also flagged under the rule that dropped it, so that the
// listing shows it before the drop and the rule's frequencies count it.
#pragma once

#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "core/lookup_file.h"
#include "core/ssu.h"
#include "edit/rule_kit.h"
#include "edit/rule_set.h"

namespace edit {

class Sch10Rules : public RuleSet {
 public:
  // The code files are read by open_files from the current directory.
  Sch10Rules();
  // The code files given (tests): nic with 5-character keys, nco with 3.
  Sch10Rules(core::LookupFile nic, core::LookupFile nco);
  ~Sch10Rules() override;
  Sch10Rules(const Sch10Rules&) = delete;
  Sch10Rules& operator=(const Sch10Rules&) = delete;

  // Reads "nic2004" and then "nco2004"; a missing one throws core::Failure
  // "File nic2004 is missing !\n" (resp. nco2004), status 1.
  void open_files() override;

  // Runs every rule over the SSU, then sets rule 365.
  void run(core::Ssu& ssu) override;

  // The rule numbers in the order they run (37 twice, no 168, 365 last).
  static std::vector<int> order();

  // A code-validity row: on every record of the level that is not dropped, a code in
  // columns col..col+width-1 that is in neither list blanks field `field` of the
  // level under `rule` (when only_if_set, only a field that is not blank).
  struct CodeRow {
    int rule, level, col, width;
    std::string_view list, list2;  // list2: a second list the code may be in, or empty
    int field;
    bool only_if_set;
  };
  // The code-validity rows in table order (for tests and tools).
  static std::vector<CodeRow> code_rows();

  struct Impl;  // the rules and their work arrays (rules_sch10.cpp)

 private:
  std::unique_ptr<Impl> impl_;
};

// Every field the schedule-10 rules name (level, field number, columns).
std::span<const Field> sch10_fields();

}  // namespace edit
