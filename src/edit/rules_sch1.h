// The schedule-1.0 rule set that vet1t1 (type 1) and vet1t2 (type 2) run over
// every edited household.
//
// One set of rules; what the two programs do differently is data (Sch1Variant):
// the order of the rules from rule 48 on (vet1t2 has no rules 49 to 51), the value
// fields that rule 62 looks at, the amounts of rule 63, the closing rule number
// (73 and 74, so that each summary lists every rule it has) and the messages of
// the price file. Besides correcting, the rules count the answers they blank as
// non-reporting (the summary's "FREQ. OF NON REP" row).
//
// Records of levels 5 to 9 whose item code (39-41) is in no range of their level,
// or whose columns 42-117 are blank, are refused before intake (accept).
#pragma once

#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "core/lookup_file.h"
#include "edit/rule_kit.h"
#include "edit/rule_set.h"

namespace edit {

class Sch1Rules;
using Sch1Step = Step<Sch1Rules>;

struct Sch1Variant {
  std::span<const Sch1Step> order;  // every rule, in the program's order
  int last_value_field;             // rule 62: value fields 2 .. this one
  bool rule63_both_amounts;         // rule 63 needs 53-60 and 61-68 at 0 (else 53-60 only)
  bool retotal_after_rule38;        // rules 38, 40 run after 58 and 60 and redo them
  const char* price_missing_first;  // the price file's first opening fails
  const char* price_missing;        // its second opening fails
};

extern const Sch1Variant kVet1t1Rules;
extern const Sch1Variant kVet1t2Rules;

// Every field the schedule-1.0 rules name (level, field number, columns).
std::span<const Field> sch1_fields();

// Whether item code `item` lies in a range of `level` (levels 5 to 9).
bool sch1_item_in_range(int level, int item);

class Sch1Rules : public RuleSet, public RuleKit {
 public:
  // The code files are read by open_files from the current directory.
  explicit Sch1Rules(const Sch1Variant& variant);
  // The code files given (tests): nic with 5-character keys, nco with 3.
  Sch1Rules(const Sch1Variant& variant, core::LookupFile nic, core::LookupFile nco);

  // "price66.val" (measured, not consulted), "nic04010", "nco04010".
  void open_files() override;
  bool accept(std::string_view record) override;
  void run(core::Ssu& ssu) override;

  // The rule numbers in the order they run.
  std::vector<int> order() const;

  // What the rules read besides the SSU (rules_sch1.cpp).
  bool nic_prefix(std::string_view code, size_t k) const;
  bool nco_prefix(std::string_view code, size_t k) const;

 private:
  const Sch1Variant* variant_;
  std::optional<core::LookupFile> price_, nic_, nco_;

 public:
  const Sch1Variant& variant() const { return *variant_; }
};

}  // namespace edit
