/*
 * Tests of the geometry, sort keys, base-info text and batch scripts generated for the tabulation
 * chain from a parsed definition. geometry_of derives the cell count and line layout from the
 * items; code_argument, lengths_argument, sortkey_line and final_sortkey_line turn that geometry
 * into program arguments and sort keys; baseinfo_text writes the table base; batch_text assembles
 * the command lines for one build. The builds' scripts differ in the sort program name, when
 * intermediate files are deleted, and whether the external file is passed to crossprint.
 */
#include "tabulate/chain_files.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "tabulate/builds.h"
#include "tabulate/definition.h"
#include "definition_text.h"

namespace tabulate {
namespace {

// Three 10-by-10 matrices make 300 cells. In the sort keys each field is start(length) within the
// record: breaks at 1, 3 and 6 with lengths 2, 3 and 1, and the line number at 7 with length 3, so
// the final key 1(9) spans the whole key and line number.
TEST(ChainFiles, GeometryArgumentsAndKeys) {
  Definition d = definition(
      "#VARIABLE 6\nA 1 2\nB 3 3\nC 6 1\nMULT 7 1\nKVQ 8 1\nNSC 9 1\n#NBRK 3\n"
      "#FREQ-CLASS 1\nR A 10 1 2 3 4 5 6 7 8 9 10\n#MATRIX 3\n"
      "M R R 10 10 1 1\nN R R 10 10 1 1\nO R R 10 10 1 1\n");
  Geometry g = geometry_of(d);
  EXPECT_EQ(g.total_cells, 300);
  EXPECT_EQ(g.cells_per_line, 250);
  EXPECT_EQ(g.record_length(), 8010);
  EXPECT_EQ(code_argument(g), "0300250323");
  EXPECT_EQ(lengths_argument(g), "020301");
  EXPECT_EQ(sortkey_line(g, 1), "1(2) 6(1) 3(3) 7(3)\n");
  EXPECT_EQ(sortkey_line(g, 0), "3(4) 1(2) 7(3)\n");
  EXPECT_EQ(final_sortkey_line(g), "1(9)\n");
  // crossprint gets the code without its last digit, "030025032", followed by the external file
  // and the last request field.
  BatchRequest rq{"t.def", "out.prn", true, "ext.val", "2"};
  std::string batch = batch_text(g, rq, kCrossrun);
  EXPECT_NE(batch.find("crossprint t.def agg out.prn 030025032 ext.val 2\n"), std::string::npos);
  EXPECT_NE(batch_text(g, rq, kCrossrunB).find("crossprint t.def agg out.prn 030025032\n"),
            std::string::npos);
}

// Names are padded to ten columns and numbers to five; the scalar P is listed before the matrix M,
// each row under the names giving one value per item.
TEST(ChainFiles, BaseinfoLines) {
  Definition d = definition(
      "#VARIABLE 5\nST 1 2\nSEX 3 1\nMULT 4 4\nKVQ 8 1\nNSC 9 1\n#NBRK 2\n"
      "#FREQ-CLASS 1\nS SEX 2 1 2\n#MATRIX 1\nM S S 2 2 1 1 3\n#SCALAR 1\nP MULT 1\n");
  EXPECT_EQ(baseinfo_text(d),
            "    2    1    0    1\n"
            "ST        SEX       \n"
            "    2    1\n"
            "P         M         \n"
            "  100  101\n"
            "    1    2\n"
            "    1    2\n"
            "    0    3\n");
}

// The oldest build uses keyorder-a, and its -r value matches the record length: 3 key, 3 line
// number, one 32-character cell and one more make 39. Its intermediate files are deleted only at
// the end of the script.
TEST(ChainFiles, OldestBuildBatch) {
  Definition d =
      definition("#VARIABLE 4\nA 1 2\nB 3 1\nMULT 4 4\nKVQ 8 1\n#NBRK 2\n#SCALAR 1\nP 1 1\n");
  Geometry g = geometry_of(d);
  BatchRequest rq{"t.def", "p", false, "", ""};
  EXPECT_EQ(batch_text(g, rq, kCrossrunA),
            "@echo off\n"
            "crossroll acum ac1 1 0001001322 0201\n"
            "type acum>>ac1\n"
            "keyorder-a -r00039 -oac1.s ac1 < sortkey0\n"
            "crossroll ac1.s ac0 0 0001001322 0201\n"
            "type ac1.s>>ac0\n"
            "keyorder-a -r00039 -oagg ac0 < sortkey\n"
            "crossprint t.def agg p 000100132\n"
            "del acum\ndel agg\ndel ac?.s\ndel ac?\ndel sortkey?\n");
}

// Three break variables (lengths 2, 3, 1), 7 cells, five arguments: every build's
// batch line by line. Only crossrun hands the external file on to the printer.
TEST(ChainFiles, EveryBuildsBatchWithFiveArguments) {
  // One crossroll and one sort per break level, from level 2 down to 0: crossroll writes the
  // rolled groups to the level's file, type appends that level's input after them, and the union
  // is sorted for the next level. The -r value 234 is 6 + 3 + 7 × 32 + 1.
  Definition d = definition(
      "#VARIABLE 6\nA 1 2\nB 3 3\nC 6 1\nMULT 7 1\nKVQ 8 1\nNSC 9 1\n#NBRK 3\n"
      "#SCALAR 1\nP MULT 1\n#FREQ-CLASS 1\nR A 2 01 02\n#MATRIX 1\nM R R 2 2 1 1\n"
      "#VECTOR 1\nV R 2 1 1\n");
  Geometry g = geometry_of(d);
  ASSERT_EQ(g.total_cells, 7);
  const std::string steps =
      "crossroll acum ac2 2 0007007323 020301\n"
      "type acum>>ac2\n"
      "del acum\n"
      "keyorder  -r00234 -oac2.s ac2 < sortkey1\n"
      "crossroll ac2.s ac1 1 0007007323 020301\n"
      "type ac2.s>>ac1\n"
      "del ac2.s\n"
      "keyorder  -r00234 -oac1.s ac1 < sortkey0\n"
      "crossroll ac1.s ac0 0 0007007323 020301\n"
      "type ac1.s>>ac0\n"
      "del ac1.s\n"
      "keyorder -r00234 -oagg ac0 < sortkey\n";
  struct Case {
    const Build* build;
    std::string batch;
  } cases[] = {
      {&kCrossrun, steps + "crossprint t.def agg out.prn 000700732 ext.val 2\n"},
      {&kCrossrunB, steps + "crossprint t.def agg out.prn 000700732\n"},
      {&kCrosspool, steps + "crossprint t.def agg out.prn 000700732\n"},
      {&kCrossrunA,
       "@echo off\n"
       "crossroll acum ac2 2 0007007323 020301\n"
       "type acum>>ac2\n"
       "keyorder-a -r00234 -oac2.s ac2 < sortkey1\n"
       "crossroll ac2.s ac1 1 0007007323 020301\n"
       "type ac2.s>>ac1\n"
       "keyorder-a -r00234 -oac1.s ac1 < sortkey0\n"
       "crossroll ac1.s ac0 0 0007007323 020301\n"
       "type ac1.s>>ac0\n"
       "keyorder-a -r00234 -oagg ac0 < sortkey\n"
       "crossprint t.def agg out.prn 000700732\n"
       "del acum\ndel agg\ndel ac?.s\ndel ac?\ndel sortkey?\n"},
  };
  BatchRequest rq{"t.def", "out.prn", true, "ext.val", "2"};
  // The build name is streamed on a mismatch so the failing build is named.
  for (const Case& c : cases) EXPECT_EQ(batch_text(g, rq, *c.build), c.batch) << c.build->name;
}

}  // namespace
}  // namespace tabulate
