// Record creation for schedule 0.0 (vet0's rule set).
//
// For every level-2 record of an SSU, with n = its columns 51-52 as a number:
//   rule 1: when no level-3 record is its partner (item n or 10200 + n), a level-3
//           record is created with item 10200 + n, and the level-2 record's texts
//           53(5), 58(5), 63(5), 68(3) go into fields 2 to 5 of the created record;
//   rule 2: the same for level 4, partner item n or 10000 + n, created as 10000 + n.
// Created records are listed as "GENERT"; writes into them are not logged. Existing
// partners are never rewritten, so a second run over the corrected file creates
// nothing. An SSU without level-2 records sets no rule.
#pragma once

#include <vector>

#include "edit/rule_set.h"

namespace edit {

class Vet0Rules : public RuleSet {
 public:
  void run(core::Ssu& ssu) override;

 private:
  std::vector<int> items_;  // items of the partner level in the current SSU
};

}  // namespace edit
