/*
 * Writes the schedule-10 work files for one build. run_flat10 opens the format file, the data file
 * and the town list, then SsuIntake passes each SSU in turn to Flat10::process. For each SSU,
 * process first works out the household values (the member table, the per-capita value and the
 * household codes) and the shared front. It then writes W1 and W2 for each member and W3 for each
 * level-03 record, all through one reused WorkLine. The derived-code functions after the class are
 * free functions declared in the header, and member_body calls them for every record it writes.
 */
#include "work/flat10_run.h"

#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "core/core_build.h"
#include "core/failure.h"
#include "core/files.h"
#include "core/fixed_width.h"
#include "core/format_file.h"
#include "core/lookup_file.h"
#include "work/work_file.h"

namespace work {

// The four builds differ only in these two flags, and each program's main passes one of them to
// run_flat10.
const Flat10Build kFlat10{.long_w1 = false, .renumbered_state = false};
const Flat10Build kFlat10x{.long_w1 = true, .renumbered_state = false};
const Flat10Build kFlat10E{.long_w1 = false, .renumbered_state = true};
const Flat10Build kFlat10xE{.long_w1 = true, .renumbered_state = true};

namespace {

// The program's texts, as the operators know them (every build prints the same).
namespace text {
constexpr char kUsage[] = "Usage: flat10   mult_posted_datafile   workfile\n";
constexpr char kFormatFile[] = "s66100.fmt";
constexpr char kFormatMissing[] = "Format File s66100.fmt missing\n";
constexpr char kDataOpen[] = "Data File open error\n";
constexpr char kTownFile[] = "twn2001cls.txt";
constexpr char kTownMissing[] = "twn2001cls.txt is missing !\n";
constexpr char kRoundSchedule[] = "Round-Schedule wrong !\n";
constexpr char kNotSorted[] = "%s\n%s\nINPUT DATA NOT SORTED !\n";
constexpr char kNoLevel01[] = "corressponding lvl-01 record not found\n";
}  // namespace text

// files_.write numbers 1 to 3 map to these suffixes, so W1 goes to ".01", W2 to ".02" and W3 to
// ".03".
constexpr int kWorkFiles = 3;  // ".01" W1, ".02" W2, ".03" W3

// These are the read limits handed to SsuIntake: the characters kept per line, the node length,
// the round-schedule text "66100", and the messages printed when that check or the sort order
// fails.
const IntakeRules kIntake{
    .line_capacity = 255,
    .node_length = 174,
    .round_schedule = "66100",
    .round_status = -1,
    .round_message = text::kRoundSchedule,
    .not_sorted = text::kNotSorted,
};

// Lists of codes tested as text against 2-character fields.
constexpr char kSum1[] = "11,12,21,61,62";
// kSum1 to kSum4 feed sums_[0] to sums_[3], and a code can sit in more than one list; for example,
// the days of code 41 go into both the second and the third sum.
constexpr char kSum2[] = "41,42,51";
constexpr char kSum3[] = "11,12,21,31,41,42,51,61,62,71,72";
constexpr char kSum4[] = "81,82";
// These are the level-07 activity codes whose amount is reported: 31, 71 and 72 for a member code
// 31, and 41, 42 and 51 for member codes 41 and 51.
constexpr char kAmount31[] = "31,71,72";
constexpr char kAmount41[] = "41,42,51";

bool in_range(int v, int low, int high) { return v >= low && v <= high; }

// The sector-2 area codes: (L01 16(2), L01 21(2)) -> code.
struct AreaCode {
  int state, stratum;
  const char* code;
};
// Only sector-2 households consult this table, and a state and stratum pair not listed keeps the
// sector default "92"; for example, state 9 with stratum 73 gives "23".
constexpr AreaCode kAreaCodes[] = {
    {28, 24, "01"}, {10, 39, "02"}, {7, 10, "03"},  {24, 26, "04"}, {24, 28, "05"},
    {24, 27, "06"}, {6, 21, "07"},  {29, 28, "08"}, {23, 50, "09"}, {23, 49, "10"},
    {27, 40, "11"}, {27, 38, "12"}, {27, 36, "13"}, {27, 37, "14"}, {27, 41, "15"},
    {27, 42, "16"}, {27, 39, "17"}, {3, 19, "18"},  {8, 33, "19"},  {33, 32, "20"},
    {9, 72, "21"},  {9, 74, "22"},  {9, 73, "23"},  {9, 71, "24"},  {9, 75, "25"},
    {19, 20, "26"}, {19, 21, "27"},
};

// A member of the SSU with what the household codes need (the first-pass table).
struct Member {
  std::string_view record;
  std::string_view a5, a6;  // linked level-05 and level-06 records (empty: none)
  // These flags tell a missing record apart from an empty view, and industry_group writes a blank
  // for a missing one.
  bool has_a5, has_a6;
  int age;
  char sex;                 // column 43
  // Built from the 45(2) codes of a5 and a6, it decides which of the two is the member's activity
  // record S.
  ActivityChoice choice;
};

// True if record r belongs to the member of this serial number (member 37(5)) and
// age (member 44(3)): r 37(5) and r 42(3) equal them, read as numbers (blank = 0).
bool linked(std::string_view r, int serial, int age) {
  return core::int_at(r, 37, 5) == serial && core::int_at(r, 42, 3) == age;
}

// The first record of list `level` that belongs to the member; nullopt if none.
std::optional<std::string_view> first_linked(core::Ssu& ssu, int level, int serial, int age) {
  // Only the first match counts, so any later record of the same level for this member is ignored.
  for (core::RecordNode& node : ssu.records(level))
    if (linked(node.text, serial, age)) return std::string_view(node.text);
  return std::nullopt;
}

struct AmountPair {
  double amount = 0;
  int count = 0;
};

// The amount pair of level-07 record r for an activity code (code lists as text).
AmountPair amount_pair(int code, std::string_view r) {
  // For example, with code 41 and r 46(2) "42", an amount 84(8) of 1500 and days 66(2) of 12 give
  // {1500, 12}; with code 31 and r 46(2) "41", the pair stays zero.
  bool kind = (code == 31 && core::in_list(r, 46, 2, kAmount31) > 0) ||
              ((code == 41 || code == 51) && core::in_list(r, 46, 2, kAmount41) > 0);
  double amount = core::num_at(r, 84, 8);
  if (kind && amount > 0) return {amount, static_cast<int>(core::num_at(r, 66, 2))};
  return {};
}

// One run of the program over the data file.
class Flat10 {
 public:
  // The object keeps references only, so the format tables, town list and work files must outlive
  // it; run_flat10 holds all of them in its own scope for the whole run.
  Flat10(const Flat10Build& build, const core::FormatTables& format, const core::LookupFile& towns,
         WorkFiles& files)
      : build_(build), format_(format), towns_(towns), files_(files) {}

