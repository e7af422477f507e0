/*
 * Tests of the definition reader: read_definition parses text of "#" section headers, each with a
 * declared count, into a Definition of variables, filters, transforms, classes and table items,
 * refusing errors by throwing core::Failure with status -1. TextFile backs each text with an
 * fmemopen stream so nothing is written to disk; read wraps the reader, and failure turns a
 * refusal into its message or returns "accepted". ReaderOptions switch rules for older builds,
 * such as the class limit, name matching and a hook that inserts extra variables. The last test
 * checks names_taken_as_zero, which lists unknown names in expressions.
 */
#include "tabulate/definition.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "core/failure.h"

namespace tabulate {
namespace {

// An in-memory file for the readers.
struct TextFile {
  // Held as a member so the buffer given to fmemopen lives as long as the stream.
  std::string text;
  std::FILE* f;
  explicit TextFile(std::string t) : text(std::move(t)) {
    // fmemopen may refuse a zero size, so an empty text opens one byte over the string's
    // terminating null, and the fgetc below consumes it so the stream starts at end of file.
    f = fmemopen(text.data(), text.size() ? text.size() : 1, "r");
    if (text.empty()) std::fgetc(f);  // an empty file
  }
  // The Definition is returned by read before the TextFile is destroyed, so the stream is closed
  // only after reading ends.
  ~TextFile() { std::fclose(f); }
};

Definition read(const std::string& text, const ReaderOptions& options = {}) {
  TextFile file(text);
  return read_definition(file.f, options);
}

std::string failure(const std::string& text, const ReaderOptions& options = {}) {
  try {
    read(text, options);
  } catch (const core::Failure& f) {
    EXPECT_EQ(f.status, -1) << f.message;
    return f.message;
  }
  return "accepted";
}

// Five variables, each with its start column and length; MULT, for example, starts at 7 and is 10
// long.
const std::string kVariables =
    "#VARIABLE 5\n"
    "STATE 1 2\n"
    "SEX 3 1\n"
    "AGE 4 3\n"
    "MULT 7 10\n"
    "KVQ 17 3\n";

// Lines before the first header, comments and blank or extra lines after a section's count are
// skipped. "59-n1" gives an upper bound of -1, "2,b" gives a blank second code, and the number
// after the condition sets the decimals, 0 when absent. total_cells counts 1 per scalar, 3 for the
// vector and 3 × 2 for the matrix; items() lists scalars, then vectors, then matrices, so BYAGE is
// third.
TEST(Definition, ReadsEverySection) {
  Definition d = read(
      "* a comment line\n"
      "ignored before the first header\n" +
      kVariables +
      "#NBRK 2\n"
      "these lines are ignored\n"
      "   \n"
      "#FILTER 1\n"
      "AGE>0\n"
      "#TRANSFORM 1\n"
      "AGE AGE/10 1\n"
      "#FREQ-CLASS 2\n"
      "AGEGR AGE 3 0-14 14-59 59-n1\n"
      "SEXC SEX 2 1 2,b\n"
      "#SCALAR 2\n"
      "POP MULT 1\n"
      "HH ~STATE*MULT 1 2\n"
      "#VECTOR 1\n"
      "BYAGE AGEGR 3 MULT AGE>0 x3 trailing items\n"
      "#MATRIX 1\n"
      "AS AGEGR SEXC 3 2 MULT 1 1\n"
      "#BXP 1\n"
      "POP=POP*2\n"
      "#LAYOUT 1\n"
      "anything Z\n");
  ASSERT_EQ(d.variables.size(), 5u);
  EXPECT_EQ(d.variables[3].name, "MULT");
  EXPECT_EQ(d.variables[3].start, 7);
  EXPECT_EQ(d.variables[3].length, 10);
  EXPECT_EQ(d.break_count, 2);
  EXPECT_EQ(d.filters.size(), 1u);
  ASSERT_EQ(d.transforms.size(), 1u);
  EXPECT_EQ(d.transforms[0].target, 2);
  ASSERT_EQ(d.classes.size(), 2u);
  EXPECT_TRUE(d.classes[0].ranges);
  EXPECT_EQ(d.classes[0].lower[2], 59);
  EXPECT_EQ(d.classes[0].upper[2], -1);
  EXPECT_FALSE(d.classes[1].ranges);
  EXPECT_EQ(d.classes[1].codes[1][1], " ");
  ASSERT_EQ(d.scalars.size(), 2u);
  EXPECT_EQ(d.scalars[0].decimals, 0);
  EXPECT_EQ(d.scalars[1].decimals, 2);
  EXPECT_EQ(d.scalars[1].arithmetic.once_variable(), 0);
  EXPECT_EQ(d.vectors[0].decimals, 0);  // "x3" does not begin with a digit
  EXPECT_EQ(d.matrices[0].dim1, 3);
  EXPECT_EQ(d.matrices[0].dim2, 2);
  EXPECT_EQ(d.total_cells(), 2 + 3 + 6);
  auto items = d.items();
  ASSERT_EQ(items.size(), 4u);
  EXPECT_EQ(items[2]->name, "BYAGE");
}

// A second header of the same section discards the items read under the first.
TEST(Definition, RepeatedSectionReplacesItsItems) {
  Definition d = read(kVariables + "#SCALAR 2\nA MULT 1\nB MULT 1\n#SCALAR 1\nC MULT 1\n");
  ASSERT_EQ(d.scalars.size(), 1u);
  EXPECT_EQ(d.scalars[0].name, "C");
}

// 90 class texts are accepted; 91 is refused at the count, before any text is read. With a limit
// of 100 and prefix naming, "AG" is accepted and 91 passes the limit, so the refusal moves on to
// the missing texts.
TEST(Definition, NinetyClassesAcceptedNinetyOneRefused) {
  std::string classes;
  for (int i = 0; i < 90; ++i) classes += " " + std::to_string(i);
  EXPECT_NO_THROW(read(kVariables + "#FREQ-CLASS 1\nC AGE 90" + classes + "\n"));
  EXPECT_EQ(failure(kVariables + "#FREQ-CLASS 1\nC AGE 91\n"), "No. of Classes exceeds MAXGROUP\n");
  ReaderOptions oldest;
  oldest.max_classes = 100;
  oldest.names = NameRule::kPrefix;
  EXPECT_EQ(failure(kVariables + "#FREQ-CLASS 1\nC AG 91\n", oldest),
            "Missing class texts in Freq-Class : C\n");
}

TEST(Definition, OldestBuildClassRules) {
  ReaderOptions oldest;
  oldest.oldest_class_rules = true;
  Definition d = read(kVariables +
                      "#FREQ-CLASS 2\nR AGE 2 0-5 n5-9\nL SEX 2 b,1b 2\n",
                      oldest);
  // Lower bounds become inclusive under the oldest rules.
  EXPECT_TRUE(d.classes[0].lower_inclusive);
  EXPECT_EQ(d.classes[0].lower[1], 0);  // no "n" rule
  EXPECT_EQ(d.classes[1].codes[0][0], " ");
  EXPECT_EQ(d.classes[1].codes[0][1], "1b");  // only codes wholly of "b" become blanks
}

struct BadCase {
  std::string text;
  std::string message;
};

// A header must be upper case, directly after "#", with a positive count. A section with more
// lines than declared is refused at the first extra line; one with fewer is refused when the next
// header or the end of file arrives. Variable names may have 15 characters and item names 9; at
// most 6 breaks, 299 scalars and 9999 cells.
TEST(Definition, RefusesDefinitionErrors) {
  const std::string v = kVariables;
  const BadCase cases[] = {
      {"#VARIABLE 0\n", "Invalid format definition\n"},
      {"#VARIABLE\n", "Invalid format definition\n"},
      {"# VARIABLE 5\n", "Invalid format definition\n"},
      {"#Variable 5\n", "Invalid format definition\n"},
      {v + "#LAYOUT 0\n", "Invalid format definition\n"},
      // A bad header is told even when the section it closes is short.
      {"#VARIABLE 6\nA 1 1\n#VARIABLES 1\n", "Invalid format definition\n"},
      {v + "#SCALAR 2\nA 1 1\n#LAYOUT 0\n", "Invalid format definition\n"},
      {v + "EXTRA 20 1\n", "Number of Variables exceeds specification.\n"},
      {v + "#FILTER 1\n1\n1\n", "Number of FILTERs exceeds specification.\n"},
      {v + "#TRANSFORM 1\nAGE 1 1\nAGE 1 1\n",
       "Number of Transformations exceeds specification.\n"},
      {v + "#FREQ-CLASS 1\nC AGE 1 1\nD AGE 1 1\n",
       "Number of Freq-Classes exceeds specification.\n"},
      {v + "#SCALAR 1\nA 1 1\nB 1 1\n", "Number of Scalars exceeds specification.\n1 1\n"},
      {v + "#FREQ-CLASS 1\nC AGE 1 1\n#VECTOR 1\nA C 1 1 1\nB C 1 1 1\n",
       "Number of Vectors exceeds specification.\n"},
      {v + "#FREQ-CLASS 1\nC AGE 1 1\n#MATRIX 1\nA C C 1 1 1 1\nB C C 1 1 1 1\n",
       "Number of Matrices exceeds specification.\n"},
      {"#VARIABLE 6\nA 1 1\n", "Number of Variables less than specification.\n"},
      {v + "#SCALAR 2\nA 1 1\n#VECTOR 1\n", "Number of Scalars less than specification.\n"},
      {v + "#FILTER 3\n1\n", "Number of FILTERs less than specification.\n"},
      // Printing sections cut short are refused by the first pass too.
      {v + "#BXP 2\nA=B\n#LAYOUT 1\nx Z\n",
       "Number of Break-level Expressions less than specification.\n"},
      {v + "#LAYOUT 3\nx Z\n* comment\n   \nx Z\n",
       "Number of Layout lines less than specification.\n"},
      {v + "#DESCRIPTION 2\nSEX 1 male\n", "Number of Descriptions less than specification.\n"},
      {v + "#TRANSFORM 1\nAG 1 1\n", "Unrecognised Variable in LHS of transformation : AG\n"},
      {v + "#TRANSFORM 1\n^AGE 1 1\n",
       "Unrecognised Variable in LHS of transformation : ^AGE\n"},
      {v + "#TRANSFORM 1\nAGE 1\n", "Missing ARITHMETIC or CONDITION in TRANSFORM line : AGE\n"},
      {v + "#SCALAR 1\nPOP MULT\n", "Missing ARITHMETIC or CONDITION in SCALAR line : POP\n"},
      {v + "#FREQ-CLASS 1\nC AGE 1 1\n#VECTOR 1\nV C 1 MULT\n",
       "Missing ARITHMETIC or CONDITION in VECTOR line : V\n"},
      {v + "#FREQ-CLASS 1\nC NOSUCH 1 1\n", "Unrecognised Variable in Freq-Class : NOSUCH\n"},
      {v + "#FREQ-CLASS 1\nC ~AGE 1 1\n", "Unrecognised Variable in Freq-Class : ~AGE\n"},
      {v + "#FREQ-CLASS 1\nC AGE 3 1 2\n", "Missing class texts in Freq-Class : C\n"},
      {v + "#FREQ-CLASS 1\nC AGE 0\n", "Invalid number of classes in Freq-Class : C\n"},
      {v + "#FREQ-CLASS 1\nC AGE 5 1 2 3 4 5\n#VECTOR 1\nV C 4 1 1\n", "Wrong Dimension1\n"},
      {v + "#FREQ-CLASS 1\nC AGE 2 1 2\n#MATRIX 1\nM C C 3 2 1 1\n", "Wrong Dimension2\n"},
      {v + "#FREQ-CLASS 1\nC AGE 2 1 2\n#MATRIX 1\nM C C 2 3 1 1\n", "Wrong Dimension3\n"},
      {v + "#FREQ-CLASS 1\nC AGE 2 1 2\n#VECTOR 1\nV D 2 1 1\n", "Bad CLASS name: D\n"},
      {v + "#FREQ-CLASS 1\nC AGE 2 1 2\n#MATRIX 1\nM C X 2 2 1 1\n", "Bad CLASS name: X\n"},
      {"#VARIABLE 1\nSIXTEENCHARSXXXX 1 1\n",
       "Variable name exceeds 15 characters : SIXTEENCHARSXXXX\n"},
      {"#VARIABLE 1\nA 1 15\n", "Invalid Variable field : A\n"},
      {"#VARIABLE 1\nA 0 2\n", "Invalid Variable field : A\n"},
      {"#VARIABLE 1\nA 1\n", "Invalid Variable field : A\n"},
      {v + "#SCALAR 1\nTENCHARSXX 1 1\n", "Table item name exceeds 9 characters : TENCHARSXX\n"},
      // The messages of the original reader come before the refusals of our own.
      {v + "#FREQ-CLASS 1\nSIXTEENCHARSXXXX NOSUCH 91\n", "No. of Classes exceeds MAXGROUP\n"},
      {v + "#FREQ-CLASS 1\nC AGE 2 1 2\n#VECTOR 1\nTENCHARSXX D 2 1 1\n", "Bad CLASS name: D\n"},
      {v + "#FREQ-CLASS 1\nC AGE 2 1 2\n#MATRIX 1\nTENCHARSXX C C 2 3 1 1\n",
       "Wrong Dimension3\n"},
      {"#NBRK 7\n", "Number of Break variables exceeds 6.\n"},
      {"#SCALAR 300\n", "Number of Scalars exceeds capacity 299.\n"},
      {v + "#FILTER 1\nAGE>0\n#VARIABLE 1\nX 1 1\n",
       "VARIABLE section after lines that name variables\n"},
      {v + "#FREQ-CLASS 1\nC AGE 1 1\n#VECTOR 1\nV C 1 1 1\n#FREQ-CLASS 1\nC AGE 1 1\n",
       "FREQ-CLASS section after lines that name classes\n"},
      {v + "#SCALAR 1\nS -MULT 1\n", "Operator at start or end of expression : -MULT\n"},
      {v + "#FILTER 1\nAGE>\n", "Operator at start or end of expression : AGE>\n"},
  };
  // The input text is streamed on a mismatch so the failing case is named.
  for (const BadCase& c : cases) EXPECT_EQ(failure(c.text), c.message) << c.text;
}

// Each 90-by-90 matrix has 8100 cells, and two make 16200, past the 9999 limit.
TEST(Definition, TooManyCellsRefused) {
  std::string classes;
  for (int i = 0; i < 90; ++i) classes += " " + std::to_string(i);
  std::string text = kVariables + "#FREQ-CLASS 1\nC AGE 90" + classes + "\n#MATRIX 2\n" +
                     "M C C 90 90 1 1\nN C C 90 90 1 1\n";
  EXPECT_EQ(failure(text), "Number of cells exceeds 9999.\n");
}

TEST(Definition, LongLinesComeBackInPiecesAndBinaryBytesAreHarmless) {
  // A 600-character comment: its tail after 511 characters is a further line,
  // here an item line before any header, which is ignored.
  std::string text = "*" + std::string(599, 'x') + "\n" + kVariables;
  EXPECT_EQ(read(text).variables.size(), 5u);
  // sizeof raw - 1 drops only the literal's final terminator, so the embedded null reaches the
  // reader and stays in the 4-byte name.
  const char raw[] = "#SCALAR 1\nS\x01\xff\0 \x80+\x7f 1\n";
  std::string binary = kVariables + std::string(raw, sizeof raw - 1);
  Definition d = read(binary);
  ASSERT_EQ(d.scalars.size(), 1u);
  EXPECT_EQ(d.scalars[0].name, std::string("S\x01\xff\0", 4));
  // An empty text has no sections and is accepted.
  EXPECT_NO_THROW(read(""));
  // A count too large for any integer is refused as over capacity rather than failing to parse.
  EXPECT_EQ(failure("#VARIABLE 99999999999999999999\n"),
            "Number of Variables exceeds capacity 1000.\n");
}

TEST(Definition, InsertedVariables) {
  ReaderOptions options;
  // The hook puts POOLSS at index 4, ahead of KVQ; the scalar P resolves to index 4, so the hook
  // runs before item lines are matched to variables.
  options.insert_variables = [](std::vector<VariableSpec>& vars) {
    vars.insert(vars.begin() + 4, VariableSpec{"POOLSS", 45, 1});
  };
  Definition d = read(kVariables + "#SCALAR 1\nP POOLSS 1\n", options);
  ASSERT_EQ(d.variables.size(), 6u);
  EXPECT_EQ(d.variables[4].name, "POOLSS");
  EXPECT_TRUE(d.scalars[0].arithmetic.uses_variable(4));
}

}  // namespace
}  // namespace tabulate

