// The derived codes of the schedule-10 work records.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "work/flat10_run.h"
#include "work/work_file.h"

namespace {

// The seven-character buffer holds the six-character section code and the terminating null that
// the std::string conversion reads up to.
std::string section(const char* division, const char* rest) {
  char out[7];
  work::industry_section(division, rest, out);
  return out;
}

// Most divisions give a section letter plus the division, and some are folded into a neighbour (38
// gives E40, 44 gives E41, 49 gives F45). Division 95 keeps its three-digit rest only for 000, 007
// and 009. A leading blank is read as a zero (" 1" gives A01), but " 0", "0 ", unlisted divisions
// and non-digits all give six blanks.
TEST(IndustrySection, DivisionTable) {
  struct Case {
    const char* d;
    const char* r;
    const char* code;
  } cases[] = {
      {"00", "123", "A01   "}, {"01", "000", "A01   "}, {" 1", "000", "A01   "},
      {"02", "000", "A02   "}, {"05", "000", "B05   "}, {"10", "000", "C10   "},
      {"14", "000", "C14   "}, {"15", "000", "D15   "}, {"37", "000", "D37   "},
      {"38", "000", "E40   "}, {"40", "000", "E40   "}, {"41", "000", "E41   "},
      {"44", "000", "E41   "}, {"45", "000", "F45   "}, {"49", "000", "F45   "},
      {"50", "000", "G50   "}, {"51", "000", "G51   "}, {"52", "000", "G52   "},
      {"54", "000", "G52   "}, {"55", "000", "H55   "}, {"59", "000", "H55   "},
      {"60", "000", "I60   "}, {"64", "000", "I64   "}, {"65", "000", "J65   "},
      {"66", "000", "J66   "}, {"67", "000", "J67   "}, {"69", "000", "J67   "},
      {"70", "000", "K70   "}, {"74", "000", "K74   "}, {"75", "000", "L75   "},
      {"79", "000", "L75   "}, {"80", "000", "M80   "}, {"84", "000", "M80   "},
      {"85", "000", "N85   "}, {"89", "000", "N85   "}, {"90", "000", "O90   "},
      {"91", "000", "O91   "}, {"92", "000", "O92   "}, {"93", "000", "O93   "},
      {"94", "000", "O93   "}, {"95", "000", "P95000"}, {"95", "007", "P95007"},
      {"95", "009", "P95009"}, {"95", "008", "      "}, {"95", "  7", "      "},
      {"96", "000", "Q99   "}, {"99", "000", "Q99   "}, {"  ", "000", "      "},
      {" 0", "000", "      "}, {"0 ", "000", "      "}, {"03", "000", "      "},
      {"04", "000", "      "}, {"06", "000", "      "}, {"09", "000", "      "},
      {"-1", "000", "      "}, {"ab", "000", "      "},
  };
  for (const Case& c : cases) EXPECT_EQ(section(c.d, c.r), c.code) << c.d << " " << c.r;
}

// A blank age gives band 01. Otherwise the band is age/5 + 2, capped at 14: 54 gives 10 + 2 = 12,
// 55 gives 13, and 60 and above (999) give 14.
TEST(FiveYearBand, BlankAndBounds) {
  struct Case {
    const char* age;
    const char* band;
  } cases[] = {{"   ", "01"}, {"  0", "02"}, {"  4", "02"}, {"  5", "03"}, {"  9", "03"},
               {" 10", "04"}, {" 14", "04"}, {" 15", "05"}, {" 19", "05"}, {" 20", "06"},
               {" 54", "12"}, {" 55", "13"}, {" 59", "13"}, {" 60", "14"}, {"999", "14"}};
  for (const Case& c : cases) EXPECT_STREQ(work::five_year_band(c.age), c.band) << c.age;
}

// An activity record with 47(5) = industry (the rest blank up to it).
std::string activity(const char* industry) { return std::string(46, ' ') + industry; }

// With the flag set, listed division-0 codes give '1'. Other division-1 codes and a blank industry
// give '3', and divisions 10 to 99 give '2'. With the flag clear, an empty record gives a blank.
TEST(IndustryGroup, CodesDivisionsAndAbsence) {
  EXPECT_EQ(work::industry_group(activity("01211"), true), '1');
  EXPECT_EQ(work::industry_group(activity("01500"), true), '1');
  EXPECT_EQ(work::industry_group(activity("02100"), true), '1');
  EXPECT_EQ(work::industry_group(activity("05000"), true), '1');
  EXPECT_EQ(work::industry_group(activity("01311"), true), '3');  // division 1, not listed
  EXPECT_EQ(work::industry_group(activity("     "), true), '3');
  EXPECT_EQ(work::industry_group(activity("10100"), true), '2');
  EXPECT_EQ(work::industry_group(activity("99000"), true), '2');
  EXPECT_EQ(work::industry_group("", false), ' ');
}

// The first pass takes a6 in place of a5 when a5 is one of 81, 92, 97, 98 or 99 and a6 is a
// working code; the record keeps a6 only for 81, 92 and 97. So 98 with 21 gives first pass 21 but
// record 98. 92 with 61 or 0 keeps 92, as does any a5 of 31.
TEST(ActivityChoice, FirstPassAndRecordRules) {
  struct Case {
    int a5, a6, first_pass, record;
    bool a6_chosen;
  } cases[] = {
      {92, 21, 21, 21, true},  {98, 21, 21, 98, false}, {97, 51, 51, 51, true},
      {81, 11, 11, 11, true},  {99, 31, 31, 99, false}, {31, 21, 31, 31, false},
      {92, 61, 92, 92, false}, {92, 0, 92, 92, false},  {0, 21, 0, 0, false},
  };
  for (const Case& c : cases) {
    work::ActivityChoice got = work::choose_activity(c.a5, c.a6);
    EXPECT_EQ(got.first_pass, c.first_pass) << c.a5 << " " << c.a6;
    EXPECT_EQ(got.record, c.record) << c.a5 << " " << c.a6;
    EXPECT_EQ(got.record_is_a6, c.a6_chosen) << c.a5 << " " << c.a6;
  }
}

// A level-01 record with sector 15(1), state 16(2) and stratum 21(2).
std::string level01(char sector, const char* state, const char* stratum) {
  // Forty blanks keep every column up to 40 readable. The zero-based positions 14, 15 and 20 are
  // columns 15, 16 and 21.
  std::string r(40, ' ');
  r[14] = sector;
  r.replace(15, 2, state);
  r.replace(20, 2, stratum);
  return r;
}

// Sector 1 gives 91 here, and sector 2 goes through the state and stratum table: "07" and " 7"
// both give 03, and stratum 75 or 76 of state 09 gives 25 or 92. Any other sector character
// returns the state text unchanged, blanks included ("2 ").
TEST(AreaCode, SectorsAndTable) {
  struct Case {
    std::string l01;
    const char* code;
  } cases[] = {
      {level01('1', "28", "24"), "91"}, {level01('2', "28", "24"), "01"},
      {level01('2', "07", "10"), "03"}, {level01('2', " 7", "10"), "03"},
      {level01('2', "19", "21"), "27"}, {level01('2', "09", "75"), "25"},
      {level01('2', "09", "76"), "92"}, {level01(' ', "33", "32"), "33"},
      {level01('3', "2 ", "32"), "2 "},
  };
  for (const Case& c : cases) {
    // Three characters: the two-character code and its terminating null.
    char out[3];
    work::area_code(c.l01, out);
    EXPECT_STREQ(out, c.code) << c.l01;
  }
}

// States outside the table ("36", "00", blanks) pass through unchanged. The reverse lookup gives
// nullptr for number 0 and the state code "28" for 9.
TEST(RenumberedState, TableAndOtherCodes) {
  struct Case {
    const char* state;
    const char* code;
  } cases[] = {{"28", "01"}, {"12", "02"}, {"07", "06"}, {" 7", "06"}, {"34", "35"},
               {"35", "30"}, {"01", "11"}, {"36", "36"}, {"00", "00"}, {"  ", "  "}};
  for (const Case& c : cases) {
    char out[3];
    work::renumbered_state(level01('1', c.state, "01"), out);
    EXPECT_STREQ(out, c.code) << c.state;
  }
  EXPECT_EQ(work::renumbered_state_code(0), nullptr);
  EXPECT_STREQ(work::renumbered_state_code(9), "28");
}

}  // namespace

