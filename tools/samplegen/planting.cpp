/*
 * Plants errors into the records of one household at a time and writes a manifest line for each
 * one it plants. A Planter keeps a schedule number, a file name, its own Random seeded once, a
 * rate and a rotating index next_ into one of two tables of kinds: kSchedule10 for schedule 10 and
 * kSchedule1 for both types of schedule 1.0. plant() fills a PlantedError with the household's
 * FSU, its 31-34 key and the correcting program, wraps it in a Context with the records and the
 * random numbers, and tries the kinds in turn from next_. A kind uses the Context helpers (pick,
 * at, at_number, at_zero, blank_record) to find a record and change it, and returns false when the
 * household offers nothing it can plant into. The first kind that returns true ends the search,
 * its error goes to the manifest, and next_ moves past it so the kinds rotate from household to
 * household.
 */
#include "tools/samplegen/planting.h"

#include <cstdio>
#include <cstring>
#include <iterator>
#include <string>
#include <string_view>

#include "tools/samplegen/prices.h"
#include "tools/samplegen/schedule1.h"

namespace samplegen {

// What a kind of error sees: the household, the random numbers, the error being
// described, and helpers to find records and plant into them.
struct Planter::Context {
  // The household's records, changed in place by the kinds; plant() has already checked that it
  // holds at least one record.
  Household& hh;
  Random& rng;
  // Prefilled by plant() with file, FSU, household and program; describe and at complete it, and
  // it reaches the manifest only when a kind returns true.
  PlantedError& error;
  // Passed on to settle_totals and pricing_of, and read by the kinds whose rule number or
  // correcting program differs between vet1t1 and vet1t2.
  int type;  // 1 or 2 for schedule 1.0, 0 for schedule 10

  // Kinds take count(4) as the number of members n: with three level-4 records n is 3, so a serial
  // of n + 1 = 4 names no member.
  int count(int level) const {
    int n = 0;
    for (int i = 0; i < hh.size(); ++i) n += hh[i].level() == level;
    return n;
  }
  int last(int level) const {
    // Scans the whole household and keeps overwriting the index, so the match that survives is the
    // last one; -1 when the level is absent.
    int found = -1;
    for (int i = 0; i < hh.size(); ++i)
      if (hh[i].level() == level) found = i;
    return found;
  }
  // A record of `level` that satisfies `ok`, drawn evenly; -1 when none does.
  template <typename Pred>
  int pick(int level, Pred ok) {
    // The first pass counts the matches so that every match has the same chance; k then counts
    // down through them in the second pass. With matches at indices 2, 5 and 9 and k = 1, index 2
    // only lowers k to 0 and index 5 is returned.
    int n = 0;
    for (int i = 0; i < hh.size(); ++i) n += hh[i].level() == level && ok(hh[i]);
    if (n == 0) return -1;
    int k = rng.below(n);
    for (int i = 0; i < hh.size(); ++i)
      if (hh[i].level() == level && ok(hh[i]) && k-- == 0) return i;
    return -1;
  }
  // Any record of the level qualifies.
  int pick(int level) {
    return pick(level, [](const Line&) { return true; });
  }
  // The age of member `serial` on level 4, or -1.
  int age_of(int serial) const {
    // Level-4 items are member serials, so find(4, serial) lands on that member's record, whose
    // age sits in 44-46.
    int i = hh.find(4, serial);
    return i < 0 ? -1 : static_cast<int>(hh[i].number(44, 3));
  }

