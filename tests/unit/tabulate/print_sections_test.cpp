/*
 * Tests reading the printing sections of a DEF file into a PrintSections value. These are the
 * break-level expressions, the layout lines with their markers and the code descriptions; other
 * sections such as #VARIABLE and #SCALAR are passed over. Errors raise core::Failure with status
 * -1.
 */
#include "tabulate/print_sections.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "core/failure.h"

namespace tabulate {
namespace {

// An in-memory file for the reader.
struct TextFile {
  std::string text;
  std::FILE* f;
  // text is declared before f, so it is filled first. fmemopen then reads from a buffer that lives
  // as long as the stream.
  explicit TextFile(std::string t) : text(std::move(t)) { f = fmemopen(text.data(), text.size(), "r"); }
  ~TextFile() { std::fclose(f); }
};

const std::string kVariables = "#VARIABLE 2\nMULT 1 4\nKVQ 5 1\n";

// A BXP line is an assignment and one or two sizes, and a missing second size reads as 1. Layout
// lines starting with "*" are dropped, and the marker is the last character. A description's text
// keeps its inner spacing.
TEST(PrintSections, ReadsBxpLayoutAndDescriptions) {
  TextFile file(kVariables +
                "#BXP 2\n"
                "RATE=POP/HH 3\n"
                "AVG=A/B 2 4\n"
                "#LAYOUT 0\n"
                "* not printed\n"
                "   State  @STATE__     Y\n"
                "   #POP01    Z\n"
                "#DESCRIPTIONS 1\n"
                "STATE 01  Andhra  Pradesh\n"
                "#SCALAR 1\n"
                "POP MULT 1\n");
  PrintSections p = read_print_sections(file.f);
  ASSERT_EQ(p.expressions.size(), 2u);
  EXPECT_EQ(p.expressions[0].assignment, "RATE=POP/HH");
  EXPECT_EQ(p.expressions[0].dim1, 3);
  EXPECT_EQ(p.expressions[0].dim2, 1);
  EXPECT_EQ(p.expressions[1].dim2, 4);
  ASSERT_EQ(p.layout.size(), 2u);
  EXPECT_EQ(p.layout[0].text, "   State  @STATE__     Y");
  EXPECT_EQ(p.layout[0].marker, 'Y');
  ASSERT_EQ(p.descriptions.size(), 1u);
  EXPECT_EQ(p.descriptions[0].code, "01");
  EXPECT_EQ(p.descriptions[0].text, "Andhra  Pradesh");
}

TEST(PrintSections, LimitsAndMissingLayout) {
  auto message = [](const std::string& text) {
    TextFile file(text);
    try {
      read_print_sections(file.f);
    } catch (const core::Failure& f) {
      EXPECT_EQ(f.status, -1);
      return f.message;
    }
    return std::string("accepted");
  };
  // Break-level expressions without any #LAYOUT section are refused.
  EXPECT_EQ(message("#BXP 1\nA=B\n"), "Table layout Missing\n");
  std::string many = "#BXP 1\n";
  // The header says 1 but 349 lines are given, which passes, since the header's number is only a
  // least count. One more line, 350 in all, breaks the limit.
  for (int i = 0; i < 349; ++i) many += "A=B\n";
  EXPECT_EQ(message(many + "#LAYOUT 1\nx Z\n"), "accepted");
  EXPECT_EQ(message(many + "A=B\n#LAYOUT 1\nx Z\n"), "Too many Break-level Expressions\n");
}

}  // namespace
}  // namespace tabulate

namespace tabulate {
namespace {

// A header's number is the least count of lines under it: a DEF cut inside a
// printing section is refused; more lines, or a header without a number, pass.
TEST(PrintSections, FewerLinesThanDeclaredRefused) {
  struct Case {
    std::string text, message;
  } cases[] = {
      {"#BXP 3\nA=B\nA=B\n#LAYOUT 1\nx Z\n",
       "Number of Break-level Expressions less than specification.\n"},
      {"#LAYOUT 4\nx Z\n* comment\nx Z\n   \nx Z\n",
       "Number of Layout lines less than specification.\n"},
      {"#LAYOUT 1\nx Z\n#DESCRIPTIONS 3\nSTATE 01 A\n#LAYOUT 1\n",
       "Number of Descriptions less than specification.\n"},
      {"#LAYOUT 1\nx Z\n#LAYOUT 1\n", "Number of Layout lines less than specification.\n"},
  };
  for (const Case& c : cases) {
    TextFile file(c.text);
    try {
      read_print_sections(file.f);
      ADD_FAILURE() << "accepted: " << c.text;
    } catch (const core::Failure& f) {
      EXPECT_EQ(f.message, c.message) << c.text;
      EXPECT_EQ(f.status, -1);
    }
  }
  // Extra BXP lines, a #LAYOUT without a number, a second #LAYOUT 0 with no lines and a
  // "#DESCRIPTION" header are all accepted.
  TextFile more("#BXP 1\nA=B\nA=B\n#LAYOUT\nx Z\n#LAYOUT 0\n#DESCRIPTION 1\nS 1 a\n");
  PrintSections p = read_print_sections(more.f);
  EXPECT_EQ(p.expressions.size(), 2u);
  EXPECT_EQ(p.layout.size(), 1u);
  EXPECT_EQ(p.descriptions.size(), 1u);
}

}  // namespace
}  // namespace tabulate
