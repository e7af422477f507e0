// flat10 and its builds: the schedule-10 work files (the programs flat10.cpp,
// flat10x.cpp, flat10_e.cpp and flat10x_e.cpp call run_flat10 with their build).
//
// Over the edited data of schedule 10 that carry both multiplier postings (weighpost
// then weighpost-b: columns 127-142 and 143-158 of the level-01 record), one run
// writes, per SSU (household):
//   base + ".01"  "W1", one per member (level-04 record)
//   base + ".02"  "W2", one per level-07 record linked to a member
//   base + ".03"  "W3", one per level-03 record; one placeholder when there is none
// every record beginning with the same 179-column front (identification, both
// postings, the level-02 block and the household codes). doc/work-files.md gives
// the layouts column by column.
//
// The four programs are one body and a description of what differs:
//
//                   flat10       flat10x           flat10-e          flat10x-e
//   W1 ends at      437          442 (A5 65(5) or  437               442
//                                A6 64(5))
//   columns 10-11   L01 19(2)    L01 19(2)         L01 16(2)         L01 16(2)
//                                                  renumbered        renumbered
#pragma once

#include <string_view>
#include <vector>

namespace work {

struct Flat10Build {
  bool long_w1;            // W1 columns 438-442 (flat10x)
  bool renumbered_state;   // columns 10-11: L01 16(2) renumbered, else L01 19(2)
};

extern const Flat10Build kFlat10;
extern const Flat10Build kFlat10x;
extern const Flat10Build kFlat10E;
extern const Flat10Build kFlat10xE;

// The program: arguments, files, the run. Returns the exit status (failures are
// thrown as core::Failure).
int run_flat10(const Flat10Build& build, int argc, char** argv);

// ---- The derived codes (exposed for tests) ----------------------------------

// The six-character industry section code of division d and rest r (texts as they
// stand in the record): "A01   ", "C12   ", "P95007", six blanks, ...
void industry_section(std::string_view division, std::string_view rest, char out[7]);

// The five-year band ("01" to "14") of an age field of 3 characters.
const char* five_year_band(std::string_view age);

// The industry group of an activity record: '1', '2' or '3'; ' ' when absent.
char industry_group(std::string_view record, bool present);

// Activity-code selection from A5's and A6's codes (numbers, blank = 0).
struct ActivityChoice {
  int first_pass;    // the code the household type is formed with
  int record;        // the code written (S 45(2))
  bool record_is_a6; // S is A6
};
ActivityChoice choose_activity(int a5, int a6);

// What the household codes need of each member, in list order.
struct MemberFacts {
  int age;              // 44(3)
  char sex;             // column 43
  int mark;             // 48(2)
  int first_pass_code;  // choose_activity(...).first_pass
};
struct HouseholdCodes {
  int composition = 0;  // Z: 0 no member of 15 or more, 2 one of them a woman ('2'), else 1
  int type = 0;         // T, 0 to 6
  char flags[7] = "000000";  // completeness: all members 5+, 7+, 15+, then the women
};
HouseholdCodes household_codes(const std::vector<MemberFacts>& members);

// The two-character area code from the level-01 record (sector 15(1), 16(2), 21(2)).
void area_code(std::string_view l01, char out[3]);

// Columns 10-11 of the earlier builds: L01 16(2) renumbered, or as it stands.
void renumbered_state(std::string_view l01, char out[3]);

}  // namespace work