  // Level and item come from the record r itself, so callers that remove a record describe it
  // first, while r still holds it.
  void describe(const Line& r, Check check, int rule, const std::string& what) {
    error.level = r.level();
    error.item = r.item();
    error.check = check;
    error.rule = std::to_string(rule);
    error.what = what;
  }
  // Goes through the numeric form with 0 only to fill level, item, check and text, then replaces
  // the rule with the word, such as "duplicate".
  void describe(const Line& r, Check check, const char* rule, const std::string& what) {
    describe(r, check, 0, what);
    error.rule = rule;
  }
  // Writes text at col of record i and describes it; false (nothing planted) when
  // the record is missing or already holds that text.
  bool at(int i, int col, std::string_view text, int rule, const std::string& what) {
    // A miss from find or pick arrives as -1 and is tested before hh[i] is touched. Text equal to
    // what the field already holds would change nothing, so the kind fails and plant() tries the
    // next one.
    if (i < 0 || hh[i].at(col, static_cast<int>(text.size())) == text) return false;
    hh[i].put(col, text);
    describe(hh[i], Check::kAt, rule, what);
    error.column = col;
    error.text = std::string(text);
    return true;
  }
  // The value is formatted into a copy so the planted text is the whole blank-padded field (7 in 3
  // columns gives "  7") and the household stays untouched if at declines; put_number calls
  // core::fail when v is wider than width.
  bool at_number(int i, int col, int width, long v, int rule, const std::string& what) {
    if (i < 0) return false;
    Line probe = hh[i];
    probe.put_number(col, width, v);
    return at(i, col, probe.at(col, width), rule, what);
  }
  bool at_zero(int i, int col, int width, long v, int rule, const std::string& what) {
    char text[24];
    // Zero-padded to width: 5 in 2 columns gives "05". The text grows with wider values, so
    // callers keep v within width, as the first schedule-10 kind does with its n < 98 guard.
    std::snprintf(text, sizeof text, "%0*ld", width, v);
    return at(i, col, text, rule, what);
  }
  // A copy of the household's identification (1-34) with level and item, blank on.
  Line blank_record(int level, int item) const {
    // Columns 1-34 come from hh[0], the household's identification; everything past 41 is blank
    // for the caller to fill.
    Line line;
    std::memset(line.text, ' ', kRecordLength);
    std::memcpy(line.text, hh[0].text, 34);
    char key[8];
    // Level 8 and item 429 give "0800429", written to 35-41.
    std::snprintf(key, sizeof key, "%02d%05d", level, item);
    line.put(35, std::string_view(key, 7));
    return line;
  }
};

namespace {

using Context = Planter::Context;
using Kind = bool (*)(Context&);

// Activity statuses 11 to 72, both ends included.
bool is_worker(long status) { return status >= 11 && status <= 72; }
// A blank field never counts as in the list, so an empty code is not taken for one of the listed
// codes.
bool in(char c, const char* list) { return c != ' ' && std::strchr(list, c) != nullptr; }

// ---------------------------------------------------------------------------
// Schedule 10: each kind names the vet10 rule that corrects it.

bool s10_level1(Context& c, int col, std::string_view text, int rule, const char* what) {
  // The household's level-1 record is its item 0.
  return c.at(c.hh.find(1, 0), col, text, rule, what);
}

// A member (level 4) of whom `ok` holds, by record.
template <typename Pred>
int member(Context& c, Pred ok) {
  // Level 4 holds one record per member.
  return c.pick(4, ok);
}

// The level-5 record of the member of level-4 record i.
int activity_of(Context& c, int i) { return i < 0 ? -1 : c.hh.find(5, c.hh[i].item()); }

// Level-4 attendance codes that ask nothing of the education code.
bool attendance_asks_nothing(const Line& r) {
  // The education-too-high kind picks only members whose attendance code in 52-53 is one of these.
  std::string_view a = r.at(52, 2);
  return a == "  " || a[0] == '0' || a[0] == '1' || a == "23" || a == "24";
}

// The kinds in the order plant() tries them. Adding or removing an entry changes kinds() and thus
// the start drawn for next_ and the kind each household gets.
const Kind kSchedule10[] = {
    [](Context& c) {
      // With n members the serial n + 1 names nobody; n < 98 keeps n + 1 within the two columns of
      // 42-43.
      int n = c.count(4);
      return n < 98 && c.at_zero(c.hh.find(1, 0), 42, 2, n + 1, 1, "informant's serial of no member");
    },
    [](Context& c) { return s10_level1(c, 44, "7", 2, "response code out of the list"); },
    [](Context& c) { return s10_level1(c, 45, "25", 3, "substitute without a reason in the list"); },
    [](Context& c) {
      int i = c.hh.find(1, 0);
      // Planted only where column 45 holds '1'.
      return c.hh[i].ch(45) == '1' && c.at(i, 46, "1", 4, "reason of substitution for an original household");
    },
    [](Context& c) { return s10_level1(c, 62, "  5", 6, "canvassing time of 5"); },
    [](Context& c) {
      // The first time in 59-61 is copied into 62-64, so the second time equals the first; only
      // first times above 19 are used.
      int i = c.hh.find(1, 0);
      long minutes = c.hh[i].number(59, 3);
      return minutes > 19 && c.at_number(i, 62, 3, minutes, 7, "second time not below the first");
    },
    [](Context& c) { return s10_level1(c, 65, "7", 8, "code out of the list"); },
    [](Context& c) {
      int i = c.hh.find(2, 0);
      // n - 1 when there are several members, n + 1 for one, so the planted count is never 0: 4
      // members give 3, 1 member gives 2.
      long n = c.count(4);
      return c.at_number(i, 42, 2, n > 1 ? n - 1 : n + 1, 9, "member count one off");
    },
    [](Context& c) { return c.at(c.hh.find(2, 0), 44, "12345", 10, "industry code not in NIC-2004"); },
    [](Context& c) { return c.at(c.hh.find(2, 0), 49, "999", 11, "occupation code not in NCO-2004"); },
    [](Context& c) {
      int i = c.hh.find(2, 0);
      // Rural households (column 15 '1') with no level-3 record.
      return c.hh[i].ch(15) == '1' && c.count(3) == 0 &&
             c.at(i, 52, "6", 12, "rural household type out of the list");
    },
    [](Context& c) {
      int i = c.hh.find(2, 0);
      // Urban households only.
      return c.hh[i].ch(15) == '2' && c.at(i, 52, "4", 13, "urban household type out of the list");
    },
    [](Context& c) { return c.at(c.hh.find(2, 0), 53, "8", 14, "religion out of the list"); },
    [](Context& c) { return c.at(c.hh.find(2, 0), 54, "5", 15, "social group out of the list"); },
    [](Context& c) { return c.at(c.hh.find(2, 0), 55, "    12x45", 16, "letter in a land figure"); },
    [](Context& c) {
      int i = c.hh.find(2, 0);
      return c.hh[i].ch(15) == '2' && c.at(i, 82, "2", 17, "rural-only code in an urban household");
    },
    [](Context& c) {
      int i = c.hh.find(2, 0);
      // Adults are members whose age in 44-46 is above 17.
      long adults = 0;
      for (int j = 0; j < c.hh.size(); ++j) adults += c.hh[j].level() == 4 && c.hh[j].number(44, 3) > 17;
      // Rural, column 82 '1', one to eight adults: 120 x adults + 1 stays within the three columns
      // at 84, e.g. 2 adults give 241.
      return c.hh[i].ch(15) == '1' && c.hh[i].ch(82) == '1' && adults > 0 && adults <= 8 &&
             c.at_number(i, 84, 3, 120 * adults + 1, 18, "days above 120 per adult");
    },
    [](Context& c) {
      int i = c.hh.find(2, 0);
      // Only when the days field 84-86 is blank.
      return c.hh[i].ch(15) == '1' && c.hh[i].at(84, 3) == "   " &&
             c.at(i, 83, "5", 21, "code out of the list");
    },
    [](Context& c) {
      int i = c.hh.find(2, 0);
      // Only when the days field holds a positive number.
      return c.hh[i].ch(15) == '1' && c.hh[i].number(84, 3) > 0 &&
             c.at(i, 87, "8", 24, "code out of the list");
    },
    [](Context& c) {
      int i = c.hh.find(2, 0);
      return c.hh[i].ch(15) == '1' && c.hh[i].at(84, 3) == "   " &&
             c.at(i, 82, "5", 26, "code out of the list");
    },
    [](Context& c) {
      int i = c.hh.find(2, 0);
      // Looks at the codes in 88, 91, 94 and 97 and plants into the first one holding '2'.
      for (int col = 88; col <= 97; col += 3)
        if (c.hh[i].ch(col) == '2') return c.at(i, col, "5", 32, "code out of the list");
      return false;
    },
    [](Context& c) {
      int i = c.hh.find(2, 0);
      // The count beside a code is the two columns after it, 89-90 for the code in 88.
      for (int col = 88; col <= 97; col += 3)
        if (c.hh[i].ch(col) == '2') return c.at(i, col + 1, " 1", 33, "a count where the code says none");
      return false;
    },
    [](Context& c) {
      int i = c.hh.find(2, 0);
      // The first code of '1' gets its two-column count blanked.
      for (int col = 88; col <= 97; col += 3)
        if (c.hh[i].ch(col) == '1') return c.at(i, col + 1, "  ", 34, "no count where the code says some");
      return false;
    },
    [](Context& c) { return c.at(c.hh.find(2, 0), 100, "5", 36, "code out of the list"); },
    [](Context& c) {
      // Item 99 is left out; the kind below raises that record's total instead.
      return c.at(c.pick(3, [](const Line& r) { return r.item() != 99; }), 42, "7", 40, "code out of the list");
    },
    [](Context& c) {
      return c.at(c.pick(3, [](const Line& r) { return r.item() != 99; }), 43, "8", 41, "code out of the list");
    },
    [](Context& c) {
      return c.at(c.pick(3, [](const Line& r) { return r.item() != 99; }), 44, "0", 42, "code out of the list");
    },
    [](Context& c) {
      int i = c.hh.find(3, 99);
      // The total in 45-52 goes up by 7, so it no longer equals its items.
      return i >= 0 && c.at_number(i, 45, 8, c.hh[i].number(45, 8) + 7, 44, "total 7 above its items");
    },
    [](Context& c) {
      // Members above serial 1, so the head's record is left to its own kind below.
      return c.at(member(c, [](const Line& r) { return r.item() > 1; }), 42, "0", 46, "relation out of the list");
    },
    [](Context& c) {
      // Members with relation 5 or 6 below age 10 get relation 3.
      int i = member(c, [](const Line& r) { return in(r.ch(42), "56") && r.number(44, 3) < 10; });
      return c.at(i, 42, "3", 47, "married child younger than 10");
    },
    [](Context& c) {
      // Relation 5, aged 10 to 29.
      int i = member(c, [](const Line& r) {
        return r.ch(42) == '5' && r.number(44, 3) >= 10 && r.number(44, 3) < 30;
      });
      return c.at(i, 42, "7", 48, "parent younger than 30");
    },
    [](Context& c) { return c.at(c.hh.find(4, 1), 42, "8", 49, "first member not the head"); },
    [](Context& c) {
      return c.at(member(c, [](const Line& r) { return r.ch(42) == '5'; }), 42, "1", 50, "a second head");
    },
    // No kind for rule 51 (sex out of the list): it leaves the sex blank, and the
    // round's tables by sex would then carry a class of their own for it.
    [](Context& c) {
      int head = c.hh.find(4, 1);
      // The spouse (relation '2') takes the head's sex from column 43; at declines when the two
      // already agree, so it plants only where they differ.
      int i = member(c, [](const Line& r) { return r.ch(42) == '2'; });
      return head >= 0 && c.at(i, 43, std::string(1, c.hh[head].ch(43)), 52, "spouse of the head's sex");
    },
    [](Context& c) {
      int i = member(c, [](const Line& r) { return r.ch(42) == '5' && r.number(44, 3) >= 10; });
      return c.at(i, 47, "2", 54, "unmarried child said married");
    },
    [](Context& c) {
      return c.at(member(c, [](const Line& r) { return r.ch(42) == '2'; }), 47, "3", 55, "spouse not married");
    },
    [](Context& c) {
      int i = member(c, [](const Line& r) { return in(r.ch(42), "68") && r.number(44, 3) < 10; });
      return c.at(i, 47, "2", 56, "child younger than 10 married");
    },
    [](Context& c) {
      return c.at(member(c, [](const Line& r) { return in(r.ch(42), "347"); }), 47, "1", 57,
                  "married relative said never married");
    },
    [](Context& c) { return c.at(c.hh.find(4, 1), 47, "8", 58, "marital status out of the list"); },
    [](Context& c) {
      return c.at(member(c, [](const Line& r) { return r.number(44, 3) > 29; }), 48, "09", 59,
                  "education out of the list");
    },
    [](Context& c) {
      return c.at(member(c, [](const Line& r) { return r.number(44, 3) < 3; }), 48, "02", 60,
                  "education of a child below 3");
    },
    [](Context& c) {
      // An education code too high for the age (rules 61 and 63 to 69).
      static constexpr struct {
        const char* code;
        int rule, below;
      } kTooYoung[] = {{"02", 61, 4},  {"05", 63, 4},  {"06", 64, 6},  {"07", 65, 10},
                       {"08", 66, 12}, {"10", 67, 14}, {"12", 68, 17}, {"13", 69, 19}};
      // Candidates are 3 to 18 years old, with an attendance code that asks nothing of education.
      int i = member(c, [](const Line& r) {
        return r.number(44, 3) >= 3 && r.number(44, 3) < 19 && attendance_asks_nothing(r);
      });
      if (i < 0) return false;
      long age = c.hh[i].number(44, 3);
      int options = 0;
      // Counts the table rows still too high for this age: age 9 leaves rows 65 to 69, five
      // options; age 18 leaves only row 69. Since every candidate is below 19, at least one row
      // applies.
      for (const auto& t : kTooYoung) options += age < t.below;
      // k picks one of those rows evenly, counted down in the loop that follows.
      int k = c.rng.below(options);
      for (const auto& t : kTooYoung)
        if (age < t.below && k-- == 0)
          return c.at(i, 48, t.code, t.rule, std::string("education ") + t.code + " too high for the age");
      return false;
    },
    [](Context& c) {
      // Aged 14 or more, education code 07 or above, and a technical education code already
      // written in 50-51.
      int i = member(c, [](const Line& r) {
        return r.number(44, 3) >= 14 && r.number(48, 2) >= 7 && r.at(50, 2) != "  ";
      });
      return c.at(i, 50, "15", 70, "technical education out of the list");
    },
    [](Context& c) {
      return c.at(member(c, [](const Line& r) { return r.ch(54) != ' '; }), 54, "7", 92, "code out of the list");
    },
    [](Context& c) {
      return c.at(member(c, [](const Line& r) { return r.ch(55) != ' '; }), 55, "3", 94, "code out of the list");
    },
    [](Context& c) {
      return c.at(member(c, [](const Line& r) { return in(r.ch(56), "34567"); }), 56, "8", 97,
                  "code out of the list");
    },
    [](Context& c) {
      return c.at(member(c, [](const Line& r) { return in(r.ch(56), "12"); }), 57, "25", 98,
                  "code out of the list");
    },
    [](Context& c) {
      // Members with code 1 or 2 in 56 get a count of 0 in 59-61.
      return c.at(member(c, [](const Line& r) { return in(r.ch(56), "12"); }), 59, "  0", 99, "a count of 0");
    },
    [](Context& c) {
      // Same members; the count becomes 300.
      return c.at(member(c, [](const Line& r) { return in(r.ch(56), "12"); }), 59, "300", 100,
                  "a count above 260");
    },
    [](Context& c) {
      return c.at(member(c, [](const Line& r) { return in(r.ch(56), "12"); }), 62, "30", 101,
                  "code out of the list");
    },
    [](Context& c) {
      return c.at(member(c, [](const Line& r) { return r.ch(56) == '2'; }), 64, "7", 103, "code out of the list");
    },
    [](Context& c) {
      return c.at(member(c, [](const Line& r) { return r.ch(56) == '1'; }), 64, "3", 104,
                  "code where the lead code asks for none");
    },
    [](Context& c) {
      // Any member whose level-4 age is not 4; its activity record's age in 42-44 is raised by
      // one, e.g. 37 becomes 38.
      int i = activity_of(c, member(c, [](const Line& r) { return r.number(44, 3) != 4; }));
      if (i < 0) return false;
      long age = c.hh[i].number(42, 3);
      return c.at_number(i, 42, 3, age == 5 ? 6 : age + 1, 105, "age one off the member's");
    },
    [](Context& c) {
      // The activity record of the last member (serial n), if its column 55 holds '2'.
      int n = c.count(4), i = c.hh.find(5, n);
      if (i < 0 || c.hh[i].ch(55) != '2') return false;
      // Columns 40-41 are the last two digits of the item, so the record now keys serial n + 1,
      // which names no member.
      return c.at_zero(i, 40, 2, n + 1, 106, "serial one above the last member's");
    },
    [](Context& c) {
      int n = c.count(4), i = c.hh.find(5, n);
      if (i < 0 || c.hh[i].ch(55) != '2' || c.hh[i].number(42, 3) <= 5) return false;
      // The age is raised directly, outside at, so the manifest carries only the serial's text.
      c.hh[i].put_number(42, 3, c.hh[i].number(42, 3) + 1);
      return c.at_zero(i, 40, 2, n + 1, 107, "serial and age off the last member's");
    },
    [](Context& c) {
      int i = c.pick(5, [](const Line& r) { return r.ch(55) == '2'; });
      if (i < 0) return false;
      // Described before the removal, since remove() shifts the following records down into index
      // i.
      c.describe(c.hh[i], Check::kMissing, 108, "member without an activity record");
      c.hh.remove(i);
      return true;
    },
    [](Context& c) {
      int n = c.count(4), i = c.hh.find(5, n);
      if (i < 0 || c.hh[i].ch(55) != '2') return false;
      // A copy of the last member's activity record, re-keyed to serial n + 1 in 37-41.
      Line extra = c.hh[i];
      char serial[16];
      std::snprintf(serial, sizeof serial, "%05d", n + 1);
      extra.put(37, std::string_view(serial, 5));
      // Placed right after the original, so the record keyed n + 1 follows the one keyed n.
      c.hh.insert(i + 1, extra);
      c.describe(extra, Check::kPresent, 109, "activity record of no member");
      return true;
    },
    [](Context& c) {
      // Activity records whose age is above 4.
      return c.at(c.pick(5, [](const Line& r) { return r.number(42, 3) > 4; }), 45, "13", 110,
                  "status out of the list");
    },
    [](Context& c) {
      // Activity records aged 4 or below.
      return c.at(c.pick(5, [](const Line& r) { return r.number(42, 3) <= 4; }), 45, "97", 111,
                  "status of a child below 5 not 99");
    },
    [](Context& c) {
      // Aged above 4 with a status from 91 to 97.
      int i = c.pick(5, [](const Line& r) {
        return r.number(42, 3) > 4 && r.number(45, 2) >= 91 && r.number(45, 2) <= 97;
      });
      return c.at(i, 47, "12345", 113, "industry code not in NIC-2004");
    },
    [](Context& c) {
      int i = c.pick(5, [](const Line& r) {
        // Statuses 11, 12, 21, 31 or 51, and either rural with 47-49 "011" or urban with an
        // enterprise code in 58; the whole industry field 47-51 is blanked.
        long s = r.number(45, 2);
        bool enterprise = r.ch(58) != ' ';
        return (s == 11 || s == 12 || s == 21 || s == 31 || s == 51) &&
               ((r.ch(15) == '1' && r.at(47, 3) == "011") || (r.ch(15) == '2' && enterprise));
      });
      return c.at(i, 47, "     ", 118, "no industry code for a worker");
    },
    [](Context& c) {
      // Worker statuses (11 to 72).
      return c.at(c.pick(5, [](const Line& r) { return is_worker(r.number(45, 2)); }), 52, "999", 121,
                  "occupation code not in NCO-2004");
    },
    [](Context& c) {
      return c.at(c.pick(5, [](const Line& r) { return r.ch(55) == '2'; }), 55, "1", 123,
                  "subsidiary activity said but no record of it");
    },
    [](Context& c) {
      int i = c.pick(5, [](const Line& r) {
        // An enterprise code in 58 and status 31 or 51.
        return r.ch(58) != ' ' && (r.number(45, 2) == 31 || r.number(45, 2) == 51);
      });
      return c.at(i, 58, "0", 125, "enterprise type out of the list");
    },
    [](Context& c) {
      return c.at(c.pick(5, [](const Line& r) { return r.ch(59) != ' '; }), 59, "5", 135, "code out of the list");
    },
    [](Context& c) {
      return c.at(c.pick(5, [](const Line& r) { return r.ch(60) != ' '; }), 60, "6", 136, "code out of the list");
    },
    [](Context& c) {
      // A second status digit of 1 or 2 and at most 21 leaves statuses 11, 12 and 21; 22 fails the
      // bound.
      int i = c.pick(5, [](const Line& r) { return r.ch(58) != ' ' && in(r.at(45, 2)[1], "12") &&
                                                   r.number(45, 2) <= 21; });
      return c.at(i, 61, "1", 141, "wage particulars of a self-employed person");
    },
    [](Context& c) {
      return c.at(c.pick(5, [](const Line& r) { return in(r.ch(65), "349"); }), 65, "6", 142,
                  "code out of the list");
    },
    [](Context& c) {
      return c.at(c.pick(5, [](const Line& r) { return in(r.ch(65), "349"); }), 66, "5", 147,
                  "code where the lead code asks for none");
    },
    [](Context& c) {
      int i = c.pick(5, [](const Line& r) {
        return r.ch(58) != ' ' && (r.number(45, 2) == 31 || r.number(45, 2) == 51);
      });
      return c.at(i, 65, "3", 148, "self-employment particulars of an employee");
    },
    [](Context& c) {
      // Industry 47-49 of "011" or "013".
      int i = c.pick(5, [](const Line& r) { return r.at(47, 3) == "011" || r.at(47, 3) == "013"; });
      return c.at(i, 59, "1", 149, "enterprise particulars of a crop farmer");
    },
    [](Context& c) {
      int i = c.pick(5, [](const Line& r) {
        return r.number(42, 3) > 4 && r.number(45, 2) >= 91 && r.number(45, 2) <= 97;
      });
      return c.at(i, 70, "7", 150, "code out of the list");
    },
    [](Context& c) {
      return c.at(c.pick(5, [](const Line& r) { return r.number(42, 3) <= 4; }), 70, "3", 151,
                  "code of a child below 5");
    },
    [](Context& c) {
      int i = c.pick(5, [](const Line& r) {
        long s = r.number(45, 2);
        // Aged above 4, status 81 left out, a worker status or one from 91 to 97.
        return r.number(42, 3) > 4 && s != 81 && (is_worker(s) || (s >= 91 && s <= 97));
      });
      return c.at(i, 70, "4", 152, "code that does not go with the status");
    },
    [](Context& c) {
      int i = c.pick(5, [](const Line& r) {
        long s = r.number(45, 2);
        // Aged 5 to 74 with status 81 or 91 to 97.
        return r.number(42, 3) > 4 && r.number(42, 3) < 75 && (s == 81 || (s >= 91 && s <= 97));
      });
      return c.at(i, 71, "999", 154, "second occupation code not in NCO-2004");
    },
    [](Context& c) {
      // Statuses 11 to 51 inclusive.
      int i = c.pick(5, [](const Line& r) { long s = r.number(45, 2); return s >= 11 && s <= 51; });
      return c.at(i, 71, "411", 155, "second occupation code of a worker");
    },
    [](Context& c) {
      // Level-6 records with status 51 and an enterprise code in 57.
      int i = c.pick(6, [](const Line& r) { return r.ch(57) != ' ' && r.number(45, 2) == 51; });
      return c.at(i, 57, "0", 170, "enterprise type out of the list");
    },
    [](Context& c) {
      return c.at(c.pick(6, [](const Line& r) { return r.ch(58) != ' '; }), 58, "5", 180, "code out of the list");
    },
    [](Context& c) {
      // Level 7, aged 4 or below, column 45 '1'; the status is in 46-47.
      int i = c.pick(7, [](const Line& r) { return r.number(42, 3) <= 4 && r.ch(45) == '1'; });
      return c.at(i, 46, "97", 200, "status of a child below 5 not 99");
    },
    [](Context& c) {
      int i = c.pick(7, [](const Line& r) { return r.ch(45) == '1' && r.at(48, 2) != "  "; });
      return c.at(i, 48, "03", 203, "industry division of no list");
    },
    // Level 9: codes of the job's particulars out of their lists.
    [](Context& c) { return c.at(c.pick(9, [](const Line& r) { return r.ch(49) != ' '; }), 49, "5", 280, "code out of the list"); },
    [](Context& c) { return c.at(c.pick(9, [](const Line& r) { return r.ch(50) != ' '; }), 50, "3", 283, "code out of the list"); },
    [](Context& c) { return c.at(c.pick(9, [](const Line& r) { return r.ch(53) != ' '; }), 53, "4", 285, "code out of the list"); },
    [](Context& c) { return c.at(c.pick(9, [](const Line& r) { return r.ch(54) != ' '; }), 54, "4", 287, "code out of the list"); },
    [](Context& c) { return c.at(c.pick(9, [](const Line& r) { return r.ch(55) != ' '; }), 55, "3", 289, "code out of the list"); },
    [](Context& c) { return c.at(c.pick(9, [](const Line& r) { return r.ch(56) != ' '; }), 56, "7", 290, "code out of the list"); },
    [](Context& c) { return c.at(c.pick(9, [](const Line& r) { return r.ch(57) != ' '; }), 57, "4", 292, "code out of the list"); },
    [](Context& c) { return c.at(c.pick(9, [](const Line& r) { return r.ch(58) != ' '; }), 58, "5", 293, "code out of the list"); },
    [](Context& c) { return c.at(c.pick(9, [](const Line& r) { return r.ch(59) != ' '; }), 59, "4", 295, "code out of the list"); },
    [](Context& c) { return c.at(c.pick(9, [](const Line& r) { return r.ch(60) != ' '; }), 60, "6", 296, "code out of the list"); },
    // Level 10 and 11: codes that no other code depends on, out of their lists.
    [](Context& c) { return c.at(c.pick(10, [](const Line& r) { return r.ch(51) != ' '; }), 51, "3", 307, "code out of the list"); },
    [](Context& c) { return c.at(c.pick(10, [](const Line& r) { return r.ch(55) != ' '; }), 55, "3", 311, "code out of the list"); },
    [](Context& c) { return c.at(c.pick(10, [](const Line& r) { return r.ch(58) != ' '; }), 58, "3", 314, "code out of the list"); },
    [](Context& c) { return c.at(c.pick(10, [](const Line& r) { return r.ch(62) != ' '; }), 62, "0", 318, "code out of the list"); },
    [](Context& c) { return c.at(c.pick(11, [](const Line& r) { return r.ch(47) != ' '; }), 47, "5", 329, "code out of the list"); },
    [](Context& c) { return c.at(c.pick(11, [](const Line& r) { return r.ch(48) != ' '; }), 48, "3", 331, "code out of the list"); },
    [](Context& c) { return c.at(c.pick(11, [](const Line& r) { return r.ch(49) != ' '; }), 49, "3", 332, "code out of the list"); },
    [](Context& c) { return c.at(c.pick(11, [](const Line& r) { return r.ch(50) != ' '; }), 50, "3", 333, "code out of the list"); },
    [](Context& c) { return c.at(c.pick(11, [](const Line& r) { return r.ch(51) != ' '; }), 51, "3", 334, "code out of the list"); },
    [](Context& c) { return c.at(c.pick(11, [](const Line& r) { return r.ch(58) != ' '; }), 58, "3", 341, "code out of the list"); },
    [](Context& c) { return c.at(c.pick(11, [](const Line& r) { return r.ch(59) != ' '; }), 59, "3", 342, "code out of the list"); },
    [](Context& c) { return c.at(c.pick(11, [](const Line& r) { return r.ch(61) != ' '; }), 61, "3", 343, "code out of the list"); },
    [](Context& c) { return c.at(c.pick(11, [](const Line& r) { return r.ch(60) != ' '; }), 60, "3", 347, "code out of the list"); },
    [](Context& c) { return c.at(c.pick(11, [](const Line& r) { return r.ch(69) != ' '; }), 69, "8", 352, "code out of the list"); },
    // Level 12: household totals.
    [](Context& c) {
      int i = c.hh.find(12, 23);
      // Level 12 item 23; its total in 42-49 goes up by 11.
      return i >= 0 && c.at_number(i, 42, 8, c.hh[i].number(42, 8) + 11, 355, "30-day total 11 above its items");
    },
    [](Context& c) {
      int i = c.hh.find(12, 38);
      // Level 12 item 38; its 365-day total in 50-57 goes up by 11.
      return i >= 0 && c.at_number(i, 50, 8, c.hh[i].number(50, 8) + 11, 356, "365-day total 11 above its items");
    },
    [](Context& c) {
      int i38 = c.hh.find(12, 38), i = c.hh.find(12, 39);
      if (i38 < 0 || i < 0) return false;
      long yearly = c.hh[i38].number(50, 8);
      // The remainder test keeps only yearly totals whose 30-day share has a fraction of a half or
      // more. Yearly 12 gives 360 / 365, remainder 360 and 720 >= 365, so it plants 0 where
      // rounding gives 1; yearly 1000 leaves remainder 70 and is skipped.
      if (2 * (yearly * 30 % 365) < 365) return false;  // only rounded-up months are checked
      return c.at_number(i, 42, 8, yearly * 30 / 365, 359, "365-day total brought to 30 days rounded down");
    },
    [](Context& c) {
      int i = c.hh.find(12, 40);
      return i >= 0 && c.at_number(i, 42, 8, c.hh[i].number(42, 8) + 5, 360, "grand total 5 above its parts");
    },
    [](Context& c) {
      // A record of a level drawn by rng.between(8, 12); -1 when the household has none of that
      // level.
      int i = c.pick(c.rng.between(8, 12));
      if (i < 0) return false;
      // Taken before the insert, which may grow the vector of lines.
      Line copy = c.hh[i];
      // The copy goes right after its original, so the two stand one after the other, as the
      // "twice" check expects.
      c.hh.insert(i + 1, copy);
      c.describe(copy, Check::kTwice, "duplicate", "record keyed twice");
      return true;
    },
};

// ---------------------------------------------------------------------------
// Schedule 1.0: each kind names the rule of vet1t1 or vet1t2 (or the imputation or
// price culling) that corrects it.

bool s1_at(Context& c, int level, int col, std::string_view text, int rule, const char* what) {
  // The household's record of a level is its item 0.
  return c.at(c.hh.find(level, 0), col, text, rule, what);
}

// A level-5 item (no sub-total) of which `ok` holds.
template <typename Pred>
int item5(Context& c, Pred ok) {
  // is_subtotal keeps sub-total items out, whatever `ok` says.
  return c.pick(5, [&](const Line& r) { return !is_subtotal(r.item()) && ok(r); });
}

// Item `from` re-coded to `to` by its unit value: present without `to`, its value
// raised so that value x 1000 / quantity is above `limit`; the sub-total follows.
bool raise_unit_value(Context& c, int from, int to, int limit, int rule) {
  // Plants only where item `from` is present and item `to` is absent.
  int i = c.hh.find(5, from);
  if (i < 0 || c.hh.find(5, to) >= 0) return false;
  long q = c.hh[i].number(s1::kQuantity, 9);
  // Quantities below 100 are left alone.
  if (q < 100) return false;
  // For limit 18 and quantity 1000 the value is 1000 x 20 / 1000 + 1 = 21, and 21 x 1000 / 1000 =
  // 21 is above 18; for quantity 100 the value is 3, a unit value of 30.
  long v = q * (limit + 2) / 1000 + 1;
  if (!c.at_number(i, s1::kValue, 8, v, rule, "unit value above " + std::to_string(limit) + ", item " +
                                          std::to_string(to) + " absent"))
    return false;
  // Recomputes the sub-totals from the items, so the raised unit value is the only inconsistency
  // left.
  settle_totals(c.hh, c.type);
  return true;
}

// Shared by types 1 and 2; kinds read c.type where the rule number or the program differs, and
// return false where a type has no such check.
const Kind kSchedule1[] = {
    [](Context& c) { return s1_at(c, 1, 44, "7", 1, "response code out of the list"); },
    [](Context& c) { return s1_at(c, 1, 47, "310909", 2, "date of survey 31 September"); },
    [](Context& c) { return s1_at(c, 1, 62, "5", 3, "code out of the list"); },
    [](Context& c) {
      long n = c.count(4);
      // n - 1 for several members, n + 1 for one, as in schedule 10.
      return c.at_number(c.hh.find(2, 0), s1::kHouseholdSize, 2, n > 1 ? n - 1 : n + 1, 4,
                         "household size one off");
    },
    [](Context& c) { return s1_at(c, 2, 52, "7", 7, "household type out of the list"); },
    [](Context& c) { return s1_at(c, 2, 53, "8", 8, "religion out of the list"); },
    [](Context& c) { return s1_at(c, 2, 54, "5", 9, "social group out of the list"); },
    [](Context& c) {
      int i = c.hh.find(2, 0);
      // Only where the land code holds '2', which becomes '3'.
      return c.hh[i].ch(s1::kLandCode) == '2' && c.at(i, s1::kLandCode, "3", 10, "land code out of the list");
    },
    [](Context& c) {
      int i = c.hh.find(2, 0);
      // Code '1' with a positive land owned field is turned into '2'.
      return c.hh[i].ch(s1::kLandCode) == '1' && c.hh[i].number(s1::kLandOwned, 8) > 0 &&
             c.at(i, s1::kLandCode, "2", 11, "land owned but the code says none");
    },
    [](Context& c) {
      int i = c.hh.find(2, 0);
      return c.hh[i].ch(s1::kLandCode) == '2' && c.at(i, s1::kLandKind, "1", 13, "kind of land of a household owning none");
    },
    [](Context& c) {
      int i = c.hh.find(2, 0);
      // The s1::kIrrigated field gets owned + 5, so 120 owned gives 125.
      long owned = c.hh[i].number(s1::kLandOwned, 8);
      return owned > 0 && c.at_number(i, s1::kIrrigated, 8, owned + 5, 14, "land leased out above land owned");
    },
    [](Context& c) { return s1_at(c, 3, 44, "8", 18, "code out of the list"); },
    [](Context& c) {
      int i = c.hh.find(3, 0);
      // Only in households that have level 8 item 520.
      return c.hh.find(8, 520) >= 0 && c.at(i, s1::kLighting, "9", 19, "no lighting but rent paid");
    },
    [](Context& c) { return s1_at(c, 3, 45, "5", 20, "code out of the list"); },
    [](Context& c) { return s1_at(c, 3, 46, "3", 21, "code out of the list"); },
    [](Context& c) { return s1_at(c, 3, 47, "3", 22, "code out of the list"); },
    [](Context& c) { return s1_at(c, 3, 52, "3", 23, "code out of the list"); },
    [](Context& c) {
      // The last member's serial in 40-41 becomes n + 1; a lone member is skipped.
      int n = c.count(4), i = c.hh.find(4, n);
      return n > 1 && c.at_zero(i, 40, 2, n + 1, 24, "members not numbered 1 to n");
    },
    [](Context& c) { return c.at(c.hh.find(4, 1), 42, "2", 25, "first member not the head"); },
    [](Context& c) {
      return c.at(c.pick(4, [](const Line& r) { return r.item() > 1; }), 42, "0", 26, "relation out of the list");
    },
    [](Context& c) { return c.at(c.pick(4), 43, "3", 27, "sex out of the list"); },
    [](Context& c) {
      return c.at(c.pick(4, [](const Line& r) { return r.number(44, 3) < 5; }), 47, "2", 28,
                  "child below 5 married");
    },
    [](Context& c) {
      return c.at(c.pick(4, [](const Line& r) { return r.number(44, 3) >= 5; }), 47, "5", 29,
                  "marital status out of the list");
    },
    [](Context& c) { return c.at(c.pick(4), 48, "09", 30, "education out of the list"); },
    [](Context& c) {
      // Members aged 6 to 8.
      int i = c.pick(4, [](const Line& r) { return r.number(44, 3) >= 6 && r.number(44, 3) <= 8; });
      return c.at(i, 48, "06", 64, "education above 05 at 8 or younger");
    },
    [](Context& c) {
      // Members aged 10 to 14.
      int i = c.pick(4, [](const Line& r) { return r.number(44, 3) >= 10 && r.number(44, 3) <= 14; });
      return c.at(i, 48, "12", 31, "education too high for the age");
    },
    [](Context& c) { return c.at(c.pick(4), 50, "45", 32, "days away above 30"); },
    [](Context& c) { return c.at(c.pick(4), 52, "5", 33, "code out of the list"); },
    [](Context& c) {
      // Source '2' and a positive quantity; the home-produced quantity becomes the quantity plus
      // 100.
      int i = item5(c, [](const Line& r) { return r.ch(s1::kSource) == '2' && r.number(s1::kQuantity, 9) > 0; });
      return i >= 0 && c.at_number(i, s1::kHomeQuantity, 9, c.hh[i].number(s1::kQuantity, 9) + 100, 36,
                                   "home-produced quantity above the quantity consumed");
    },
    [](Context& c) {
      int i = item5(c, [](const Line& r) { return r.ch(s1::kSource) == '2'; });
      return i >= 0 && c.at_number(i, s1::kHomeValue, 8, c.hh[i].number(s1::kValue, 8) + 10, 37,
                                   "home-produced value above the value consumed");
    },
    [](Context& c) {
      // Level 6, not a sub-total, item below 390, positive value.
      int i = c.pick(6, [](const Line& r) {
        return !is_subtotal(r.item()) && r.item() < 390 && r.number(s1::kValue, 8) > 0;
      });
      return i >= 0 && c.at_number(i, s1::kHomeValue, 8, c.hh[i].number(s1::kValue, 8) + 50, 40,
                                   "home-produced value above the value in all");
    },
    [](Context& c) {
      // Hire-purchase code: rule 49 of vet1t1, rule 56 of vet1t2.
      int i = c.pick(9, [](const Line& r) { return r.ch(s1::kHire) != ' '; });
      return c.at(i, s1::kHire, "3", c.type == 1 ? 49 : 56, "code out of the list");
    },
    [](Context& c) {
      // 30-day total: rule 50 of vet1t1, rule 57 of vet1t2.
      int i = c.pick(9, [](const Line& r) { return !is_subtotal(r.item()) && r.number(s1::kTotal30, 8) > 0; });
      // The rule number follows the type: 50 for type 1, 57 for type 2.
      return i >= 0 && c.at_number(i, s1::kTotal30, 8, c.hh[i].number(s1::kTotal30, 8) + 10, c.type == 1 ? 50 : 57,
                                   "30-day total 10 above its parts");
    },
    [](Context& c) {
      // Type 2 has no such check, so this kind gives way to the next.
      if (c.type != 1) return false;
      int i = c.pick(9, [](const Line& r) { return !is_subtotal(r.item()) && r.number(s1::kTotal365, 8) > 0; });
      return i >= 0 && c.at_number(i, s1::kTotal365, 8, c.hh[i].number(s1::kTotal365, 8) + 10, 51,
                                   "365-day total 10 above its parts");
    },
    [](Context& c) {
      int i = c.pick(9, [](const Line& r) { return !is_subtotal(r.item()) && r.number(s1::kNumber30, 3) > 0; });
      // The 30-day number becomes the 365-day number plus 1, so it is strictly above it.
      return i >= 0 && c.at_number(i, s1::kNumber30, 3, c.hh[i].number(s1::kNumber365, 3) + 1, 52,
                                   "30-day number above the 365-day number");
    },
    [](Context& c) {
      // chance(500) picks level 5, otherwise level 8; the value sits in s1::kValue on level 5 and
      // in s1::kValue8 on level 8.
      int i = c.pick(c.rng.chance(500) ? 5 : 8, [](const Line& r) { return is_subtotal(r.item()); });
      if (i < 0) return false;
      int col = c.hh[i].level() == 5 ? s1::kValue : s1::kValue8;
      return c.at_number(i, col, 8, c.hh[i].number(col, 8) + 10, 58, "sub-total 10 above its items");
    },
    [](Context& c) {
      // Same draw of level; the record is described before remove() shifts the records below it.
      int i = c.pick(c.rng.chance(500) ? 5 : 8, [](const Line& r) { return is_subtotal(r.item()); });
      if (i < 0) return false;
      c.describe(c.hh[i], Check::kMissing, 58, "sub-total item missing");
      c.hh.remove(i);
      return true;
    },
    [](Context& c) {
      static constexpr int kTotals[] = {429, 439, 449, 459, 479, 499, 519, 549};
      // Walks the eight group totals from a drawn start and wraps with % 8: start 6 tries 519,
      // 549, 429, and so on.
      for (int k = 0, start = c.rng.below(8); k < 8; ++k) {
        int total = kTotals[(start + k) % 8];
        bool items = false;
        for (int j = 0; j < c.hh.size(); ++j)
          items = items || (c.hh[j].level() == 8 && subtotal_of(c.hh[j].item()) == total);
        // A group qualifies only if no level-8 item belongs to it and its total is absent.
        if (items || c.hh.find(8, total) >= 0) continue;
        Line line = c.blank_record(8, total);
        line.put_number(s1::kValue8, 8, 40 + c.rng.below(200));
        // place_of keeps the records sorted by level and item.
        c.hh.insert(c.hh.place_of(8, total), line);
        c.describe(line, Check::kPresent, 59, "sub-total of a group without items");
        return true;
      }
      // Every group either has items or its total, so nothing is planted.
      return false;
    },
    [](Context& c) {
      int i = c.pick(9, [](const Line& r) { return is_subtotal(r.item()); });
      return c.at(i, s1::kHire, "1", 61, "hire-purchase code on a sub-total");
    },
    [](Context& c) {
      // Only when item 139 is absent, so the planted record is not a second one.
      if (c.hh.find(5, 139) >= 0) return false;
      Line line = c.blank_record(5, 139);
      line.put_number(s1::kQuantity, 9, 0);
      line.put_number(s1::kValue, 8, 0);
      c.hh.insert(c.hh.place_of(5, 139), line);
      // Quantity and value are written as zeros, not left blank.
      c.describe(line, Check::kPresent, 62, "item ending in 9 with nothing but zeros");
      return true;
    },
    [](Context& c) { return raise_unit_value(c, 101, 102, 18, 70); },
    [](Context& c) { return raise_unit_value(c, 107, 108, 22, 71); },
    [](Context& c) { return raise_unit_value(c, 170, 171, 24, 72); },
    [](Context& c) { return raise_unit_value(c, 344, 345, 24, 73); },
    [](Context& c) {
      int i = item5(c, [&](const Line& r) {
        return pricing_of(r.item(), c.type) == Pricing::kPerThousand && r.ch(s1::kSource) == '1';
      });
      // Rule 43 stays, but the program becomes the imputation program of the type.
      if (!c.at(i, s1::kValue, "        ", 43, "value missing where the quantity is given")) return false;
      c.error.program = c.type == 1 ? "fillgap1t1" : "fillgap1t2";
      return true;
    },
    [](Context& c) {
      int i = item5(c, [&](const Line& r) {
        return pricing_of(r.item(), c.type) == Pricing::kPerThousand && r.ch(s1::kSource) == '1';
      });
      if (!c.at(i, s1::kQuantity, "         ", 43, "quantity missing where the value is given")) return false;
      c.error.program = c.type == 1 ? "fillgap1t1" : "fillgap1t2";
      return true;
    },
    [](Context& c) {
      int i = item5(c, [&](const Line& r) {
        Pricing p = pricing_of(r.item(), c.type);
        // Priced items below 355 with a positive quantity and source '1'; the four items that
        // raise_unit_value works on are left out.
        return (p == Pricing::kPerThousand || p == Pricing::kPerUnit) && r.item() < 355 &&
               r.number(s1::kQuantity, 9) > 0 && r.ch(s1::kSource) == '1' && r.item() != 101 && r.item() != 107 &&
               r.item() != 170 && r.item() != 344;
      });
      // The value becomes four times itself plus 5, so 250 becomes 1005; rule and description are
      // set after at, once the planting is certain.
      if (i < 0 || !c.at_number(i, s1::kValue, 8, c.hh[i].number(s1::kValue, 8) * 4 + 5, 0, ""))
        return false;
      // Totals follow the raised value, so only the price stands out.
      settle_totals(c.hh, c.type);
      c.error.program = c.type == 1 ? "pricetrim1t1" : "pricetrim1t2";
      c.error.rule = "cull";
      c.error.what = "value four times the price list's";
      return true;
    },
};

}  // namespace

Planter::Planter(int schedule, const char* file, uint64_t seed, int per_mille, Manifest& manifest)
    : schedule_(schedule), file_(file), rng_(seed), per_mille_(per_mille), manifest_(manifest) {
  // The first kind tried is drawn from this Planter's own stream, seeded by `seed` alone.
  next_ = rng_.below(kinds());
}

int Planter::kinds() const {
  // Schedule 10 uses kSchedule10; any other schedule number uses kSchedule1.
  return schedule_ == 10 ? static_cast<int>(std::size(kSchedule10))
                         : static_cast<int>(std::size(kSchedule1));
}

bool Planter::plant(Household& hh) {
  // An empty household skips the chance draw altogether, so the random stream advances only for
  // households with records.
  if (hh.size() == 0 || !rng_.chance(per_mille_)) return false;
  PlantedError error;
  error.file = file_;
  // FSU from 4-8 and household key from 31-34 of the first record, shared by all of its records.
  error.fsu = static_cast<int>(hh[0].number(4, 5));
  error.household = std::string(hh[0].at(31, 4));
  // Type 0 stands for schedule 10; otherwise the schedule number itself, 1 or 2.
  const int type = schedule_ == 10 ? 0 : schedule_;
  // The default program; some kinds replace it, for instance with fillgap1t1 or pricetrim1t2.
  error.program = schedule_ == 10 ? "vet10" : type == 1 ? "vet1t1" : "vet1t2";
  Context c{hh, rng_, error, type};
  const int n = kinds();
  for (int k = 0; k < n; ++k) {
    // With 5 kinds and next_ 3 the order is 3, 4, 0, 1, 2.
    int kind = (next_ + k) % n;
    bool planted = schedule_ == 10 ? kSchedule10[kind](c) : kSchedule1[kind](c);
    if (planted) {
      // The next household starts at the kind after this one, so the kinds take turns instead of
      // the same one winning each time.
      next_ = (kind + 1) % n;
      // The manifest gets only errors that were planted.
      manifest_.add(error);
      return true;
    }
  }
  // No kind found anything to plant; next_ stays where it was and the manifest is untouched.
  return false;
}

}  // namespace samplegen