namespace {

// Each member is {age, sex character, mark, activity code}. Composition is 2 when the household
// has a woman of 15 or more and 1 for adult men only, so a child worker of 14 does not raise it.
// Type follows the adults' activity codes: for example 31 alone gives 3, 11 with 21 gives 5, and
// 81 with 92 gives 2, but 81 with 12 gives 4. A mark other than 1 clears the first flag. A woman
// of 15 with mark 0 clears all six flags.
TEST(HouseholdCodes, TypeCompositionAndCompleteness) {
  using F = work::MemberFacts;
  struct Case {
    const char* what;
    std::vector<F> members;
    int z, t;
    const char* flags;
  } cases[] = {
      {"no members", {}, 0, 0, "000000"},
      {"children only", {{10, '1', 1, 11}, {4, '2', 1, 0}}, 0, 0, "110000"},
      {"one working man", {{40, '1', 1, 31}}, 1, 3, "111000"},
      {"one working woman", {{40, '2', 1, 41}}, 2, 4, "111111"},
      {"a working couple", {{40, '1', 1, 11}, {38, '2', 1, 21}}, 2, 5, "111111"},
      {"two working men", {{40, '1', 1, 11}, {20, '1', 1, 51}}, 1, 6, "111000"},
      {"working man, woman at home", {{40, '1', 1, 11}, {38, '2', 1, 92}}, 2, 3, "111111"},
      {"only code 81", {{40, '1', 1, 81}, {38, '2', 1, 92}}, 2, 2, "111111"},
      {"81 beside a worker", {{40, '1', 1, 81}, {38, '2', 1, 12}}, 2, 4, "111111"},
      {"not working", {{70, '1', 1, 94}, {65, '2', 1, 93}}, 2, 1, "111111"},
      {"code 96 is no list", {{70, '1', 1, 96}}, 1, 0, "111000"},
      {"a child worker does not count", {{14, '1', 1, 11}, {40, '2', 1, 91}}, 2, 1, "111111"},
      {"age 999 counts as adult", {{999, '1', 1, 31}}, 1, 3, "111000"},
      {"a mark other than 1", {{40, '1', 1, 31}, {6, '2', 2, 0}}, 1, 3, "011000"},
      {"a woman of 15 without mark", {{40, '1', 1, 31}, {15, '2', 0, 0}}, 2, 3, "000000"},
  };
  for (const Case& c : cases) {
    work::HouseholdCodes got = work::household_codes(c.members);
    EXPECT_EQ(got.composition, c.z) << c.what;
    EXPECT_EQ(got.type, c.t) << c.what;
    EXPECT_STREQ(got.flags, c.flags) << c.what;
  }
}

}  // namespace