namespace tabulate {
namespace {

// Names that name no variable read as 0 and are reported once each, in order;
// numbers, the empty operand of a negative constant and texts compared by "#" are
// no names.
TEST(Definition, NamesTakenAsZero) {
  // AGX and MULTT appear twice but are listed once, in order of first appearance. AB after "#" is
  // compared as text, -5 is a negative constant, ".5" and "1e2" are numbers, and "(AGE)" with its
  // parentheses names no variable.
  Definition d = read(kVariables +
                      "#FILTER 2\n"
                      "STATE#AB|SEX=1\n"
                      "AGX>-5\n"
                      "#TRANSFORM 1\n"
                      "AGE AGE*.5+1e2 SEXX=2\n"
                      "#SCALAR 3\n"
                      "POP MULTT 1\n"
                      "HH MULTT*0.5-3 AGX=1\n"
                      "N (AGE) 1 0\n");
  EXPECT_EQ(names_taken_as_zero(d), (std::vector<std::string>{"AGX", "SEXX", "MULTT", "(AGE)"}));
  // A "^" or "~" before a misspelt name makes a constant too, and is named.
  Definition marked = read(kVariables + "#SCALAR 1\nHH ~HHX*MULT ^AG>0\n");
  EXPECT_EQ(names_taken_as_zero(marked), (std::vector<std::string>{"~HHX", "^AG"}));
  // With its name unknown, ~HHX is a constant, so the expression has no once variable and returns
  // -1.
  EXPECT_EQ(marked.scalars[0].arithmetic.once_variable(), -1);
  // "0-5" holds only numbers, so a correct expression gives an empty list.
  EXPECT_TRUE(names_taken_as_zero(read(kVariables + "#SCALAR 1\nPOP MULT*2 AGE>0-5\n")).empty());
}

}  // namespace
}  // namespace tabulate
