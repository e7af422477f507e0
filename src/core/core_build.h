// The two builds of the record layout core.
//
// The schedule-10 build (vet10, vet0) and the schedule-1.0 build (vet1t1, vet1t2,
// fillgap1t1/1t2 and the work-file programs) are one code base; a CoreBuild names
// everything in which they differ. Programs pass one of the two constants below to
// the objects of the core (FormatTables, Ssu, EditLog).
#pragma once

namespace core {

struct CoreBuild {
  enum class PutNum {
    kRound,  // "%0W.0f": rounded, negatives as "-" and blanks, "-99999999999" when too wide
    kCut,    // "%0W.Wld": fraction cut off, a negative value never fits
  };

  int levels;             // format tables and data levels 0 .. levels-1 (15 or 16)
  int lists;              // level lists 0 .. lists-1 (18 or 24); lists from `levels` on are scratch
  int max_rules;          // rule numbers kept per record (15 or 30)
  int max_columns;        // edited columns kept per record (14 or 34)
  int blank_length;       // length of the blank record (128 or 127)
  int blank_test;         // flag_rule ignores a record blank in its first N columns (34 or 36)
  bool level7_item;       // level-7 items are 10 x 40(2) + 45(1) (schedule 10)
  bool find_skips_dropped;  // find passes over records of status 7
  bool blank32_reads_zero;  // number readers give 0 on a found record blank in columns 1-32
  PutNum put_num;
  int rule_table;         // rule numbers 1 .. rule_table in the summary (399 or 199)

  int first_scratch() const { return levels; }
  int last_level() const { return levels - 1; }  // drop_all and clear_list stop here
};

inline constexpr CoreBuild kSchedule10Build{
    .levels = 15,
    .lists = 18,
    .max_rules = 15,
    .max_columns = 14,
    .blank_length = 128,
    .blank_test = 34,
    .level7_item = true,
    .find_skips_dropped = true,
    .blank32_reads_zero = false,
    .put_num = CoreBuild::PutNum::kRound,
    .rule_table = 399,
};

inline constexpr CoreBuild kSchedule1Build{
    .levels = 16,
    .lists = 24,
    .max_rules = 30,
    .max_columns = 34,
    .blank_length = 127,
    .blank_test = 36,
    .level7_item = false,
    .find_skips_dropped = false,
    .blank32_reads_zero = true,
    .put_num = CoreBuild::PutNum::kCut,
    .rule_table = 199,
};

// Length of every data record of this round; lines are cut to it.
inline constexpr int kRecordLength = 126;

}  // namespace core
