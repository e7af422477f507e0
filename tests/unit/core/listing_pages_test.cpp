/*
 * Tests for core::copy_paginated, which copies text into pages through core::ListingPages. Each
 * page begins with a form feed, "PAGE NO.= NNN" after 110 blanks and the data-file line, then
 * either all four layout lines (full head) or only H1 and H2 (short head). R1 and R2 are written
 * again before a page that follows one with a full head. The output ends with a form feed.
 * ListingRules decide which line prefixes start a section page or a break page and how section
 * lines are counted.
 */
#include "core/listing_pages.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

core::PageLayout layout() {
  return core::PageLayout{"Data File : d.txt\n", {"H1", "H2", "R1", "R2"}, 2};
}

// Copies text through copy_paginated and returns the pages.
std::string paginate(const std::string& text, const core::ListingRules& rules) {
  // Temporary files give copy_paginated real streams; ftell on out then gives how much was
  // written.
  std::FILE* in = std::tmpfile();
  std::FILE* out = std::tmpfile();
  std::fwrite(text.data(), 1, text.size(), in);
  std::rewind(in);
  core::ListingPages pages(out, layout());
  core::copy_paginated(in, pages, rules);
  std::string result(static_cast<size_t>(std::ftell(out)), '\0');
  std::rewind(out);
  size_t got = std::fread(result.data(), 1, result.size(), out);
  result.resize(got);
  std::fclose(in);
  std::fclose(out);
  return result;
}

std::string page_head(int page, bool full) {
  char number[32];
  std::snprintf(number, sizeof number, "PAGE NO.= %03d\n", page);
  return "\f" + std::string(110, ' ') + number + "Data File : d.txt\n" +
         (full ? "H1\nH2\nR1\nR2\n" : "H1\nH2\n");
}

core::ListingRules edit_rules() {
  core::ListingRules rules;
  rules.section_prefix = "SU";
  rules.break_prefix = "FL";
  return rules;
}

TEST(ListingPages, FiftyFourLinesFillAFullPage) {
  // A full header of 4 lines sets the counter to 6: 52 lines fit, the 53rd starts
  // page two (with the 7 header lines of the edit listing it is the 50th).
  std::string text, want = page_head(1, true);
  for (int i = 1; i <= 60; ++i) {
    std::string line = "line " + std::to_string(i) + "\n";
    text += line;
    if (i == 53) want += "R1\nR2\n" + page_head(2, true);
    want += line;
  }
  want += "\f";
  EXPECT_EQ(paginate(text, edit_rules()), want);
}

TEST(ListingPages, SummarySectionGetsAShortHeaderOnce) {
  // Each line starting with "SU" opens a page with the short head; only the page after the
  // full-head page 1 is preceded by R1 R2. The last line, which has no line end, is copied as it
  // is before the final form feed.
  std::string text = "a\nSUMMARY\nb\nSU again\nlast";  // the last line has no line end
  std::string want = page_head(1, true) + "a\n" + "R1\nR2\n" + page_head(2, false) +
                     "SUMMARY\nb\n" + page_head(3, false) + "SU again\nlast\f";
  EXPECT_EQ(paginate(text, edit_rules()), want);
}

TEST(ListingPages, SectionLinesCountOrNot) {
  // After a section header the counter is 1; counted, 57 lines fit on the section
  // page, uncounted 58.
  for (bool counted : {true, false}) {
    core::ListingRules rules;
    rules.section_prefix = "Li";
    rules.count_section_line = counted;
    // The uncounted variant writes after_section, a blank line, before the section line, and that
    // line does not count toward the 58.
    rules.after_section = counted ? "" : "\n";
    std::string text = "List\n", want = page_head(1, true) + "R1\nR2\n" + page_head(2, false) +
                                          std::string(rules.after_section) + "List\n";
    int fit = counted ? 57 : 58;
    for (int i = 1; i <= fit; ++i) {
      text += "x\n";
      // The fit-th line starts page 3 with a full head, after R1 R2.
      want += (i == fit ? "R1\nR2\n" + page_head(3, true) : std::string()) + "x\n";
    }
    want += "\f";
    EXPECT_EQ(paginate(text, rules), want) << counted;
  }
}

TEST(ListingPages, FlLinesBreakWhenColumns4To8Change) {
  // With break prefix "FL", an FL line whose columns 4-8 differ from the previous FL line's starts
  // a new full page. This includes the first FL line and the bare "FL", while "xx" and the second
  // "11111" line stay on their pages.
  std::string text = "FL 11111 a\nFL 11111 b\nxx\nFL 22222 c\nFL\n";
  std::string want = page_head(1, true) + "R1\nR2\n" + page_head(2, true) + "FL 11111 a\n" +
                     "FL 11111 b\nxx\n" + "R1\nR2\n" + page_head(3, true) + "FL 22222 c\n" +
                     "R1\nR2\n" + page_head(4, true) + "FL\n\f";
  EXPECT_EQ(paginate(text, edit_rules()), want);
  core::ListingRules plain;  // without break lines
  // Without a break prefix, FL lines never start a page.
  EXPECT_EQ(paginate("FL 1\nFL 2\n", plain), page_head(1, true) + "FL 1\nFL 2\n\f");
}

TEST(ListingPages, LongLinesComeInPieces) {
  core::ListingRules rules;
  // With max_line 255, a 300-character line is read as pieces of 255 and 45 and written back to
  // back, so the output holds it unchanged.
  rules.max_line = 255;
  std::string text = std::string(300, 'a') + "\n";
  std::string want = page_head(1, true) + std::string(255, 'a') + std::string(45, 'a') + "\n\f";
  EXPECT_EQ(paginate(text, rules), want);
  // Empty input still yields one page head and the closing form feed.
  EXPECT_EQ(paginate("", rules), page_head(1, true) + "\f");
}

}  // namespace