  void process(core::Ssu& ssu);

 private:
  void household_values(core::Ssu& ssu);
  void make_front();
  // Every record starts with the two-character type, the 160-column head, the female-head flag in
  // column 163 and the 16-column tail. head_, tail_ and female_head_ must therefore be set before
  // the first call for an SSU.
  void start(WorkLine& line, const char* type) const {
    line.clear();
    line.text(type).text(head_.view()).integer(1, false, female_head_).text(tail_.view());
  }
  // Columns 180-437 of W1 and W2 (the level-07 fields from r07, empty for none).
  void member_body(WorkLine& line, const Member& m, std::string_view r07, bool has_r07);

  const Flat10Build& build_;
  const core::FormatTables& format_;
  const core::LookupFile& towns_;
  WorkFiles& files_;

  // Per SSU.
  std::string_view l01_, l02_;
  // household_values fills this vector, and process then walks it in level-04 order.
  std::vector<Member> members_;
  // This is the column-2 value of the level-12 record 40 divided by the member count, and it is 0
  // when there are no members or no such record.
  double per_capita_ = 0;
  double level03_total_ = 0;
  std::vector<MemberFacts> facts_;
  HouseholdCodes codes_;
  int female_head_ = 0;
  // The class is 0 when the FSU number is not in the town list.
  int town_class_ = 0;
  // Two code characters followed by a NUL.
  char area_[3] = {};
  WorkLine head_, tail_;  // the front: columns 3-162 and 164-179
  WorkLine per_capita_text_;  // "%8.0f" of the per-capita value

