/*
 * Tests the keyed record sort. parse_sort_keys turns 1-based "START(LENGTH)" texts into zero-based
 * SortKey pairs and checks them against the record length. sort_records orders fixed-length,
 * line-ended records stably by those keys, either in memory or, under a small byte budget, through
 * runs written to disk and then merged. Errors come as core::Failure with status 1. The tests
 * check that a failed sort leaves the old output as it was and no temporary files behind.
 */
#include "platform/record_sort.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "core/failure.h"
#include "support/failure.h"
#include "support/scratch.h"

namespace {

using platform::SortKey;
using test_support::Scratch;

// Returns the Failure's message after checking its status is 1, or "no failure", so that EXPECT_EQ
// shows what happened.
std::string failure_of(auto&& action) {
  try {
    action();
  } catch (const core::Failure& failure) {
    EXPECT_EQ(failure.status, 1);
    return failure.message;
  }
  return "no failure";
}

TEST(ParseSortKeys, ReadsStartLengthPairsMostSignificantFirst) {
  // "3(4)" becomes {2, 4}: the start is made zero-based, the length is kept, and the keys stay in
  // their written order.
  EXPECT_EQ(platform::parse_sort_keys("3(4) 1(2) 7(3)", 11),
            (std::vector<SortKey>{{2, 4}, {0, 2}, {6, 3}}));
  // Runs of blanks and tabs separate keys, and blanks at either end are ignored.
  EXPECT_EQ(platform::parse_sort_keys("  1(9)\t 10(1) ", 11),
            (std::vector<SortKey>{{0, 9}, {9, 1}}));
}

TEST(ParseSortKeys, RefusesMalformedSpecifications) {
  // Among the refusals are a zero length, a zero start, a start too large for its field, a comma
  // separator and a blank before "(".
  for (const char* key_line : {"", "   ", "1(2", "(2)", "1()", "1(0)", "0(1)", "1(2)x", "a(1)",
                           "1(2),3(4)", "1 (2)", "-1(2)", "99999999999(1)", "1(2))"}) {
    EXPECT_EQ(failure_of([&] { platform::parse_sort_keys(key_line, 100); }),
              std::string("keyorder: malformed key specification \"") + key_line + "\"\n")
        << key_line;
  }
}

TEST(ParseSortKeys, RefusesAKeyBeyondTheRecordOrOnItsLineEnd) {
  // The record length 10 includes the line end, so only columns 1-9 may be keyed. 9(1) fits, while
  // 9(2) and 10(1) reach the line end.
  EXPECT_EQ(platform::parse_sort_keys("9(1)", 10).size(), 1u);
  EXPECT_EQ(failure_of([] { platform::parse_sort_keys("9(2)", 10); }),
            "keyorder: key 9(2) lies beyond the 9 characters of a record\n");
  EXPECT_EQ(failure_of([] { platform::parse_sort_keys("1(1) 10(1)", 10); }),
            "keyorder: key 10(1) lies beyond the 9 characters of a record\n");
}

// Records of the form an accumulation file has: break key, line number, cells.
std::vector<std::string> make_records(size_t count, size_t length, unsigned seed) {
  // A fixed seed makes the records the same on every run.
  std::mt19937 random(seed);
  std::vector<std::string> records;
  for (size_t i = 0; i < count; ++i) {
    std::string r(length - 1, ' ');
    for (size_t j = 0; j < r.size(); ++j)
      r[j] = j < 30 ? "0129Z"[random() % 5] : static_cast<char>('a' + random() % 26);
    records.push_back(r + "\n");
  }
  return records;
}

std::string join(const std::vector<std::string>& records) {
  std::string all;
  for (const std::string& r : records) all += r;
  return all;
}

// The expected result: a stable sort on the joined keys.
std::string reference_sort(std::vector<std::string> records, const std::vector<SortKey>& keys) {
  // Comparing the joined key strings works out the same as comparing key by key, because each key
  // has a fixed length.
  auto key_of = [&](const std::string& r) {
    std::string k;
    for (const SortKey& key : keys) k += r.substr(key.start, key.length);
    return k;
  };
  // stable_sort keeps input order among equal keys, which sort_records must match.
  std::stable_sort(records.begin(), records.end(),
                   [&](const std::string& a, const std::string& b) { return key_of(a) < key_of(b); });
  return join(records);
}

struct SortCase {
  const char* name;
  std::vector<SortKey> keys;
  size_t budget;       // bytes
  size_t min_runs;     // at least this many runs must have been written
};

TEST(SortRecords, OrdersByKeysStablyInMemoryAndThroughMergedRuns) {
  const size_t length = 61;
  const auto records = make_records(3000, length, 66);
  // 3000 records of 61 bytes make 183000 bytes. A 2^30 budget keeps the sort in memory with no
  // runs, 40000 bytes forces at least two runs, and 2000 bytes, about 32 records per run, must
  // give at least 65.
  const SortCase cases[] = {
      {"one short key", {{3, 2}}, size_t{1} << 30, 0},
      {"keys out of order, short", {{4, 3}, {0, 2}, {6, 3}}, size_t{1} << 30, 0},
      {"keys longer than the index prefix", {{10, 12}, {0, 9}, {25, 5}}, size_t{1} << 30, 0},
      {"a few runs", {{4, 3}, {0, 2}, {6, 3}}, 40000, 2},
      {"runs beyond one merge's fan-in", {{10, 12}, {0, 9}, {25, 5}}, 2000, 65},
  };
  for (const SortCase& c : cases) {
    Scratch s;
    s.write("in", join(records));
    // The SortJob fields are input, output, record length, budget and keys.
    platform::SortJob job{s.path("in"), s.path("out"), length, c.budget, c.keys};
    platform::SortReport report = platform::sort_records(job);
    EXPECT_EQ(report.records, records.size()) << c.name;
    EXPECT_GE(report.runs, c.min_runs) << c.name;
    if (c.min_runs == 0) {
      EXPECT_EQ(report.runs, 0u) << c.name;
    }
    // EXPECT_TRUE around == keeps a failure from printing two 183000-byte strings.
    EXPECT_TRUE(s.read("out") == reference_sort(records, c.keys)) << c.name;
    EXPECT_EQ(s.listing(), "in out ") << c.name << ": temporary files left behind";
  }
}

TEST(SortRecords, EmptyInputGivesEmptyOutputAndTheInputIsNeverTheOutput) {
  Scratch s;
  s.write("empty", "");
  // An empty input still creates an empty output file.
  platform::sort_records({s.path("empty"), s.path("out"), 5, 1 << 20, {{0, 2}}});
  EXPECT_TRUE(s.exists("out"));
  EXPECT_EQ(s.read("out"), "");

  s.write("data", "b1x\na2y\na1z\n");
  // Sorting a file onto itself fails before anything is written, so the data below keep their
  // order.
  EXPECT_FAILURE(platform::sort_records({s.path("data"), s.path("data"), 4, 1 << 20, {{0, 2}}}),
                 "Output file " + s.path("data") + " would overwrite input file " + s.path("data") +
                     "\n",
                 1);
  EXPECT_EQ(s.read("data"), "b1x\na2y\na1z\n");
}

TEST(SortRecords, ALinkedOutputIsWrittenThroughAndADeviceInPlace) {
  Scratch s;
  s.write("data", "b1x\na2y\n");
  s.write("target", "old\n");
  ASSERT_EQ(::symlink("target", s.path("link").c_str()), 0);
  // The output is written through the relative symlink, into "target", and "link" stays a link.
  platform::sort_records({s.path("data"), s.path("link"), 4, 1 << 20, {{0, 2}}});
  EXPECT_TRUE(std::filesystem::is_symlink(s.path("link")));
  EXPECT_EQ(s.read("target"), "a2y\nb1x\n");
  if (std::filesystem::exists("/dev/full")) {
    // Writing /dev/full fails, and the device is still a character file afterwards, so it was
    // written in place, not replaced.
    EXPECT_FAILURE(platform::sort_records({s.path("data"), "/dev/full", 4, 1 << 20, {{0, 2}}}),
                   "keyorder: cannot write \"/dev/full\"\n", 1);
    EXPECT_TRUE(std::filesystem::is_character_file("/dev/full"));
  }
}

TEST(SortRecords, LongRecordsSort) {
  const size_t length = 8058;
  const auto records = make_records(40, length, 7);
  Scratch s;
  s.write("in", join(records));
  std::vector<SortKey> keys{{8000, 40}, {0, 54}};
  // Keys 8000(40) and 0(54) reach far into 8058-byte records, and the budget holds only three
  // records.
  platform::sort_records({s.path("in"), s.path("out"), length, 3 * length, keys});
  EXPECT_TRUE(s.read("out") == reference_sort(records, keys));
}

TEST(SortRecords, RefusesBadInputAndLeavesTheOutputAlone) {
  struct Case {
    const char* name;
    std::string input;
    std::string message;  // after the input's path
  } cases[] = {
      {"partial record", "ab\ncd\ne", "keyorder: \"IN\" holds 7 bytes, not a whole number of 3-byte records\n"},
      {"record without line end", "ab\ncd\nefg", "keyorder: record 3 of \"IN\" does not end with a line end\n"},
  };
  for (const Case& c : cases) {
    // Both budgets must give the same message and leave the same files.
    for (size_t budget : {size_t{1} << 20, size_t{30}}) {  // in memory, and in runs
      Scratch s;
      s.write("in", c.input);
      s.write("out", "previous\n");
      std::string message = c.message;
      // "IN" in the expected message stands for the input's path and is replaced by it here.
      message.replace(message.find("IN"), 2, s.path("in"));
      EXPECT_EQ(failure_of([&] {
                  platform::sort_records({s.path("in"), s.path("out"), 3, budget, {{0, 1}}});
                }),
                message)
          << c.name;
      EXPECT_EQ(s.read("out"), "previous\n") << c.name;
      EXPECT_EQ(s.listing(), "in out ") << c.name << ": temporary files left behind";
    }
  }
}

TEST(SortRecords, NamesTheOutputWhenItsFolderCannotBeWritten) {
  Scratch s;
  s.write("in", "b\na\n");
  std::string out = s.path("no-such-folder/out");
  // A missing output folder is reported by the output's name, and no temporary file is left in the
  // Scratch folder.
  EXPECT_EQ(failure_of([&] { platform::sort_records({s.path("in"), out, 2, 100, {{0, 1}}}); }),
            "keyorder: cannot write \"" + out + "\"\n");
  EXPECT_EQ(s.listing(), "in ");
}

TEST(SortRecords, RefusesAMissingInput) {
  Scratch s;
  // A missing input fails before any file is created.
  EXPECT_EQ(failure_of([&] { platform::sort_records({s.path("in"), s.path("out"), 3, 100, {{0, 1}}}); }),
            "keyorder: cannot open input \"" + s.path("in") + "\"\n");
  EXPECT_EQ(s.listing(), "");
}

}  // namespace
