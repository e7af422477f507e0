#include "tabulate/first_pass.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/failure.h"
#include "tabulate/chain_files.h"
#include "definition_text.h"

namespace tabulate {
namespace {

// Fields: K 1(1) break; V 2(3); MULT 5(4); KVQ 9(1); NSC 10(1); then extra fields.
const std::string kHead =
    "#VARIABLE 7\n"
    "K 1 1\nV 2 3\nMULT 5 4\nKVQ 9 1\nNSC 10 1\nSSC 11 1\nW 12 2\n"
    "#NBRK 1\n";

// Runs the first pass over work and returns the cells of every group, one string
// per group: "KEY:v1,v2,..." with the values as whole numbers.
struct Result {
  std::vector<std::string> groups;
  std::string acum;
  int64_t read = 0, processed = 0, repeated = 0;
};

Result run(const std::string& def_text, const std::string& work, bool use_ssc = false) {
  Definition def = definition(def_text);
  MultiplierRule mult = MultiplierRule::resolve(def, use_ssc);
  PassOptions options;
  options.progress = nullptr;  // no progress lines
  FirstPass pass(def, mult, options);
  std::string work_copy = work;
  std::FILE* in = work.empty() ? std::fopen("/dev/null", "r")
                               : fmemopen(work_copy.data(), work_copy.size(), "r");
  char* buf = nullptr;
  size_t size = 0;
  std::FILE* out = open_memstream(&buf, &size);
  try {
    pass.run(in, out);
  } catch (...) {
    std::fclose(in);
    std::fclose(out);
    std::free(buf);
    throw;
  }
  std::fclose(in);
  std::fclose(out);
  Result r;
  r.acum.assign(buf, size);
  std::free(buf);
  r.read = pass.records_read();
  r.processed = pass.records_processed();
  r.repeated = pass.repeated_combinations();
  // One line per group in these tests (fewer than 250 cells).
  const Geometry& g = pass.geometry();
  size_t pos = 0;
  while (pos < r.acum.size()) {
    size_t end = r.acum.find('\n', pos);
    std::string line = r.acum.substr(pos, end - pos);
    std::string s = line.substr(0, g.break_length) + ":";
    for (int c = 0; c < g.total_cells; ++c) {
      double v = std::atof(line.substr(g.break_length + 3 + 32 * c, 32).c_str());
      s += (c ? "," : "") + core::format("%g", v);
    }
    r.groups.push_back(s);
    pos = end + 1;
  }
  return r;
}

using Groups = std::vector<std::string>;

TEST(FirstPass, GroupsAsRecordsComeAndRejectedRecordsEndNothing) {
  std::string def = kHead + "#FILTER 1\nV>0\n#SCALAR 1\nN 1 1\n";
  // Break texts A, A, (B rejected), B, A: three groups; the rejected B neither ends
  // the first group nor becomes the previous record.
  Result r = run(def,
                 "A001    11\n"
                 "A001    11\n"
                 "B000    11\n"
                 "A001    11\n"
                 "B001    11\n"
                 "A002    11");  // last line without a line end counts
  EXPECT_EQ(r.groups, (Groups{"A:3", "B:1", "A:1"}));
  EXPECT_EQ(r.read, 6);
  EXPECT_EQ(r.processed, 5);
  EXPECT_EQ(r.repeated, 1);  // A came back after B: the work file is not sorted
}

TEST(FirstPass, RepeatedCombinationsCountedOncePerCombination) {
  std::string def = kHead + "#SCALAR 1\nN 1 1\n";
  EXPECT_EQ(run(def, "A001    11\nA001    11\nB001    11\nC001    11\n").repeated, 0);
  Result r = run(def, "A001    11\nB001    11\nA001    11\nB001    11\nA001    11\nC001    11\n");
  EXPECT_EQ(r.groups.size(), 6u);
  EXPECT_EQ(r.repeated, 2);  // A (back twice) and B
}

TEST(FirstPass, NoProcessedRecordWritesNoGroup) {
  std::string def = kHead + "#FILTER 1\nV>5\n#SCALAR 1\nN 1 1\n";
  EXPECT_EQ(run(def, "").acum, "");
  EXPECT_EQ(run(def, "A001    11\n").acum, "");
}

TEST(FirstPass, MultiplierDivisors) {
  std::string def = kHead + "#SCALAR 1\nM MULT 1\n";
  // Pooled without SSC: NSC > KVQ divides by 200, else by 100.
  EXPECT_EQ(run(def, "A0001200121\nB0001200111\n").groups, (Groups{"A:6", "B:12"}));
  // Pooled with SSC: by SSC x 100.
  EXPECT_EQ(run(def, "A0001200123\n", true).groups, (Groups{"A:4"}));
  try {
    run(def, "A0001200123\nA0001200120\n", true);
    ADD_FAILURE();
  } catch (const core::Failure& f) {
    EXPECT_EQ(f.message, "The data file position SSC has subsample count = 0\n");
    EXPECT_EQ(f.status, -1);
  }
  // SS as a break variable: by 100 whatever NSC, KVQ and SSC say.
  std::string ss = "#VARIABLE 6\nSS 1 1\nMULT 5 4\nKVQ 9 1\nNSC 10 1\nSSC 11 1\nW 12 2\n"
                   "#NBRK 1\n#SCALAR 1\nM MULT 1\n";
  EXPECT_EQ(run(ss, "1   1200120\n", true).groups, (Groups{"1:12"}));
}

TEST(FirstPass, FieldsPastTheEndOfAShortRecordReadAsBlanks) {
  // V and MULT are read as values only, W as a text only (a code list).
  std::string def = kHead + "#FREQ-CLASS 1\nL W 2 bb 01\n#SCALAR 2\nS V 1\nM MULT 1\n"
                            "#VECTOR 1\nC L 2 1 1\n";
  // F's W is "1" and a blank: in neither class.
  Result r = run(def, "A12\nB1.5\nC0071200\nD007120012101\nE\nF00712001101");
  EXPECT_EQ(r.groups, (Groups{"A:12,0,1,0", "B:1.5,0,1,0", "C:7,12,1,0", "D:7,6,0,1", "E:0,0,1,0",
                              "F:7,12,0,0"}));
}

TEST(FirstPass, TransformationsSetValueAndPaddedText) {
  // W is 2 bytes; its new text is classified by code list and compared by "#".
  std::string def = kHead +
                    "#TRANSFORM 2\nV 0-5 K#Z\nW V*2 1\n"
                    "#FREQ-CLASS 1\nWC W 3 14 -1,-6 05\n"
                    "#SCALAR 2\nS W 1\nT V 1\n"
                    "#VECTOR 1\nC WC 3 1 1\n";
  Result r = run(def, "A007    11\nZ001    11\nA2.5    11\n");
  // 7*2 = 14 "14"; V -5 then W -10, "-1" (cut from "-10"); 2.5*2 = 5 "05".
  EXPECT_EQ(r.groups, (Groups{"A:14,7,1,0,0", "Z:-10,-5,0,1,0", "A:5,2.5,0,0,1"}));
}

TEST(FirstPass, TransformationTextsAreZeroPaddedAndCut) {
  std::string def = "#VARIABLE 5\nK 1 1\nT 2 3\nMULT 5 6\nKVQ 11 1\nNSC 12 1\n#NBRK 1\n"
                    "#TRANSFORM 1\nT MULT 1\n"
                    "#FREQ-CLASS 1\nTC T 4 007 -05 123 002\n#VECTOR 1\nC TC 4 1 1\n";
  // MULT/100: 7 -> "007"; -5 -> "-05"; 1234 -> "1234" cut to "123"; 2.5 -> "002".
  Result r = run(def, "A      70011\nB     -50011\nC   12340011\nD      25011\n");
  EXPECT_EQ(r.groups, (Groups{"A:1,0,0,0", "B:0,1,0,0", "C:0,0,1,0", "D:0,0,0,1"}));
}

TEST(FirstPass, RangeClassesHoldAboveLowerUpToUpper) {
  std::string def = kHead + "#FREQ-CLASS 1\nR V 3 0-5 n5-0 3-9\n#VECTOR 1\nC R 3 1 1\n";
  // 0 is in n5-0 only; 5 is in 0-5 and 3-9 (overlap adds to both); 5.0 too.
  Result r = run(def, "A000    11\nB005    11\nC5.0    11\nD-03    11\n");
  EXPECT_EQ(r.groups, (Groups{"A:0,1,0", "B:1,0,1", "C:1,0,1", "D:0,1,0"}));
}

TEST(FirstPass, CodeListsCompareTheFullWidth) {
  std::string def = kHead + "#FREQ-CLASS 1\nL V 3 1,2 bb1,007 bbb\n#VECTOR 1\nC L 3 1 1\n";
  Result r = run(def, "A  1    11\nB007    11\nC001    11\nD       11\n");
  EXPECT_EQ(r.groups, (Groups{"A:0,1,0", "B:0,1,0", "C:0,0,0", "D:0,0,1"}));
}

TEST(FirstPass, ACodeInSeveralClassesCountsInEach) {
  std::string def = kHead + "#FREQ-CLASS 1\nL V 3 002,001 003,002 002\n#VECTOR 1\nC L 3 1 1\n";
  Result r = run(def, "A002    11\nB001    11\nC003    11\nD004    11\n");
  EXPECT_EQ(r.groups, (Groups{"A:1,1,1", "B:1,0,0", "C:0,1,0", "D:0,0,0"}));
}

TEST(FirstPass, MoreThanFiveClassesStopsTheRun) {
  std::string def = kHead + "#FREQ-CLASS 1\nR V 6 0-9 0-9 0-9 0-9 0-9 0-9\n#VECTOR 1\nC R 6 1 1\n";
  EXPECT_THROW(run(kHead + "#FREQ-CLASS 1\nL V 6 1bb 1bb 1bb 1bb 1bb 1bb\n#VECTOR 1\nC L 6 1 1\n",
                   "A1      11\n"),
               core::Failure);
  try {
    run(def, "A000    11\nA005    11\n");
    ADD_FAILURE();
  } catch (const core::Failure& f) {
    EXPECT_EQ(f.message, "Record 2 falls into more than 5 classes of R\n");
    EXPECT_EQ(f.status, -1);
  }
}

TEST(FirstPass, OncePerChangeCountsAtTheFirstQualifyingRecord) {
  // W is the household: counted once per household, at its first record that meets
  // the condition; the flags survive the end of a group.
  std::string def = kHead +
                    "#FREQ-CLASS 1\nR V 2 0-5 5-9\n"
                    "#SCALAR 1\nH ~W*MULT V>1\n#VECTOR 1\nHV R 2 ~W 1\n";
  Result r = run(def,
                 "A001010011h1\n"   // V 1 fails the scalar's condition
                 "A002020011h1\n"   // counted: 20
                 "A007030011h1\n"   // same household: scalar not again; vector cell 2 first time
                 "B008040011h1\n"   // new group, same household: nothing new but...
                 "B003050011h2\n");  // new household: counted
  EXPECT_EQ(r.groups, (Groups{"A:2,1,1", "B:5,1,0"}));
}

TEST(FirstPass, CellTooWideForTheFieldStopsTheRun) {
  std::string def = kHead + "#SCALAR 1\nS MULT*1e20*1e20 1\n";
  EXPECT_THROW(run(def, "A0009999    11\n"), core::Failure);
}

}  // namespace
}  // namespace tabulate
