/*
 * Tests for core::CentreTable, which maps a centre letter to an entry number and name. They cover
 * the built-in table, which falls back to entry 9, "State", for letters it lacks. They cover
 * tables parsed from text, where find reports 0 for no match while number_of still falls back to
 * 9. They also cover malformed text, which is refused with a core::Failure naming the file, with
 * status 1.
 */
#include "core/centre_table.h"

#include <gtest/gtest.h>

#include "core/failure.h"

namespace {

using core::CentreTable;

TEST(CentreTable, BuiltInTableDefaultsToState) {
  CentreTable table;
  EXPECT_EQ(table.name(9), "State");
  EXPECT_EQ(table.number_of('?'), 9);
  EXPECT_EQ(table.name_of(' '), "State");
  EXPECT_EQ(table.number_of(table.letter(3)), 3);
  // OR-ing 0x20 turns an ASCII capital into its lower-case form, so the lookup must ignore case.
  EXPECT_EQ(table.number_of(static_cast<char>(table.letter(3) | 0x20)), 3);  // lower case
}

// The imputation title takes entry 1 when no letter matches: find tells "none" apart.
TEST(CentreTable, FindGivesTheFirstMatchInTableOrderOrNone) {
  // The letter b appears twice ("B Two" and "b Again"), so find must return 2, the first match in
  // table order, whichever case is asked.
  CentreTable table =
      CentreTable::parse("A One\nB Two\nb Again\nD 4\nE 5\nF 6\nG 7\nH 8\nI 9\n", "c.txt");
  EXPECT_EQ(table.find('b'), 2);
  EXPECT_EQ(table.find('B'), 2);
  // '9' and '\0' are no letter of this table, so find gives 0, while number_of at the next check
  // still falls back to 9.
  EXPECT_EQ(table.find('9'), 0);
  EXPECT_EQ(table.find('\0'), 0);
  EXPECT_EQ(table.number_of('9'), 9);
}

TEST(CentreTable, FileGivesNineEntriesInOrder) {
  // The comment line, the CR LF line ends, the trailing blanks after "Gamma" and the empty line
  // are all passed over, leaving exactly nine entries.
  CentreTable table = CentreTable::parse(
      "# centres\r\nA Alpha Town\r\nB Beta\nC Gamma  \n\nD Delta\nE Eps\nF Phi\nG Chi\nH Psi\nX "
      "State\n",
      "centre66.txt");
  EXPECT_EQ(table.name_of('a'), "Alpha Town");
  EXPECT_EQ(table.name_of('C'), "Gamma");
  EXPECT_EQ(table.number_of('X'), 9);
  // 'N' is in no entry, so, like 'X' (the ninth entry), it maps to 9.
  EXPECT_EQ(table.number_of('N'), 9);
}

TEST(CentreTable, MalformedFilesStopWithTheLine) {
  struct Case {
    const char* text;
    const char* message;
  } cases[] = {
      {"A One\nB Two\n", "Centre file c.txt: 2 entries, 9 needed\n"},
      {"A One\nBTwo\n", "Centre file c.txt: line 2 is not \"letter name\"\n"},
      {"A 1\nB 2\nC 3\nD 4\nE 5\nF 6\nG 7\nH 8\nI 9\nJ 10\n",
       "Centre file c.txt: more than 9 entries (line 10)\n"},
  };
  // Each text must throw; reaching ADD_FAILURE means parse accepted it.
  for (const Case& c : cases) {
    try {
      CentreTable::parse(c.text, "c.txt");
      ADD_FAILURE() << "accepted: " << c.text;
    } catch (const core::Failure& f) {
      EXPECT_EQ(f.message, c.message);
      EXPECT_EQ(f.status, 1);
    }
  }
}

}  // namespace
