// Pagination of a listing for a line printer: the one paginator of the suite.
//
// A page begins with a header: a form feed, a line of 110 blanks followed by
// "PAGE NO.= " and the page number as "%03d" (pages count from 001), the data-file
// line given by the program, then the program's header lines (all of them for a
// full header, the first `short_header` of them for a section header, such as the
// edit summary's). A footer repeats the header lines after the short ones (the
// column rulers). A header sets the line counter to the number of its header
// lines plus 2; a page is full when the counter, before a line is counted, has
// reached 58. The listing ends with a form feed.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace core {

struct PageLayout {
  std::string data_line;            // printed under the page number, with its line end
  std::vector<std::string> header;  // header lines without line ends (the full header)
  size_t short_header = 2;          // the first lines, which make the section header
};

class ListingPages {
 public:
  static constexpr int kPageLines = 58;

  // Writes to out, which stays owned by the caller.
  ListingPages(std::FILE* out, PageLayout layout);
  ListingPages(const ListingPages&) = delete;
  ListingPages& operator=(const ListingPages&) = delete;

  void full_header();
  void short_header();
  void footer();
  // Counts one more line; true if the page was already full (the counter taken
  // before counting was 58 or more).
  bool count_line() { return line_counter_++ >= kPageLines; }
  int line_counter() const { return line_counter_; }
  void set_line_counter(int n) { line_counter_ = n; }
  int page() const { return page_; }
  // Writes text as it stands.
  void write(std::string_view text) {
    if (!text.empty()) std::fwrite(text.data(), 1, text.size(), out_);
  }
  // The closing form feed.
  void finish() { std::fputc('\f', out_); }

 private:
  void header(size_t lines);

  std::FILE* out_;
  PageLayout layout_;
  int page_ = 0;
  int line_counter_ = 0;
};

// How a listing file is copied into pages (the texts are the program's constants).
struct ListingRules {
  // A line beginning with this text starts a section (the edit summary "SU", the
  // coverage check's list of FSUs "Li"): the first time, the footer closes the
  // listing; then a section header follows and the line counter becomes 1.
  std::string_view section_prefix;
  // Whether the section's first line is then counted like any other line (edit
  // listing) or written without counting (coverage check).
  bool count_section_line = true;
  // Written right after each section header (the schedule-1.0 summary's empty line).
  std::string_view after_section;
  // A line beginning with this text whose columns 4-8 differ from those of the
  // previous such line (five blanks at first) starts a new page while the line
  // counter is not 0 (the edit listing's "FL" lines); empty: no such breaks.
  std::string_view break_prefix;
  // Lines longer than this come in pieces (a 256-byte line buffer: 255).
  size_t max_line = 255;
};

// Copies the listing in (read from its start to its end) into pages: a full header
// first, then line by line with page breaks, footers and section headers as the
// rules say, each line with its line end if it had one, and the closing form feed.
void copy_paginated(std::FILE* in, ListingPages& pages, const ListingRules& rules);

}  // namespace core
