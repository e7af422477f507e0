// The two builds of the record layout core.
//
// The schedule-10 build (vet10, vet0, flat10) and the schedule-1.0 build (vet1t1,
// vet1t2, fillgap1t1/1t2 and the schedule-1.0 work-file programs) are one code base;
// a CoreBuild names everything in which they differ. Programs pass one of the two
// constants below to the objects of the core (FormatTables, Ssu, EditLog).
//
//                          kSchedule10Build        kSchedule1Build
//   levels, lists          15, 18                  16, 24
//   rules, columns kept    15, 14 per record       30, 34 per record
//   blank record, test     128, first 34 columns   127, first 36 columns
//   level-7 items          10 x 40(2) + 45(1)      no
//   find                   passes over status 7    no
//   number readers give 0  no                      on a found record blank in 1-32
//   numbers written        rounded ("%0W.0f")      fraction cut ("%0W.Wld")
//   rule summary           rules 1 - 399           rules 1 - 199
//
// samplecount and samplecount2 read the directory through a third description of
// their own (frame/sample_count.cpp): nine format levels, eleven lists, no editing.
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

extern const CoreBuild kSchedule10Build;
extern const CoreBuild kSchedule1Build;

// Length of every data record of this round; lines are cut to it.
inline constexpr int kRecordLength = 126;

}  // namespace core
