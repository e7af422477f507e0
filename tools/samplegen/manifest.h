// The manifest of planted errors ("manifest.txt"): one line per planted error,
// fields separated by a tab:
//   1 file        the data or directory file that carries it (s10.txt, dir66.txt, ...)
//   2 FSU         columns 4-8 of its records
//   3 household   columns 31-34 (segment, SSS, household); "-" for a directory record
//   4 level       the record's level (35-36 of data, 46-47 of directory records)
//   5 item        the record's item (37-41 of data, 51-52 of directory records)
//   6 check       how it shows: "at" (the record holds text at column), "missing"
//                 (no record of that level and item in the household), "present"
//                 (a record that a clean household would not have), "twice" (the
//                 record stands twice, one after the other)
//   7 column      for "at", the first column of the planted text; else "-"
//   8 text        for "at", the planted text in double quotes; else "-"
//   9 program     the program expected to correct it (vet10, vet1t1, vet1t2,
//                 fillgap1t1, fillgap1t2, pricetrim1t1, pricetrim1t2, covermatch)
//  10 rule        that program's rule number, or a word: "duplicate" (left out as a
//                 duplicate), "cull" (culled by its unit price), "coverage" (listed
//                 as a coverage mismatch)
//  11 what        what was planted, in words
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

#include "core/files.h"

namespace samplegen {

enum class Check { kAt, kMissing, kPresent, kTwice };

struct PlantedError {
  const char* file = "";
  int fsu = 0;
  std::string household = "-";  // 31-34
  int level = 0;
  int item = 0;
  Check check = Check::kAt;
  int column = 0;
  std::string text;
  const char* program = "";
  std::string rule;
  std::string what;
  bool directory = false;  // level and item as a directory record's (2 digits each)
};

class Manifest {
 public:
  explicit Manifest(core::OutputFile& out) : out_(out) {}

  void add(const PlantedError& e) {
    static constexpr const char* kChecks[] = {"at", "missing", "present", "twice"};
    char head[96];
    std::snprintf(head, sizeof head, e.directory ? "%s\t%05d\t%s\t%02d\t%02d\t%s\t"
                                                 : "%s\t%05d\t%s\t%02d\t%05d\t%s\t",
                  e.file, e.fsu, e.household.c_str(), e.level, e.item,
                  kChecks[static_cast<int>(e.check)]);
    out_.write(head);
    if (e.check == Check::kAt) {
      char column[16];
      std::snprintf(column, sizeof column, "%d\t\"", e.column);
      out_.write(column);
      out_.write(e.text);
      out_.write("\"\t");
    } else {
      out_.write("-\t-\t");
    }
    out_.write(e.program);
    out_.put('\t');
    out_.write(e.rule);
    out_.put('\t');
    out_.write(e.what);
    out_.put('\n');
    ++count_;
  }
  long count() const { return count_; }

 private:
  core::OutputFile& out_;
  long count_ = 0;
};

}  // namespace samplegen
