// The record loop of the first pass: evaluation of every work record and the
// accumulation of weighted totals by break combination into "acum".
//
// For every record (one line of the work file; a last line without a line end counts):
//   1. count it; every 10000 records print the count with "%7.0f\n";
//   2. take every variable's text from its field (a field past the end of a short
//      record reads as blanks) and its value, the leading number of the text (only
//      for variables whose value something reads);
//   3. evaluate the filters in order; at the first that fails, the record is dropped
//      (it ends no group and does not become the previous record);
//   4. adjust the numeric value of "MULT" (MultiplierRule);
//   5. apply the transformations in order (value unrounded; text "%0<len>.0f" cut);
//   6. when a break variable's text differs from the previous processed record's
//      (not for the first processed record), write the finished group with the
//      previous texts as its key and clear the accumulators;
//   7. classify (at most 5 classes of one frequency class; a record falling into
//      more stops the run) and add the item values into their cells, once-per-change
//      operands counting a record once per unchanged value of their variable;
//   8. the current texts become the previous texts (of the variables whose previous
//      text something reads: break variables, "^" and "~" operands).
// At the end the last group is written. A run in which no record passed the filters
// (an empty work file included) writes no group. Groups are kept as they come: a
// work file not sorted on the break variables gives a combination more than one
// group, and repeated_combinations() says how many combinations did so.
//
// An "acum" group is written by GroupWriter (acum_record.h). A cell value that does
// not fit 32 characters (or is not a finite number) stops the run.
//
// Nothing is allocated per record.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "tabulate/acum_record.h"
#include "tabulate/definition.h"

namespace tabulate {

// How "MULT" is divided before the transformations run.
struct MultiplierRule {
  enum Mode { kBySubsample, kPooled, kPooledSsc };
  Mode mode = kPooled;
  int mult = -1, kvq = -1, nsc = -1, ssc = -1;  // variable indexes
  // When set, replaces the rules above: returns the adjusted "MULT" and may set
  // other variables' values ("MULTC" of the standard-error first pass). It reads the
  // values of "MULT", "KVQ", "NSC" and of the variables in custom_reads, no texts.
  std::function<double(VarState* vars)> custom;
  std::vector<int> custom_reads;

  // The reserved variables of def: MULT, KVQ, NSC required ("Variables MULT, KVQ and
  // NSC have not been defined in DEF-file\n", status -1), SS among the break
  // variables, SSC (only when use_ssc) among all.
  static MultiplierRule resolve(const Definition& def, bool use_ssc);
};

struct PassOptions {
  bool once_scalars_only = false;  // oldest build
  // Called after every 10000th record read with the count; by default prints it
  // with "%7.0f\n" on standard output. Empty: no progress lines.
  std::function<void(int64_t read)> progress = [](int64_t read) {
    std::printf("%7.0f\n", static_cast<double>(read));
  };
  // The standard-error first pass (pass_variants.h):
  // "MULT" is adjusted after the transformations, which see it unadjusted;
  bool multiplier_after_transforms = false;
  // every record read goes through `record` first, which may stop the run or hand
  // back another text for the record (owned by the callee, valid until the next call);
  std::function<std::string_view(std::string_view record)> record;
  // after every processed record whose break texts differ from the previous processed
  // record's, before they become the previous texts, `order` may compare them (and
  // stop the run).
  std::function<void(const VarState* vars)> order;
};

class FirstPass {
 public:
  static constexpr int kMaxClassesPerRecord = 5;

  FirstPass(const Definition& def, const MultiplierRule& mult, const PassOptions& options);
  FirstPass(const FirstPass&) = delete;
  FirstPass& operator=(const FirstPass&) = delete;

  const Geometry& geometry() const { return geometry_; }

  // Streams the work file once and writes the groups to acum. Throws core::Failure.
  void run(std::FILE* work, std::FILE* acum);

  int64_t records_read() const { return read_; }
  int64_t records_processed() const { return processed_; }
  int64_t groups_written() const { return groups_; }
  // Break combinations that came back after another one (each counted once).
  int64_t repeated_combinations() const { return repeated_; }

 private:
  struct Item {
    const TableItem* def;
    int offset;  // of its first cell in the cell sequence
    int once;    // variable of the once-per-change rule, -1 none
    bool never;   // its condition is a constant that does not hold
    bool always;  // its condition is a constant that holds
  };

  // A field taken from every record: its text when something reads it, and its value
  // when something reads that (converted from the record: blanks after a number or
  // past the end of a short record do not change it).
  struct Field {
    int var;
    int start;
    bool text;
    bool value;
  };

  struct CodeIndex {
    std::vector<std::string> codes;         // distinct codes, sorted
    std::vector<std::vector<int>> classes;  // the classes holding each code, in order
    // The codes as long as the variable, found by their characters: per position a
    // map of the byte to its rank among that position's bytes (0: in no code), and
    // a table of the rank combinations giving 1 + the code's number (0: none).
    // Empty when the combinations would be too many; the search above serves then.
    int width = 0;
    std::vector<uint16_t> rank;    // width x 256
    std::vector<uint32_t> radix;   // per position: the number of distinct bytes
    std::vector<uint16_t> table;
  };

  void take_fields(const std::vector<Field>& fields, std::string_view record);
  const std::vector<int>* find_code(const CodeIndex& index, std::string_view text) const;
  bool passes_filters() const;
  void adjust_multiplier();
  void transform();
  bool break_changed() const;
  void classify();
  void accumulate();
  void write_group(GroupWriter& acum);

  const Definition& def_;
  MultiplierRule mult_;
  PassOptions options_;
  Geometry geometry_;
  std::vector<VarState> vars_;
  std::vector<uint8_t> needs_value_;  // the value is read by something
  std::vector<uint8_t> needs_text_;   // the current text is read by something
  std::vector<Field> filter_fields_;  // the fields the filters read, taken first
  std::vector<Field> other_fields_;   // the rest, taken for a record that passes
  std::vector<int> kept_;             // variables whose previous text is read
  std::vector<Item> items_;
  std::vector<Item> counted_;  // the items the record loop visits: not the ones that never
                               // count and have no once-per-change flags to clear
  std::vector<double> cells_;
  std::vector<uint8_t> once_flags_;
  std::vector<CodeIndex> code_index_;  // per frequency class of code lists
  std::vector<int> class_count_;       // per frequency class
  std::vector<int> class_list_;        // 5 per frequency class
  std::vector<const int*> class_of_;   // per frequency class: the record's classes
  std::string key_;                    // break key buffer
  int64_t read_ = 0, processed_ = 0, groups_ = 0, repeated_ = 0;
  // The break keys written so far, each with whether it came back.
  std::unordered_map<std::string, bool> seen_;
};

}  // namespace tabulate