  // Per member.
  std::string_view l08_, l09_, l10_, l11_;
  // These are the days of the current member's linked level-07 records, summed per code list; each
  // member_body call writes them as four "%02d" fields.
  int sums_[4] = {};
  WorkLine line_;
};

// An SSU without a level-01 record is reported on stdout and writes no record at all.
void Flat10::process(core::Ssu& ssu) {
  if (!ssu.find(1, 0)) {
    std::fputs(text::kNoLevel01, stdout);
    return;
  }
  l01_ = ssu.current();
  l02_ = record_or_blank(ssu, 2, 0);

  // Town class: the line of the FSU number, characters 6-7.
  town_class_ = 0;
  // The search uses the five-character FSU number L01 4(5), and characters 6-7 of the matching
  // line give the class; for example, "03" there gives 3.
  if (std::optional<size_t> at = towns_.find(core::field(l01_, 4, 5), 5))
    town_class_ = static_cast<int>(core::num_at(towns_.line(*at), 6, 2));
  area_code(l01_, area_);
  // household_values must run before make_front, because the tail of the front carries the codes
  // and the level-03 total that it computes.
  household_values(ssu);
  // The flag is reset for each SSU and becomes 1 only when the loop reaches a head (42(1) "1")
  // with sex '2'. Records written for members listed before that head therefore still carry 0.
  female_head_ = 0;
  make_front();
  // The text is formatted once per SSU and then shared by every W1, W2 and W3 record.
  per_capita_text_.clear();
  per_capita_text_.whole(8, per_capita_);

  for (const Member& m : members_) {
    if (core::field_equals(m.record, 42, 1, "1") && m.sex == '2') female_head_ = 1;
    const int serial = core::int_at(m.record, 37, 5);
    // A missing level 08-11 record leaves an empty view, and member_body writes its fields from
    // that view.
    l08_ = first_linked(ssu, 8, serial, m.age).value_or(std::string_view());
    l09_ = first_linked(ssu, 9, serial, m.age).value_or(std::string_view());
    l10_ = first_linked(ssu, 10, serial, m.age).value_or(std::string_view());
    l11_ = first_linked(ssu, 11, serial, m.age).value_or(std::string_view());

    // The day sums are completed in a separate pass first, because member_body writes all four
    // sums into every W2 record, the first one included.
    for (int& s : sums_) s = 0;
    std::string_view last07;
    bool has07 = false;
    for (core::RecordNode& node : ssu.records(7)) {
      std::string_view r = node.text;
      if (!linked(r, serial, m.age)) continue;
      const int days = static_cast<int>(core::num_at(r, 66, 2));
      if (core::in_list(r, 46, 2, kSum1) > 0) sums_[0] += days;
      if (core::in_list(r, 46, 2, kSum2) > 0) sums_[1] += days;
      if (core::in_list(r, 46, 2, kSum3) > 0) sums_[2] += days;
      if (core::in_list(r, 46, 2, kSum4) > 0) sums_[3] += days;
    }
    for (core::RecordNode& node : ssu.records(7)) {
      std::string_view r = node.text;
      if (!linked(r, serial, m.age)) continue;
      start(line_, "W2");
      member_body(line_, m, r, true);
      line_.field(r, 45, 5);
      char section[7];
      // This uses division 48(2) with the fixed rest "000", so division 95 here gives "P95000".
      industry_section(core::field(r, 48, 2), "000", section);
      line_.text(section).field(r, 50, 44);
      files_.write(2, line_);
      // W1 takes its level-07 fields from the last linked record. With none, r07 is empty and both
      // amount pairs stay 0.
      last07 = r;
      has07 = true;
    }
    start(line_, "W1");
    member_body(line_, m, last07, has07);
    // Only the long-W1 builds add five columns, taken from whichever of A6 64(5) or A5 65(5) is
    // the member's S record.
    if (build_.long_w1) {
      if (m.choice.record_is_a6)
        line_.field(m.a6, 64, 5);
      else
        line_.field(m.a5, 65, 5);
    }
    files_.write(1, line_);
  }

  int level03 = 0;
  for (core::RecordNode& node : ssu.records(3)) {
    std::string_view r = node.text;
    start(line_, "W3");
    // The leading 1 marks a real level-03 record. The placeholder below writes 0 and 13 blanks in
    // place of the 2+1+1+1+8 characters of these fields.
    line_.integer(1, false, 1).field(r, 40, 2).field(r, 42, 1).field(r, 43, 1).field(r, 44, 1);
    line_.field(r, 45, 8).text(per_capita_text_.view());
    files_.write(3, line_);
    ++level03;
  }
  if (level03 == 0) {
    start(line_, "W3");
    line_.integer(1, false, 0).blanks(13).text(per_capita_text_.view());
    files_.write(3, line_);
  }
}

void Flat10::household_values(core::Ssu& ssu) {
  const int n = ssu.count_of(4);
  per_capita_ = 0;
  // The division is skipped when there are no members, which keeps per_capita_ at 0.
  if (n > 0 && ssu.find(12, 40)) per_capita_ = column_number(format_, ssu.current(), 12, 2) / n;
  level03_total_ = ssu.find(3, 99) ? column_number(format_, ssu.current(), 3, 5) : 0;

  // The first-pass member table: every member with its linked activity records.
  members_.clear();
  for (core::RecordNode& node : ssu.records(4)) {
    Member m;
    m.record = node.text;
    m.age = core::int_at(m.record, 44, 3);
    std::string_view sex = core::field(m.record, 43, 1);
    m.sex = sex.empty() ? ' ' : sex[0];
    const int serial = core::int_at(m.record, 37, 5);
    std::optional<std::string_view> a5 = first_linked(ssu, 5, serial, m.age);
    std::optional<std::string_view> a6 = first_linked(ssu, 6, serial, m.age);
    m.has_a5 = a5.has_value();
    m.has_a6 = a6.has_value();
    m.a5 = a5.value_or(std::string_view());
    m.a6 = a6.value_or(std::string_view());
    // An absent A5 or A6 is an empty view, so its code reads as 0 and counts as a non-worker.
    m.choice = choose_activity(core::int_at(m.a5, 45, 2), core::int_at(m.a6, 45, 2));
    members_.push_back(m);
  }

  facts_.clear();
  for (const Member& m : members_)
    facts_.push_back({m.age, m.sex, core::int_at(m.record, 48, 2), m.choice.first_pass});
  codes_ = household_codes(facts_);
}

// The head is 2+1+1+2+2+15+5+36 columns, then two 16-column postings, then 61 columns from level
// 02, 160 columns in all; the tail is 1+8+1+6 = 16 columns.
void Flat10::make_front() {
  head_.clear();
  head_.field(l01_, 9, 5).field(l01_, 14, 1).field(l01_, 15, 1);
  if (build_.renumbered_state) {
    char state[3];
    renumbered_state(l01_, state);
    head_.text(state);
  } else {
    head_.field(l01_, 19, 2);
  }
  head_.field(l01_, 16, 2).field(l01_, 16, 15).field(l01_, 4, 5).field(l01_, 31, 36);
  // The second posting is written ahead of the first one.
  head_.posting(l01_, kSecondPosting).posting(l01_, kFirstPosting).field(l02_, 42, 61);
  tail_.clear();
  tail_.integer(1, false, codes_.composition).whole(8, level03_total_);
  tail_.integer(1, false, codes_.type).text(codes_.flags);
}

// S is A6 when choose_activity picked it and A5 otherwise; its presence flag follows the same
// choice.
void Flat10::member_body(WorkLine& line, const Member& m, std::string_view r07, bool has_r07) {
  const std::string_view s = m.choice.record_is_a6 ? m.a6 : m.a5;
  const bool has_s = m.choice.record_is_a6 ? m.has_a6 : m.has_a5;
  line.field(l01_, 4, 5).field(l01_, 31, 1).field(l01_, 32, 1).field(l01_, 33, 2);
  line.field(m.record, 40, 2).field(m.record, 42, 23);
  // Both the A5 and A6 blocks are written whichever record S is.
  line.field(m.a5, 45, 29).field(m.a6, 45, 24);
  line.field(r07, 94, 12);
  line.field(l08_, 45, 12).field(l09_, 45, 16).field(l10_, 45, 18).field(l11_, 45, 25);
  line.text(five_year_band(core::field(m.record, 44, 3)));
  char section[7];
  // Four section codes are written in order: for A5, for A6, for S, and for the level-07 record at
  // 97(2)/99(3).
  industry_section(core::field(m.a5, 47, 2), core::field(m.a5, 49, 3), section);
  line.text(section);
  industry_section(core::field(m.a6, 47, 2), core::field(m.a6, 49, 3), section);
  line.text(section);
  industry_section(core::field(s, 47, 2), core::field(s, 49, 3), section);
  line.text(section);
  industry_section(core::field(r07, 97, 2), core::field(r07, 99, 3), section);
  line.text(section);
  line.field(s, 45, 2).field(s, 47, 5).field(s, 52, 3);
  // The amount field starts at 55 in A6 but at 56 in A5.
  if (m.choice.record_is_a6)
    line.field(m.a6, 55, 9);
  else
    line.field(m.a5, 56, 9);
  const char groups[3] = {industry_group(m.a5, m.has_a5), industry_group(m.a6, m.has_a6),
                          industry_group(s, has_s)};
  line.text(std::string_view(groups, 3));
  AmountPair for_a5, for_s;
  if (has_r07) {
    // for_a5 uses A5's own code while for_s uses the chosen code. For example, with A5 code 91 and
    // A6 code 41, S takes 41, so only for_s can be nonzero.
    for_a5 = amount_pair(core::int_at(m.a5, 45, 2), r07);
    for_s = amount_pair(m.choice.record, r07);
  }
  // "%8.0f" and "%2d" for the amount pairs, "%02d" for the town class and the sums,
  // "%8.0f" for the per-capita value.
  line.whole(8, for_a5.amount).integer(2, false, for_a5.count);
  line.whole(8, for_s.amount).integer(2, false, for_s.count);
  // The town class is zero-padded, and the area code is written as its two characters.
  line.integer(2, true, town_class_).text(std::string_view(area_, 2));
  for (int sum : sums_) line.integer(2, true, sum);
  line.text(per_capita_text_.view());
}

}  // namespace

// ---- Derived codes ---------------------------------------------------------------

void industry_section(std::string_view division, std::string_view rest, char out[7]) {
  // The literal holds six blanks and a NUL, so out stays blank unless a rule writes to it;
  // snprintf with size 7 fits exactly six characters and the NUL.
  std::memcpy(out, "      ", 7);
  auto code = [&](char letter, int d) { std::snprintf(out, 7, "%c%02d   ", letter, d); };
  // "00" is tested before the blank check and maps to "A01   ".
  if (division.size() == 2 && division == "00") {
    code('A', 1);
    return;
  }
  if (core::is_blank(division)) return;
  const int d = core::parse_int(division);
  // Ranges fold into one code, so 39 gives "E40   " and 53 gives "G52   ", while 12 keeps its own
  // "C12   ". Divisions with no rule, such as 3 or 7, leave six blanks.
  if (d == 1 || d == 2) code('A', d);
  else if (d == 5) code('B', 5);
  else if (in_range(d, 10, 14)) code('C', d);
  else if (in_range(d, 15, 37)) code('D', d);
  else if (in_range(d, 38, 40)) code('E', 40);
  else if (in_range(d, 41, 44)) code('E', 41);
  else if (in_range(d, 45, 49)) code('F', 45);
  else if (d == 50 || d == 51) code('G', d);
  else if (in_range(d, 52, 54)) code('G', 52);
  else if (in_range(d, 55, 59)) code('H', 55);
  else if (in_range(d, 60, 64)) code('I', d);
  else if (d == 65 || d == 66) code('J', d);
  else if (in_range(d, 67, 69)) code('J', 67);
  else if (in_range(d, 70, 74)) code('K', d);
  else if (in_range(d, 75, 79)) code('L', 75);
  else if (in_range(d, 80, 84)) code('M', 80);
  else if (in_range(d, 85, 89)) code('N', 85);
  else if (in_range(d, 90, 92)) code('O', d);
  else if (d == 93 || d == 94) code('O', 93);
  else if (d == 95) {
    // Division 95 is written only with one of these rests; for example, rest "007" gives "P95007",
    // while "008" leaves six blanks.
    if (rest.size() == 3 && core::in_list(rest, 1, 3, "000,001,002,003,004,005,006,007,009") > 0) {
      std::memcpy(out, "P95", 3);
      std::memcpy(out + 3, rest.data(), 3);
      out[6] = '\0';
    }
  } else if (in_range(d, 96, 99)) code('Q', 99);
}

const char* five_year_band(std::string_view age) {
  static constexpr const char* kBands[] = {"02", "03", "04", "05", "06", "07",
                                           "08", "09", "10", "11", "12", "13"};
  // A blank age gives "01", ages up to 4 give "02" and ages of 60 or more give "14".
  if (core::is_blank(age)) return "01";
  const int v = core::parse_int(age);
  if (v <= 4) return "02";
  if (v >= 60) return "14";
  // Ages 5 to 59 select by v/5, so 27 gives index 5 and "07", and 59 gives index 11 and "13".
  return kBands[v / 5];
}

char industry_group(std::string_view record, bool present) {
  if (!present) return ' ';
  if (core::in_list(record, 47, 3, "012,014,015") > 0 || core::in_list(record, 47, 2, "02,05") > 0)
    return '1';
  // This is reached only when neither list matched; a division below 10 gives '3'. For example,
  // 47(3) "013" is not listed and division 1 gives '3'.
  const int d = core::int_at(record, 47, 2);
  if (d < 10 || d > 99) return '3';
  return '2';
}

ActivityChoice choose_activity(int a5, int a6) {
  // By default both codes are A5's. For a5 = 98 and a6 = 21, first_pass becomes 21 but record
  // stays 98, because the second test stops at 97.
  ActivityChoice c{a5, a5, false};
  const bool a5_worker = in_range(a5, 11, 51), a6_worker = in_range(a6, 11, 51);
  if (!a5_worker && in_range(a5, 81, 99) && a6_worker) c.first_pass = a6;
  if (!a5_worker && in_range(a5, 81, 97) && a6_worker) {
    c.record = a6;
    c.record_is_a6 = true;
  }
  return c;
}

HouseholdCodes household_codes(const std::vector<MemberFacts>& members) {
  HouseholdCodes codes;
  // Composition Z and household type T, from the members aged 15 or more.
  bool adult = false, adult_female = false, in_first = false, in_second = false, in_third = false;
  int m1 = 0, m2 = 0;
  for (const MemberFacts& m : members) {
    // Members under 15 affect only the completeness flags and not Z or T.
    if (m.age < 15) continue;
    adult = true;
    if (m.sex == '2') adult_female = true;
    const int code = m.first_pass_code;
    const bool second = code == 11 || code == 12 || code == 21 || code == 31 || code == 41 ||
                        code == 51;
    // in_first covers working codes and 81, so a household whose adults hold only code 81 gets
    // type 2.
    if (second || code == 81) in_first = true;
    if (second) {
      in_second = true;
      if (m.sex == '1') ++m1;
      if (m.sex == '2') ++m2;
    }
    if (code == 91 || code == 92 || code == 93 || code == 94 || code == 95 || code == 97)
      in_third = true;
  }
  codes.composition = !adult ? 0 : adult_female ? 2 : 1;
  if (!adult) {
    codes.type = 0;
  } else if (in_first) {
    // m1 and m2 count male and female adults with working codes; for example, one man and one
    // woman working give 5, and two working men give 6.
    if (!in_second)
      codes.type = 2;
    else if (m1 == 1 && m2 == 0)
      codes.type = 3;
    else if (m1 == 0 && m2 == 1)
      codes.type = 4;
    else if (m1 == 1 && m2 == 1)
      codes.type = 5;
    else
      codes.type = 6;
  } else {
    // With no working or code-81 adult, type 1 needs an adult with code 91-95 or 97, and otherwise
    // the type is 0.
    codes.type = in_third ? 1 : 0;
  }

  // Completeness flags: ages 5, 7, 15 over all members, then over column-43-'2' ones.
  constexpr int kThresholds[3] = {5, 7, 15};
  for (int group = 0; group < 2; ++group) {
    for (int t = 0; t < 3; ++t) {
      bool any = false, every = true;
      for (const MemberFacts& m : members) {
        if (group == 1 && m.sex != '2') continue;
        if (m.age < kThresholds[t]) continue;
        any = true;
        if (m.mark != 1) every = false;
      }
      // A flag is '1' only when at least one member reaches the age and every such member has mark
      // 1; a group with nobody of that age gives '0'.
      codes.flags[3 * group + t] = any && every ? '1' : '0';
    }
  }
  codes.flags[6] = '\0';
  return codes;
}

void area_code(std::string_view l01, char out[3]) {
  const int sector = core::int_at(l01, 15, 1);
  const int state = core::int_at(l01, 16, 2);
  const int stratum = core::int_at(l01, 21, 2);
  const char* code = nullptr;
  if (sector == 1) {
    code = "91";
  } else if (sector == 2) {
    code = "92";
    for (const AreaCode& a : kAreaCodes)
      if (a.state == state && a.stratum == stratum) code = a.code;
  }
  // The memcpy takes 3 bytes so that the NUL of the code literal ends out.
  if (code) {
    std::memcpy(out, code, 3);
  } else {
    // For sectors other than 1 and 2 the state text is copied as it stands, padded with blanks to
    // two characters.
    std::string_view own = core::field(l01, 16, 2);
    std::memcpy(out, "  ", 3);
    std::memcpy(out, own.data(), own.size());
  }
}

void renumbered_state(std::string_view l01, char out[3]) {
  std::string_view own = core::field(l01, 16, 2);
  std::memcpy(out, "  ", 3);
  // A blank state, or one that renumbered_state_code does not map, keeps its own text; a blank
  // state therefore stays two blanks.
  if (!core::is_blank(own)) {
    if (const char* code = renumbered_state_code(core::parse_int(own))) {
      std::memcpy(out, code, 3);
      return;
    }
  }
  std::memcpy(out, own.data(), own.size());
}

// ---- The program -----------------------------------------------------------------

int run_flat10(const Flat10Build& build, int argc, char** argv) {
  // The format file is opened before the data and town files, so a missing format file is reported
  // first.
  if (argc != 3) core::fail(1, text::kUsage);
  const std::string data = argv[1];
  core::FormatTables format(core::kSchedule10Build);
  open_format(format, text::kFormatFile, text::kFormatMissing);
  core::InputFile in(data);
  if (!in) core::fail(1, text::kDataOpen);
  std::optional<core::LookupFile> towns = core::LookupFile::open(text::kTownFile);
  if (!towns) core::fail(1, text::kTownMissing);
  // The work files take argv[2] as their base name, along with the three input file names.
  WorkFiles files(argv[2], kWorkFiles, {data, text::kFormatFile, text::kTownFile});
  Flat10 run(build, format, *towns, files);
  SsuIntake intake(kIntake, format, text::kFormatFile);
  intake.run(in.get(), [&](core::Ssu& ssu) { run.process(ssu); });
  // The work files are closed only after the last SSU has been processed.
  files.close();
  return 0;
}

}  // namespace work
